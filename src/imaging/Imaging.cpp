#include "imaging/Imaging.h"

#include <algorithm>
#include <cmath>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "platform/Geometry.h"

namespace zamfor {
namespace {

// The snapshot comes back from the screen where something is looked at, and
// what has come back is kept in blocks of this many page pixels of a row:
// the reader looks at 150 small squares spread over the board, and little
// else.
constexpr int32_t kBlock = 4;

}  // namespace

bool Imaging::TakeWindowSnapshot(WindowId window, const PageGrid& grid, const std::vector<Rect>& parts) {
    grid_ = grid;
    screen_.reset();
    resampler_.Release();
    blockDone_.clear();
    captured_.clear();
    screenPixels_ = nullptr;
    searched_.reset();
    WindowRect r;
    // A window that is gone has no rectangle: leave the snapshot empty
    // rather than capturing whatever lies at the screen's corner.
    if (!desktop_.GetWindowRect(window, r)) {
        windowSnapshot_ = PixelImage();
        return false;
    }
    windowRect_ = AsInclusive(r);
    const int32_t screenWidth = windowRect_.Width(), screenHeight = windowRect_.Height();
    if (grid.scale == 1.0) {
        if (screenWidth <= 0 || screenHeight <= 0) {
            windowSnapshot_ = PixelImage();
            return false;
        }
        windowSnapshot_.SetSize(screenWidth, screenHeight);
        screenPixels_ = &windowSnapshot_;
        return CaptureParts(parts);
    }
    // The screen's pixels of the last snapshot stay alive where a picture cut
    // from it still holds them (the board display's); a buffer that no one
    // holds any more is captured into again, without a pass to clear it.
    if (!screenBuffer_ || screenBuffer_.use_count() > 1) std::swap(screenBuffer_, spareBuffer_);
    if (!screenBuffer_ || screenBuffer_.use_count() > 1) screenBuffer_ = std::make_shared<PixelImage>();
    const std::shared_ptr<PixelImage> screen = screenBuffer_;
    const int32_t width = PageExtent(r.Width(), grid.scale, grid.origin.x) + 1;
    const int32_t height = PageExtent(r.Height(), grid.scale, grid.origin.y) + 1;
    if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) {
        windowSnapshot_ = PixelImage();
        return false;
    }
    screen->SetSize(screenWidth, screenHeight);
    screenPixels_ = screen.get();
    // The last snapshot's pixels are reused where the size is the same: every
    // pixel is written before it is looked at.
    windowSnapshot_.SetSize(width, height);
    screen_ = screen;
    resampler_.Reset(screen_, grid, width, height);
    blocksAcross_ = (width + kBlock - 1) / kBlock;
    blockDone_.assign(size_t(blocksAcross_) * size_t(height), 0);
    return CaptureParts(parts);
}

bool Imaging::CaptureParts(const std::vector<Rect>& parts) {
    if (parts.empty()) return CaptureScreenPart(Rect{0, 0, windowRect_.Width() - 1, windowRect_.Height() - 1});
    bool captured = true;
    for (const Rect& part : parts) captured = Capture(part) && captured;
    return captured;
}

Rect Imaging::ScreenPixelsOf(const Rect& page) const {
    if (grid_.scale == 1.0) return page;
    // The screen pixels the page pixels' taps reach, and one more each way
    // against rounding.
    const auto first = [&](int32_t p, double origin) { return int32_t(std::floor(origin + p * grid_.scale)) - 1; };
    const auto last = [&](int32_t p, double origin) { return int32_t(std::ceil(origin + (p + 1) * grid_.scale)); };
    return Rect{first(page.left, grid_.origin.x), first(page.top, grid_.origin.y), last(page.right, grid_.origin.x),
                last(page.bottom, grid_.origin.y)};
}

bool Imaging::Capture(const Rect& page) {
    if (!screenPixels_) return false;
    const Rect screen = ScreenPixelsOf(page);
    const Rect part{std::max(screen.left, 0), std::max(screen.top, 0),
                    std::min(screen.right, screenPixels_->Width() - 1), std::min(screen.bottom, screenPixels_->Height() - 1)};
    if (part.left > part.right || part.top > part.bottom) return true;
    // Only what no capture of this snapshot holds: the part less each
    // captured rectangle, in at most four bands around it.
    std::vector<Rect> missing{part};
    for (size_t c = 0; c < captured_.size() && !missing.empty(); ++c) {
        const Rect done = captured_[c];
        std::vector<Rect> rest;
        for (const Rect& m : missing) {
            if (!RectsOverlap(m, done)) {
                rest.push_back(m);
                continue;
            }
            const Rect in = IntersectRect(m, done);
            if (m.top < in.top) rest.push_back(Rect{m.left, m.top, m.right, in.top - 1});
            if (in.bottom < m.bottom) rest.push_back(Rect{m.left, in.bottom + 1, m.right, m.bottom});
            if (m.left < in.left) rest.push_back(Rect{m.left, in.top, in.left - 1, in.bottom});
            if (in.right < m.right) rest.push_back(Rect{in.right + 1, in.top, m.right, in.bottom});
        }
        missing = std::move(rest);
    }
    bool captured = true;
    for (const Rect& m : missing) captured = CaptureScreenPart(m) && captured;
    return captured;
}

