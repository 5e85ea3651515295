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

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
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

inline double Rnd() { return Random().next(); }
// Int(Rnd * n) + lo: a whole number from lo to lo + n - 1.
inline int RandInt(int lo, int n) { return lo + static_cast<int>(Rnd() * n); }

} // namespace platform
