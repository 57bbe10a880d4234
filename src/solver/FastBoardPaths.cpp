// The bit board's entry points, one set per instruction set, and the choice
// among them at run time. Each entry point carries its target and inlines
// the kernel, so the build stays baseline x86-64 and the processor decides.
#include <immintrin.h>

#include <iterator>
#include <stdexcept>

#include "solver/FastBoardKernel.h"

namespace zamfor {

namespace {

struct PortableIsa {
    static constexpr bool kPopcnt = false;
    static constexpr bool kTestZero = false;
    static constexpr bool kBmi2 = false;
};

struct PopcntIsa : PortableIsa {
    static constexpr bool kPopcnt = true;
};

// The helpers below carry their own target and are inlined into the entry
// points of the paths that have it.
struct Avx2Isa : PopcntIsa {
    static constexpr bool kTestZero = true;
    [[gnu::target("avx2")]] static bool TestZero(const Lanes& x) {
        const __m256i v = __m256i(x);
        return _mm256_testz_si256(v, v);
    }
};

struct Avx2Bmi2Isa : Avx2Isa {
    static constexpr bool kBmi2 = true;
    [[gnu::target("bmi2")]] static uint64_t Pdep(uint64_t v, uint64_t mask) { return _pdep_u64(v, mask); }
    [[gnu::target("bmi2")]] static uint64_t Pext(uint64_t v, uint64_t mask) { return _pext_u64(v, mask); }
};

// An entry point per kernel function and path: the same body, compiled for
// the path's target.
template <auto kFn>
struct Portable;
template <class R, class... A, R (*kFn)(A...)>
struct Portable<kFn> {
    static R Call(A... a) { return kFn(a...); }
};

template <auto kFn>
struct WithPopcnt;
template <class R, class... A, R (*kFn)(A...)>
struct WithPopcnt<kFn> {
    [[gnu::target("popcnt")]] static R Call(A... a) { return kFn(a...); }
};

template <auto kFn>
struct WithAvx2;
template <class R, class... A, R (*kFn)(A...)>
struct WithAvx2<kFn> {
    [[gnu::target("popcnt,avx2")]] static R Call(A... a) { return kFn(a...); }
};

template <auto kFn>
struct WithAvx2Bmi2;
template <class R, class... A, R (*kFn)(A...)>
struct WithAvx2Bmi2<kFn> {
    [[gnu::target("popcnt,avx2,bmi,bmi2")]] static R Call(A... a) { return kFn(a...); }
};

template <template <auto> class Entry, class Isa>
constexpr BitOps MakeOps() {
    using K = BitKernel<Isa>;
    return BitOps{&Entry<&K::GroupAt>::Call, &Entry<&K::AnyGroup>::Call, &Entry<&K::RandomGroup>::Call,
                  &Entry<&K::Pop>::Call, &Entry<&K::PlayOut>::Call, &Entry<&K::Moves>::Call};
}

constexpr BitOps kOps[] = {
    MakeOps<Portable, PortableIsa>(),
    MakeOps<WithPopcnt, PopcntIsa>(),
    MakeOps<WithAvx2, Avx2Isa>(),
    MakeOps<WithAvx2Bmi2, Avx2Bmi2Isa>(),
};

bool CpuHas(BitPath path) {
    const bool popcnt = __builtin_cpu_supports("popcnt");
    const bool avx2 = popcnt && __builtin_cpu_supports("avx2");
    switch (path) {
        case BitPath::kPortable: return true;
        case BitPath::kPopcnt: return popcnt;
        case BitPath::kAvx2: return avx2;
        case BitPath::kAvx2Bmi2: return avx2 && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    }
    return false;
}

// AMD's families 15h and 17h run pdep and pext in microcode, hundreds of
// cycles each: there the path without them is the faster one.
bool SlowPdep() { return __builtin_cpu_is("amdfam15h") || __builtin_cpu_is("amdfam17h"); }

}  // namespace

const char* BitPathName(BitPath path) {
    switch (path) {
        case BitPath::kPortable: return "portable";
        case BitPath::kPopcnt: return "popcnt";
        case BitPath::kAvx2: return "avx2";
        case BitPath::kAvx2Bmi2: return "avx2+bmi2";
    }
    return "?";
}

bool CpuHasBitPath(BitPath path) {
    static const bool has[] = {CpuHas(kBitPaths[0]), CpuHas(kBitPaths[1]), CpuHas(kBitPaths[2]), CpuHas(kBitPaths[3])};
    static_assert(std::size(has) == std::size(kBitPaths));
    return size_t(path) < std::size(has) && has[size_t(path)];
}

BitPath BestBitPath() {
    static const BitPath best = [] {
        BitPath path = BitPath::kPortable;
        for (BitPath p : kBitPaths)
            if (CpuHasBitPath(p) && !(p == BitPath::kAvx2Bmi2 && SlowPdep())) path = p;
        return path;
    }();
    return best;
}

const BitOps& OpsFor(BitPath path) {
    static_assert(std::size(kOps) == std::size(kBitPaths));
    if (!CpuHasBitPath(path))
        throw std::invalid_argument("bit path not available on this processor");
    return kOps[size_t(path)];
}

}  // namespace zamfor