bool Imaging::CaptureScreenPart(const Rect& part) {
    captured_.push_back(part);
    return desktop_.CaptureScreenInto(OffsetRectXY(part, windowRect_.left, windowRect_.top), *screenPixels_,
                                      Point{part.left, part.top});
}

void Imaging::BringBack(const Rect& rect) {
    Capture(rect);
    if (!screen_) return;
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, windowSnapshot_.Width() - 1);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, windowSnapshot_.Height() - 1);
    if (left > right || top > bottom) return;
    // Mostly a part no one has looked at yet: in one go.
    bool fresh = true;
    for (int32_t y = top; y <= bottom && fresh; ++y) {
        const uint8_t* done = blockDone_.data() + size_t(y) * size_t(blocksAcross_);
        fresh = std::none_of(done + left / kBlock, done + right / kBlock + 1, [](uint8_t d) { return d != 0; });
    }
    // Only the rectangle's own pixels come back; a block it covers only in
    // part is not counted done, and comes back whole when next looked at.
    const int32_t firstWhole = (left + kBlock - 1) / kBlock, lastWhole = (right + 1) / kBlock - 1;
    if (fresh) {
        if (firstWhole <= lastWhole)
            for (int32_t y = top; y <= bottom; ++y)
                std::fill_n(blockDone_.data() + size_t(y) * size_t(blocksAcross_) + firstWhole,
                            lastWhole - firstWhole + 1, uint8_t(1));
        resampler_.BringBack(Rect{left, top, right, bottom}, windowSnapshot_);
        return;
    }
    for (int32_t y = top; y <= bottom; ++y) {
        uint8_t* done = blockDone_.data() + size_t(y) * size_t(blocksAcross_);
        for (int32_t b = left / kBlock; b <= right / kBlock;) {
            if (done[b]) {
                ++b;
                continue;
            }
            // A run of blocks not yet brought back, in one go.
            int32_t end = b;
            while (end <= right / kBlock && !done[end]) {
                if (end >= firstWhole && end <= lastWhole) done[end] = 1;
                ++end;
            }
            resampler_.BringBackRow(y, std::max(b * kBlock, left), std::min(end * kBlock - 1, right), windowSnapshot_);
            b = end;
        }
    }
}

const PixelImage& Imaging::WindowSnapshot() {
    BringBack(Rect{0, 0, windowSnapshot_.Width() - 1, windowSnapshot_.Height() - 1});
    return windowSnapshot_;
}

bool Imaging::CaptureWindowRect(WindowId window, const Rect& rect, PixelImage& out) {
    if (window == desktop_.GetDesktopWindow()) return CaptureScreenRect(rect, out);
    BringBack(rect);
    return CropBitmap(windowSnapshot_, rect, out);
}

PagePicture Imaging::SnapshotPart(const Rect& rect) {
    // Page pixels past the snapshot come out black, as a crop gives them.
    const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right < windowSnapshot_.Width() &&
                        rect.bottom < windowSnapshot_.Height();
    if (screen_ && inside) {
        Capture(rect);
        return PagePicture(screen_, grid_, rect);
    }
    BringBack(rect);
    PixelImage part;
    CropBitmap(windowSnapshot_, rect, part);
    return PagePicture(std::move(part));
}

bool Imaging::CaptureScreenRect(const Rect& rect, PixelImage& out) {
    return desktop_.CaptureScreen(rect, out);
}

void Imaging::SetLook(std::shared_ptr<const Look> look) {
    look_ = look ? std::move(look) : std::make_shared<const Look>();
    resources_.clear();
    seenAtScale_.clear();
}

Look Imaging::LookInUse() {
    Look look = *look_;
    for (const LookPicture& p : kLookPictures)
        if (PixelImage picture = LoadResourceBitmap(p.id); !picture.IsEmpty()) look.pictures[p.id] = std::move(picture);
    return look;
}

PixelImage Imaging::LoadResourceBitmap(uint16_t id) {
    auto it = resources_.find(id);
    if (it != resources_.end()) return it->second;
    const PixelImage* looked = look_->Picture(id);
    PixelImage image = looked ? *looked : desktop_.LoadBitmapA(id);
    // Missing bitmaps are not cached: the generator may write them later.
    if (!image.IsEmpty()) resources_.emplace(id, image);
    return image;
}

