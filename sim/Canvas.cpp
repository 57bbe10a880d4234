#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zamfor::sim {

using detail::Clamp;

Pixel Scale(Pixel c, double f) { return {Clamp(c.r * f), Clamp(c.g * f), Clamp(c.b * f)}; }

// ---- Canvas ------------------------------------------------------------------

Canvas::Canvas(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_), fill) {}

void Canvas::FillSpan(int x0, int x1, int y, Pixel c) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (x0 <= x1) std::fill(pixels_.begin() + (size_t(y) * width_ + x0), pixels_.begin() + (size_t(y) * width_ + x1 + 1), c);
}

void Canvas::Fill(Pixel c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::Reset(int width, int height, Pixel fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(size_t(width_) * size_t(height_), fill);
}

void Canvas::KeepTopLeft(int width, int height) {
    width = std::clamp(width, 0, width_);
    height = std::clamp(height, 0, height_);
    // Each row moves to an earlier place or stays: front to back is safe.
    for (int y = 0; y < height && width != width_; ++y)
        std::copy(pixels_.begin() + std::ptrdiff_t(size_t(y) * width_), pixels_.begin() + std::ptrdiff_t(size_t(y) * width_ + width),
                  pixels_.begin() + std::ptrdiff_t(size_t(y) * width));
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width_) * size_t(height_));
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    // Row by row, clipped to both canvases.
    const int sx0 = std::max(0, -x), sx1 = std::min(src.Width(), width_ - x);
    if (sx0 >= sx1) return;
    for (int sy = std::max(0, -y); sy < std::min(src.Height(), height_ - y); ++sy)
        std::copy(src.pixels_.begin() + (size_t(sy) * src.width_ + sx0), src.pixels_.begin() + (size_t(sy) * src.width_ + sx1),
                  pixels_.begin() + (size_t(y + sy) * width_ + x + sx0));
}

Canvas Canvas::Crop(Rect r) const {
    Canvas out(r.Width(), r.Height());
    // Row by row; what lies outside this canvas stays black.
    const int x0 = std::max(r.left, 0), x1 = std::min(r.right, width_ - 1);
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, height_ - 1) && x0 <= x1; ++y)
        std::copy(pixels_.begin() + (size_t(y) * width_ + x0), pixels_.begin() + (size_t(y) * width_ + x1 + 1),
                  out.pixels_.begin() + (size_t(y - r.top) * out.width_ + (x0 - r.left)));
    return out;
}

Canvas Downscale(const Canvas& big, int factor) {
    Canvas out(big.Width() / factor, big.Height() / factor);
    const int n = factor * factor;
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Pixel p = big.Get(x * factor + i, y * factor + j);
                    r += p.r, g += p.g, b += p.b;
                }
            out.Set(x, y, {uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n)});
        }
    return out;
}

Canvas ResizeBilinear(const Canvas& src, int width, int height, double scale) {
    Canvas out(width, height);
    if (src.Width() == 0 || src.Height() == 0) return out;
    // Each column's two source pixels and share, the same on every row.
    struct Column {
        int x0, x1;
        double fx;
    };
    std::vector<Column> columns(size_t(std::max(width, 0)));
    for (int x = 0; x < width; ++x) {
        const double sx = std::min(x / scale, double(src.Width() - 1));
        const int x0 = int(sx);
        columns[size_t(x)] = {x0, std::min(x0 + 1, src.Width() - 1), sx - x0};
    }
    for (int y = 0; y < height; ++y) {
        const double sy = std::min(y / scale, double(src.Height() - 1));
        const int y0 = int(sy), y1 = std::min(y0 + 1, src.Height() - 1);
        const double fy = sy - y0;
        for (int x = 0; x < width; ++x) {
            const Column& c = columns[size_t(x)];
            const Pixel top = Mix(src.Get(c.x0, y0), src.Get(c.x1, y0), c.fx);
            const Pixel bottom = Mix(src.Get(c.x0, y1), src.Get(c.x1, y1), c.fx);
            out.Set(x, y, Mix(top, bottom, fy));
        }
    }
    return out;
}

