#include "ui/win32/SkinDialog.h"

#include "ui/MainWindowLayout.h"
#include "ui/PaneLayout.h"
#include "ui/win32/ScaledPicture.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

constexpr COLORREF kPaneTextColour = RGB(245, 240, 171);  // pale yellow on the skin's dark strip

RECT AsRect(const ClientRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

CSkinDialog::CSkinDialog(HINSTANCE instance, uint16_t templateId, uint16_t backgroundId)
    : Dialog(instance, templateId),
      instance_(instance),
      backgroundId_(backgroundId),
      background_(LoadPictureAt(instance, backgroundId, kBaseDpi)) {}

CSkinDialog::~CSkinDialog() = default;

bool CSkinDialog::OnInitDialog() {
    autoPlayButton.Attach(Item(kAutoPlayButton));
    playHintButton.Attach(Item(kPlayHintButton));
    showHintButton.Attach(Item(kShowHintButton));
    collapseButton.Attach(Item(kCollapseButton));
    expanded = 1;
    RefreshLayout();
    autoPlayButton.LoadBitmaps(kAutoplayFaces);
    playHintButton.LoadBitmaps(kPlayHintFaces);
    showHintButton.LoadBitmaps(kShowHintFaces);
    collapseButton.LoadBitmaps(kCollapseFaces);
    return true;
}

void CSkinDialog::RefreshLayout() {
    if (!::GetClientRect(Hwnd(), &client_)) return;
    paneRect = PaneLayout(client_.right - client_.left, client_.bottom - client_.top, dpi_);
}

void CSkinDialog::ScaleTo(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    collapseHeight = DpiScale(kCollapseHeight, dpi);
    background_ = LoadPictureAt(instance_, backgroundId_, dpi);
    for (CBitmapBtn* button : {&autoPlayButton, &playHintButton, &showHintButton, &collapseButton})
        button->SetDpi(dpi);
    // Made again at the next paint, at the new height.
    paneFont_.Reset();
    RefreshLayout();
    if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

LONG CSkinDialog::PaneFontHeight() const {
    LOGFONTA font{};
    if (!paneFont_ || !::GetObjectA(paneFont_.get(), sizeof font, &font)) return 0;
    return font.lfHeight;
}

void CSkinDialog::SetPaneText(int pane, const std::string& text, bool redraw) {
    if (unsigned(pane) >= paneText.size()) return;
    paneText[size_t(pane)] = text;
    if (redraw && Hwnd()) {
        const RECT r = AsRect(paneRect[size_t(pane)]);
        ::InvalidateRect(Hwnd(), &r, TRUE);
    }
}

void CSkinDialog::UpdateAndInvalidate() {
    ::UpdateWindow(Hwnd());
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void CSkinDialog::SetAutoPlayLook(bool on) {
    autoPlayButton.LoadBitmaps(on ? kStopFaces : kAutoplayFaces);
    ::EnableWindow(showHintButton.Hwnd(), !on && expanded != 0);
    ::EnableWindow(playHintButton.Hwnd(), !on);
    UpdateAndInvalidate();
}

void CSkinDialog::SetExpandedLook(bool expandedLook) {
    collapseButton.LoadBitmaps(expandedLook ? kCollapseFaces : kExpandFaces);
    UpdateAndInvalidate();
}

void CSkinDialog::CreatePaneFont(const char* face, int points, bool bold, bool italic) {
    paneFont_.Reset();
    const int height = zamfor::PaneFontHeight(points, dpi_);
    paneFont_ = OwnedFont(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, face));
}

void CSkinDialog::Paint() {
    const PaintDC paint(Hwnd());
    if (!paint) return;
    MemoryDC skin(paint.get());
    std::optional<SelectedObject> skinIn;
    if (skin && background_) skinIn.emplace(skin.get(), background_.get());
    ::GetClientRect(Hwnd(), &client_);

    // Collapsed, the skin shows from the row where the button slots begin.
    const int y0 = expanded ? 0 : collapseHeight;
    if (skin) {
        ::BitBlt(paint.get(), 0, 0, client_.right, client_.bottom, skin.get(), 0, y0, SRCCOPY);
        // Where the client is larger than the skin at its density (a frame
        // that left more room than was asked for), past the picture the
        // window would keep whatever was drawn there before (old pane text),
        // so the strip's last row is carried down over those rows and the
        // picture's last column right over those columns.
        BITMAP picture{};
        const bool known = background_ && ::GetObjectA(background_.get(), sizeof picture, &picture);
        const int rows = known ? picture.bmHeight - y0 : client_.bottom;
        const int columns = known ? picture.bmWidth : client_.right;
        if (rows > 0 && rows < client_.bottom)
            ::StretchBlt(paint.get(), 0, rows, client_.right, client_.bottom - rows, skin.get(), 0, y0 + rows - 1,
                         client_.right, 1, SRCCOPY);
        if (rows > 0 && columns > 0 && columns < client_.right) {
            const int shown = rows < client_.bottom ? rows : client_.bottom;
            ::StretchBlt(paint.get(), columns, 0, client_.right - columns, shown, skin.get(), columns - 1, y0, 1,
                         shown, SRCCOPY);
            if (shown < client_.bottom)
                ::StretchBlt(paint.get(), columns, shown, client_.right - columns, client_.bottom - shown, skin.get(),
                             columns - 1, y0 + shown - 1, 1, 1, SRCCOPY);
        }
    }

    if (!paneFont_) CreatePaneFont("Arial", 10, false, false);
    std::optional<SelectedObject> fontIn;
    if (paneFont_) fontIn.emplace(paint.get(), paneFont_.get());
    ::SetBkMode(paint.get(), TRANSPARENT);
    ::SetTextColor(paint.get(), kPaneTextColour);
    for (size_t i = 0; i < paneText.size(); ++i) {
        RECT r = AsRect(paneRect[i]);
        ::DrawTextA(paint.get(), paneText[i].c_str(), int(paneText[i].size()), &r,
                    DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    }
}

LRESULT CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_PAINT:
        Paint();
        handled = true;
        return 0;
    case WM_ERASEBKGND:
        // The paint covers the whole client area.
        handled = true;
        return 0;
    case WM_SIZE:
        if (HIWORD(lParam) > 0) RefreshLayout();
        return 0;
    default:
        return Dialog::OnMessage(message, wParam, lParam, handled);
    }
}

}  // namespace zamfor
