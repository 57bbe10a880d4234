#include "PixelBridge.h"

namespace zamfor::sim {

PixelImage ToPixelImage(const Canvas& canvas) {
    PixelImage out;
    ToPixelImage(canvas, out);
    return out;
}

void ToPixelImage(const Canvas& canvas, PixelImage& out) {
    out.SetSize(canvas.Width(), canvas.Height());
    // Every page is converted on every paint: straight along the rows.
    const Pixel* from = canvas.Pixels().data();
    for (int y = 0; y < canvas.Height(); ++y) {
        uint8_t* row = out.Row(y);
        for (int x = 0; x < canvas.Width(); ++x, ++from) {
            row[3 * x] = from->b;
            row[3 * x + 1] = from->g;
            row[3 * x + 2] = from->r;
        }
    }
}

Canvas ToCanvas(const PixelImage& image) {
    Canvas out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) out.Set(x, y, {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return out;
}

}  // namespace zamfor::sim
