#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace zamfor::sim {

static uint8_t Clamp(double v) { return uint8_t(std::clamp(std::lround(v), 0l, 255l)); }

Pixel Mix(Pixel a, Pixel b, double t) {
    return {Clamp(a.r + (b.r - a.r) * t), Clamp(a.g + (b.g - a.g) * t), Clamp(a.b + (b.b - a.b) * t)};
}

Pixel Scale(Pixel c, double f) { return {Clamp(c.r * f), Clamp(c.g * f), Clamp(c.b * f)}; }

Canvas::Canvas(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

Pixel Canvas::Get(int x, int y) const { return Inside(x, y) ? pixels_[size_t(y) * width_ + x] : Pixel{}; }

void Canvas::Set(int x, int y, Pixel c) {
    if (Inside(x, y)) pixels_[size_t(y) * width_ + x] = c;
}

void Canvas::FillRect(Rect r, Pixel c) {
    const int x0 = std::max(0, r.left), x1 = std::min(width_ - 1, r.right);
    const int y0 = std::max(0, r.top), y1 = std::min(height_ - 1, r.bottom);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixels_[size_t(y) * width_ + x] = c;
}

void Canvas::FrameRect(Rect r, Pixel c, int t) {
    FillRect({r.left, r.top, r.right, r.top + t - 1}, c);
    FillRect({r.left, r.bottom - t + 1, r.right, r.bottom}, c);
    FillRect({r.left, r.top, r.left + t - 1, r.bottom}, c);
    FillRect({r.right - t + 1, r.top, r.right, r.bottom}, c);
}

void Canvas::VerticalGradient(Rect r, Pixel top, Pixel bottom) {
    const int h = std::max(1, r.bottom - r.top);
    for (int y = r.top; y <= r.bottom; ++y)
        FillRect({r.left, y, r.right, y}, Mix(top, bottom, double(y - r.top) / h));
}

void Canvas::RoundRect(Rect r, int radius, Pixel fill, const std::vector<Pixel>& borders) {
    // Distance of a pixel centre from the rounded outline decides its ring.
    const int n = int(borders.size());
    for (int y = std::max(0, r.top); y <= std::min(height_ - 1, r.bottom); ++y) {
        for (int x = std::max(0, r.left); x <= std::min(width_ - 1, r.right); ++x) {
            const double cx = std::clamp(double(x), double(r.left + radius), double(r.right - radius));
            const double cy = std::clamp(double(y), double(r.top + radius), double(r.bottom - radius));
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double inset = radius - d;  // how far inside the outline
            if (radius > 0 && (dx != 0 || dy != 0) && inset < 0) continue;
            const int ring = radius > 0 && (dx != 0 || dy != 0)
                                 ? int(std::floor(inset))
                                 : std::min({x - r.left, r.right - x, y - r.top, r.bottom - y});
            Set(x, y, ring < n ? borders[ring] : fill);
        }
    }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Pixel c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Pixel c, int thickness) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        const int x = int(std::lround(x0 + double(x1 - x0) * i / steps));
        const int y = int(std::lround(y0 + double(y1 - y0) * i / steps));
        FillRect({x, y, x + thickness - 1, y + thickness - 1}, c);
    }
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Pixel c) {
    const int minX = int(std::floor(std::min({x0, x1, x2}))), maxX = int(std::ceil(std::max({x0, x1, x2})));
    const int minY = int(std::floor(std::min({y0, y1, y2}))), maxY = int(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double area = edge(x0, y0, x1, y1, x2, y2);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            double w0 = edge(x1, y1, x2, y2, x, y), w1 = edge(x2, y2, x0, y0, x, y), w2 = edge(x0, y0, x1, y1, x, y);
            if (area < 0) { w0 = -w0; w1 = -w1; w2 = -w2; }
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) Set(x, y, c);
        }
    }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) Set(x + sx, y + sy, src.Get(sx, sy));
}

Canvas Canvas::Crop(Rect r) const {
    Canvas out(r.Width(), r.Height());
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, Get(r.left + x, r.top + y));
    return out;
}

}  // namespace zamfor::sim
