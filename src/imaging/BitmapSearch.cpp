#include "imaging/BitmapSearch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "imaging/Colour.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define ZAMFOR_SEARCH_SSE2 1
#endif

namespace zamfor {

int32_t MismatchAllowance(int32_t percentage, int32_t templatePixels) {
    const float allowance = float(percentage) / 100.0f * float(templatePixels);
    return int32_t(std::trunc(allowance));
}

namespace detail {

bool FindBitmapLoosePlain(const PixelImage& haystack, const PixelImage& templ, Point& out,
                          int32_t percentage, int32_t tolerance) {
    const int32_t W = haystack.Width(), H = haystack.Height();
    const int32_t w = templ.Width(), h = templ.Height();
    if (templ.IsEmpty() || haystack.IsEmpty() || w > W || h > H) return false;
    const int32_t allowance = MismatchAllowance(percentage, w * h);
    for (int32_t Y = 0; Y <= H - h; ++Y) {
        for (int32_t X = 0; X <= W - w; ++X) {
            int32_t failed = 0;
            for (int32_t j = 0; j < h && failed <= allowance; ++j) {
                const uint8_t* t = templ.Row(j);
                const uint8_t* p = haystack.Row(Y + j) + 3 * X;
                for (int32_t i = 0; i < w; ++i, t += 3, p += 3) {
                    const ColorRef target = Rgb(t[2], t[1], t[0]);
                    if (!ColourMatches(p[0], p[1], p[2], target, tolerance) && ++failed > allowance) break;
                }
            }
            if (failed <= allowance) {
                out = Point{X + w / 2, Y + h / 2};
                return true;
            }
        }
    }
    return false;
}

}  // namespace detail

#if ZAMFOR_SEARCH_SSE2
namespace {

constexpr int kMaxLanes = 32;

// The haystack split into blue, green and red planes, each row padded so
// that a full set of lanes may be read from any candidate column.
struct Planes {
    int32_t pitch = 0;
    std::vector<uint8_t> b, g, r;

    explicit Planes(const PixelImage& image) : pitch(image.Width() + kMaxLanes) {
        const size_t size = size_t(pitch) * size_t(image.Height());
        b.assign(size, 0);
        g.assign(size, 0);
        r.assign(size, 0);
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
        }
    }
};

struct TemplatePixel {
    uint8_t b, g, r;
    int32_t offset;  // from the candidate's top-left in the planes
};

// Whether a candidate stays within the allowance depends only on how many
// pixels fail, not on the order they are compared in. Comparing first the
// template colours that are rare in the haystack lets most candidates fail
// after little more than `allowance` comparisons.
std::vector<TemplatePixel> RarestFirst(const PixelImage& haystack, const PixelImage& templ, int32_t pitch,
                                       int32_t tolerance) {
    const int32_t W = haystack.Width(), H = haystack.Height(), w = templ.Width(), h = templ.Height();
    std::vector<TemplatePixel> pixels;
    std::vector<int32_t> rarity;
    std::map<ColorRef, int32_t> seen;
    constexpr int32_t kSamples = 64;
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            const ColorRef c = templ.GetPixel(i, j);
            auto [it, fresh] = seen.emplace(c, 0);
            if (fresh) {
                for (int32_t s = 0; s < kSamples; ++s) {
                    const int64_t at = int64_t(s) * W * H / kSamples;
                    const uint8_t* p = haystack.Row(int32_t(at / W)) + 3 * (at % W);
                    it->second += ColourMatches(p[0], p[1], p[2], c, tolerance);
                }
            }
            pixels.push_back(TemplatePixel{BlueOf(c), GreenOf(c), RedOf(c), j * pitch + i});
            rarity.push_back(it->second);
        }
    }
    std::vector<size_t> order(pixels.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rarity[a] < rarity[b]; });
    std::vector<TemplatePixel> sorted;
    sorted.reserve(pixels.size());
    for (size_t k : order) sorted.push_back(pixels[k]);
    return sorted;
}

