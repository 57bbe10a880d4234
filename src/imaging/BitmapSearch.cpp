#include "imaging/BitmapSearch.h"

#include <cmath>
#include <vector>

#include "imaging/Colour.h"

#if defined(__SSE2__)
#include <emmintrin.h>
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

constexpr int kLanes = 16;

// The haystack split into blue, green and red planes, each row padded so
// that 16 lanes may be read from any candidate column.
struct Planes {
    int32_t pitch = 0;
    std::vector<uint8_t> b, g, r;

    explicit Planes(const PixelImage& image) : pitch(image.Width() + kLanes) {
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

inline __m128i AbsDiff(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }

// Sixteen neighbouring candidates of one row at once: each lane counts the
// failing pixels of its candidate (saturating at 255), and the group is
// dropped as soon as every lane has gone past the allowance. Pixels are
// compared in the same order as the plain search; only whole groups are
// skipped early, so the first candidate within the allowance is the same.
bool FindSse2(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
              int32_t tolerance) {
    const int32_t W = haystack.Width(), H = haystack.Height();
    const int32_t w = templ.Width(), h = templ.Height();
    const Planes planes(haystack);
    struct TemplatePixel {
        __m128i b, g, r;
        int32_t offset;  // from the candidate's top-left in the planes
    };
    std::vector<TemplatePixel> pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* t = templ.Row(j);
        for (int32_t i = 0; i < w; ++i, t += 3) {
            pixels.push_back(TemplatePixel{_mm_set1_epi8(char(t[0])), _mm_set1_epi8(char(t[1])),
                                           _mm_set1_epi8(char(t[2])), j * planes.pitch + i});
        }
    }
    const __m128i tol = _mm_set1_epi8(char(tolerance));
    const __m128i allow = _mm_set1_epi8(char(allowance));
    const __m128i one = _mm_set1_epi8(1);
    const __m128i zero = _mm_setzero_si128();
    const int32_t lastX = W - w;
    alignas(16) uint8_t initial[kLanes];

    for (int32_t Y = 0; Y <= H - h; ++Y) {
        const size_t rowBase = size_t(Y) * planes.pitch;
        for (int32_t X0 = 0; X0 <= lastX; X0 += kLanes) {
            // Lanes past the last candidate start out failed.
            for (int k = 0; k < kLanes; ++k) initial[k] = X0 + k <= lastX ? 0 : 255;
            __m128i failed = _mm_load_si128(reinterpret_cast<const __m128i*>(initial));
            const uint8_t* pb = planes.b.data() + rowBase + X0;
            const uint8_t* pg = planes.g.data() + rowBase + X0;
            const uint8_t* pr = planes.r.data() + rowBase + X0;
            bool alive = true;
            size_t k = 0;
            for (int32_t j = 0; j < h && alive; ++j) {
                for (int32_t i = 0; i < w; ++i, ++k) {
                    const TemplatePixel& t = pixels[k];
                    const __m128i db = AbsDiff(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + t.offset)), t.b);
                    const __m128i dg = AbsDiff(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pg + t.offset)), t.g);
                    const __m128i dr = AbsDiff(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pr + t.offset)), t.r);
                    const __m128i worst = _mm_max_epu8(_mm_max_epu8(db, dg), dr);
                    // Non-zero where the worst channel differs by more than the tolerance.
                    const __m128i over = _mm_subs_epu8(worst, tol);
                    failed = _mm_adds_epu8(failed, _mm_min_epu8(over, one));
                }
                // Any lane with failed <= allowance still stands a chance.
                const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(failed, allow), zero);
                alive = _mm_movemask_epi8(within) != 0;
            }
            if (!alive) continue;
            const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(failed, allow), zero);
            const int mask = _mm_movemask_epi8(within);
            const int lane = __builtin_ctz(unsigned(mask));
            out = Point{X0 + lane + w / 2, Y + h / 2};
            return true;
        }
    }
    return false;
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
        return FindSse2(haystack, templ, out, allowance, tolerance);
    }
#endif
    return detail::FindBitmapLoosePlain(haystack, templ, out, percentage, tolerance);
}

}  // namespace zamfor
