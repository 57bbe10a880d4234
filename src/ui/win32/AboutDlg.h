// The About box: the program's name and icon, two links (the web site and
// the support address) and the legal notices.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <string>

#include "platform/win32/Gdi.h"
#include "support/Addresses.h"
#include "ui/win32/Dialog.h"

namespace zamfor {

class CAboutDlg : public Dialog {
public:
    // openPage opens an address in the user's browser; the shell's "open" by default.
    explicit CAboutDlg(HINSTANCE instance, std::function<void(const char*)> openPage = {});

    // A link's rectangle in the box's client coordinates; empty before the box exists.
    RECT LinkRect(uint16_t link) const;

    // The notices' small font, made for the box's density (0 before the first paint).
    LONG NoticeFontHeight() const;

    static const char* LegalText();
    static const char* TrademarkText();

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    bool OnInitDialog() override;
    void Paint();
    // The pictures and fonts of the box's own at dpi; the dialog manager
    // lays out the template.
    void ScaleTo(int dpi);
    // The link under a client point: IDC_WEBSITE_LINK, IDC_CONTACT_LINK or 0.
    uint16_t LinkAt(POINT client) const;

    std::function<void(const char*)> openPage_;
    OwnedFont noticeFont_;
    int dpi_ = 96;
    struct IconDeleter {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter> icon_;
};

// Opens a web address (UTF-8) in the user's browser without waiting.
void OpenWebPage(const char* address);

}  // namespace zamfor
