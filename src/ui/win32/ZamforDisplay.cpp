#include "ui/win32/ZamforDisplay.h"

#include "ui/win32/BufferDC.h"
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
      background_(static_cast<HBITMAP>(::LoadImageA(instance, MAKEINTRESOURCEA(IDB_SKIN), IMAGE_BITMAP, 0, 0, 0))),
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
                         kSkinOrigin.x, kSkinOrigin.y, SRCCOPY);
        }
    }

    const PaintPlan plan = model_.Paint(snapshot_, reader_.boardPictureRect, settings_.AlwaysHint);
    switch (plan.picture) {
    case PaintPlan::Picture::Marker:
        CTransBmp::FromImage(reader_.markerImages[size_t(plan.marker)]).DrawTransparent(dc.get(), plan.at.x, plan.at.y);
        break;
    case PaintPlan::Picture::Board:
        CTransBmp::FromImage(reader_.boardPicture)
            .StretchDrawTransparent(dc.get(), plan.at.x, plan.at.y, plan.width, plan.height);
        break;
    case PaintPlan::Picture::None:
        break;
    }
    for (const Point& p : plan.arrows) arrow_.DrawTransparent(dc.get(), p.x, p.y);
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