// ---- Painter -----------------------------------------------------------------

namespace {
// How much of pixel i the span [lo, hi) covers.
double Coverage(double lo, double hi, int i) { return std::min(hi, i + 1.0) - std::max(lo, double(i)); }
}  // namespace

Painter::DeviceBox Painter::ToDevice(const Box& b) const {
    DeviceBox d;
    d.x0 = (b.x0 + ox_) * scale_, d.x1 = (b.x1 + ox_) * scale_;
    d.y0 = (b.y0 + oy_) * scale_, d.y1 = (b.y1 + oy_) * scale_;
    d.left = std::max(0, int(std::floor(d.x0))), d.right = std::min(target_.Width() - 1, int(std::ceil(d.x1)) - 1);
    d.top = std::max(0, int(std::floor(d.y0))), d.bottom = std::min(target_.Height() - 1, int(std::ceil(d.y1)) - 1);
    return d;
}

void Painter::FillBox(const Box& b, const Shade& shade, double alpha) {
    const DeviceBox d = ToDevice(b);
    if (d.x1 <= d.x0 || d.y1 <= d.y0) return;
    for (int y = d.top; y <= d.bottom; ++y) {
        const double cy = Coverage(d.y0, d.y1, y);
        for (int x = d.left; x <= d.right; ++x)
            target_.Blend(x, y, shade((x + 0.5) / scale_ - ox_, (y + 0.5) / scale_ - oy_),
                          Coverage(d.x0, d.x1, x) * cy * alpha);
    }
}

void Painter::FillBox(const Box& b, Pixel c, double alpha) {
    const DeviceBox d = ToDevice(b);
    if (d.x1 <= d.x0 || d.y1 <= d.y0) return;
    // Whole pixels in the middle of a row take the colour outright.
    const int inner0 = int(std::ceil(d.x0)), inner1 = int(std::floor(d.x1)) - 1;
    for (int y = d.top; y <= d.bottom; ++y) {
        const double cy = Coverage(d.y0, d.y1, y);
        if (cy >= 1 && alpha >= 1 && inner0 <= inner1) {
            target_.FillSpan(inner0, inner1, y, c);
            for (int x = d.left; x < inner0; ++x) target_.Blend(x, y, c, Coverage(d.x0, d.x1, x));
            for (int x = inner1 + 1; x <= d.right; ++x) target_.Blend(x, y, c, Coverage(d.x0, d.x1, x));
            continue;
        }
        for (int x = d.left; x <= d.right; ++x) target_.Blend(x, y, c, Coverage(d.x0, d.x1, x) * cy * alpha);
    }
}

void Painter::Glaze(const Box& b, Pixel colour, const std::function<double(double, double)>& alpha) {
    const DeviceBox d = ToDevice(b);
    for (int y = d.top; y <= d.bottom; ++y)
        for (int x = d.left; x <= d.right; ++x)
            target_.Blend(x, y, colour, std::clamp(alpha((x + 0.5) / scale_ - ox_, (y + 0.5) / scale_ - oy_), 0.0, 1.0));
}

void Painter::FrameRect(const Rect& r, Pixel c) {
    FillRect({r.left, r.top, r.right, r.top}, c);
    FillRect({r.left, r.bottom, r.right, r.bottom}, c);
    FillRect({r.left, r.top, r.left, r.bottom}, c);
    FillRect({r.right, r.top, r.right, r.bottom}, c);
}

void Painter::VerticalGradient(const Box& b, Pixel top, Pixel bottom) {
    // One colour per device row, each row a box of its own.
    const double h = std::max(1.0, b.y1 - b.y0 - 1);
    const int y0 = int(std::floor((b.y0 + oy_) * scale_)), y1 = int(std::ceil((b.y1 + oy_) * scale_)) - 1;
    for (int y = std::max(y0, 0); y <= std::min(y1, target_.Height() - 1); ++y) {
        const double py = (y + 0.5) / scale_ - oy_;
        const Pixel c = Mix(top, bottom, std::clamp((py - 0.5 - b.y0) / h, 0.0, 1.0));
        FillBox({b.x0, std::max(b.y0, y / scale_ - oy_), b.x1, std::min(b.y1, (y + 1) / scale_ - oy_)}, c);
    }
}

