// A plain top-down RGB picture that the renderer draws into. Converted to the
// imaging module's bottom-up BGR image only at the edges (hosts, tests).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace zamfor::sim {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Linear mix: t = 0 gives a, t = 1 gives b.
Pixel Mix(Pixel a, Pixel b, double t);
Pixel Scale(Pixel c, double f);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Pixel fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Pixel Get(int x, int y) const;
    void Set(int x, int y, Pixel c);  // silently clipped

    // Inclusive rectangle, clipped.
    void FillRect(Rect r, Pixel c);
    void FrameRect(Rect r, Pixel c, int thickness = 1);
    void VerticalGradient(Rect r, Pixel top, Pixel bottom);
    // A rounded rectangle: fill inside a border of the given colours, outermost first.
    void RoundRect(Rect r, int radius, Pixel fill, const std::vector<Pixel>& borders);
    void FillEllipse(double cx, double cy, double rx, double ry, Pixel c);
    void FillCircle(double cx, double cy, double r, Pixel c) { FillEllipse(cx, cy, r, r, c); }
    void Line(int x0, int y0, int x1, int y1, Pixel c, int thickness = 1);
    // Filled triangle.
    void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Pixel c);

    // Copies a region of another canvas with its top-left at (x, y).
    void Blit(const Canvas& src, int x, int y);
    Canvas Crop(Rect r) const;

    const std::vector<Pixel>& Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace zamfor::sim
