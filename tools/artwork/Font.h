// Anti-aliased text from a TrueType file.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace artwork {

class Font {
public:
    // Throws when the file cannot be read or is no font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Width(const std::string& text, float pixels) const;
    // Height of a capital letter above the baseline.
    float CapHeight(float pixels) const;
    // Draws with the baseline's left end at (x, baseline).
    void Draw(Canvas& canvas, const std::string& text, float pixels, float x, float baseline, Colour colour) const;

private:
    std::vector<unsigned char> data_;
    struct Info;
    Info* info_;
};

}  // namespace artwork
