#include "PixelBridge.h"

namespace zamfor::sim {

PixelImage ToPixelImage(const Canvas& canvas) {
    PixelImage out(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        uint8_t* row = out.Row(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            const Pixel p = canvas.Get(x, y);
            row[3 * x] = p.b;
            row[3 * x + 1] = p.g;
            row[3 * x + 2] = p.r;
        }
    }
    return out;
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
