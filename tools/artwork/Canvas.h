// A small float canvas with anti-aliased shape filling: every shape is a
// signed distance (negative inside, in pixels), so one coverage rule gives
// smooth edges to boxes, circles, polygons and strokes alike.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace artwork {

// Straight (not premultiplied) alpha; channels 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour Hex(unsigned rgb, float alpha = 1);
Colour Mix(Colour x, Colour y, float t);
Colour Lighten(Colour c, float t);
Colour Darken(Colour c, float t);
Colour WithAlpha(Colour c, float alpha);

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Colour(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});
    // A picture drawn for width x height at 96 DPI, drawn at `scale` times
    // that: its pixels are the size scaled and rounded, while Fill and the
    // shapes keep the 96-DPI coordinates and widths.
    Canvas(int width, int height, Colour fill, float scale);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float Scale() const { return scale_; }

    // Paints every pixel by how much of it the shape covers.
    void Fill(const Distance& shape, const Paint& paint, float opacity = 1);
    void Fill(const Distance& shape, Colour colour, float opacity = 1);
    // Lays `colour` over one pixel at the given coverage.
    void Blend(int x, int y, Colour colour, float coverage);
    void Draw(const Canvas& picture, int x, int y);
    Canvas Crop(int x, int y, int width, int height) const;

    Colour At(int x, int y) const;

private:
    int width_, height_;
    float scale_ = 1;
    std::vector<Colour> pixels_;  // premultiplied
};

// Shapes. Coordinates are those of pixel edges: a box (0, 0, 2, 2) covers
// pixels 0 and 1 fully.
Distance Box(float left, float top, float right, float bottom, float radius = 0);
Distance Circle(float cx, float cy, float radius);
Distance Ellipse(float cx, float cy, float rx, float ry);
Distance Polygon(std::vector<std::pair<float, float>> points);
Distance Segment(float x0, float y0, float x1, float y1, float halfWidth);
Distance Outline(Distance shape, float halfWidth);
Distance Grow(Distance shape, float by);
Distance Intersect(Distance a, Distance b);
Distance Unite(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);

Paint Vertical(float top, float bottom, Colour atTop, Colour atBottom);
Paint Radial(float cx, float cy, float radius, Colour inner, Colour outer);

}  // namespace artwork
