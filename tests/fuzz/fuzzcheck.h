#pragma once
// What every fuzz target shares: a broken property is a finding, just like a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quenlith::fuzz {

inline void require(bool holds, std::string_view property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", int(property.size()), property.data());
    std::abort();
}

}  // namespace quenlith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
