// The renderer's raster and its painter. The canvas is a plain top-down RGB
// picture; the painter draws shapes on it in page units (CSS pixels) at any
// scale, with anti-aliased edges: each shape knows its signed distance, and a
// pixel is covered by as much of the shape as lies within half a device
// pixel of its centre. Pixel (i, j) spans [i, i + 1) x [j, j + 1).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Types.h"

namespace zamfor::sim {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

namespace detail {
// Round half up; cheaper than lround, and the same for the values we make.
inline uint8_t Clamp(double v) { return uint8_t(v <= 0 ? 0 : v >= 255 ? 255 : int(v + 0.5)); }
}  // namespace detail

// Linear mix: t = 0 gives a, t = 1 gives b. Inline: every blended pixel of
// every frame mixes.
inline Pixel Mix(Pixel a, Pixel b, double t) {
    return {detail::Clamp(a.r + (b.r - a.r) * t), detail::Clamp(a.g + (b.g - a.g) * t),
            detail::Clamp(a.b + (b.b - a.b) * t)};
}
Pixel Scale(Pixel c, double f);
inline Pixel Lighter(Pixel c, double t) { return Mix(c, {255, 255, 255}, t); }
inline Pixel Darker(Pixel c, double f) { return Scale(c, f); }

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Pixel fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Pixel Get(int x, int y) const { return Inside(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : Pixel{}; }
    void Set(int x, int y, Pixel c) {  // silently clipped
        if (Inside(x, y)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    }
    // Mixes c over the pixel by coverage (0..1).
    void Blend(int x, int y, Pixel c, double coverage) {
        if (!Inside(x, y) || coverage <= 0) return;
        Pixel& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
        p = coverage >= 1 ? c : Mix(p, c, coverage);
    }
    // Pixels x0..x1 of row y, clipped.
    void FillSpan(int x0, int x1, int y, Pixel c);
    void Fill(Pixel c);
    // Makes the canvas width x height, every pixel fill, in the memory it
    // has where that is enough: a host paints a page of the same size again
    // and again.
    void Reset(int width, int height, Pixel fill = {});
    // Keeps the top-left width x height pixels, in place; no larger than it is.
    void KeepTopLeft(int width, int height);

    // Copies another canvas with its top-left at (x, y), clipped.
    void Blit(const Canvas& src, int x, int y);
    Canvas Crop(Rect r) const;  // inclusive

    const std::vector<Pixel>& Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Box filter: every factor x factor block becomes one pixel.
Canvas Downscale(const Canvas& big, int factor);
// Bilinear resampling to a new size: pixel x shows the source at x / scale.
Canvas ResizeBilinear(const Canvas& src, int width, int height, double scale);

// A rectangle in page units with fractional edges: [x0, x1) x [y0, y1).
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The pixels of an inclusive rectangle, as a box.
constexpr Box PixelsOf(const Rect& r) { return {double(r.left), double(r.top), r.right + 1.0, r.bottom + 1.0}; }

// Signed distance from (x, y) to a rounded box's outline, negative inside.
double RoundBoxDistance(const Box& b, double radius, double x, double y);

// Colour at a page point (x, y); called once per touched pixel, at its centre.
using Shade = std::function<Pixel(double x, double y)>;

class Painter {
public:
    // Page point p lands on device point (p + offset) * scale.
    Painter(Canvas& target, double scale, double offsetX = 0, double offsetY = 0)
        : target_(target), scale_(scale), ox_(offsetX), oy_(offsetY) {}

    double ScaleFactor() const { return scale_; }
    // A painter for the same canvas with its origin moved by (dx, dy) page units.
    Painter Translated(double dx, double dy) const { return Painter(target_, scale_, ox_ + dx, oy_ + dy); }

    // Axis-aligned boxes cover pixels by exact area, so whole-pixel boxes at
    // scale 1 stay crisp.
    void FillBox(const Box& b, Pixel c, double alpha = 1);
    void FillBox(const Box& b, const Shade& shade, double alpha = 1);
    // Mixes colour over what is there by alpha(x, y) (0..1), within the box.
    void Glaze(const Box& b, Pixel colour, const std::function<double(double, double)>& alpha);
    void FillRect(const Rect& pixels, Pixel c) { FillBox(PixelsOf(pixels), c); }
    void FrameRect(const Rect& pixels, Pixel c);  // one pixel wide
    void VerticalGradient(const Box& b, Pixel top, Pixel bottom);

    void FillEllipse(double cx, double cy, double rx, double ry, const Shade& shade);
    void FillEllipse(double cx, double cy, double rx, double ry, Pixel c);
    void FillCircle(double cx, double cy, double r, Pixel c) { FillEllipse(cx, cy, r, r, c); }
    void FillRoundBox(const Box& b, double radius, const Shade& shade);
    void FillRoundBox(const Box& b, double radius, Pixel c);
    // A rounded box drawn as nested rings one page pixel wide, outermost
    // first, around a fill.
    void RoundRect(const Box& b, double radius, Pixel fill, const std::vector<Pixel>& rings);
    // A convex polygon (any winding).
    void FillPolygon(const std::vector<double>& xy, Pixel c);
    void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Pixel c) {
        FillPolygon({x0, y0, x1, y1, x2, y2}, c);
    }
    // A stroke with round ends, width in page units.
    void Line(double x0, double y0, double x1, double y1, double width, Pixel c);

private:
    // A page-unit box on the device: its exact edges and the pixels it
    // touches, clipped to the canvas.
    struct DeviceBox {
        double x0, y0, x1, y1;
        int left, top, right, bottom;
    };
    DeviceBox ToDevice(const Box& b) const;

    // Runs over the device pixels of a page-unit bounding box; distance(x, y)
    // is the signed distance in page units (negative inside).
    // A template, so that the distance and the shade of the shapes drawn most
    // (every balloon, every frame) are inlined into the loop over the pixels.
    template <class Distance, class ShadeAt>
    void FillByDistance(const Box& bounds, const Distance& distance, const ShadeAt& shade,
                        const Box* solidInside = nullptr, Pixel solid = {});

    Canvas& target_;
    double scale_;
    double ox_, oy_;
};

}  // namespace zamfor::sim
