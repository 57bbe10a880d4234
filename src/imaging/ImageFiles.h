// PNG files for screenshots and debugging pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PixelImage.h"

namespace zamfor {

// What a screenshot may measure: an 8K screen fits with room to spare.
inline constexpr int kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 25;

bool WritePngFile(const std::string& path, const PixelImage& image);
// A PNG or BMP picture as 24-bit pixels; false and empty on failure and for
// a picture larger than the limits above.
bool ReadImageFile(const std::string& path, PixelImage& out);
// The same for a file's bytes already in memory.
bool ReadImageBytes(const uint8_t* bytes, size_t size, PixelImage& out);

}  // namespace zamfor
