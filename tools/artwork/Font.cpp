/*
 * Loads a whole TrueType file into data_ and keeps the stb_truetype state in a heap Info, whose
 * font info reads from that buffer for the Font's lifetime. Width and Draw step through a string
 * with the same advance and kerning rules, so a measured width matches where Draw ends. Draw
 * converts 96-DPI sizes to the canvas's pixels and rasterises each glyph with its fractional
 * offset before blending it into the canvas.
 */
#include "Font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace artwork {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font(const std::string& path) : info_(new Info) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file leaves data_ empty, which the check below rejects.
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.empty() || !stbtt_InitFont(&info_->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        // The destructor does not run when a constructor throws, so Info is freed here.
        delete info_;
        throw std::runtime_error("cannot load font " + path);
    }
}

Font::~Font() { delete info_; }

float Font::Width(const std::string& text, float pixels) const {
    // Converts font units to pixels for a font whose ascent-to-descent height equals pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, pixels);
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, text[i], &advance, &bearing);
        width += advance * scale;
        // Kerning applies only between adjacent pairs, never after the last character.
        if (i + 1 < text.size()) width += stbtt_GetCodepointKernAdvance(&info_->font, text[i], text[i + 1]) * scale;
    }
    return width;
}

float Font::CapHeight(float pixels) const {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&info_->font, 'H', &x0, &y0, &x1, &y1);
    // Font units grow upward, so the top of 'H''s box is its height above the baseline.
    return y1 * stbtt_ScaleForPixelHeight(&info_->font, pixels);
}

void Font::Draw(Canvas& canvas, const std::string& text, float pixels, float x, float baseline, Colour colour) const {
    // Sizes and places are 96-DPI ones; the glyphs are rasterised at the canvas's scale.
    pixels *= canvas.Scale();
    x *= canvas.Scale();
    baseline *= canvas.Scale();
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, pixels);
    const int baseRow = int(std::floor(baseline));
    // The baseline is split into a whole row and a fraction for subpixel placement; for example
    // 20.4 at scale 1.25 gives 25.5, that is row 25 and shift 0.5.
    const float shiftY = baseline - baseRow;
    for (size_t i = 0; i < text.size(); ++i) {
        const int column = int(std::floor(x));
        const float shiftX = x - column;
        int width = 0, height = 0, xoff = 0, yoff = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&info_->font, scale, scale, shiftX, shiftY, text[i],
                                                                &width, &height, &xoff, &yoff);
        for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < width; ++gx)
                canvas.Blend(column + xoff + gx, baseRow + yoff + gy, colour, glyph[gy * width + gx] / 255.0f);
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, text[i], &advance, &bearing);
        // The pen stays a float, so rounding is done per glyph and does not add up along the
        // string.
        x += advance * scale;
        if (i + 1 < text.size()) x += stbtt_GetCodepointKernAdvance(&info_->font, text[i], text[i + 1]) * scale;
    }
}

}  // namespace artwork
