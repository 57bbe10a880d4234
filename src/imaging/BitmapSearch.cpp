// The template search's dispatcher: the match bitmaps for templates of a few
// colours, the byte lanes for the rest, the plain search where neither fits.
#include "imaging/BitmapSearch.h"

#include <cmath>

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
        return FindWithByteLanes(haystack, templ, out, allowance, tolerance, avx2);
    }
#endif
    return FindBitmapLoosePlain(haystack, templ, out, percentage, tolerance);
}

}  // namespace detail

bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                     int32_t percentage, int32_t tolerance) {
    return detail::FindBitmapLooseFast(haystack, templ, out, percentage, tolerance, detail::CpuHasAvx2());
}

}  // namespace zamfor
