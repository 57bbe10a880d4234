// zamfor-artwork OUTPUT_DIR [--preview DIR]
// Draws the main window's button faces, skin, hint arrow and the icons into
// OUTPUT_DIR (resources/ui): what Zamfor.rc compiles in. --preview also
// writes enlarged PNGs and the skin with the buttons in their slots.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ImageFiles.h"

using namespace artwork;

namespace {

struct Named {
    const char* name;
    ButtonFace face;
};

constexpr Named kFaces[] = {
    {"collapse", ButtonFace::Collapse}, {"expand", ButtonFace::Expand},     {"play_hint", ButtonFace::PlayHint},
    {"show_hint", ButtonFace::ShowHint}, {"autoplay", ButtonFace::AutoPlay}, {"stop", ButtonFace::Stop},
};

struct NamedState {
    const char* suffix;
    ButtonState state;
};

constexpr NamedState kStates[] = {
    {"", ButtonState::Normal}, {"_hover", ButtonState::Hover}, {"_pressed", ButtonState::Pressed}, {"_disabled", ButtonState::Disabled}};

// The skin with buttons in their slots, as the main window shows it.
Canvas Window(const Canvas& skin, const Font& font, ButtonFace autoPlay, ButtonState hintState, bool collapsed) {
    Canvas w = collapsed ? skin.Crop(0, kCollapseHeight, kSkinWidth, kSkinHeight - kCollapseHeight) : skin;
    const int dy = collapsed ? -kCollapseHeight : 0;
    w.Draw(DrawButton(font, ButtonFace::ShowHint, collapsed ? ButtonState::Disabled : hintState), kShowHintSlot.x, kShowHintSlot.y + dy);
    w.Draw(DrawButton(font, ButtonFace::PlayHint, hintState), kPlayHintSlot.x, kPlayHintSlot.y + dy);
    w.Draw(DrawButton(font, autoPlay, ButtonState::Normal), kAutoPlaySlot.x, kAutoPlaySlot.y + dy);
    w.Draw(DrawButton(font, collapsed ? ButtonFace::Expand : ButtonFace::Collapse, ButtonState::Normal), kCollapseSlot.x,
           kCollapseSlot.y + dy);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: zamfor-artwork OUTPUT_DIR [--preview DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string preview = argc == 4 ? argv[3] : "";
    try {
        const Font font(ZAMFOR_LABEL_FONT);

        std::vector<Canvas> faces;
        for (const Named& f : kFaces)
            for (const NamedState& s : kStates) {
                const Canvas picture = DrawButton(font, f.face, s.state);
                const std::string name = std::string(f.name) + s.suffix;
                WriteBmp(out + "/" + name + ".bmp", picture);
                if (!preview.empty()) WritePng(preview + "/" + name + ".png", picture, 4);
            }
        const Canvas skin = DrawSkin(font);
        WriteBmp(out + "/skin.bmp", skin);
        const Canvas arrow = DrawArrow();
        WriteBmp(out + "/arrow.bmp", arrow);
        WriteIco(out + "/zamfor.ico", {DrawProgramIcon(16), DrawProgramIcon(32), DrawProgramIcon(48)});
        WriteIco(out + "/test_sound.ico", {DrawTestSoundIcon()});
        WriteIco(out + "/browse_sound.ico", {DrawBrowseSoundIcon()});

        if (!preview.empty()) {
            WritePng(preview + "/skin.png", skin, 2);
            WritePng(preview + "/arrow.png", arrow, 8);
            for (const int size : {16, 32, 48}) WritePng(preview + "/zamfor" + std::to_string(size) + ".png", DrawProgramIcon(size), 4);
            WritePng(preview + "/test_sound.png", DrawTestSoundIcon(), 8);
            WritePng(preview + "/browse_sound.png", DrawBrowseSoundIcon(), 8);
            WritePng(preview + "/window.png", Window(skin, font, ButtonFace::AutoPlay, ButtonState::Normal, false), 2);
            WritePng(preview + "/window_autoplay.png", Window(skin, font, ButtonFace::Stop, ButtonState::Disabled, false), 2);
            WritePng(preview + "/window_collapsed.png", Window(skin, font, ButtonFace::AutoPlay, ButtonState::Normal, true), 2);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zamfor-artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
