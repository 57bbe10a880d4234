// zamfor-artwork OUTPUT_DIR [--preview DIR]
// Draws the main window's button faces, skin, hint arrow and the icons into
// OUTPUT_DIR (resources/ui): what Zamfor.rc compiles in. --preview also
// writes enlarged PNGs and the skin with the buttons in their slots.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Artwork.h"
#include "ImageFiles.h"
#include "resource.h"
#include "ui/Dpi.h"

using namespace artwork;

namespace {

// Pairs a base file name with a face and its four resource ids, whose order must match kStates.
struct Named {
    const char* name;
    ButtonFace face;
    // Normal, hover, pressed, disabled.
    int ids[4];
};

constexpr Named kFaces[] = {
    {"collapse", ButtonFace::Collapse, {IDB_COLLAPSE, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED}},
    {"expand", ButtonFace::Expand, {IDB_EXPAND, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED}},
    {"play_hint", ButtonFace::PlayHint,
     {IDB_PLAY_HINT, IDB_PLAY_HINT_HOVER, IDB_PLAY_HINT_PRESSED, IDB_PLAY_HINT_DISABLED}},
    {"show_hint", ButtonFace::ShowHint,
     {IDB_SHOW_HINT, IDB_SHOW_HINT_HOVER, IDB_SHOW_HINT_PRESSED, IDB_SHOW_HINT_DISABLED}},
    {"autoplay", ButtonFace::AutoPlay, {IDB_AUTOPLAY, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED}},
    {"stop", ButtonFace::Stop, {IDB_STOP, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED}},
};

struct NamedState {
    const char* suffix;
    ButtonState state;
};

constexpr NamedState kStates[] = {
    {"", ButtonState::Normal}, {"_hover", ButtonState::Hover}, {"_pressed", ButtonState::Pressed}, {"_disabled", ButtonState::Disabled}};

// The pictures again at each larger scale, as PNG (a fraction of a bitmap's
// size), and the resource script that compiles them in.
void WriteScaled(const std::string& out, const Font& font) {
    const std::string folder = out + "/scaled";
    std::filesystem::create_directories(folder);
    std::string script = "// Drawn by zamfor-artwork: the main window's pictures at the larger scales.\n";
    // Writes one PNG per picture and adds a script line whose id comes from DrawnPictureId applied
    // to the bitmap id and the percentage.
    const auto add = [&](const Canvas& picture, const std::string& name, int id, int percent) {
        const std::string file = name + "_" + std::to_string(percent) + ".png";
        WritePng(folder + "/" + file, picture);
        script += std::to_string(zamfor::DrawnPictureId(uint16_t(id), percent)) + " RCDATA \"ui/scaled/" + file + "\"\n";
    };
    for (const int percent : zamfor::kDrawnScales) {
        // For example, 150 percent draws at scale 1.5.
        const float scale = percent / 100.0f;
        for (const Named& f : kFaces)
            for (int s = 0; s < 4; ++s)
                add(DrawButton(font, f.face, kStates[s].state, scale), std::string(f.name) + kStates[s].suffix, f.ids[s],
                    percent);
        add(DrawSkin(font, scale), "skin", IDB_SKIN, percent);
        add(DrawArrow(scale), "arrow", IDB_ARROW, percent);
    }
    // Written last, after every WritePng has succeeded; if any of them throws, no script is left
    // listing a missing file.
    std::ofstream(folder + "/Scaled.rc", std::ios::binary) << script;
}

// The skin with buttons in their slots, as the main window shows it.
Canvas Window(const Canvas& skin, const Font& font, ButtonFace autoPlay, ButtonState hintState, bool collapsed) {
    // Collapsing cuts kCollapseHeight rows off the top, and dy moves every slot up by the same
    // amount so the buttons stay in their slots.
    Canvas w = collapsed ? skin.Crop(0, kCollapseHeight, kSkinWidth, kSkinHeight - kCollapseHeight) : skin;
    const int dy = collapsed ? -kCollapseHeight : 0;
    // The show-hint button is drawn disabled in the collapsed view whatever hintState is.
    w.Draw(DrawButton(font, ButtonFace::ShowHint, collapsed ? ButtonState::Disabled : hintState), kShowHintSlot.x, kShowHintSlot.y + dy);
    w.Draw(DrawButton(font, ButtonFace::PlayHint, hintState), kPlayHintSlot.x, kPlayHintSlot.y + dy);
    w.Draw(DrawButton(font, autoPlay, ButtonState::Normal), kAutoPlaySlot.x, kAutoPlaySlot.y + dy);
    // The collapsed view shows Expand in the collapse slot.
    w.Draw(DrawButton(font, collapsed ? ButtonFace::Expand : ButtonFace::Collapse, ButtonState::Normal), kCollapseSlot.x,
           kCollapseSlot.y + dy);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    // Accepts only OUTPUT_DIR, or OUTPUT_DIR followed by --preview DIR; usage errors exit with 2
    // and any exception with 1.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: zamfor-artwork OUTPUT_DIR [--preview DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    // An empty preview path turns off every preview write below.
    const std::string preview = argc == 4 ? argv[3] : "";
    try {
        // The font path comes from the ZAMFOR_LABEL_FONT macro; a missing font throws and ends the
        // run with exit code 1.
        const Font font(ZAMFOR_LABEL_FONT);

        std::vector<Canvas> faces;
        for (const Named& f : kFaces)
            for (const NamedState& s : kStates) {
                const Canvas picture = DrawButton(font, f.face, s.state);
                const std::string name = std::string(f.name) + s.suffix;
                // One bitmap per face and state, 24 in all, named for example
                // show_hint_pressed.bmp.
                WriteBmp(out + "/" + name + ".bmp", picture);
                if (!preview.empty()) WritePng(preview + "/" + name + ".png", picture, 4);
            }
        const Canvas skin = DrawSkin(font);
        WriteBmp(out + "/skin.bmp", skin);
        const Canvas arrow = DrawArrow();
        WriteBmp(out + "/arrow.bmp", arrow);
        // The icons at the sizes of the small (16) and the large (32) icon at
        // every scale, so that the system finds each one drawn.
        std::vector<Canvas> program;
        // One image per listed size in a single icon file, from 16 up to 96 pixels.
        for (const int size : {16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96}) program.push_back(DrawProgramIcon(size));
        WriteIco(out + "/zamfor.ico", program);
        // Each dialog icon gets its default-scale image first, then one image per drawn scale.
        std::vector<Canvas> testSound{DrawTestSoundIcon()}, browseSound{DrawBrowseSoundIcon()};
        for (const int percent : zamfor::kDrawnScales) {
            testSound.push_back(DrawTestSoundIcon(percent / 100.0f));
            browseSound.push_back(DrawBrowseSoundIcon(percent / 100.0f));
        }
        WriteIco(out + "/test_sound.ico", testSound);
        WriteIco(out + "/browse_sound.ico", browseSound);

        // The scaled PNGs and their script go into a scaled folder under OUTPUT_DIR.
        WriteScaled(out, font);

        if (!preview.empty()) {
            WritePng(preview + "/skin.png", skin, 2);
            WritePng(preview + "/arrow.png", arrow, 8);
            for (const int size : {16, 32, 48}) WritePng(preview + "/zamfor" + std::to_string(size) + ".png", DrawProgramIcon(size), 4);
            WritePng(preview + "/test_sound.png", DrawTestSoundIcon(), 8);
            WritePng(preview + "/browse_sound.png", DrawBrowseSoundIcon(), 8);
            WritePng(preview + "/window.png", Window(skin, font, ButtonFace::AutoPlay, ButtonState::Normal, false), 2);
            // Shows the Stop face in the auto-play slot, with both hint buttons disabled.
            WritePng(preview + "/window_autoplay.png", Window(skin, font, ButtonFace::Stop, ButtonState::Disabled, false), 2);
            WritePng(preview + "/window_collapsed.png", Window(skin, font, ButtonFace::AutoPlay, ButtonState::Normal, true), 2);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zamfor-artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
