#include "Synth.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A deterministic noise source, so the files are the same on every build.
struct Noise {
    std::uint32_t s = 0x2545F491u;
    double next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

struct Buffer {
    std::vector<double> v;
    explicit Buffer(double seconds) : v(size_t(seconds * kRate), 0.0) {}
    double seconds() const { return double(v.size()) / kRate; }

    // A tone from t0 for dur seconds: frequency gliding f0 -> f1, a soft
    // attack and an exponential decay; harmonics give it some colour.
    void tone(double t0, double dur, double f0, double f1, double amp, double decay, double bright = 0.3,
              double attack = 0.004)
    {
        double phase = 0;
        const size_t a = size_t(t0 * kRate);
        const size_t n = size_t(dur * kRate);
        for (size_t i = 0; i < n && a + i < v.size(); ++i) {
            const double t = double(i) / kRate;
            const double f = f0 + (f1 - f0) * (t / dur);
            phase += 2 * kPi * f / kRate;
            double env = std::exp(-t * decay) * std::min(1.0, t / attack);
            const double tail = dur - t; // avoid clicks at the end
            env *= std::min(1.0, tail / 0.006);
            const double s = std::sin(phase) + bright * std::sin(2 * phase) * 0.5 + bright * std::sin(3 * phase) * 0.25;
            v[a + i] += amp * env * s;
        }
    }
    // Band-limited noise (one-pole filtered), gain shaped by a sweep.
    void noise(double t0, double dur, double amp, double cutoff0, double cutoff1, double decay, Noise& rnd)
    {
        double lp = 0, lp2 = 0;
        const size_t a = size_t(t0 * kRate);
        const size_t n = size_t(dur * kRate);
        for (size_t i = 0; i < n && a + i < v.size(); ++i) {
            const double t = double(i) / kRate;
            const double fc = cutoff0 + (cutoff1 - cutoff0) * (t / dur);
            const double k = 1.0 - std::exp(-2 * kPi * fc / kRate);
            lp += k * (rnd.next() - lp);
            lp2 += k * (lp - lp2);
            double env = std::exp(-t * decay) * std::min(1.0, t / 0.003) * std::min(1.0, (dur - t) / 0.006);
            v[a + i] += amp * env * (lp - lp2 * 0.5) * 2.0;
        }
    }

    QByteArray wav() const
    {
        double peak = 0;
        for (double s : v)
            peak = std::max(peak, std::abs(s));
        const double gain = peak > 0 ? 0.7 / peak : 0;
        QByteArray data(int(v.size() * 2), '\0');
        for (size_t i = 0; i < v.size(); ++i) {
            const auto s = qint16(std::lround(std::clamp(v[i] * gain, -1.0, 1.0) * 32767));
            qToLittleEndian<qint16>(s, data.data() + i * 2);
        }
        QByteArray out;
        auto u32 = [&](quint32 x) {
            char b[4];
            qToLittleEndian<quint32>(x, b);
            out.append(b, 4);
        };
        auto u16 = [&](quint16 x) {
            char b[2];
            qToLittleEndian<quint16>(x, b);
            out.append(b, 2);
        };
        out.append("RIFF");
        u32(quint32(36 + data.size()));
        out.append("WAVEfmt ");
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(kRate);
        u32(kRate * 2);
        u16(2);
        u16(16);
        out.append("data");
        u32(quint32(data.size()));
        out.append(data);
        return out;
    }
};

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

} // namespace

