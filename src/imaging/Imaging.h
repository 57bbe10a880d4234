// Looking at the screen through a Desktop: the window snapshot, captures cut
// from it, resource bitmaps and the searches that capture first. One object
// per program (tests make their own); it holds the state that lives between
// calls: the window snapshot and g_matchTolerance.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "imaging/Resample.h"
#include "look/Look.h"
#include "platform/Desktop.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

class Imaging {
public:
    explicit Imaging(Desktop& desktop) : desktop_(desktop) {}

    // Replaces the snapshot: the last capture of the game window, its (0, 0)
    // the window rectangle's top-left corner at that moment, read as
    // inclusive (one column and one row more than the window). It is kept in
    // the page's own pixels at grid, so that the reference pictures and every
    // offset from them hold at any display scale and zoom; at another scale
    // than 1 only the parts looked at are brought back, when first looked at.
    // parts: the page's rectangles (inclusive) the caller is about to look
    // at, captured at once; any other part of the window is captured when
    // first looked at. None: the whole window at once. False where a
    // capture failed.
    bool TakeWindowSnapshot(WindowId window, const PageGrid& grid = {}, const std::vector<Rect>& parts = {});
    // The grid the snapshot was taken at.
    const PageGrid& SnapshotGrid() const { return grid_; }
    // The whole snapshot.
    const PixelImage& WindowSnapshot();

    // Per-channel tolerance of the template searches; set it only through a
    // MatchToleranceScope, so that no search can leave it set.
    int32_t g_matchTolerance = 0;

    // The least allowance of failing pixels of a search at another scale, and
    // the least tolerance: the panel's corner, drawn at 150 % and brought back
    // on its own grid, misses its softened picture by 14 to 16 % at 45 but
    // 9 to 10 % at 60. A larger allowance would match the corner of the
    // panel's inner box first.
    static constexpr int32_t kScaledMinPercentage = 15;
    static constexpr int32_t kScaledMinTolerance = 60;
    // How far from a loose match at another scale its best place is looked for.
    static constexpr int32_t kSettle = 3;
    // From the screen for the desktop window, else cut from the snapshot.
    bool CaptureWindowRect(WindowId window, const Rect& rect, PixelImage& out);
    bool CaptureScreenRect(const Rect& rect, PixelImage& out);
    // Part of the snapshot (inclusive) as a picture that is brought back from
    // the screen's pixels only when looked at.
    PagePicture SnapshotPart(const Rect& rect);
    // The game's look the searches use; the program's own pictures stand in
    // for whatever it leaves out. Never null.
    void SetLook(std::shared_ptr<const Look> look);
    const Look& GetLook() const { return *look_; }
    // The look as the reader uses it, every picture filled in: the look's
    // own, else the program's.
    Look LookInUse();
    // The look's picture, else the program's; empty when neither has it.
    PixelImage LoadResourceBitmap(uint16_t id);
    // The bitmap as a page at scale shows it (SeenAtScale), kept once made.
    const PixelImage& LoadResourceSeenAtScale(uint16_t id, double scale);

    int32_t CountColourInWindow(WindowId window, ColorRef target, const Rect& rect, int32_t tolerance);
    // The template searches use g_matchTolerance.
    bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                         int32_t percentage) const;
    bool FindBitmapInWindowLoose(WindowId window, const PixelImage& templ, Point& out, const Rect& rect,
                                 int32_t percentage);
    bool FindResourceInWindowLoose(WindowId window, uint16_t id, Point& out, const Rect& rect,
                                   int32_t percentage);
    // The same search in rect of a page brought back at scale.
    bool FindResourceInPageLoose(const PixelImage& page, double scale, uint16_t id, Point& out, const Rect& rect,
                                 int32_t percentage);

    Desktop& desktop() { return desktop_; }

private:
    // FindAtScale in a part (cut at offset) of a page at scale.
    bool FindInPart(const Haystack& part, double scale, const PixelImage& templ, double templScale,
                    const std::function<PixelImage()>& softened, Point& out, Point offset, int32_t percentage);
    // The window's rect as searched: one picture for the searches of one
    // rect in a row (the anchors, a marker's pictures), cut once per snapshot.
    const Haystack& SearchedPart(WindowId window, const Rect& rect);
    // The scale a window's captures show the page at: the screen's own for
    // the desktop, the snapshot's grid for the game window.
    double ScaleOf(WindowId window) const;
    // Brings back the parts of rect not yet brought back.
    void BringBack(const Rect& rect);
    // The screen's pixels under the page's rectangle, captured where no
    // capture of this snapshot holds them yet; false where that failed.
    bool Capture(const Rect& page);
    bool CaptureParts(const std::vector<Rect>& parts);
    bool CaptureScreenPart(const Rect& part);
    // The window's pixels that the page's rectangle is brought back from.
    Rect ScreenPixelsOf(const Rect& page) const;

    Desktop& desktop_;
    PixelImage windowSnapshot_;
    PageGrid grid_;
    // The window's inclusive rectangle at the snapshot, the picture its
    // pixels are captured into (the snapshot itself at 100 %), and the parts
    // of it captured so far.
    Rect windowRect_{};
    PixelImage* screenPixels_ = nullptr;
    std::vector<Rect> captured_;
    WindowId searchedWindow_ = 0;
    Rect searchedRect_{};
    PixelImage searchedPicture_;
    std::optional<Haystack> searched_;
    // At another scale: the screen's pixels and which blocks of the
    // snapshot's rows have been brought back from them.
    std::shared_ptr<const PixelImage> screen_;
    // The two buffers the screen's pixels are captured into in turn.
    std::shared_ptr<PixelImage> screenBuffer_, spareBuffer_;
    PageResampler resampler_;
    std::vector<uint8_t> blockDone_;
    int32_t blocksAcross_ = 0;
    std::shared_ptr<const Look> look_ = std::make_shared<const Look>();
    // Reference pictures change only with the look.
    std::map<uint16_t, PixelImage> resources_;
    std::map<std::pair<uint16_t, int64_t>, PixelImage> seenAtScale_;
};

// The reader's search for picture in part of a page shown at scale; the
// picture was cut from a page at pictureScale (1: drawn for 100 %). At its
// own scale the page comes back with the picture's own pixels and the search
// is as asked. A picture drawn for 100 % at another scale misses some edge
// pixels: the search is looser, tries the picture as the page at that scale
// shows it too (softened()), and settles on the best place near the first
// match. found: the match's centre in part.
bool FindAtScale(const PixelImage& part, const PixelImage& picture, double pictureScale, double scale,
                 const std::function<PixelImage()>& softened, int32_t percentage, int32_t tolerance, Point& found);
bool FindAtScale(const Haystack& part, const PixelImage& picture, double pictureScale, double scale,
                 const std::function<PixelImage()>& softened, int32_t percentage, int32_t tolerance, Point& found);

// Sets g_matchTolerance for the searches of one scope and puts the previous
// value back when the scope ends, however it ends.
class MatchToleranceScope {
public:
    MatchToleranceScope(Imaging& imaging, int32_t tolerance)
        : imaging_(imaging), previous_(imaging.g_matchTolerance) {
        imaging_.g_matchTolerance = tolerance;
    }
    ~MatchToleranceScope() { imaging_.g_matchTolerance = previous_; }
    MatchToleranceScope(const MatchToleranceScope&) = delete;
    MatchToleranceScope& operator=(const MatchToleranceScope&) = delete;

private:
    Imaging& imaging_;
    int32_t previous_;
};

}  // namespace zamfor
