#include "imaging/SearchEngines.h"

#if ZAMFOR_SEARCH_SSE2

#include <immintrin.h>

#include <algorithm>
#include <memory>
#include <vector>


// The AVX2 operations take and return 256-bit vectors; they are inlined
// into ScanAvx2, so no call passes one.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace zamfor::detail {

namespace {
constexpr int kMaxLanes = 32;
}  // namespace

// The haystack split into blue, green and red planes, each row padded so
// that a full set of lanes may be read from any candidate column. Only the
// padding is cleared: every other byte is written.
struct Planes {
    int32_t pitch = 0;
    std::unique_ptr<uint8_t[]> b, g, r;

    explicit Planes(const PixelImage& image) : pitch(image.Width() + kMaxLanes) {
        const size_t size = size_t(pitch) * size_t(image.Height());
        b.reset(new uint8_t[size]);
        g.reset(new uint8_t[size]);
        r.reset(new uint8_t[size]);
        for (int32_t y = 0; y < image.Height(); ++y) {
            const uint8_t* p = image.Row(y);
            uint8_t* pb = &b[size_t(y) * pitch];
            uint8_t* pg = &g[size_t(y) * pitch];
            uint8_t* pr = &r[size_t(y) * pitch];
            for (int32_t x = 0; x < image.Width(); ++x, p += 3) {
                pb[x] = p[0];
                pg[x] = p[1];
                pr[x] = p[2];
            }
            std::fill(pb + image.Width(), pb + pitch, uint8_t(0));
            std::fill(pg + image.Width(), pg + pitch, uint8_t(0));
            std::fill(pr + image.Width(), pr + pitch, uint8_t(0));
        }
    }
};

namespace {

struct TemplatePixel {
    uint8_t b, g, r;
    int32_t offset;  // from the candidate's top-left in the planes
};

// Whether a candidate stays within the allowance depends only on how many
// pixels fail, not on the order they are compared in. Comparing first the
// template colours that are rare in the haystack lets most candidates fail
// after little more than `allowance` comparisons. A colour's rarity is how
// many of 64 pixels spread over the haystack it matches; a template seen at
// another scale has a colour for almost every pixel, so the count runs over
// the samples by channel, where it vectorises.
std::vector<TemplatePixel> RarestFirst(const PixelImage& haystack, const PixelImage& templ, int32_t pitch,
                                       int32_t tolerance) {
    const int32_t W = haystack.Width(), H = haystack.Height(), w = templ.Width(), h = templ.Height();
    constexpr int32_t kSamples = 64;
    alignas(16) uint8_t sb[kSamples], sg[kSamples], sr[kSamples];
    for (int32_t s = 0; s < kSamples; ++s) {
        const int64_t at = int64_t(s) * W * H / kSamples;
        const uint8_t* p = haystack.Row(int32_t(at / W)) + 3 * (at % W);
        sb[s] = p[0];
        sg[s] = p[1];
        sr[s] = p[2];
    }
    const uint8_t tol = uint8_t(tolerance);  // 0 to 254 here
    auto near = [](uint8_t a, uint8_t b) { return uint8_t(a > b ? a - b : b - a); };
    auto rarity = [&](uint8_t b, uint8_t g, uint8_t r) {
        uint8_t n = 0;
        for (int32_t s = 0; s < kSamples; ++s)
            n = uint8_t(n + ((near(sb[s], b) <= tol) & (near(sg[s], g) <= tol) & (near(sr[s], r) <= tol)));
        return n;
    };
    // Colours repeat within a template: the last count of each is kept in a
    // small table by a hash of the colour.
    constexpr size_t kRemembered = 256;
    ColorRef rememberedColour[kRemembered];
    uint8_t rememberedCount[kRemembered];
    std::fill_n(rememberedColour, kRemembered, ColorRef(0xFFFFFFFFu));  // no 24-bit colour
    std::vector<TemplatePixel> pixels;
    std::vector<uint8_t> rarities;
    pixels.reserve(size_t(w) * size_t(h));
    rarities.reserve(size_t(w) * size_t(h));
    int32_t byRarity[kSamples + 2] = {};
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* p = templ.Row(j);
        for (int32_t i = 0; i < w; ++i, p += 3) {
            const ColorRef c = Rgb(p[2], p[1], p[0]);
            const size_t slot = (c * 2654435761u) >> 24 & (kRemembered - 1);
            if (rememberedColour[slot] != c) {
                rememberedColour[slot] = c;
                rememberedCount[slot] = rarity(p[0], p[1], p[2]);
            }
            pixels.push_back(TemplatePixel{p[0], p[1], p[2], j * pitch + i});
            rarities.push_back(rememberedCount[slot]);
            ++byRarity[rememberedCount[slot] + 1];
        }
    }
    // Rarest first, in the template's order among equals.
    for (int32_t k = 1; k <= kSamples + 1; ++k) byRarity[k] += byRarity[k - 1];
    std::vector<TemplatePixel> sorted(pixels.size());
    for (size_t k = 0; k < pixels.size(); ++k) sorted[size_t(byRarity[rarities[k]]++)] = pixels[k];
    return sorted;
}

