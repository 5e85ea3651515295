// Bytes as the small texts that come from files and peers: card codes, key
// codes and their names, Windows-1252 text, player names and file names,
// PINs and portrait names.
#include "FuzzKit.h"
#include "data/CardCode.h"
#include "data/Helpers.h"
#include "platform/Cp1252.h"
#include "shell/Portraits.h"
#include "shell/NameRules.h"
#include "ui/KeyNames.h"

#include <QFileInfo>

namespace {

void CheckCardCode(const QString& code)
{
    const bool card = IsCardCode(code);
    const bool side = IsSideDeckCode(code);
    const int value = CardValue(code);
    FUZZ_CHECK(value >= -32768 && value <= 32768);
    CardNumber(code);
    CardKind(code);
    CardValueText(code);
    // Every side-deck code is a card and has a cell in the collection, and
    // that cell names a side-deck code again.
    if (side) {
        FUZZ_CHECK(card);
        int row = 0, col = 0;
        FUZZ_CHECK(CollectionCell(code, row, col));
        FUZZ_CHECK(row >= 1 && row <= 4 && col >= 1 && col <= 6);
        FUZZ_CHECK(IsSideDeckCode(CollectionCode(row, col)));
    }
    int row = -7, col = -7;
    if (CollectionCell(code, row, col))
        FUZZ_CHECK(row >= 1 && row <= 4 && col >= 1 && col <= 6);
}

// No name that passes its check reaches outside the folder it is used in.
void CheckNames(const QString& text, const QString& folder)
{
    if (shell::IsValidPlayerName(text)) {
        // A display name is stored in the player file's code page unchanged.
        FUZZ_CHECK(platform::FromCp1252(platform::ToCp1252(text)) == text);
        FUZZ_CHECK(!text.contains(QChar(0x2021)));
    }
    if (shell::IsValidFileName(text)) {
        FUZZ_CHECK(!text.contains(u'/') && !text.contains(u'\\') && !text.contains(QChar(0)));
        FUZZ_CHECK(!text.startsWith(u'.'));
        const QString path = QDir::cleanPath(folder + u'/' + text + QStringLiteral(".vnt"));
        FUZZ_CHECK(QFileInfo(path).absolutePath() == folder);
    }
    const QString found = shell::FindCustomPortrait(folder, text);
    if (!found.isEmpty()) {
        FUZZ_CHECK(QFileInfo(found).absolutePath() == folder);
        FUZZ_CHECK(QFileInfo(found).fileName().startsWith(text + u'.'));
    }
    // A PIN becomes key bytes: ASCII digits only, never other scripts' digits.
    if (IsValidPIN(text))
        for (QChar c : text)
            FUZZ_CHECK(c >= u'0' && c <= u'9');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    const QByteArray bytes = fuzzkit::Bytes(data, size);

    // Windows-1252 maps every byte to one character and back.
    const QString text = platform::FromCp1252(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(platform::ToCp1252(text) == bytes);
    const QString utf8 = QString::fromUtf8(bytes);
    FUZZ_CHECK(platform::ToCp1252(utf8).size() == utf8.size());

    CheckCardCode(text);
    CheckCardCode(utf8);

    // Key codes, two bytes at a time.
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
        const qint16 code = qint16(data[i] | (data[i + 1] << 8));
        const QString name = getKeyName(code);
        FUZZ_CHECK(name.size() < 32);
        const auto vk = VirtualKeyFromQt(int(code) | (int(data[i]) << 16), Qt::KeyboardModifiers(data[i + 1] << 24),
                                         data[i]);
        if (vk)
            FUZZ_CHECK(*vk > 0 && *vk < 256);
    }

    // A folder with a player's pictures, a sub-folder and one beside it.
    static const QString root = fuzzkit::Scratch() + QStringLiteral("/names");
    static const QString folder = root + QStringLiteral("/Portraits");
    static const bool made = [] {
        QDir().mkpath(folder + QStringLiteral("/sub"));
        for (const char* f : {"/ann.jpg", "/0.gif", "/x.txt", "/sub/evil.jpg", "/..jpg", "/.hidden.jpg"})
            fuzzkit::WriteFile(folder + QLatin1String(f), "x");
        fuzzkit::WriteFile(root + QStringLiteral("/outside.jpg"), "x");
        return true;
    }();
    FUZZ_CHECK(made);
    CheckNames(text, folder);
    CheckNames(utf8, folder);
    return 0;
}
