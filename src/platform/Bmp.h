// 24-bit uncompressed BMP files: the native stand-in for the executable's
// bitmap resources (resources/bitmaps/<id>.bmp), written by the asset
// generator and read by SimDesktop::LoadBitmapA.
#pragma once

#include <string>
#include <vector>

#include "platform/PixelImage.h"

namespace zamfor {

// Parses a BMP file image: 24-bit BI_RGB, bottom-up or top-down. Anything
// else gives false and leaves out empty.
bool DecodeBmp(const std::vector<uint8_t>& file, PixelImage& out);
std::vector<uint8_t> EncodeBmp(const PixelImage& image);

bool ReadBmpFile(const std::string& path, PixelImage& out);
bool WriteBmpFile(const std::string& path, const PixelImage& image);

}  // namespace zamfor