// Groups of neighbouring candidates of one row at once, one per byte lane:
// each lane counts the failing pixels of its candidate (saturating at 255),
// and a group is dropped as soon as every lane has gone past the allowance.
// Groups are visited in the plain search's order and a surviving group
// reports its leftmost lane, so the first candidate within the allowance is
// the same. Lanes gives the register width: SSE2's 16 bytes or AVX2's 32.
template <class Lanes>
[[gnu::always_inline]] inline bool ScanLanes(const Planes& planes, const std::vector<TemplatePixel>& pixels,
                                             int32_t W, int32_t H, int32_t w, int32_t h, Point& out,
                                             int32_t allowance, int32_t tolerance) {
    using V = typename Lanes::V;
    constexpr int kLanes = Lanes::kCount;
    const V tol = Lanes::Set1(char(tolerance));
    const V allow = Lanes::Set1(char(allowance));
    const V one = Lanes::Set1(1);
    const int32_t lastX = W - w;
    const size_t n = pixels.size();
    alignas(32) uint8_t initial[kLanes];
    for (int32_t Y = 0; Y <= H - h; ++Y) {
        const size_t rowBase = size_t(Y) * planes.pitch;
        for (int32_t X0 = 0; X0 <= lastX; X0 += kLanes) {
            // Lanes past the last candidate start out failed.
            for (int k = 0; k < kLanes; ++k) initial[k] = X0 + k <= lastX ? 0 : 255;
            V failed = Lanes::Load(initial);
            const uint8_t* pb = planes.b.get() + rowBase + X0;
            const uint8_t* pg = planes.g.get() + rowBase + X0;
            const uint8_t* pr = planes.r.get() + rowBase + X0;
            bool alive = true;
            for (size_t k = 0; k < n && alive;) {
                for (const size_t stop = std::min(n, k + 8); k < stop; ++k) {
                    const TemplatePixel& t = pixels[k];
                    const V tb = Lanes::Set1(char(t.b)), tg = Lanes::Set1(char(t.g)), tr = Lanes::Set1(char(t.r));
                    const V db = Lanes::AbsDiff(Lanes::Load(pb + t.offset), tb);
                    const V dg = Lanes::AbsDiff(Lanes::Load(pg + t.offset), tg);
                    const V dr = Lanes::AbsDiff(Lanes::Load(pr + t.offset), tr);
                    // Non-zero where the worst channel differs by more than the tolerance.
                    const V over = Lanes::SubSat(Lanes::Max(Lanes::Max(db, dg), dr), tol);
                    failed = Lanes::AddSat(failed, Lanes::Min(over, one));
                }
                // Any lane with failed <= allowance still stands a chance.
                alive = Lanes::ZeroBytes(Lanes::SubSat(failed, allow)) != 0;
            }
            if (!alive) continue;
            const uint32_t standing = Lanes::ZeroBytes(Lanes::SubSat(failed, allow));
            out = Point{X0 + __builtin_ctz(standing) + w / 2, Y + h / 2};
            return true;
        }
    }
    return false;
}

