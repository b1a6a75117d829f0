#pragma once

#include <random>

// A seeded generator whose first values are already well spread (unlike a freshly seeded LCG).
class TestRandom
{
public:
    explicit TestRandom (unsigned seed) : engine (seed) {}

    int nextInt (int bound) { return std::uniform_int_distribution<int> (0, bound - 1) (engine); }
    bool nextBool() { return nextInt (2) == 1; }

private:
    std::mt19937 engine;
};
