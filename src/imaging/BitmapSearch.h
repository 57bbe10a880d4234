// Loose template search: the first place, top to bottom and then left to
// right, where at most `percentage` per cent of the template's pixels fail
// the colour rule.
#pragma once

#include <memory>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

namespace detail {
struct Planes;
}

// A picture searched for several templates: what the searches work out from
// the picture alone is worked out once, at the first search that needs it.
// The picture must outlive it and stay as it is.
class Haystack {
public:
    explicit Haystack(const PixelImage& picture) : picture_(&picture) {}
    const PixelImage& Picture() const { return *picture_; }
    // The byte lanes' split of the picture, once made.
    std::shared_ptr<const detail::Planes>& Planes() const { return planes_; }

private:
    const PixelImage* picture_;
    mutable std::shared_ptr<const detail::Planes> planes_;
};

// The number of template pixels that may fail: trunc(percentage / 100 * w * h)
// in single precision.
int32_t MismatchAllowance(int32_t percentage, int32_t templatePixels);

// True with out = centre of the match (X + w/2, Y + h/2) in haystack
// coordinates; out unchanged when nothing is found. tolerance is the
// per-channel allowance of each pixel comparison.
bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                     int32_t percentage, int32_t tolerance);
bool FindBitmapLoose(const Haystack& haystack, const PixelImage& templ, Point& out, int32_t percentage,
                     int32_t tolerance);

// The template's pixels that fail the colour rule with its top-left corner
// at (x, y) of haystack; -1 where it does not fit there.
int32_t MismatchesAt(const PixelImage& haystack, const PixelImage& templ, int32_t x, int32_t y, int32_t tolerance);

// A loose search stops at the first place within its allowance, which may
// lie a pixel or two before the template's own place: moves centre to the
// place within reach (across and down) where the template misses fewest
// pixels, and returns that number; -1 (centre unchanged) where it fits nowhere.
int32_t SettleOnFewestMismatches(const PixelImage& haystack, const PixelImage& templ, Point& centre,
                                 int32_t tolerance, int32_t reach);

namespace detail {
// The candidate-by-candidate search without the vectorised fast path; same
// results. Exposed for the tests and benchmarks that hold the two together.
bool FindBitmapLoosePlain(const PixelImage& haystack, const PixelImage& templ, Point& out,
                          int32_t percentage, int32_t tolerance);
// The fast search, with AVX2 only when asked for and the processor has it,
// so that the tests cover the SSE2 code on any machine.
bool FindBitmapLooseFast(const PixelImage& haystack, const PixelImage& templ, Point& out, int32_t percentage,
                         int32_t tolerance, bool avx2);
bool FindBitmapLooseFast(const Haystack& haystack, const PixelImage& templ, Point& out, int32_t percentage,
                         int32_t tolerance, bool avx2);
bool CpuHasAvx2();
}  // namespace detail

}  // namespace zamfor
