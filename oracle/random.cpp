#include "oracle/random.h"

#include <chrono>

namespace quenlith::oracle {

UniformRandom::UniformRandom() { seedFromTimeOfDay(); }

double UniformRandom::next() {
    // The top 53 bits make every double in [0, 1) a multiple of 2^-53; 1.0 itself never comes.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void UniformRandom::seedFromTimeOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void UniformRandom::seed(std::uint64_t value) {
    std::seed_seq sequence{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    engine_.seed(sequence);
}

}  // namespace quenlith::oracle