struct Sse2Lanes {
    using V = __m128i;
    static constexpr int kCount = 16;
    static V Set1(char c) { return _mm_set1_epi8(c); }
    static V Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static V AbsDiff(V a, V b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }
    static V SubSat(V a, V b) { return _mm_subs_epu8(a, b); }
    static V AddSat(V a, V b) { return _mm_adds_epu8(a, b); }
    static V Max(V a, V b) { return _mm_max_epu8(a, b); }
    static V Min(V a, V b) { return _mm_min_epu8(a, b); }
    // Bit k: byte k is zero.
    static uint32_t ZeroBytes(V a) { return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128()))); }
};

bool ScanSse2(const Planes& planes, const std::vector<TemplatePixel>& pixels, int32_t W, int32_t H, int32_t w,
              int32_t h, Point& out, int32_t allowance, int32_t tolerance) {
    return ScanLanes<Sse2Lanes>(planes, pixels, W, H, w, h, out, allowance, tolerance);
}

#if ZAMFOR_SEARCH_AVX2
// Each operation carries the AVX2 target and is inlined into ScanAvx2, which
// carries it too; the vectors never cross a call.
struct Avx2Lanes {
    using V = __m256i;
    static constexpr int kCount = 32;
    [[gnu::target("avx2")]] static V Set1(char c) { return _mm256_set1_epi8(c); }
    [[gnu::target("avx2")]] static V Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    [[gnu::target("avx2")]] static V AbsDiff(V a, V b) {
        return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
    }
    [[gnu::target("avx2")]] static V SubSat(V a, V b) { return _mm256_subs_epu8(a, b); }
    [[gnu::target("avx2")]] static V AddSat(V a, V b) { return _mm256_adds_epu8(a, b); }
    [[gnu::target("avx2")]] static V Max(V a, V b) { return _mm256_max_epu8(a, b); }
    [[gnu::target("avx2")]] static V Min(V a, V b) { return _mm256_min_epu8(a, b); }
    [[gnu::target("avx2")]] static uint32_t ZeroBytes(V a) {
        return uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, _mm256_setzero_si256())));
    }
};

[[gnu::target("avx2")]] bool ScanAvx2(const Planes& planes, const std::vector<TemplatePixel>& pixels, int32_t W,
                                      int32_t H, int32_t w, int32_t h, Point& out, int32_t allowance,
                                      int32_t tolerance) {
    return ScanLanes<Avx2Lanes>(planes, pixels, W, H, w, h, out, allowance, tolerance);
}
#endif

}  // namespace

bool FindWithByteLanes(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2) {
    return FindWithByteLanes(Haystack(haystack), templ, out, allowance, tolerance, avx2);
}

bool FindWithByteLanes(const Haystack& hay, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2) {
    const PixelImage& haystack = hay.Picture();
    if (!hay.Planes()) hay.Planes() = std::make_shared<const Planes>(haystack);
    const Planes& planes = *hay.Planes();
    const std::vector<TemplatePixel> pixels = RarestFirst(haystack, templ, planes.pitch, tolerance);
    const int32_t W = haystack.Width(), H = haystack.Height(), w = templ.Width(), h = templ.Height();
#if ZAMFOR_SEARCH_AVX2
    if (avx2) return ScanAvx2(planes, pixels, W, H, w, h, out, allowance, tolerance);
#else
    (void)avx2;
#endif
    return ScanSse2(planes, pixels, W, H, w, h, out, allowance, tolerance);
}

}  // namespace zamfor::detail

#endif
