// Bytes as a picture: decoded from memory as the picture library does, and
// as a player's own portrait file through the portrait lookup.
#include "FuzzKit.h"
#include "data/clsPlayer.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "ui/PictureLimits.h"

#include <QImageReader>
#include <QPixmap>

namespace {

const char* const kExt[] = {"jpg", "gif", "bmp", "jpeg"};

void CheckDecoded(const QImage& img)
{
    if (!img.isNull())
        FUZZ_CHECK(qint64(img.sizeInBytes()) <= qint64(pictures::AllocationLimitMiB) * 1024 * 1024);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    const QByteArray bytes = fuzzkit::Bytes(data, size);
    CheckDecoded(pictures::Decode(bytes));

    // The portrait path: the input is the player's picture in the portraits
    // folder, under an extension picked by its last byte.
    static const QString folder = fuzzkit::Scratch() + QStringLiteral("/Portraits/");
    static const bool made = QDir().mkpath(folder);
    FUZZ_CHECK(made);
    PortraitsPath = folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString ext = QLatin1String(kExt[size ? data[size - 1] % 4 : 0]);
    FUZZ_CHECK(fuzzkit::WriteFile(folder + QStringLiteral("fz.") + ext, bytes));

    const QImage own = pictures::ReadPortraitFile(folder + QStringLiteral("fz.") + ext);
    CheckDecoded(own);
    if (!own.isNull()) {
        FUZZ_CHECK(own.width() <= pictures::MaxPortraitSide && own.height() <= pictures::MaxPortraitSide);
    }

    bool custom = false;
    const QPixmap p = GetPortrait(12, QStringLiteral("fz"), custom);
    // Custom exactly when the file reads as a portrait; no data file is
    // loaded, so the built-in picture is none.
    FUZZ_CHECK(custom == !own.isNull());
    FUZZ_CHECK(custom ? p.size() == own.size() : p.isNull());
    return 0;
}