template <class Distance, class ShadeAt>
void Painter::FillByDistance(const Box& bounds, const Distance& distance, const ShadeAt& shade,
                             const Box* solidInside, Pixel solid) {
    const double pad = 1.0 / scale_;
    const int x0 = std::max(0, int(std::floor((bounds.x0 - pad + ox_) * scale_)));
    const int x1 = std::min(target_.Width() - 1, int(std::ceil((bounds.x1 + pad + ox_) * scale_)));
    const int y0 = std::max(0, int(std::floor((bounds.y0 - pad + oy_) * scale_)));
    const int y1 = std::min(target_.Height() - 1, int(std::ceil((bounds.y1 + pad + oy_) * scale_)));
    // Device pixels wholly inside solidInside take its colour without a look
    // at the distance.
    int sx0 = 1, sx1 = 0, sy0 = 1, sy1 = 0;
    if (solidInside) {
        sx0 = int(std::ceil((solidInside->x0 + ox_) * scale_)), sx1 = int(std::floor((solidInside->x1 + ox_) * scale_)) - 1;
        sy0 = int(std::ceil((solidInside->y0 + oy_) * scale_)), sy1 = int(std::floor((solidInside->y1 + oy_) * scale_)) - 1;
    }
    for (int y = y0; y <= y1; ++y) {
        const double py = (y + 0.5) / scale_ - oy_;
        const bool solidRow = y >= sy0 && y <= sy1 && sx0 <= sx1;
        for (int x = x0; x <= x1; ++x) {
            if (solidRow && x == sx0) {
                target_.FillSpan(sx0, sx1, y, solid);
                x = sx1;
                continue;
            }
            const double px = (x + 0.5) / scale_ - ox_;
            const double coverage = std::clamp(0.5 - distance(px, py) * scale_, 0.0, 1.0);
            if (coverage > 0) target_.Blend(x, y, shade(px, py), coverage);
        }
    }
}

namespace {
// First-order distance to an ellipse: the implicit function over its gradient.
auto EllipseDistance(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1;
        const double gx = 2 * dx / (rx * rx), gy = 2 * dy / (ry * ry);
        const double g = std::sqrt(gx * gx + gy * gy);
        return g > 1e-9 ? f / g : -std::min(rx, ry);
    };
}
}  // namespace

void Painter::FillEllipse(double cx, double cy, double rx, double ry, const Shade& shade) {
    if (rx <= 0 || ry <= 0) return;
    FillByDistance({cx - rx, cy - ry, cx + rx, cy + ry}, EllipseDistance(cx, cy, rx, ry), shade);
}

void Painter::FillEllipse(double cx, double cy, double rx, double ry, Pixel c) {
    if (rx <= 0 || ry <= 0) return;
    FillByDistance({cx - rx, cy - ry, cx + rx, cy + ry}, EllipseDistance(cx, cy, rx, ry),
                   [c](double, double) { return c; });
}

namespace {
// A rounded box's outline, worked out once for the many pixels asked about.
struct RoundBoxShape {
    double cx, cy, hx, hy, radius;
    RoundBoxShape(const Box& b, double r)
        : cx((b.x0 + b.x1) / 2), cy((b.y0 + b.y1) / 2), radius(std::clamp(r, 0.0, std::min(b.x1 - b.x0, b.y1 - b.y0) / 2)) {
        hx = (b.x1 - b.x0) / 2 - radius, hy = (b.y1 - b.y0) / 2 - radius;
    }
    double Distance(double x, double y) const {
        const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
    }
};
}  // namespace

double RoundBoxDistance(const Box& b, double radius, double x, double y) {
    return RoundBoxShape(b, radius).Distance(x, y);
}