// Groups of neighbouring candidates of one row at once, one per byte lane:
// each lane counts the failing pixels of its candidate (saturating at 255),
// and a group is dropped as soon as every lane has gone past the allowance.
// Groups are visited in the plain search's order and a surviving group
// reports its leftmost lane, so the first candidate within the allowance is
// the same. The two instances differ only in the width of the registers.
#define ZAMFOR_DEFINE_SEARCH(NAME, ATTR, V, LANES, SET1, LOADU, OR, SUBS, ADDS, MAX, MIN, CMPEQ, MOVEMASK, ZERO) \
    ATTR bool NAME(const Planes& planes, const std::vector<TemplatePixel>& pixels, int32_t W, int32_t H,             \
                   int32_t w, int32_t h, Point& out, int32_t allowance, int32_t tolerance) {                        \
        const V tol = SET1(char(tolerance));                                                                      \
        const V allow = SET1(char(allowance));                                                                    \
        const V one = SET1(1);                                                                                    \
        const V zero = ZERO();                                                                                    \
        const int32_t lastX = W - w;                                                                              \
        const size_t n = pixels.size();                                                                           \
        alignas(32) uint8_t initial[LANES];                                                                       \
        for (int32_t Y = 0; Y <= H - h; ++Y) {                                                                    \
            const size_t rowBase = size_t(Y) * planes.pitch;                                                      \
            for (int32_t X0 = 0; X0 <= lastX; X0 += LANES) {                                                      \
                /* Lanes past the last candidate start out failed. */                                             \
                for (int k = 0; k < LANES; ++k) initial[k] = X0 + k <= lastX ? 0 : 255;                           \
                V failed = LOADU(reinterpret_cast<const V*>(initial));                                            \
                const uint8_t* pb = planes.b.data() + rowBase + X0;                                               \
                const uint8_t* pg = planes.g.data() + rowBase + X0;                                               \
                const uint8_t* pr = planes.r.data() + rowBase + X0;                                               \
                bool alive = true;                                                                                \
                for (size_t k = 0; k < n && alive;) {                                                             \
                    for (const size_t stop = std::min(n, k + 8); k < stop; ++k) {                                 \
                        const TemplatePixel& t = pixels[k];                                                       \
                        const V vb = LOADU(reinterpret_cast<const V*>(pb + t.offset)), tb = SET1(char(t.b));      \
                        const V vg = LOADU(reinterpret_cast<const V*>(pg + t.offset)), tg = SET1(char(t.g));      \
                        const V vr = LOADU(reinterpret_cast<const V*>(pr + t.offset)), tr = SET1(char(t.r));      \
                        const V db = OR(SUBS(vb, tb), SUBS(tb, vb));                                              \
                        const V dg = OR(SUBS(vg, tg), SUBS(tg, vg));                                              \
                        const V dr = OR(SUBS(vr, tr), SUBS(tr, vr));                                              \
                        /* Non-zero where the worst channel differs by more than the tolerance. */                \
                        const V over = SUBS(MAX(MAX(db, dg), dr), tol);                                           \
                        failed = ADDS(failed, MIN(over, one));                                                    \
                    }                                                                                             \
                    /* Any lane with failed <= allowance still stands a chance. */                                \
                    alive = MOVEMASK(CMPEQ(SUBS(failed, allow), zero)) != 0;                                      \
                }                                                                                                 \
                if (!alive) continue;                                                                             \
                const unsigned mask = unsigned(MOVEMASK(CMPEQ(SUBS(failed, allow), zero)));                       \
                out = Point{X0 + __builtin_ctz(mask) + w / 2, Y + h / 2};                                         \
                return true;                                                                                      \
            }                                                                                                     \
        }                                                                                                         \
        return false;                                                                                             \
    }

ZAMFOR_DEFINE_SEARCH(SearchSse2, , __m128i, 16, _mm_set1_epi8, _mm_loadu_si128, _mm_or_si128, _mm_subs_epu8,
                     _mm_adds_epu8, _mm_max_epu8, _mm_min_epu8, _mm_cmpeq_epi8, _mm_movemask_epi8, _mm_setzero_si128)
#if defined(__GNUC__) && !defined(__clang__)
#define ZAMFOR_SEARCH_AVX2 1
ZAMFOR_DEFINE_SEARCH(SearchAvx2, __attribute__((target("avx2"))), __m256i, 32, _mm256_set1_epi8,
                     _mm256_loadu_si256, _mm256_or_si256, _mm256_subs_epu8, _mm256_adds_epu8, _mm256_max_epu8,
                     _mm256_min_epu8, _mm256_cmpeq_epi8, _mm256_movemask_epi8, _mm256_setzero_si256)
#endif
#undef ZAMFOR_DEFINE_SEARCH

bool FindVectorised(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                    int32_t tolerance) {
    const Planes planes(haystack);
    const std::vector<TemplatePixel> pixels = RarestFirst(haystack, templ, planes.pitch, tolerance);
    const int32_t W = haystack.Width(), H = haystack.Height(), w = templ.Width(), h = templ.Height();
#if ZAMFOR_SEARCH_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return SearchAvx2(planes, pixels, W, H, w, h, out, allowance, tolerance);
#endif
    return SearchSse2(planes, pixels, W, H, w, h, out, allowance, tolerance);
}

}  // namespace
#endif

bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                     int32_t percentage, int32_t tolerance) {
    const int32_t w = templ.Width(), h = templ.Height();
    if (templ.IsEmpty() || haystack.IsEmpty() || w > haystack.Width() || h > haystack.Height()) return false;
#if ZAMFOR_SEARCH_SSE2
    const int32_t allowance = MismatchAllowance(percentage, w * h);
    // The byte lanes hold counts up to 255 and tolerances 0 to 254; beyond
    // that the plain search answers (such searches are rare and cheap anyway).
    if (allowance >= 0 && allowance < 255 && tolerance >= 0 && tolerance < 255) {
        return FindVectorised(haystack, templ, out, allowance, tolerance);
    }
#endif
    return detail::FindBitmapLoosePlain(haystack, templ, out, percentage, tolerance);
}

}  // namespace zamfor
