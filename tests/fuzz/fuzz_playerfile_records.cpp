// Player files from clear-text records: the input's first byte picks a PIN,
// the rest is a sequence of framed records in clear (tag, length, text). The
// harness scrambles each with the key of its place in the file, the way the
// writer would, so mutations reach the field parsers instead of dying in the
// scrambler. The mutator changes one record's text at a time.
#include "PlayerFuzz.h"

#include <cstring>
#include <random>

namespace {

struct Rec {
    quint16 tag;
    QByteArray text;
};

// Records up to the first one that does not fit; trailing bytes are kept
// as a last, partial record so that nothing of the input is lost.
std::vector<Rec> Parse(const QByteArray& b, QByteArray* rest)
{
    std::vector<Rec> out;
    qsizetype pos = 0;
    while (b.size() - pos >= 4) {
        const quint16 tag = quint16(uchar(b[pos]) | (uchar(b[pos + 1]) << 8));
        const qsizetype len = uchar(b[pos + 2]) | (uchar(b[pos + 3]) << 8);
        if (b.size() - pos - 4 < len)
            break;
        out.push_back({tag, b.mid(pos + 4, len)});
        pos += 4 + len;
    }
    if (rest)
        *rest = b.mid(pos);
    return out;
}

QByteArray Frame(const std::vector<Rec>& recs, const QByteArray& rest)
{
    QByteArray out;
    for (const Rec& r : recs)
        out += kit::frame(r.text, r.tag);
    return out + rest;
}

// The version number the way the reader forms it; 124 when it cannot.
int VersionOf(const QByteArray& v)
{
    if (v.size() < 3 || !std::isdigit(uchar(v[0])) || !std::isdigit(uchar(v[2])) || !std::isdigit(uchar(v.back())))
        return 124;
    return (v[0] - '0') * 100 + (v[2] - '0') * 10 + (v.back() - '0');
}

QByteArray Scramble(const QString& pin, const std::vector<Rec>& recs, const QByteArray& rest)
{
    if (recs.empty())
        return rest;
    clsPlayer keys;
    keys.PIN = pin;
    const int v = VersionOf(recs[0].text);
    std::vector<kit::Entry> layout;
    for (const kit::Entry& e : kit::records(keys))
        if (e.from <= v)
            layout.push_back(e);
    QByteArray out;
    for (size_t i = 0; i < recs.size(); ++i) {
        const QByteArray key = i < layout.size() ? layout[i].key : pin.toLatin1();
        const bool plain = i == 0;
        out += kit::frame(plain ? recs[i].text : kit::scramble(recs[i].text, key, int(i)), recs[i].tag);
    }
    return out + rest;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand rng(seed);
    if (size < 5 || rng() % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    QByteArray rest;
    const QByteArray body = fuzzkit::Bytes(data + 1, size - 1);
    std::vector<Rec> recs = Parse(body, &rest);
    if (recs.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t i = rng() % recs.size();
    switch (rng() % 8) {
    case 0: // drop a record: the later ones move up, as in older files
        recs.erase(recs.begin() + qsizetype(i));
        break;
    case 1: // repeat one
        recs.insert(recs.begin() + qsizetype(i), recs[i]);
        break;
    default: { // change one record's text
        QByteArray t = recs[i].text;
        const size_t room = 64;
        t.resize(t.size() + qsizetype(room));
        const size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(t.data()), size_t(recs[i].text.size()),
                                          size_t(t.size()));
        t.resize(qsizetype(std::min<size_t>(n, 0xFFFF)));
        recs[i].text = t;
    }
    }
    const QByteArray out = Frame(recs, rest);
    if (size_t(out.size()) + 1 > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data + 1, out.constData(), size_t(out.size()));
    return size_t(out.size()) + 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    if (size < 1)
        return 0;
    const QString& pin = fuzzkit::Pins()[data[0] % fuzzkit::Pins().size()];
    QByteArray rest;
    const std::vector<Rec> recs = Parse(fuzzkit::Bytes(data + 1, size - 1), &rest);
    fuzzkit::CheckFile(Scramble(pin, recs, rest));
    return 0;
}
