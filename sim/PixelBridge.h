// Between the renderer's top-down RGB canvas and the imaging module's
// bottom-up BGR pixel image.
#pragma once

#include "Canvas.h"
#include "platform/PixelImage.h"

namespace zamfor::sim {

PixelImage ToPixelImage(const Canvas& canvas);
// The same into out, in the memory out has where the size is the same.
void ToPixelImage(const Canvas& canvas, PixelImage& out);
Canvas ToCanvas(const PixelImage& image);
inline ColorRef ToColorRef(Pixel c) { return zamfor::Rgb(c.r, c.g, c.b); }

}  // namespace zamfor::sim
