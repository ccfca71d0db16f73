#pragma once

#include <cstdint>
#include <random>
#include <vector>

/// Numbers, chances and choices drawn from one seeded generator, for the makers of random documents and
/// gestures: the same seed makes the same again.
class random_choices {
public:
    explicit random_choices(std::uint32_t Seed) : Random(Seed) {}

    int Int(int Low, int High) { return std::uniform_int_distribution(Low, High)(Random); }
    double Real(double Low, double High) { return std::uniform_real_distribution(Low, High)(Random); }
    bool Chance(double P) { return std::bernoulli_distribution(P)(Random); }
    template <class T>
    const T& Pick(const std::vector<T>& Choices) {
        return Choices[Int(0, static_cast<int>(Choices.size()) - 1)];
    }

protected:
    std::mt19937 Random;
};
