#include "Assets.h"

#include "PixelBridge.h"
#include "Render.h"
#include "platform/Bmp.h"

namespace zamfor::sim {

Canvas RenderForCut(const TemplateCut& cut) {
    SimOptions options;
    options.triangle = cut.triangle < 0 ? 0 : cut.triangle;
    Game game(options);
    game.ShowScreen(cut.screen);
    return RenderPage(game);
}

Canvas CutTemplate(const TemplateCut& cut) { return RenderForCut(cut).Crop(cut.rect); }

std::string CellLayoutFile() {
    std::string out;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Rect q = DefaultCellRect(r, c);
            out += (c ? "," : "") + std::string("{") + std::to_string(q.left) + "," + std::to_string(q.top) + "," +
                   std::to_string(q.right) + "," + std::to_string(q.bottom) + "}";
        }
        out += "\n";
    }
    return out;
}

std::vector<Asset> BuildAssets() {
    std::vector<Asset> assets;
    for (const TemplateCut& cut : kTemplateCuts) {
        assets.push_back({"bitmaps/" + std::to_string(cut.id) + ".bmp", EncodeBmp(ToPixelImage(CutTemplate(cut)))});
    }
    const std::string bps = CellLayoutFile();
    assets.push_back({"bps.txt", std::vector<uint8_t>(bps.begin(), bps.end())});
    return assets;
}

}  // namespace zamfor::sim
