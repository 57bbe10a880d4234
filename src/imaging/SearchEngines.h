// The template search's engines beside the plain search, each with the plain
// search's results; the dispatcher in BitmapSearch.cpp picks one per search.
// Internal to the search: the tests and benchmarks reach the engines through
// detail::FindBitmapLooseFast.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/BitmapSearch.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

#if defined(__SSE2__)
#define ZAMFOR_SEARCH_SSE2 1
#if defined(__GNUC__) && !defined(__clang__)
#define ZAMFOR_SEARCH_AVX2 1
#endif
#endif

namespace zamfor::detail {

#if ZAMFOR_SEARCH_SSE2
// Match bitmaps: templates of up to 16 colours. False in `handled`, with
// nothing searched, when the template has more.
bool FindWithMatchBits(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2, bool& handled);
// Byte lanes: any template, for allowances and tolerances of 0 to 254.
bool FindWithByteLanes(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2);
// The same on a haystack searched before: its planes are made once.
bool FindWithByteLanes(const Haystack& haystack, const PixelImage& templ, Point& out, int32_t allowance,
                       int32_t tolerance, bool avx2);
#endif

}  // namespace zamfor::detail