void Painter::FillRoundBox(const Box& b, double radius, const Shade& shade) {
    const RoundBoxShape shape(b, radius);
    FillByDistance(b, [&](double x, double y) { return shape.Distance(x, y); }, shade);
}

void Painter::FillRoundBox(const Box& b, double radius, Pixel c) {
    const double inset = radius + 1;
    const Box inner{b.x0 + inset, b.y0 + inset, b.x1 - inset, b.y1 - inset};
    const RoundBoxShape shape(b, radius);
    FillByDistance(b, [&](double x, double y) { return shape.Distance(x, y); },
                   [c](double, double) { return c; }, inner.x1 > inner.x0 && inner.y1 > inner.y0 ? &inner : nullptr, c);
}

void Painter::RoundRect(const Box& b, double radius, Pixel fill, const std::vector<Pixel>& rings) {
    // As if each ring were filled as a rounded box one page pixel inside the
    // last, in one pass: the outermost box's edge is the shape's, and inside
    // it the deeper boxes are blended over it in turn.
    const int n = int(rings.size());
    if (n == 0) return FillRoundBox(b, radius, fill);
    const auto colour = [&](int k) { return k < n ? rings[size_t(k)] : fill; };
    const double inset = std::max(radius, double(n)) + 1;
    const Box inner{b.x0 + inset, b.y0 + inset, b.x1 - inset, b.y1 - inset};
    std::vector<RoundBoxShape> boxes;
    for (int k = 0; k <= n; ++k)
        boxes.emplace_back(Box{b.x0 + k, b.y0 + k, b.x1 - k, b.y1 - k}, k == 0 ? radius : std::max(0.0, radius - k));
    FillByDistance(b, [&](double x, double y) { return boxes[0].Distance(x, y); },
                   [&](double x, double y) {
                       Pixel c = colour(0);
                       for (int k = 1; k <= n; ++k) {
                           const double cover = std::clamp(0.5 - boxes[size_t(k)].Distance(x, y) * scale_, 0.0, 1.0);
                           if (cover <= 0) break;
                           c = cover >= 1 ? colour(k) : Mix(c, colour(k), cover);
                       }
                       return c;
                   },
                   inner.x1 > inner.x0 && inner.y1 > inner.y0 ? &inner : nullptr, fill);
}

void Painter::FillPolygon(const std::vector<double>& xy, Pixel c) {
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    double area = 0;
    Box bounds{xy[0], xy[1], xy[0], xy[1]};
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
        bounds = {std::min(bounds.x0, xy[2 * i]), std::min(bounds.y0, xy[2 * i + 1]), std::max(bounds.x1, xy[2 * i]),
                  std::max(bounds.y1, xy[2 * i + 1])};
    }
    const double sign = area < 0 ? -1 : 1;
    FillByDistance(bounds,
                   [&](double x, double y) {
                       double d = -1e9;
                       for (size_t i = 0; i < n; ++i) {
                           const size_t j = (i + 1) % n;
                           const double ex = xy[2 * j] - xy[2 * i], ey = xy[2 * j + 1] - xy[2 * i + 1];
                           const double len = std::hypot(ex, ey);
                           if (len < 1e-9) continue;
                           // Outward normal of a counter-clockwise (in y-down terms) edge.
                           const double side = sign * (ex * (y - xy[2 * i + 1]) - ey * (x - xy[2 * i])) / len;
                           d = std::max(d, -side);
                       }
                       return d;
                   },
                   [c](double, double) { return c; });
}

void Painter::Line(double x0, double y0, double x1, double y1, double width, Pixel c) {
    const double r = width / 2;
    FillByDistance({std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r},
                   [=](double x, double y) {
                       const double ex = x1 - x0, ey = y1 - y0;
                       const double len2 = ex * ex + ey * ey;
                       const double t = len2 > 0 ? std::clamp(((x - x0) * ex + (y - y0) * ey) / len2, 0.0, 1.0) : 0;
                       return std::hypot(x - x0 - t * ex, y - y0 - t * ey) - r;
                   },
                   [c](double, double) { return c; });
}

}  // namespace zamfor::sim
