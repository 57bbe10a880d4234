// PNG files for screenshots and debugging pictures.
#pragma once

#include <string>

#include "platform/PixelImage.h"

namespace zamfor {

bool WritePngFile(const std::string& path, const PixelImage& image);
// A PNG or BMP picture as 24-bit pixels; false and empty on failure.
bool ReadImageFile(const std::string& path, PixelImage& out);

}  // namespace zamfor
