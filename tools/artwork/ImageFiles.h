// The file formats the resource compiler takes, and PNG for looking at them.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace artwork {

// A 24-bit bitmap file; alpha is dropped, so draw on an opaque ground.
void WriteBmp(const std::string& path, const Canvas& picture);
// An icon file with one 32-bit image (alpha and an AND mask) per picture.
void WriteIco(const std::string& path, const std::vector<Canvas>& pictures);
// A PNG enlarged `zoom` times, pixel for pixel.
void WritePng(const std::string& path, const Canvas& picture, int zoom = 1);

}  // namespace artwork
