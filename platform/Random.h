#pragma once
// The one random source of the program. Rnd() gives a number in [0, 1), like
// the classic Rnd; tests inject a scripted source or a seed.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0; // in [0, 1)
};

// The top 53 bits of a 64-bit draw as a fraction: every value is a multiple
// of 2^-53 below 1, so 1.0 itself never comes out (a real distribution may
// round up to it).
constexpr double UnitFromBits(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    double next() override { return UnitFromBits(m_engine()); }
    void seed(std::uint64_t s) { m_engine.seed(s); }

private:
    std::mt19937_64 m_engine;
};

// A source that returns the given values in turn (then repeats the last one).
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        if (m_values.empty())
            return 0.0;
        double v = m_values[m_pos < m_values.size() ? m_pos : m_values.size() - 1];
        ++m_pos;
        return v;
    }
    std::size_t used() const { return m_pos; }

private:
    std::vector<double> m_values;
    std::size_t m_pos = 0;
};

// The current source; seeded from the clock at first use.
RandomSource& Random();
// Replaces the source (nullptr restores a clock-seeded one). Not owned.
void SetRandomSource(RandomSource* source);
// Reseeds the default source.
void Randomize(std::uint64_t seed);

// In [0, 1) whatever the source says: a value of 1 or more (or none) would
// make RandInt step past its range (a filler of 48, a card value of 11).
double Rnd();
// Int(Rnd * n) + lo: a whole number from lo to lo + n - 1.
inline int RandInt(int lo, int n) { return lo + static_cast<int>(Rnd() * n); }

} // namespace platform
