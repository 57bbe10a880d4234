// Compiled with the loop vectoriser on: the sums down the screen's rows are
// the bulk of the work and run over whole rows of bytes.
#include "imaging/Resample.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "imaging/ImageOps.h"

namespace zamfor {

namespace {

// The weights' fixed point: down the screen a page row's sums fit 16 bits,
// across a page pixel's fit 32.
constexpr int kDownBits = 8;
// Down-screen weights sum to 256, so a row sum is at most 256 × 255 = 65280 and fits uint16_t;
// across-screen weights sum to 4096, and 65280 × 4096 plus the rounding half fits uint32_t.
constexpr int kAcrossBits = 12;
constexpr int32_t kMaxTaps = PageResampler::kMaxTaps;
using Tap = PageResampler::Tap;

// Builds one tap per page pixel: page pixel i covers the screen span [origin + (firstPage + i) ×
// scale, that + scale), and each screen pixel it overlaps is weighted by its share of the overlap,
// in fixed point with `bits` fraction bits. For example, with scale 1.5 and origin 0, page pixel 1
// covers [1.5, 3.0): screen pixel 1 covers 0.5 and pixel 2 covers 1.0, giving 8-bit weights 85 and
// 171.
std::vector<Tap> AreaTaps(int32_t sourceLength, double scale, double origin, int32_t firstPage, int32_t length,
                          int bits) {
    const uint32_t one = 1u << bits;
    std::vector<Tap> taps(size_t(std::max(length, 0)));
    for (int32_t i = 0; i < length; ++i) {
        const double from = origin + (firstPage + i) * scale, to = from + scale;
        Tap& t = taps[size_t(i)];
        t.first = std::max(0, int32_t(std::floor(from)));
        double covered[kMaxTaps] = {}, total = 0;
        // At most kMaxTaps screen pixels are kept; any further overlap is dropped, and the kept
        // shares are divided by their own total, so the weights still sum to `one`.
        for (int32_t k = t.first; k < sourceLength && k < to && t.count < kMaxTaps; ++k) {
            const double c = std::min<double>(k + 1, to) - std::max<double>(k, from);
            if (c <= 0) continue;
            covered[t.count++] = c;
            total += c;
        }
        // A count of 0 means the span starts past the last screen pixel; the callers write such
        // page pixels as black.
        if (t.count == 0) continue;
        // Rounded, then the rounding's rest given to the largest share, so a
        // flat colour comes back as it was.
        uint32_t sum = 0;
        int32_t largest = 0;
        for (int32_t k = 0; k < t.count; ++k) {
            t.weights[k] = uint32_t(std::lround(covered[k] / total * one));
            sum += t.weights[k];
            if (covered[k] > covered[largest]) largest = k;
        }
        // With scale 3, the three shares of one third each round to 85, summing to 255; the first
        // largest share, index 0, gets the missing 1, giving 86, 85, 85.
        t.weights[largest] = t.weights[largest] + one - sum;
    }
    return taps;
}

// One page row's taps down the screen, summed over the bytes of a span of
// the screen's columns: the same weights all along, so the loops vectorise.
void SumDown(const PixelImage& source, const Tap& t, int32_t firstColumn, int32_t count,
                            std::vector<uint16_t>& sums) {
    // The span is `count` screen columns from firstColumn, three bytes each; `sums` is reused
    // across rows and calls.
    const size_t bytes = 3 * size_t(count);
    // Room past the span for the taps that weigh nothing.
    if (sums.size() < bytes + 3 * kMaxTaps) sums.assign(bytes + 3 * kMaxTaps, 0);
    // The pad is zeroed on every call because a reused buffer may hold sums from an earlier row;
    // SumAcross can read up to its tap count of pixels past the span's last column.
    std::fill(sums.begin() + ptrdiff_t(bytes), sums.begin() + ptrdiff_t(bytes + 3 * kMaxTaps), uint16_t(0));
    uint16_t* __restrict out = sums.data();
    const size_t firstByte = 3 * size_t(firstColumn);
    const uint8_t* __restrict r0 = source.Row(t.first) + firstByte;
    const uint16_t w0 = uint16_t(t.weights[0]);
    // The products stay within 16 bits because the weights sum to 256; with a single tap the
    // weight is 256, so out is just 256 × the byte.
    switch (t.count) {
        case 1:
            for (size_t i = 0; i < bytes; ++i) out[i] = uint16_t(w0 * r0[i]);
            break;
        case 2: {
            const uint8_t* __restrict r1 = source.Row(t.first + 1) + firstByte;
            const uint16_t w1 = uint16_t(t.weights[1]);
            for (size_t i = 0; i < bytes; ++i) out[i] = uint16_t(w0 * r0[i] + w1 * r1[i]);
            break;
        }
        case 3: {
            const uint8_t* __restrict r1 = source.Row(t.first + 1) + firstByte;
            const uint8_t* __restrict r2 = source.Row(t.first + 2) + firstByte;
            const uint16_t w1 = uint16_t(t.weights[1]), w2 = uint16_t(t.weights[2]);
            for (size_t i = 0; i < bytes; ++i) out[i] = uint16_t(w0 * r0[i] + w1 * r1[i] + w2 * r2[i]);
            break;
        }
        default: {
            const uint8_t* __restrict r1 = source.Row(t.first + 1) + firstByte;
            const uint8_t* __restrict r2 = source.Row(t.first + 2) + firstByte;
            const uint8_t* __restrict r3 = source.Row(t.first + 3) + firstByte;
            const uint16_t w1 = uint16_t(t.weights[1]), w2 = uint16_t(t.weights[2]), w3 = uint16_t(t.weights[3]);
            for (size_t i = 0; i < bytes; ++i)
                out[i] = uint16_t(w0 * r0[i] + w1 * r1[i] + w2 * r2[i] + w3 * r3[i]);
            break;
        }
    }
}

// Across: every page pixel takes Taps screen pixels of the summed row, the
// ones past its count weighing nothing, so the loop has no branch.
template <int Taps>
void SumAcross(const uint16_t* sums, int32_t firstColumn, const Tap* across, int32_t width, uint8_t* out) {
    // The 8 + 12 = 20 fraction bits of both passes come off together; adding half first rounds to
    // nearest, so a flat 200 comes back as (200 × 256 × 4096 + 2^19) >> 20 = 200.
    constexpr int kShift = kDownBits + kAcrossBits;
    constexpr uint32_t kHalf = 1u << (kShift - 1);
    for (int32_t x = 0; x < width; ++x, out += 3) {
        const Tap& a = across[x];
        if (a.count == 0) {  // past the picture: its first may lie past the sums too
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        // The tap's first column is found in the sums by its offset from the span's first column.
        const uint16_t* p = sums + 3 * size_t(a.first - firstColumn);
        uint32_t b = kHalf, g = kHalf, r = kHalf;
        for (int k = 0; k < Taps; ++k) {
            b += a.weights[k] * p[3 * k];
            g += a.weights[k] * p[3 * k + 1];
            r += a.weights[k] * p[3 * k + 2];
        }
        out[0] = uint8_t(b >> kShift);
        out[1] = uint8_t(g >> kShift);
        out[2] = uint8_t(r >> kShift);
    }
}

// The screen columns a run of page pixels reaches; false where none.
bool ColumnsOf(const Tap* across, int32_t width, int32_t& first, int32_t& last, int32_t& taps) {
    // Starts from an empty range so that only taps with a nonzero count widen it; `taps` is the
    // most screen pixels any page pixel of the run needs, at least 1.
    first = INT32_MAX;
    last = -1;
    taps = 1;
    for (int32_t x = 0; x < width; ++x) {
        if (across[x].count == 0) continue;
        first = std::min(first, across[x].first);
        last = std::max(last, across[x].first + across[x].count - 1);
        taps = std::max(taps, across[x].count);
    }
    return last >= first;
}

// The page pixels of width x height taps into dest at (dx, dy).
void BringBackTaps(const PixelImage& source, const Tap* across, int32_t width, const Tap* down, int32_t height,
                   PixelImage& dest, int32_t dx, int32_t dy, std::vector<uint16_t>& sums) {
    int32_t first, last, taps;
    const bool any = ColumnsOf(across, width, first, last, taps);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* out = dest.Row(dy + y) + 3 * size_t(dx);
        // Rows above or below the screen, or a run whose pixels all lie past it, come out black.
        if (!any || down[y].count == 0) {
            std::memset(out, 0, 3 * size_t(width));
            continue;
        }
        // The down pass runs once per page row over every column the run reaches; the across pass
        // then reads those sums for each page pixel.
        SumDown(source, down[y], first, last - first + 1, sums);
        // One tap shares the two-tap loop; its extra read lands inside the span or its zeroed pad.
        switch (taps) {
            case 1:
            case 2: SumAcross<2>(sums.data(), first, across, width, out); break;
            case 3: SumAcross<3>(sums.data(), first, across, width, out); break;
            default: SumAcross<4>(sums.data(), first, across, width, out); break;
        }
    }
}

}  // namespace

int32_t PageLength(int32_t screenPixels, double scale) {
    // The small epsilon keeps an exact quotient from flooring one short through rounding: 300 /
    // 1.5 gives 200, and 301 / 1.5 gives 200.67, floored to 200.
    return scale == 1.0 ? screenPixels : int32_t(std::floor(screenPixels / scale + 1e-6));
}

int32_t PageExtent(int32_t screenPixels, double scale, double origin) {
    if (scale == 1.0) return screenPixels;
    // With 300 screen pixels, scale 1.5 and origin 0, this is PageLength(301, 1.5) - 1 = 199.
    return PageLength(int32_t(screenPixels + 1 - origin), scale) - 1;
}

// source_ is replaced before the early return, so a new screen of the same size and grid is read
// through the cached taps. A missing or empty source, or a scale that is not positive (NaN
// included), clears the taps.
void PageResampler::Reset(std::shared_ptr<const PixelImage> source, const PageGrid& grid, int32_t width,
                          int32_t height) {
    source_ = std::move(source);
    if (!source_ || source_->IsEmpty() || !(grid.scale > 0)) {
        across_.clear();
        down_.clear();
        return;
    }
    if (source_->Width() == sourceWidth_ && source_->Height() == sourceHeight_ && grid.scale == grid_.scale &&
        grid.origin.x == grid_.origin.x && grid.origin.y == grid_.origin.y && width == Width() && height == Height())
        return;
    sourceWidth_ = source_->Width();
    sourceHeight_ = source_->Height();
    grid_ = grid;
    across_ = AreaTaps(source_->Width(), grid.scale, grid.origin.x, 0, width, kAcrossBits);
    down_ = AreaTaps(source_->Height(), grid.scale, grid.origin.y, 0, height, kDownBits);
}

void PageResampler::BringBack(const Rect& part, PixelImage& page) {
    // Rect bounds are inclusive, so the part is clipped to the page and written at the same
    // coordinates in `page`.
    const int32_t left = std::max(part.left, 0), right = std::min(part.right, Width() - 1);
    const int32_t top = std::max(part.top, 0), bottom = std::min(part.bottom, Height() - 1);
    if (left > right || top > bottom) return;
    BringBackTaps(*source_, across_.data() + left, right - left + 1, down_.data() + top, bottom - top + 1, page,
                  left, top, sums_);
}

// Fills one page row between left and right inclusive, clipped like BringBack; a row off the page
// writes nothing.
void PageResampler::BringBackRow(int32_t y, int32_t left, int32_t right, PixelImage& page) {
    left = std::max(left, 0);
    right = std::min(right, Width() - 1);
    if (y < 0 || y >= Height() || left > right) return;
    BringBackTaps(*source_, across_.data() + left, right - left + 1, down_.data() + y, 1, page, left, y, sums_);
}

// Covers the whole page the source holds: a 300-pixel-wide source at scale 1.5 and origin 0 gives
// page columns 0 to 199.
PixelImage ResampleArea(const PixelImage& source, double scale, PagePoint origin) {
    return ResampleArea(source, scale,
                        Rect{0, 0, PageLength(int32_t(source.Width() - origin.x), scale) - 1,
                             PageLength(int32_t(source.Height() - origin.y), scale) - 1},
                        origin);
}

// The taps start at the part's top-left corner, so page pixel (part.left + i, part.top + j) lands
// at (i, j) of the result. An empty part, an empty source or a scale that is not positive gives an
// empty image.
PixelImage ResampleArea(const PixelImage& source, double scale, const Rect& part, PagePoint origin) {
    const int32_t width = part.Width(), height = part.Height();
    if (width <= 0 || height <= 0 || source.IsEmpty() || !(scale > 0)) return PixelImage();
    const std::vector<Tap> across = AreaTaps(source.Width(), scale, origin.x, part.left, width, kAcrossBits);
    const std::vector<Tap> down = AreaTaps(source.Height(), scale, origin.y, part.top, height, kDownBits);
    PixelImage result(width, height);
    std::vector<uint16_t> sums;
    BringBackTaps(source, across.data(), width, down.data(), height, result, 0, 0, sums);
    return result;
}

// Models how a page picture looks once it has been drawn at `scale` and brought back, so a
// template can be compared with pages rebuilt from the screen; at scale 1 it returns the picture
// unchanged.
PixelImage SeenAtScale(const PixelImage& picture, double scale) {
    if (scale == 1.0 || picture.IsEmpty()) return picture;
    // Drawn at the scale with bilinear filtering, pixel centres aligned...
    const int32_t w = std::max(1, int32_t(std::lround(picture.Width() * scale)));
    const int32_t h = std::max(1, int32_t(std::lround(picture.Height() * scale)));
    PixelImage big(w, h);
    for (int32_t y = 0; y < h; ++y) {
        // The screen pixel centre maps back into the picture and is clamped to the edge: at scale
        // 2, y = 0 gives 0.25 - 0.5 = -0.25, which is clamped to 0.
        const double sy = std::clamp((y + 0.5) / scale - 0.5, 0.0, double(picture.Height() - 1));
        const int32_t y0 = int32_t(sy), y1 = std::min(y0 + 1, picture.Height() - 1);
        const double fy = sy - y0;
        uint8_t* out = big.Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const double sx = std::clamp((x + 0.5) / scale - 0.5, 0.0, double(picture.Width() - 1));
            const int32_t x0 = int32_t(sx), x1 = std::min(x0 + 1, picture.Width() - 1);
            const double fx = sx - x0;
            for (int ch = 0; ch < 3; ++ch) {
                const double top = picture.Row(y0)[3 * x0 + ch] * (1 - fx) + picture.Row(y0)[3 * x1 + ch] * fx;
                const double bottom = picture.Row(y1)[3 * x0 + ch] * (1 - fx) + picture.Row(y1)[3 * x1 + ch] * fx;
                out[3 * x + ch] = uint8_t(std::clamp(int(top * (1 - fy) + bottom * fy + 0.5), 0, 255));
            }
        }
    }
    // ...and brought back.
    return ResampleArea(big, scale, Rect{0, 0, picture.Width() - 1, picture.Height() - 1});
}

PagePicture::PagePicture(PixelImage picture) : image_(std::move(picture)) {}

PagePicture::PagePicture(std::shared_ptr<const PixelImage> screen, const PageGrid& grid, const Rect& part)
    : screen_(std::move(screen)), grid_(grid), part_(part) {
    // A missing or empty screen, or an empty part, leaves the picture empty, with an empty image_.
    if (!screen_ || screen_->IsEmpty() || part.Width() <= 0 || part.Height() <= 0) screen_.reset();
}

// A pending screen always yields a nonempty picture, because the constructor keeps it only for a
// nonempty part, so no image has to be made just to answer this.
bool PagePicture::IsEmpty() const { return screen_ ? false : image_.IsEmpty(); }

// The image is made on the first call and screen_ is then dropped, so later calls return the
// stored image without further work.
const PixelImage& PagePicture::Image() const {
    if (screen_) {
        // At scale 1 the part is copied straight from the screen and the grid's origin is not
        // used.
        if (grid_.scale == 1.0) CropBitmap(*screen_, part_, image_);
        else image_ = ResampleArea(*screen_, grid_.scale, part_, grid_.origin);
        screen_.reset();
    }
    return image_;
}

}  // namespace zamfor
