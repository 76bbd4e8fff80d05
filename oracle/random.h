#pragma once
#include <cstdint>
#include <random>

namespace quenlith::oracle {

// A uniform generator of reals in [0, 1), seeded from the time of day.
class UniformRandom {
public:
    UniformRandom();  // seeded from the time of day

    double next();
    void seedFromTimeOfDay();
    void seed(std::uint64_t value);  // repeatable sequences, for tests and tools

private:
    std::mt19937_64 engine_;
};

}  // namespace quenlith::oracle