std::vector<SoundFile> SynthesiseSounds()
{
    Noise rnd;
    std::vector<SoundFile> out;
    auto add = [&](const char* name, const Buffer& b) { out.push_back({QString::fromLatin1(name), b.wav()}); };

    { // a soft glassy tick under the pointer
        Buffer b(0.045);
        b.tone(0, 0.045, 2637, 2500, 0.5, 90, 0.1, 0.002);
        add("hover", b);
    }
    { // a crisp press
        Buffer b(0.05);
        b.noise(0, 0.02, 0.6, 6000, 3000, 200, rnd);
        b.tone(0, 0.05, 1400, 900, 0.7, 110, 0.4, 0.001);
        add("click", b);
    }
    { // two-note chime: your move
        Buffer b(0.32);
        b.tone(0, 0.3, note(19), note(19), 0.6, 12, 0.2);  // E6
        b.tone(0.09, 0.23, note(26), note(26), 0.5, 14, 0.2); // B6
        add("turn", b);
    }
    { // a card slid off the deck
        Buffer b(0.16);
        b.noise(0, 0.16, 0.8, 800, 5000, 18, rnd);
        add("draw", b);
    }
    { // over twenty: a falling buzz
        Buffer b(0.65);
        b.tone(0, 0.65, 220, 90, 0.6, 4, 0.9);
        b.tone(0, 0.65, 233, 95, 0.4, 4, 0.9);
        add("bust", b);
    }
    { // a card laid on the table
        Buffer b(0.13);
        b.noise(0, 0.05, 0.9, 3000, 1200, 60, rnd);
        b.tone(0, 0.13, 180, 110, 0.8, 35, 0.2, 0.001);
        add("playcard", b);
    }
    { // set lost: a falling minor figure
        Buffer b(0.75);
        b.tone(0.0, 0.3, note(7), note(7), 0.5, 6, 0.3);
        b.tone(0.18, 0.3, note(3), note(3), 0.5, 6, 0.3);
        b.tone(0.36, 0.39, note(0), note(-1), 0.55, 4, 0.3);
        add("loseset", b);
    }
    { // set won: a rising major arpeggio
        Buffer b(0.75);
        b.tone(0.0, 0.3, note(3), note(3), 0.5, 6, 0.3);
        b.tone(0.14, 0.3, note(7), note(7), 0.5, 6, 0.3);
        b.tone(0.28, 0.47, note(10), note(10), 0.55, 4, 0.3);
        add("winset", b);
    }
    { // match lost, also the farewell: slow falling tones that fade out
        Buffer b(2.1);
        const int steps[] = {7, 5, 3, 0};
        for (int i = 0; i < 4; ++i)
            b.tone(i * 0.35, 0.9, note(steps[i] - 12), note(steps[i] - 12), 0.5, 3, 0.35, 0.02);
        b.tone(1.3, 0.8, note(-24), note(-24), 0.4, 3.5, 0.2, 0.05);
        add("losematch", b);
    }
    { // match won: a short fanfare
        Buffer b(1.5);
        const int steps[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i)
            b.tone(i * 0.12, 0.5, note(steps[i]), note(steps[i]), 0.45, 5, 0.5);
        b.tone(0.5, 1.0, note(15), note(15), 0.4, 2.5, 0.5);
        b.tone(0.5, 1.0, note(10), note(10), 0.3, 2.5, 0.5);
        b.tone(0.5, 1.0, note(3), note(3), 0.3, 2.5, 0.5);
        add("winmatch", b);
    }
    { // tie: the same tone twice
        Buffer b(0.45);
        b.tone(0, 0.2, note(5), note(5), 0.5, 10, 0.4);
        b.tone(0.2, 0.25, note(5), note(5), 0.5, 10, 0.4);
        add("tie", b);
    }
    { // a check box: tick-tock
        Buffer b(0.09);
        b.tone(0, 0.04, 1800, 1800, 0.6, 90, 0.2, 0.001);
        b.tone(0.045, 0.045, 1200, 1200, 0.5, 90, 0.2, 0.001);
        add("check", b);
    }
    { // a proposal: a questioning rise
        Buffer b(0.32);
        b.tone(0, 0.15, note(0), note(0), 0.5, 10, 0.3);
        b.tone(0.13, 0.19, note(7), note(9), 0.5, 8, 0.3);
        add("propose", b);
    }
    { // accepted: a bright fifth
        Buffer b(0.26);
        b.tone(0, 0.12, note(12), note(12), 0.5, 14, 0.2);
        b.tone(0.08, 0.18, note(19), note(19), 0.55, 12, 0.2);
        add("accept", b);
    }
    { // a purchase: a coin
        Buffer b(0.38);
        b.tone(0, 0.08, 1568, 1568, 0.6, 20, 0.1, 0.001);
        b.tone(0.07, 0.31, 2093, 2093, 0.6, 9, 0.1, 0.001);
        add("buy", b);
    }
    { // a new opponent opened: a sparkling climb
        Buffer b(1.05);
        const int steps[] = {0, 4, 7, 12, 16, 19, 24};
        for (int i = 0; i < 7; ++i)
            b.tone(i * 0.08, 0.45, note(steps[i]), note(steps[i]), 0.35, 6, 0.2);
        b.noise(0.5, 0.5, 0.15, 7000, 9000, 5, rnd);
        add("levelup", b);
    }
    { // a panel opening: a short whoosh
        Buffer b(0.22);
        b.noise(0, 0.22, 0.8, 300, 3500, 8, rnd);
        b.tone(0, 0.22, 300, 600, 0.15, 10, 0.1);
        add("panel", b);
    }
    return out;
}
