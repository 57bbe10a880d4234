#include "ui/win32/ZamforDisplay.h"

#include "ui/Dpi.h"
#include "ui/win32/BufferDC.h"
#include "ui/win32/ScaledPicture.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

// The display's corner on the skin: the skin's frame is drawn around it.
constexpr POINT kSkinOrigin{8, 11};

}  // namespace

ZamforDisplay::ZamforDisplay(HINSTANCE instance, const ReaderState& reader, const SolverState& solver,
                             const Settings& settings)
    : reader_(reader),
      solver_(solver),
      settings_(settings),
      instance_(instance),
      background_(LoadPictureAt(instance, IDB_SKIN, kBaseDpi)),
      arrow_(CTransBmp::FromResource(instance, IDB_ARROW)) {}

void ZamforDisplay::Invalidate() const {
    if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ZamforDisplay::SetBoard(const std::string& snapshot) {
    snapshot_ = snapshot;
    Invalidate();
}

void ZamforDisplay::SetSolution(const std::vector<int32_t>& moves) {
    model_.SetSolution(moves, solver_.hintPoint.load(), solver_.powerupTarget.load(), reader_.boardPictureRect);
    Invalidate();
}

void ZamforDisplay::ScaleTo(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    background_ = LoadPictureAt(instance_, IDB_SKIN, dpi);
    arrow_ = CTransBmp::FromBitmap(LoadPictureAt(instance_, IDB_ARROW, dpi));
    Invalidate();
}

void ZamforDisplay::Paint() {
    const CBufferDC dc(Hwnd());
    if (!dc) return;
    RECT window{};
    ::GetWindowRect(Hwnd(), &window);
    if (background_) {
        MemoryDC skin(dc.get());
        if (skin) {
            const SelectedObject in(skin.get(), background_.get());
            if (in)
                ::BitBlt(dc.get(), 0, 0, window.right - window.left, window.bottom - window.top, skin.get(),
                         DpiScale(kSkinOrigin.x, dpi_), DpiScale(kSkinOrigin.y, dpi_), SRCCOPY);
        }
    }

    // The plan is in the display's 96-DPI points; each is scaled here.
    const PaintPlan plan = model_.Paint(snapshot_, reader_.boardPictureRect, settings_.AlwaysHint);
    const auto s = [this](int32_t v) { return int(DpiScale(v, dpi_)); };
    switch (plan.picture) {
    case PaintPlan::Picture::Marker: {
        const CTransBmp marker = CTransBmp::FromImage(reader_.markerImages[size_t(plan.marker)]);
        const SIZE size = marker.GetSize();
        if (dpi_ == kBaseDpi) marker.DrawTransparent(dc.get(), plan.at.x, plan.at.y);
        else marker.StretchDrawTransparent(dc.get(), s(plan.at.x), s(plan.at.y), s(size.cx), s(size.cy));
        break;
    }
    case PaintPlan::Picture::Board:
        CTransBmp::FromImage(reader_.boardPicture)
            .StretchDrawTransparent(dc.get(), s(plan.at.x), s(plan.at.y), s(plan.width), s(plan.height));
        break;
    case PaintPlan::Picture::None:
        break;
    }
    // The arrow is drawn at the scale; its tip, not its corner, lands on the
    // scaled point.
    for (const Point& p : plan.arrows)
        arrow_.DrawTransparent(dc.get(), s(p.x + kArrowHalf) - s(kArrowHalf), s(p.y + kArrowHalf) - s(kArrowHalf));
}

LRESULT ZamforDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_PAINT:
        // A snapshot shorter than the board's is the caller's error; let it
        // end the program here rather than draw half a board.
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace zamfor
