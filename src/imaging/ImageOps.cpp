#include "imaging/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/Colour.h"

namespace zamfor {

bool CropBitmap(const PixelImage& source, const Rect& rect, PixelImage& out) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        out = PixelImage();
        return true;
    }
    PixelImage result(rect.Width(), rect.Height());  // black where the source has nothing
    result.CopyRect(source, rect, 0, 0);
    out = std::move(result);
    return true;
}

int32_t CountColourPixels(const PixelImage& image, ColorRef target, int32_t tolerance) {
    int32_t count = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x, p += 3) {
            count += ColourMatches(p[0], p[1], p[2], target, tolerance);
        }
    }
    return count;
}

bool IsolateColour(const PixelImage& source, ColorRef colour, ColorRef background, PixelImage& out,
                   int32_t tolerance) {
    PixelImage result(source.Width(), source.Height());
    int32_t count = 0;
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t* from = source.Row(y);
        uint8_t* to = result.Row(y);
        for (int32_t x = 0; x < source.Width(); ++x, from += 3, to += 3) {
            const bool match = ColourMatches(from[0], from[1], from[2], colour, tolerance);
            const ColorRef c = match ? colour : background;
            count += match;
            to[0] = BlueOf(c);
            to[1] = GreenOf(c);
            to[2] = RedOf(c);
        }
    }
    out = std::move(result);
    return count > 0;
}

namespace {

// For each page pixel along one axis, the screen pixels it covers and their
// weights (summing to 1 over what lies inside the picture).
constexpr int32_t kMaxTaps = 4;

struct Tap {
    int32_t first = 0;
    int32_t count = 0;
    float weights[kMaxTaps] = {};
};

std::vector<Tap> AreaTaps(int32_t sourceLength, double scale, double origin, int32_t firstPage, int32_t length) {
    std::vector<Tap> taps(size_t(std::max(length, 0)));
    for (int32_t i = 0; i < length; ++i) {
        const double from = origin + (firstPage + i) * scale, to = from + scale;
        Tap& t = taps[size_t(i)];
        t.first = std::max(0, int32_t(std::floor(from)));
        double total = 0;
        for (int32_t k = t.first; k < sourceLength && k < to && t.count < kMaxTaps; ++k) {
            const double covered = std::min<double>(k + 1, to) - std::max<double>(k, from);
            if (covered <= 0) continue;
            t.weights[t.count++] = float(covered);
            total += covered;
        }
        for (int32_t k = 0; k < t.count; ++k) t.weights[k] = float(t.weights[k] / total);
    }
    return taps;
}

}  // namespace

int32_t PageLength(int32_t screenPixels, double scale) {
    return scale == 1.0 ? screenPixels : int32_t(std::floor(screenPixels / scale + 1e-6));
}

PixelImage ResampleArea(const PixelImage& source, double scale, PagePoint origin) {
    return ResampleArea(source, scale,
                        Rect{0, 0, PageLength(int32_t(source.Width() - origin.x), scale) - 1,
                             PageLength(int32_t(source.Height() - origin.y), scale) - 1},
                        origin);
}

PixelImage ResampleArea(const PixelImage& source, double scale, const Rect& part, PagePoint origin) {
    const int32_t width = part.Width(), height = part.Height();
    if (width <= 0 || height <= 0 || source.IsEmpty() || !(scale > 0)) return PixelImage();
    const std::vector<Tap> across = AreaTaps(source.Width(), scale, origin.x, part.left, width);
    const std::vector<Tap> down = AreaTaps(source.Height(), scale, origin.y, part.top, height);
    // Each screen row is filtered across once and added, weighted, into the
    // page rows it covers; those are written out as they complete.
    std::vector<float> row(size_t(width) * 3), sums(size_t(height) * size_t(width) * 3, 0.0f);
    PixelImage result(width, height);
    auto writeOut = [&](int32_t y) {
        const float* sum = sums.data() + size_t(y) * size_t(width) * 3;
        uint8_t* out = result.Row(y);
        for (size_t i = 0; i < size_t(width) * 3; ++i) out[i] = uint8_t(std::clamp(int(sum[i] + 0.5f), 0, 255));
    };
    int32_t nextOut = 0;
    const int32_t firstRow = down.empty() ? 0 : down.front().first;
    for (int32_t sy = firstRow; sy < source.Height() && nextOut < height; ++sy) {
        const uint8_t* in = source.Row(sy);
        for (int32_t x = 0; x < width; ++x) {
            const Tap& t = across[size_t(x)];
            const uint8_t* p = in + 3 * t.first;
            float b = 0, g = 0, r = 0;
            for (int32_t k = 0; k < t.count; ++k, p += 3) {
                b += t.weights[k] * p[0];
                g += t.weights[k] * p[1];
                r += t.weights[k] * p[2];
            }
            row[3 * size_t(x)] = b;
            row[3 * size_t(x) + 1] = g;
            row[3 * size_t(x) + 2] = r;
        }
        for (int32_t y = nextOut; y < height && down[size_t(y)].first <= sy; ++y) {
            const Tap& t = down[size_t(y)];
            const int32_t k = sy - t.first;
            if (k >= t.count) continue;
            float* sum = sums.data() + size_t(y) * size_t(width) * 3;
            const float w = t.weights[k];
            for (size_t i = 0; i < row.size(); ++i) sum[i] += w * row[i];
        }
        while (nextOut < height && down[size_t(nextOut)].first + down[size_t(nextOut)].count - 1 <= sy) writeOut(nextOut++);
    }
    return result;  // rows past the picture stay black
}

PixelImage SeenAtScale(const PixelImage& picture, double scale) {
    if (scale == 1.0 || picture.IsEmpty()) return picture;
    // Drawn at the scale with bilinear filtering, pixel centres aligned...
    const int32_t w = std::max(1, int32_t(std::lround(picture.Width() * scale)));
    const int32_t h = std::max(1, int32_t(std::lround(picture.Height() * scale)));
    PixelImage big(w, h);
    for (int32_t y = 0; y < h; ++y) {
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

}  // namespace zamfor
