#include "ui/win32/AboutDlg.h"

#include <shellapi.h>

#include <optional>

#include "platform/Utf16.h"
#include "resource.h"
#include "ui/Dpi.h"
#include "ui/win32/ScaledPicture.h"

namespace zamfor {

CAboutDlg::CAboutDlg(HINSTANCE instance, std::function<void(const char*)> openPage)
    : Dialog(instance, IDD_ABOUTBOX), openPage_(openPage ? std::move(openPage) : OpenWebPage) {}

const char* CAboutDlg::LegalText() {
    return "Warning: this program is protected by copyright law. Unauthorised reproduction or distribution "
           "of it, or of any part of it, may result in civil and criminal penalties.";
}

const char* CAboutDlg::TrademarkText() {
    return "Pogo, Yahoo!, Facebook, MSN and MSN Zone are registered trademarks of their owners and are named "
           "here for identification only. The makers of Zamfor are not affiliated with them.";
}

bool CAboutDlg::OnInitDialog() {
    ScaleTo(WindowDpi(Hwnd()));
    return true;
}

void CAboutDlg::ScaleTo(int dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    // Made again at the next paint; the statics keep the old one till then.
    noticeFont_.Reset();
    for (const uint16_t id : {IDC_LEGAL_WARNING, IDC_TRADEMARK_NOTICE})
        if (const HWND item = Item(id)) ::SendMessageA(item, WM_SETFONT, 0, FALSE);
    // The template's icon at the density's size, from the sizes drawn.
    const HWND picture = ::FindWindowExA(Hwnd(), nullptr, "Static", nullptr);
    for (HWND child = picture; child; child = ::FindWindowExA(Hwnd(), child, "Static", nullptr)) {
        if ((::GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        icon_.reset(LoadIconAt(Instance(), IDR_MAINFRAME, 32, dpi));
        if (icon_) ::SendMessageA(child, STM_SETICON, WPARAM(icon_.get()), 0);
        break;
    }
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

LONG CAboutDlg::NoticeFontHeight() const {
    LOGFONTA font{};
    if (!noticeFont_ || !::GetObjectA(noticeFont_.get(), sizeof font, &font)) return 0;
    return font.lfHeight;
}

RECT CAboutDlg::LinkRect(uint16_t link) const {
    RECT r{};
    const HWND item = Item(link);
    if (!item || !::GetWindowRect(item, &r)) return RECT{};
    // The two statics are hidden: they only mark where the links are drawn.
    ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

uint16_t CAboutDlg::LinkAt(POINT client) const {
    for (uint16_t link : {IDC_WEBSITE_LINK, IDC_CONTACT_LINK}) {
        const RECT r = LinkRect(link);
        if (::PtInRect(&r, client)) return link;
    }
    return 0;
}

void CAboutDlg::Paint() {
    const PaintDC paint(Hwnd());
    if (!paint) return;
    // The links in the dialog's own font, like the labels above them.
    std::optional<SelectedObject> font;
    if (const auto dialogFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(Hwnd(), WM_GETFONT, 0, 0)))
        font.emplace(paint.get(), dialogFont);
    ::SetBkMode(paint.get(), TRANSPARENT);
    ::SetTextColor(paint.get(), RGB(0, 0, 255));
    RECT site = LinkRect(IDC_WEBSITE_LINK), contact = LinkRect(IDC_CONTACT_LINK);
    ::DrawTextA(paint.get(), kMakerSite, -1, &site, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawTextA(paint.get(), kSupportAddress, -1, &contact, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

    if (!noticeFont_) {
        // 11 x 5 pixels at 96 DPI, where the template's units are 6 pixels
        // across for 4 and 13 down for 8. Elsewhere the font grows with the
        // units, so the notices fill their boxes as they do there: Windows
        // makes the units of the monitor's density (again on WM_DPICHANGED);
        // Wine's are those of the density the process started at, and its
        // stand-in for "MS Sans Serif" makes them a little smaller than the
        // density's.
        int height = 11, width = 5;
        RECT units{0, 0, 4, 8};
        if (dpi_ != kBaseDpi && ::MapDialogRect(Hwnd(), &units)) {
            height = ::MulDiv(height, units.bottom, 13);
            width = ::MulDiv(width, units.right, 6);
        }
        noticeFont_ = OwnedFont(::CreateFontA(height, width, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                              DEFAULT_PITCH | FF_DONTCARE, nullptr));
    }
    for (const auto& [id, text] : {std::pair{IDC_LEGAL_WARNING, LegalText()}, std::pair{IDC_TRADEMARK_NOTICE, TrademarkText()}}) {
        const HWND item = Item(id);
        if (!item) continue;
        if (noticeFont_ && reinterpret_cast<HFONT>(::SendMessageA(item, WM_GETFONT, 0, 0)) != noticeFont_.get())
            ::SendMessageA(item, WM_SETFONT, WPARAM(noticeFont_.get()), FALSE);
        // Setting the same text again would repaint the static for nothing.
        if (ItemText(id) != text) SetItemText(id, text);
    }
}

LRESULT CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_PAINT:
        Paint();
        handled = true;
        return 0;
    case WM_SETCURSOR: {
        // Over a link the pointer becomes a hand; the class cursor would undo
        // a change made on WM_MOUSEMOVE at once.
        POINT p{};
        if (LOWORD(lParam) != HTCLIENT || !::GetCursorPos(&p) || !::ScreenToClient(Hwnd(), &p) || !LinkAt(p)) break;
        ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // IDC_HAND
        handled = true;
        return TRUE;
    }
    case 0x02E0:  // WM_DPICHANGED: Windows lays out the template again, the rest is ours
        ScaleTo(HIWORD(wParam));
        break;
    case WM_LBUTTONDOWN: {
        const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
        const uint16_t link = LinkAt(p);
        if (link == IDC_WEBSITE_LINK) openPage_(kMakerSite);
        if (link == IDC_CONTACT_LINK) openPage_(kSupportPage);
        break;
    }
    default:
        break;
    }
    return Dialog::OnMessage(message, wParam, lParam, handled);
}

void OpenWebPage(const char* address) {
    // Nothing is awaited and no failure is reported: the browser is the user's.
    ::ShellExecuteW(nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zamfor
