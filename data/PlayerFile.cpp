// The player file: a plain sequence of text records (16-bit tag 8, 16-bit
// length, the bytes), every one but the first scrambled with keys built from
// the PIN. Written atomically; loaded into a scratch record first.
#include "data/CardCode.h"
#include "data/PlayerFileFaults.h"
#include "data/ScramblerConfig.h"
#include "data/clsPlayer.h"

#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/FileSync.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/SaveFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <limits>
#include <optional>

namespace playerfile {
namespace {
std::function<bool()> g_faultHook;
}
// The hook is asked at most once per write, after the first half of the bytes; returning true
// makes WritePlayerFile give up as if the disk had failed. An empty function switches this off.
void SetWriteFaultHook(std::function<bool()> hook) { g_faultHook = std::move(hook); }
} // namespace playerfile

namespace {

constexpr quint16 TextTag = 8;
// Must equal the number VersionNumber makes of CurrentVersion: if that text gave 125, ParseRecord
// would refuse the files this program writes as newer than itself.
constexpr int CurrentVersionNumber = 124;
constexpr int MaxRecordText = 0xFFFF;

// The record's key material. Keys are the PIN followed by a fixed part; every
// key gets KeySuffix appended before use.
struct KeyRing {
    QByteArray pin;
    QByteArray field() const { return pin + scrambler::KeySuffix; }
    QByteArray check() const { return pin + QByteArray(scrambler::FileCheckText) + scrambler::KeySuffix; }
    QByteArray spSlot(int slot) const { return withNumber(scrambler::SpSlotNumber(slot)); }
    QByteArray mpSlot(int slot) const { return withNumber(scrambler::MpSlotNumber(slot)); }
    QByteArray spRow(int row) const { return withNumber(scrambler::SpRowNumber(row)); }
    QByteArray mpRow(int row) const { return withNumber(scrambler::MpRowNumber(row)); }

private:
    QByteArray withNumber(int n) const { return pin + QByteArray::number(n) + scrambler::KeySuffix; }
};

// XOR undoes itself, so the same call scrambles and unscrambles. The key starts over when the text
// is longer, and it must not be empty because its size divides the index.
QByteArray XorString(const QByteArray& text, const QByteArray& key)
{
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(static_cast<uchar>(text[i]) ^ static_cast<uchar>(key[i % key.size()]));
    return out;
}

// Frames the text before scrambling: one random filler byte in front, two random decimal digits
// behind. A draw of 7 is written as 07, so the tail keeps two characters and the text 250 becomes
// six bytes. DecodeField relies on exactly this layout.
QByteArray EncodeField(const QByteArray& clear, const QByteArray& key)
{
    QByteArray padded;
    padded.reserve(clear.size() + 3);
    padded.append(static_cast<char>(platform::RandInt(scrambler::FillerFirst, scrambler::FillerCount)));
    padded.append(clear);
    const int digits = platform::RandInt(0, 100);
    padded.append(static_cast<char>('0' + digits / 10));
    padded.append(static_cast<char>('0' + digits % 10));
    return XorString(padded, key);
}

// The clear text, or nothing when the frame (filler, two digits) is not
// there: a wrong key never gets past this on more than a few records.
std::optional<QByteArray> DecodeField(const QByteArray& stored, const QByteArray& key)
{
    if (stored.size() < 3)
        return std::nullopt;
    const QByteArray padded = XorString(stored, key);
    const int filler = static_cast<uchar>(padded[0]);
    const char d1 = padded[padded.size() - 2];
    const char d2 = padded[padded.size() - 1];
    if (filler < scrambler::FillerFirst || filler >= scrambler::FillerFirst + scrambler::FillerCount)
        return std::nullopt;
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
        return std::nullopt;
    return padded.mid(1, padded.size() - 3);
}

// Accepts an optional sign and one to twelve digits, with no blanks or decimal point. Twelve
// digits stay far below the 64-bit limit, so the sum cannot overflow and the range test at the end
// sees the true value.
std::optional<qint64> ParseInteger(const QByteArray& t, qint64 lo, qint64 hi)
{
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    if (i >= t.size() || t.size() - i > 12)
        return std::nullopt;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        n = n * 10 + (t[i] - '0');
    }
    if (neg)
        n = -n;
    if (n < lo || n > hi)
        return std::nullopt;
    return n;
}

