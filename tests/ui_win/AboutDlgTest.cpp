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

}  // namespace
}  // namespace zamfor
