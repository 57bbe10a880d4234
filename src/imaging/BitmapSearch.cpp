// The template search's dispatcher: the match bitmaps for templates of a few
// colours, the byte lanes for the rest, the plain search where neither fits.
#include "imaging/BitmapSearch.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "imaging/SearchEngines.h"

namespace zamfor {

int32_t MismatchAllowance(int32_t percentage, int32_t templatePixels) {
    const float allowance = float(percentage) / 100.0f * float(templatePixels);
    return int32_t(std::trunc(allowance));
}

namespace detail {

bool CpuHasAvx2() {
#if ZAMFOR_SEARCH_AVX2
    static const bool avx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    return avx2;
#else
    return false;
#endif
}

bool FindBitmapLooseFast(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t percentage,
                         int32_t tolerance, bool avx2) {
    return FindBitmapLooseFast(Haystack(haystack), templ, out, percentage, tolerance, avx2);
}

bool FindBitmapLooseFast(const Haystack& hay, const PixelImage& templ, Point& out, int32_t percentage,
                         int32_t tolerance, bool avx2) {
    const PixelImage& haystack = hay.Picture();
    const int32_t w = templ.Width(), h = templ.Height();
    if (templ.IsEmpty() || haystack.IsEmpty() || w > haystack.Width() || h > haystack.Height()) return false;
#if ZAMFOR_SEARCH_SSE2
    avx2 = avx2 && CpuHasAvx2();
    const int32_t allowance = MismatchAllowance(percentage, w * h);
    bool handled = false;
    const bool found = FindWithMatchBits(haystack, templ, out, allowance, tolerance, avx2, handled);
    if (handled) return found;
    // The byte lanes hold counts up to 255 and tolerances 0 to 254; beyond
    // that the plain search answers (such searches are rare and cheap anyway).
    if (allowance >= 0 && allowance < 255 && tolerance >= 0 && tolerance < 255) {
        return FindWithByteLanes(hay, templ, out, allowance, tolerance, avx2);
    }
#endif
    return FindBitmapLoosePlain(haystack, templ, out, percentage, tolerance);
}

}  // namespace detail

bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                     int32_t percentage, int32_t tolerance) {
    return detail::FindBitmapLooseFast(haystack, templ, out, percentage, tolerance, detail::CpuHasAvx2());
}

bool FindBitmapLoose(const Haystack& haystack, const PixelImage& templ, Point& out, int32_t percentage,
                     int32_t tolerance) {
    return detail::FindBitmapLooseFast(haystack, templ, out, percentage, tolerance, detail::CpuHasAvx2());
}

namespace {

// MismatchesAt, but counting stops once a row leaves more than limit.
int32_t MismatchesUpTo(const PixelImage& haystack, const PixelImage& templ, int32_t x, int32_t y, int32_t tolerance,
                       int32_t limit) {
    if (templ.IsEmpty() || x < 0 || y < 0 || x + templ.Width() > haystack.Width() ||
        y + templ.Height() > haystack.Height())
        return -1;
    int32_t failed = 0;
    for (int32_t j = 0; j < templ.Height() && failed <= limit; ++j) {
        const uint8_t* t = templ.Row(j);
        const uint8_t* p = haystack.Row(y + j) + 3 * x;
        for (int32_t i = 0; i < templ.Width(); ++i, t += 3, p += 3)
            failed += std::abs(int(p[0]) - int(t[0])) > tolerance || std::abs(int(p[1]) - int(t[1])) > tolerance ||
                      std::abs(int(p[2]) - int(t[2])) > tolerance;
    }
    return failed;
}

}  // namespace

int32_t SettleOnFewestMismatches(const PixelImage& haystack, const PixelImage& templ, Point& centre,
                                 int32_t tolerance, int32_t reach) {
    const Point start = centre;
    auto missesAt = [&](int32_t dx, int32_t dy, int32_t limit) {
        return MismatchesUpTo(haystack, templ, start.x + dx - templ.Width() / 2, start.y + dy - templ.Height() / 2,
                              tolerance, limit);
    };
    // The match found is mostly the best place or next to it: its count
    // first bounds every other, so most stop after a row or two. Among
    // equals the first in the order below wins, as the search's own order.
    int32_t fewest = missesAt(0, 0, INT32_MAX);
    int32_t best = fewest < 0 ? INT32_MAX : reach * (2 * reach + 1) + reach;  // the start's place in the order
    for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
            const int32_t place = (dy + reach) * (2 * reach + 1) + dx + reach;
            if (place == best) continue;
            const int32_t misses = missesAt(dx, dy, fewest < 0 ? INT32_MAX : fewest);
            if (misses >= 0 && (fewest < 0 || misses < fewest || (misses == fewest && place < best))) {
                fewest = misses;
                best = place;
                centre = Point{start.x + dx, start.y + dy};
            }
        }
    return fewest;
}

}  // namespace zamfor