std::optional<bool> ParseBool(const QByteArray& t)
{
    if (t.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    if (auto n = ParseInteger(t, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2))
        return *n != 0;
    return std::nullopt;
}

// The number made of the first, third and last characters ("1.2.4" -> 124);
// nothing when those are not digits or the number does not fit a byte.
std::optional<int> VersionNumber(const QByteArray& v)
{
    if (v.isEmpty())
        return std::nullopt;
    QByteArray digits;
    digits.append(v[0]);
    // The third character is taken before the last, so 1.2 gives 122: its third character is also
    // its last. Two characters give two digits.
    if (v.size() >= 3)
        digits.append(v[2]);
    if (v.size() >= 2)
        digits.append(v[v.size() - 1]);
    auto n = ParseInteger(digits, 0, 255);
    if (!n || digits[0] == '-' || digits[0] == '+')
        return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace

// Walks the records after the check record in file order; the reader and the
// writer share it, so the two cannot disagree on the order.
struct PlayerFileIO {
    // The order of these calls is the file format: moving, adding or removing one shifts every
    // record behind it. The last number in most calls is the lowest version that has the record.
    // The Writer ignores it and writes everything; the Reader skips the call for an older file,
    // touching neither the bytes nor the member. A 1.1.0 file, number 110, has ShowMinimize_Opt
    // but not GameSpeed_Opt (114).
    template <class IO> static void visit(IO& io, clsPlayer& p, const KeyRing& k)
    {
        io.text(p.Name, 0);
        io.number(p.Credits->Value, 0);
        io.number(p.Wins->Value, 0);
        io.number(p.Losses->Value, 0);
        io.number(p.Arcade_Best, 0);
        io.number(p.Brannet_Wins->Value, 0);
        io.number(p.Ferrano_Wins->Value, 0);
        io.number(p.Velith_Wins->Value, 0);
        io.number(p.Thrumbo_Wins->Value, 0);
        io.number(p.Teso_Wins->Value, 0);
        io.number(p.V5D8_Wins->Value, 101);
        io.number(p.TurnMode_Opt, 0);
        io.number(p.GameSpeed_Opt, 114);
        io.boolean(p.AutoTurn_Opt, 0);
        io.boolean(p.AutoDialogs_Opt, 0);
        io.boolean(p.LightPulse_Opt, 0);
        io.boolean(p.ShowPortrait_Opt, 0);
        io.text(p.Interface_Opt, 0);
        io.boolean(p.ShowMinimize_Opt, 110);
        io.boolean(p.KeysEn, 123);
        io.cell(*p.Keys, 1, 1, 123);
        io.cell(*p.Keys, 1, 2, 123);
        for (int i = 2; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                io.cell(*p.Keys, i, j, 123);
        io.boolean(p.Mute_Highlight_Opt, 0);
        io.boolean(p.Mute_Buttons_Opt, 0);
        io.boolean(p.Mute_Cards_Opt, 0);
        io.boolean(p.Mute_Events_Opt, 0);
        io.number(p.ArcadeOpp_Opt, 120);
        io.number(p.ArcadeAI_Opt, 120);
        for (int s = 1; s <= 10; ++s)
            io.arcadeSlot(*p.ArcadeDeck, s, 103);
        // Deck slots are keyed one by one and collection cells row by row. These entries carry no
        // version number, so every file the reader accepts must have them.
        for (int s = 1; s <= 10; ++s)
            io.deckEntry(*p.Deck, s, k.spSlot(s));
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c)
                io.countEntry(*p.Cards, r, c, k.spRow(r));
        io.number(p.Portrait, 0);
        io.number(p.Credits_MP->Value, 0);
        io.number(p.Wins_MP->Value, 0);
        io.number(p.Losses_MP->Value, 0);
        io.number(p.Disconnects, 0);
        io.text(p.LastIP, 0);
        io.number(p.LastPort, 0);
        for (int s = 1; s <= 10; ++s)
            io.deckEntry(*p.Deck_MP, s, k.mpSlot(s));
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c)
                io.countEntry(*p.Cards_MP, r, c, k.mpRow(r));
        io.text(p.LastSaved, 0);
    }
};

namespace {

class Writer {
public:
    explicit Writer(const KeyRing& k) : m_keys(k) {}
    QByteArray bytes;
    // Stays set once a text does not fit. That record is left out, so the bytes no longer form a
    // complete file; WritePlayerFile tests this before it opens anything.
    bool tooLong = false;

    void raw(const QByteArray& text)
    {
        if (text.size() > MaxRecordText) {
            tooLong = true;
            return;
        }
        const quint16 n = static_cast<quint16>(text.size());
        // Low byte first for tag and length, whatever the machine: a length of 300 goes out as 2C
        // 01. Reader::record joins the halves the same way.
        bytes.append(static_cast<char>(TextTag & 0xFF));
        bytes.append(static_cast<char>(TextTag >> 8));
        bytes.append(static_cast<char>(n & 0xFF));
        bytes.append(static_cast<char>(n >> 8));
        bytes.append(text);
    }
    void field(const QByteArray& clear, const QByteArray& key)
    {
        if (clear.size() > MaxRecordText - 3) {
            tooLong = true;
            return;
        }
        raw(EncodeField(clear, key));
    }

    void text(const QString& v, int) { field(platform::ToCp1252(v), m_keys.field()); }
    template <class T> void number(T v, int) { field(QByteArray::number(static_cast<qint64>(v)), m_keys.field()); }
    void boolean(bool v, int) { field(v ? "True" : "False", m_keys.field()); }
    void cell(const clsCardArray& a, int i, int j, int) { number(a.Value(i, j), 0); }
    void arcadeSlot(const clsDeckArray& d, int s, int) { text(d.Value(s), 0); }
    void deckEntry(const clsDeckArray& d, int s, const QByteArray& key)
    {
        // The marker sits in front of the code inside the scrambled text. The reader cuts off
        // exactly one character for it, so it must stay one byte long.
        field(scrambler::SlotMarker(s) + platform::ToCp1252(d.Value(s)), key);
    }
    void countEntry(const clsCardArray& a, int r, int c, const QByteArray& key)
    {
        field(scrambler::RowMarker(r) + QByteArray::number(a.Value(r, c)), key);
    }

private:
    const KeyRing& m_keys;
};

class Reader {
public:
    Reader(QIODevice& f, const KeyRing& k, int version) : m_file(f), m_keys(k), m_version(version) {}
    // Once set, every later read does nothing, so visit can run to its end without checks and
    // ParseRecord asks once afterwards.
    bool failed = false;

    // The next record's text; fails on a short file or a record that is not text.
    std::optional<QByteArray> record()
    {
        if (failed)
            return std::nullopt;
        uchar head[4];
        if (m_file.read(reinterpret_cast<char*>(head), 4) != 4)
            return fail();
        const quint16 tag = static_cast<quint16>(head[0] | (head[1] << 8));
        const quint16 n = static_cast<quint16>(head[2] | (head[3] << 8));
        if (tag != TextTag)
            return fail();
        QByteArray text = m_file.read(n);
        if (text.size() != n)
            return fail();
        return text;
    }

    void text(QString& v, int from)
    {
        if (auto t = clear(from, m_keys.field()))
            v = platform::FromCp1252(*t);
    }
    template <class T> void number(T& v, int from)
    {
        if (auto t = clear(from, m_keys.field()))
            assign(v, *t);
    }
    void boolean(bool& v, int from)
    {
        if (auto t = clear(from, m_keys.field())) {
            if (auto b = ParseBool(*t))
                v = *b;
            else
                fail();
        }
    }
    void cell(clsCardArray& a, int i, int j, int from)
    {
        qint16 v = 0;
        if (auto t = clear(from, m_keys.field())) {
            if (assign(v, *t))
                a.setValue(i, j, v);
        }
    }
    void arcadeSlot(clsDeckArray& d, int s, int from)
    {
        if (auto t = clear(from, m_keys.field()))
            deckCode(d, s, *t);
    }
    void deckEntry(clsDeckArray& d, int s, const QByteArray& key)
    {
        if (auto t = clear(0, key)) {
            if (t->isEmpty())
                fail();
            else
                deckCode(d, s, t->mid(1)); // the marker is dropped unread
        }
    }
    void countEntry(clsCardArray& a, int r, int c, const QByteArray& key)
    {
        if (auto t = clear(0, key)) {
            if (t->isEmpty()) {
                fail();
                return;
            }
            qint16 v = 0;
            if (!assign(v, t->mid(1)))
                return;
            if (v < 0) { // a collection never holds a negative count
                fail();
                return;
            }
            a.setValue(r, c, v);
        }
    }

private:
    std::nullopt_t fail()
    {
        failed = true;
        return std::nullopt;
    }
    // Returns nothing in two different cases: a record introduced after the file's version is
    // skipped without reading or failing, while a bad record sets failed. Callers leave the member
    // alone in both, so a skipped option keeps what the scratch record had.
    std::optional<QByteArray> clear(int from, const QByteArray& key)
    {
        if (failed || from > m_version)
            return std::nullopt;
        auto stored = record();
        if (!stored)
            return std::nullopt;
        auto t = DecodeField(*stored, key);
        if (!t)
            return fail();
        return t;
    }
    template <class T> bool assign(T& v, const QByteArray& t)
    {
        // The limits come from the member's own type, so 40000 fails for a 16-bit member instead
        // of wrapping to -25536.
        auto n = ParseInteger(t, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!n) {
            fail();
            return false;
        }
        v = static_cast<T>(*n);
        return true;
    }
    void deckCode(clsDeckArray& d, int s, const QByteArray& t)
    {
        const QString code = platform::FromCp1252(t);
        if (!IsCardCode(code) || !IsSideDeckCode(code)) {
            fail();
            return;
        }
        d.setValue(s, code);
    }

    QIODevice& m_file;
    const KeyRing& m_keys;
    int m_version;
};

const QString kSaveError = QStringLiteral(
    "Error saving player file! Keep playing and if this error occurs again try deleting  the player file "
    "before the next save is triggered.");

enum class Parsed { Ok, Failed, Newer };

// Reads a whole record from in with the given keys into scratch: the check
// record, the version, every record the version has, the campaign counters.
// Shows nothing; the loader and the writer's own check share it.
Parsed ParseRecord(QIODevice& in, const KeyRing& keys, clsPlayer& scratch)
{
    Reader head(in, keys, 0);
    const auto version = head.record();
    const auto check = head.record();
    if (!version || !check)
        return Parsed::Failed;
    const auto checkText = DecodeField(*check, keys.check());
    // The first record holds the version in clear, the second the same text under the check key. A
    // PIN that does not reproduce it ends here as Failed, before the version is judged, so Newer
    // is reported only after a match.
    if (!checkText || *checkText != *version)
        return Parsed::Failed;
    const auto v = VersionNumber(*version);
    if (!v)
        return Parsed::Failed;
    if (*v > CurrentVersionNumber)
        return Parsed::Newer;
    scratch.Version = QString::fromLatin1(*version);

    // Readers keep no position of their own, so this one goes on at the third record, where the
    // first one stopped.
    Reader body(in, keys, *v);
    PlayerFileIO::visit(body, scratch, keys);
    if (body.failed)
        return Parsed::Failed;

    for (const auto& c : {scratch.Wins, scratch.Losses, scratch.Brannet_Wins, scratch.Ferrano_Wins,
                          scratch.Velith_Wins, scratch.Thrumbo_Wins, scratch.Teso_Wins})
        if (c->Value < 0)
            return Parsed::Failed;
    if (scratch.Arcade_Best < 0)
        return Parsed::Failed;
    return Parsed::Ok;
}

// Every PIN a player can have: empty, then one to four digits.
const std::vector<QByteArray>& AllPins()
{
    // Leading zeros make different PINs: 7, 07, 007 and 0007 are four entries. With the empty one
    // that gives 1 + 10 + 100 + 1000 + 10000 = 11111, built once on the first call.
    static const std::vector<QByteArray> pins = [] {
        std::vector<QByteArray> out{QByteArray()};
        for (int len = 1, count = 10; len <= 4; ++len, count *= 10)
            for (int v = 0; v < count; ++v)
                out.push_back(QByteArray::number(v).rightJustified(len, '0'));
        return out;
    }();
    return pins;
}

// True when the check record, decoded with the check key of pin, is the
// version in its frame (a filler, the text, two digits): the loader's first
// test, made without building the key or the text.
bool CheckRecordOpens(const QByteArray& stored, const QByteArray& version, const QByteArray& pin)
{
    if (stored.size() != version.size() + 3 || pin.size() > 8)
        return false;
    char key[8 + sizeof(scrambler::FileCheckText)];
    qsizetype n = 0;
    for (char c : pin)
        key[n++] = c;
    for (qsizetype i = 0; i + 1 < qsizetype(sizeof(scrambler::FileCheckText)); ++i)
        key[n++] = scrambler::FileCheckText[i];
    key[n++] = scrambler::KeySuffix;
    auto clear = [&](qsizetype i) { return static_cast<uchar>(stored[i]) ^ static_cast<uchar>(key[i % n]); };
    const int filler = clear(0);
    if (filler < scrambler::FillerFirst || filler >= scrambler::FillerFirst + scrambler::FillerCount)
        return false;
    for (qsizetype i = 0; i < version.size(); ++i)
        if (clear(i + 1) != static_cast<uchar>(version[i]))
            return false;
    for (qsizetype i = stored.size() - 2; i < stored.size(); ++i)
        if (clear(i) < '0' || clear(i) > '9')
            return false;
    return true;
}

// True when some PIN other than pin opens the encoded file. The check record
// lets through only a few other PINs (those whose key differs only where the
// random filler hides it); each of those is tried with the whole loader.
bool AnotherPinLoads(const QByteArray& bytes, const QByteArray& pin)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    const KeyRing own{pin};
    Reader head(in, own, 0);
    const auto version = head.record();
    const auto check = head.record();
    if (!version || !check)
        return false;
    for (const QByteArray& candidate : AllPins()) {
        if (candidate == pin || !CheckRecordOpens(*check, *version, candidate))
            continue;
        const KeyRing keys{candidate};
        in.seek(0);
        clsPlayer scratch;
        if (ParseRecord(in, keys, scratch) == Parsed::Ok)
            return true;
    }
    return false;
}

// The writer's temporaries: ".name.vnt.ostravel-" and six letters or digits.
// No player file starts with a dot, so no player's name can collide; any
// other file in the folder is left alone.
const QString kTemporaryMarker = QStringLiteral("ostravel");

// What writes killed halfway left behind in the folder, removed once per run
// (a write that fails later in the run removes its own temporary).
void RemoveStaleTemporaries(const QString& fileName)
{
    static QSet<QString> swept;
    const QString folder = QFileInfo(fileName).absolutePath();
    if (swept.contains(folder))
        return;
    swept.insert(folder);
    platform::SaveFile::RemoveTemporaries(folder, kTemporaryMarker);
}

} // namespace

