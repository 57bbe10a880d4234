// The About box: its two links open their pages, and the notices get their
// small font and texts once it has painted.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "resource.h"
#include "ui/win32/AboutDlg.h"

namespace zamfor {
namespace {

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(about.Create(nullptr));
        ShowWindow(about.Hwnd(), SW_SHOWNOACTIVATE);
        UpdateWindow(about.Hwnd());
        testing::Pump();
    }
    void ClickAt(POINT p) { SendMessageA(about.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::vector<std::string> opened;
    CAboutDlg about{GetModuleHandleA(nullptr), [this](const char* address) { opened.emplace_back(address); }};
};

TEST_F(AboutTest, EachLinkOpensItsPageAndTheRestOfTheBoxNothing) {
    const RECT site = about.LinkRect(IDC_WEBSITE_LINK), contact = about.LinkRect(IDC_CONTACT_LINK);
    ASSERT_GT(site.right - site.left, 100);
    ASSERT_GT(contact.right - contact.left, 100);
    EXPECT_LT(contact.right, site.left + 10) << "contact on the left, the site on the right";
    ClickAt(Centre(site));
    ClickAt(Centre(contact));
    ClickAt(POINT{site.left - 30, site.top - 20});
    ClickAt(POINT{site.right + 1, site.bottom});  // just outside
    EXPECT_EQ(opened, (std::vector<std::string>{kMakerSite, kSupportPage}));
}

TEST_F(AboutTest, TheLinksAreDrawnInBlue) {
    const testing::Pixels shown = testing::ScreenClient(about.Hwnd());
    for (uint16_t link : {IDC_WEBSITE_LINK, IDC_CONTACT_LINK}) {
        const RECT r = about.LinkRect(link);
        int blue = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t c = shown.At(x, y);  // 0x00RRGGBB
                blue += (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60;
            }
        EXPECT_GT(blue, 30) << link;
    }
}

TEST_F(AboutTest, TheNoticesGetTheirSmallFontAndTexts) {
    for (const auto& [id, text] : {std::pair{IDC_LEGAL_WARNING, CAboutDlg::LegalText()},
                                    std::pair{IDC_TRADEMARK_NOTICE, CAboutDlg::TrademarkText()}}) {
        const HWND item = GetDlgItem(about.Hwnd(), id);
        LOGFONTA font{};
        ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(item, WM_GETFONT, 0, 0)), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, 11);
        EXPECT_EQ(font.lfWidth, 5);
        EXPECT_EQ(font.lfWeight, 200);
        char shown[512] = {};
        GetWindowTextA(item, shown, sizeof shown);
        EXPECT_STREQ(shown, text);
    }
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
    BITMAP colour{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return SIZE{colour.bmWidth, info.hbmColor ? colour.bmHeight : colour.bmHeight / 2};
}

// Moved to a monitor of another density (sent by hand: Wine 8.0 never sends
// WM_DPICHANGED, nor lays out a dialog's template again, which Windows does
// for a per-monitor-v2 dialog), the icon is the one drawn for the density
// and the notices' font is made again for the template's units, which here
// stay those of the process's density.
TEST_F(AboutTest, TheNoticeFontAndTheIconFollowTheDensity) {
    const HWND icon = FindWindowExA(about.Hwnd(), nullptr, "Static", nullptr);
    ASSERT_NE(icon, nullptr);
    RECT r{};
    GetWindowRect(about.Hwnd(), &r);
    for (const int dpi : {192, 144, 96}) {
        SendMessageA(about.Hwnd(), 0x02E0, MAKEWPARAM(dpi, dpi), LPARAM(&r));  // WM_DPICHANGED
        UpdateWindow(about.Hwnd());
        testing::Pump();
        RECT units{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(about.Hwnd(), &units));
        const int height = dpi == 96 ? 11 : MulDiv(11, units.bottom, 13);
        EXPECT_EQ(about.NoticeFontHeight(), height) << dpi;
        const SIZE size = IconSize(reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)));
        EXPECT_EQ(size.cx, MulDiv(32, dpi, 96)) << dpi;
        EXPECT_EQ(size.cy, MulDiv(32, dpi, 96)) << dpi;
        const HWND notice = GetDlgItem(about.Hwnd(), IDC_LEGAL_WARNING);
        LOGFONTA font{};
        ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(notice, WM_GETFONT, 0, 0)), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, height) << dpi;
    }
}

}  // namespace
}  // namespace zamfor
