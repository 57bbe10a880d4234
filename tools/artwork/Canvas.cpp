/*
 * Keeps premultiplied float pixels and composites onto them with the "over" rule in Blend, which
 * Fill, Draw and outside drawers such as fonts all go through. Shapes are closures that return a
 * signed distance, negative inside, and the combinators build new shapes by taking the min or max
 * of those distances. Fill turns each pixel's distance into a coverage fraction and asks a Paint
 * closure for the colour at that point. At turns pixels back into straight alpha for the image
 * writers.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artwork {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Colour Hex(unsigned rgb, float alpha) {
    // Each byte becomes a 0..1 channel; for example 0xFF8000 gives r 1, g 128/255 ≈ 0.502 and b 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Colour Mix(Colour x, Colour y, float t) {
    // Straight linear interpolation of all four channels: t 0 gives x and t 1 gives y. t is not
    // clamped, so values outside 0..1 extrapolate.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Colour Lighten(Colour c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Colour Darken(Colour c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

Colour WithAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height),
      pixels_(size_t(width) * height, Colour{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {
    // A zero width or height has already built an empty pixel vector and is rejected here.
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty canvas");
}

Canvas::Canvas(int width, int height, Colour fill, float scale)
    : Canvas(int(std::lround(width * scale)), int(std::lround(height * scale)), fill) {
    // Set after the delegated constructor, which leaves the default of 1. For example, width 23 at
    // scale 1.25 rounds 28.75 up to 29 pixels.
    scale_ = scale;
}

void Canvas::Blend(int x, int y, Colour c, float coverage) {
    // Writes outside the canvas are dropped silently, so Draw and glyphs may overhang the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Colour& d = pixels_[size_t(y) * width_ + x];
    // The source is straight, so multiplying by a premultiplies it. Red at coverage 0.5 over
    // transparent gives (0.5, 0, 0, 0.5), which At reads back as (1, 0, 0, 0.5).
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::Fill(const Distance& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The pixel's centre in 96-DPI coordinates; its distance back in pixels.
            const float cx = (x + 0.5f) / scale_, cy = (y + 0.5f) / scale_;
            // The distance is scaled to device pixels and gives a ramp one pixel wide: -0.5 gives
            // full coverage, 0 half and +0.5 none. Box(0, 0, 2, 2) puts pixel 1's centre 1.5 at
            // -0.5, so that pixel is fully covered.
            const float coverage = Clamp01(0.5f - shape(cx, cy) * scale_);
            if (coverage > 0) Blend(x, y, paint(cx, cy), coverage * opacity);
        }
    }
}

void Canvas::Fill(const Distance& shape, Colour colour, float opacity) {
    Fill(shape, [colour](float, float) { return colour; }, opacity);
}

void Canvas::Draw(const Canvas& picture, int x, int y) {
    for (int py = 0; py < picture.height_; ++py)
        for (int px = 0; px < picture.width_; ++px) Blend(x + px, y + py, picture.At(px, py), 1);
}

// Copies premultiplied values as they are; the new canvas keeps the default scale of 1.
Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) out.pixels_[size_t(py) * width + px] = pixels_[size_t(y + py) * width_ + x + px];
    return out;
}

Colour Canvas::At(int x, int y) const {
    const Colour& p = pixels_.at(size_t(y) * width_ + x);
    // Fully transparent pixels return transparent black, which also avoids dividing by zero below.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {Clamp01(p.r / p.a), Clamp01(p.g / p.a), Clamp01(p.b / p.a), Clamp01(p.a)};
}

Distance Box(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2, hy = (bottom - top) / 2;
    return [=](float x, float y) {
        // q is how far the point lies past the box shrunk by radius. The hypot of q's positive
        // parts measures outside it, and the negative max measures inside. For Box(0, 0, 2, 2),
        // the point (1.5, 1.5) gives q (-0.5, -0.5) and a distance of -0.5.
        const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Distance Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance Ellipse(float cx, float cy, float rx, float ry) {
    // Near enough to the true distance at the edge, which is all coverage needs.
    return [=](float x, float y) {
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        // Exact on the outline only: with rx 4 and ry 2, a point 6 to the right gives k 1.5 and a
        // distance of 1, although it lies 2 outside.
        return (k - 1) * std::min(rx, ry);
    };
}

Distance Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float px, float py) {
        const size_t n = points.size();
        float best = 1e30f, sign = 1;
        // j starts at the last point, so the final edge closes the polygon. With no points the
        // loop does not run, and every point ends up about 1e15 outside.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            const float ex = xj - xi, ey = yj - yi, wx = px - xi, wy = py - yi;
            const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            const float bx = wx - ex * t, by = wy - ey * t;
            best = std::min(best, bx * bx + by * by);
            // The sign flips when the edge straddles the point's row with the point on the
            // matching side of it. An odd count of flips leaves the sign negative, meaning inside.
            const bool c1 = py >= yi, c2 = py < yj, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(best);
    };
}

Distance Segment(float x0, float y0, float x1, float y1, float halfWidth) {
    return [=](float x, float y) {
        const float ex = x1 - x0, ey = y1 - y0, wx = x - x0, wy = y - y0;
        // The projection onto the segment is clamped to its ends, so the stroke gets round caps of
        // radius halfWidth.
        const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        return std::hypot(wx - ex * t, wy - ey * t) - halfWidth;
    };
}

Distance Outline(Distance shape, float halfWidth) {
    // A band 2 × halfWidth wide centred on the shape's edge.
    return [=](float x, float y) { return std::abs(shape(x, y)) - halfWidth; };
}

Distance Grow(Distance shape, float by) {
    // A negative by shrinks the shape, as the arrow's inner fills use it.
    return [=](float x, float y) { return shape(x, y) - by; };
}

Distance Intersect(Distance a, Distance b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Distance Unite(Distance a, Distance b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Distance Subtract(Distance a, Distance b) {
    // Inside a and outside b. Like the other combinators, it keeps edges exact but not the
    // distances away from them.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint Vertical(float top, float bottom, Colour atTop, Colour atBottom) {
    // x is ignored; t is clamped, so the end colours continue above top and below bottom.
    return [=](float, float y) { return Mix(atTop, atBottom, Clamp01((y - top) / (bottom - top))); };
}

Paint Radial(float cx, float cy, float radius, Colour inner, Colour outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / radius)); };
}

}  // namespace artwork