// Returns true on failure and false when the record was loaded. The PIN must be set before the
// call, as the keys are built from it. A wrong PIN, a missing file and a damaged one all give true
// without a message; only a newer file shows one.
bool clsPlayer::LoadPlayerFile(const QString& filePath)
{
    // Everything is read into a scratch copy; this record changes only when
    // the whole file was good.
    clsPlayer scratch(*this);
    scratch.FileName = filePath;
    const KeyRing keys{platform::ToCp1252(PIN)};

    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile())
        return true;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const Parsed parsed = ParseRecord(file, keys, scratch);
    file.close();
    if (parsed == Parsed::Newer) {
        platform::MsgBox(QStringLiteral("This version of Ostravel is older than the player file version!"),
                         platform::Buttons::OK, platform::Icon::Critical, QStringLiteral("Ostravel: Error"));
        return true;
    }
    if (parsed != Parsed::Ok)
        return true;

    scratch.sanitizeAfterLoad();
    // WRITING tells whether this object is being saved and is not part of the file, so it keeps
    // its value across the copy.
    const bool writing = WRITING;
    copyValuesFrom(scratch);
    WRITING = writing;

    // A file with another version text is saved again at once under the current one.
    // WritePlayerFile returns false on success, so the message appears only when the rewrite
    // worked; the load counts as good either way.
    if (Version != QString::fromLatin1(CurrentVersion)) {
        const QString old = Version;
        Version = QString::fromLatin1(CurrentVersion);
        if (!WritePlayerFile())
            platform::MsgBox(QStringLiteral("Your player file has been updated from v") + old + QStringLiteral(" to v")
                                 + QString::fromLatin1(CurrentVersion) + QStringLiteral("."),
                             platform::Buttons::OK, platform::Icon::Information, QStringLiteral("Ostravel"));
    }
    return false;
}