const PixelImage& Imaging::LoadResourceSeenAtScale(uint16_t id, double scale) {
    const auto key = std::make_pair(id, int64_t(std::llround(scale * 1e6)));
    auto it = seenAtScale_.find(key);
    if (it != seenAtScale_.end()) return it->second;
    const PixelImage picture = LoadResourceBitmap(id);
    if (picture.IsEmpty()) {
        static const PixelImage none;
        return none;
    }
    return seenAtScale_.emplace(key, SeenAtScale(picture, scale)).first->second;
}

int32_t Imaging::CountColourInWindow(WindowId window, ColorRef target, const Rect& rect, int32_t tolerance) {
    PixelImage capture;
    CaptureWindowRect(window, rect, capture);
    return CountColourPixels(capture, target, tolerance);
}

bool Imaging::FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                              int32_t percentage) const {
    return zamfor::FindBitmapLoose(haystack, templ, out, percentage, g_matchTolerance);
}

double Imaging::ScaleOf(WindowId window) const {
    return window == desktop_.GetDesktopWindow() ? 1.0 : grid_.scale;
}

const Haystack& Imaging::SearchedPart(WindowId window, const Rect& rect) {
    // The desktop is captured live: never kept.
    if (!searched_ || searchedWindow_ != window || searchedRect_ != rect || window == desktop_.GetDesktopWindow()) {
        searched_.reset();
        CaptureWindowRect(window, rect, searchedPicture_);
        searched_.emplace(searchedPicture_);
        searchedWindow_ = window;
        searchedRect_ = rect;
    }
    return *searched_;
}

bool Imaging::FindBitmapInWindowLoose(WindowId window, const PixelImage& templ, Point& out, const Rect& rect,
                                      int32_t percentage) {
    const double scale = ScaleOf(window);
    return FindInPart(SearchedPart(window, rect), scale, templ, 1.0, [&] { return SeenAtScale(templ, scale); }, out,
                      Point{rect.left, rect.top}, percentage);
}

bool Imaging::FindResourceInWindowLoose(WindowId window, uint16_t id, Point& out, const Rect& rect,
                                        int32_t percentage) {
    const double scale = ScaleOf(window);
    return FindInPart(SearchedPart(window, rect), scale, LoadResourceBitmap(id), look_->CutAt(id),
                      [&] { return LoadResourceSeenAtScale(id, scale); },
                      out, Point{rect.left, rect.top}, percentage);
}

bool Imaging::FindResourceInPageLoose(const PixelImage& page, double scale, uint16_t id, Point& out,
                                      const Rect& rect, int32_t percentage) {
    PixelImage part;
    CropBitmap(page, rect, part);
    return FindInPart(Haystack(part), scale, LoadResourceBitmap(id), look_->CutAt(id),
                      [&] { return LoadResourceSeenAtScale(id, scale); }, out,
                      Point{rect.left, rect.top}, percentage);
}

bool Imaging::FindInPart(const Haystack& part, double scale, const PixelImage& templ, double templScale,
                         const std::function<PixelImage()>& softened, Point& out, Point offset, int32_t percentage) {
    Point found;
    if (!FindAtScale(part, templ, templScale, scale, softened, percentage, g_matchTolerance, found)) return false;
    out = Point{found.x + offset.x, found.y + offset.y};
    return true;
}

bool FindAtScale(const PixelImage& part, const PixelImage& picture, double pictureScale, double scale,
                 const std::function<PixelImage()>& softened, int32_t percentage, int32_t tolerance, Point& found) {
    return FindAtScale(Haystack(part), picture, pictureScale, scale, softened, percentage, tolerance, found);
}

bool FindAtScale(const Haystack& part, const PixelImage& picture, double pictureScale, double scale,
                 const std::function<PixelImage()>& softened, int32_t percentage, int32_t tolerance, Point& found) {
    // At its own scale (zoom steps are found to a fifth of a per cent) the
    // page comes back as the picture was cut. A picture cut at another scale
    // than 100 % is soft already and matches loosely where it does not
    // belong: elsewhere it is held to the search as asked too.
    if (std::abs(scale - pictureScale) < 0.002 || pictureScale != 1.0)
        return FindBitmapLoose(part, picture, found, percentage, tolerance);
    // A page drawn sharp at the screen's scale comes back close to the
    // picture; one stretched by the browser comes back softened, like the
    // picture drawn at that scale and brought back. Either way some edge
    // pixels are off: at least kScaledMinPercentage may fail.
    const int32_t loose = std::max(percentage, Imaging::kScaledMinPercentage);
    const int32_t wider = std::max(tolerance, Imaging::kScaledMinTolerance);
    PixelImage seen;
    const PixelImage* matched = &picture;
    if (!FindBitmapLoose(part, picture, found, loose, wider)) {
        seen = softened();
        matched = &seen;
        if (!FindBitmapLoose(part, seen, found, loose, wider)) return false;
    }
    SettleOnFewestMismatches(part.Picture(), *matched, found, wider, Imaging::kSettle);
    return true;
}

}  // namespace zamfor
