// A small deterministic generator: the same seed gives the same boards on
// every platform and compiler, which std:: distributions do not promise.
#pragma once

#include <cstdint>

namespace zamfor::sim {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); n > 0.
    int Below(int n) { return int(Next() % uint64_t(n)); }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    uint64_t state_;
};

}  // namespace zamfor::sim