void clsPlayer::sanitizeAfterLoad()
{
    // Options outside their sets would index past tables elsewhere.
    if (ArcadeAI_Opt > 1)
        ArcadeAI_Opt = 0;
    if (ArcadeOpp_Opt > 1)
        ArcadeOpp_Opt = 0;
    if (TurnMode_Opt > 2)
        TurnMode_Opt = 2;
    if (GameSpeed_Opt > 2)
        GameSpeed_Opt = 1;
    if (Interface_Opt != u"Q1" && Interface_Opt != u"Q2")
        Interface_Opt = QStringLiteral("Q1");
    // 7 is valid although it lies outside 10 to 65; 8, 9 and 66 all become 7.
    if (Portrait != 7 && (Portrait < 10 || Portrait > 65))
        Portrait = 7;
}

bool clsPlayer::WritePlayerFile()
{
    platform::WaitUntil([this] { return !WRITING; });
    WRITING = true;

    const KeyRing keys{platform::ToCp1252(PIN)};
    const QByteArray version = platform::ToCp1252(Version);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString saved = locale.toString(now.date(), QLocale::ShortFormat) + u' '
        + locale.toString(now.time(), QLocale::ShortFormat);

    const QString previousSaved = LastSaved;
    LastSaved = saved;
    Writer w(keys);
    // Fresh fillers until no other PIN opens the file. A collision is rare
    // (about one write in 200,000), so a few draws always end it.
    bool unique = false;
    for (int draw = 0; draw < 64 && !unique; ++draw) {
        w.bytes.clear();
        w.raw(version);
        w.field(version, keys.check());
        PlayerFileIO::visit(w, *this, keys);
        unique = w.tooLong || !AnotherPinLoads(w.bytes, keys.pin);
    }
    LastSaved = previousSaved;

    bool ok = unique && !w.tooLong && !FileName.isEmpty();
    platform::SaveFile file(FileName, kTemporaryMarker);
    if (ok)
        RemoveStaleTemporaries(file.targetName());
    if (ok)
        ok = file.open();
    if (ok)
        ok = file.setOwnerOnly();
    const qsizetype half = w.bytes.size() / 2;
    if (ok)
        ok = file.write(w.bytes.constData(), half);
    if (ok && playerfile::g_faultHook && playerfile::g_faultHook())
        ok = false;
    if (ok)
        ok = file.write(w.bytes.constData() + half, w.bytes.size() - half);
    if (ok)
        ok = file.commit();
    if (!ok)
        file.cancel();
    else
        platform::SyncFolder(QFileInfo(file.targetName()).absolutePath()); // the rename itself survives a power cut
    WRITING = false;

    if (!ok) {
        platform::MsgBox(kSaveError, platform::Buttons::OK, platform::Icon::Critical, QStringLiteral("Ostravel: Error"));
        return true;
    }
    LastSaved = saved;
    return false;
}
