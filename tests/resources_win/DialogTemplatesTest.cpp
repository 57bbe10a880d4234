// The three dialog templates, created as the window code creates them: every
// control with its identifier, class, text, place and kind.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Keeps the template's own styles: no focus is set, so no push button is
// made the default one on the way.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) noexcept { return FALSE; }

// Owns a modeless dialog built from a template in this module with PlainDialogProc. hwnd_ stays
// null when creation fails, which each test asserts against, and the destructor destroys only a
// window it has. Copying is deleted so that no two owners destroy the same window.
class Dialog {
public:
    explicit Dialog(int id)
        : hwnd_(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, PlainDialogProc, 0)) {}
    ~Dialog() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    HWND get() const { return hwnd_; }

private:
    HWND hwnd_;
};

class DialogTemplates : public testing::Test {
protected:
    // Runs once before the suite's tests, because a template naming the trackbar class cannot be
    // created until that class is registered.
    static void SetUpTestSuite() {
        // The trackbar's class comes from the common controls.
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&controls));
    }
};

// Reads up to 511 characters; the zeroed buffer makes a failed read an empty string.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Same for the class name, up to 63 characters.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// One expected control. Only the bits in styleMask are compared with style, so a mask of 0 skips
// the style check. visible says whether WS_VISIBLE must be set.
struct Control {
    int id;                // IDC_STATIC for labels and boxes, found by text
    const wchar_t* kind;   // window class
    const wchar_t* text;   // nullptr: not compared
    RECT units;            // x, y, width, height in dialog units
    DWORD styleMask, style;
    bool visible = true;
};

// Returns the first child whose identifier matches. For IDC_STATIC, which several labels share,
// the text must match as well, so an IDC_STATIC entry without text is never found.
HWND FindControl(HWND dialog, const Control& c) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Only the low 16 bits of each identifier take part, so a negative identifier and its
        // 16-bit unsigned form match.
        if (WORD(GetDlgCtrlID(child)) != WORD(c.id)) continue;
        if (c.id == IDC_STATIC && (!c.text || TextOf(child) != c.text)) continue;
        return child;
    }
    return nullptr;
}

void ExpectControls(HWND dialog, const std::vector<Control>& controls) {
    for (const Control& c : controls) {
        // Names the control in every failure, narrowing its text one character at a time for the
        // message.
        SCOPED_TRACE(testing::Message() << "control " << c.id << (c.text ? " \"" : "")
                                        << (c.text ? std::string(c.text, c.text + wcslen(c.text)) + "\"" : ""));
        const HWND window = FindControl(dialog, c);
        // A missing control returns from ExpectControls here, so the controls after it go
        // unchecked.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ClassOf(window), c.kind);
        if (c.text) {
            // Entries with null text skip this comparison.
            EXPECT_EQ(TextOf(window), c.text);
        }
        const DWORD style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
        EXPECT_EQ(style & c.styleMask, c.style) << std::hex << "style " << style;
        EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible);

        // The dialog manager maps a control's place and size separately.
        RECT expected = c.units;
        // After mapping, left and top hold the pixel place, and right and bottom hold the pixel
        // width and height.
        ASSERT_TRUE(MapDialogRect(dialog, &expected));
        RECT actual{};
        ASSERT_TRUE(GetWindowRect(window, &actual));
        // Turns the screen rectangle's two corners into the dialog's client coordinates.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right - actual.left, expected.right);
        // A combo box's window is its closed height, not the list's.
        if (ClassOf(window) != L"ComboBox") {
            EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
        }
    }
}

// Only the type bits are compared, so BS_DEFPUSHBUTTON and BS_PUSHBUTTON differ while flags such
// as WS_TABSTOP are ignored.
constexpr DWORD kButtonType = BS_TYPEMASK;
constexpr DWORD kStaticType = SS_TYPEMASK;

TEST_F(DialogTemplates, TheMainWindow) {
    const Dialog dialog(IDD_ZAMFOR_DIALOG);
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(TextOf(dialog.get()), L"Zamfor 7.6 - Pogo version");
    const DWORD style = DWORD(GetWindowLongPtrW(dialog.get(), GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u) << "neither maximised nor resized";
    EXPECT_TRUE(GetWindowLongPtrW(dialog.get(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "shown on the taskbar";
    EXPECT_NE(GetMenu(dialog.get()), nullptr);
    // DM_GETDEFID answers with DC_HASDEFID in the high word and the default button's identifier in
    // the low word.
    EXPECT_EQ(SendMessageW(dialog.get(), DM_GETDEFID, 0, 0), MAKELONG(IDC_SHOW_HINT, DC_HASDEFID));

    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog.get(), &client));
    // The client area has the skin bitmap's size, 227 by 328 pixels.
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);

    // The board display's style goes unchecked (mask 0); the TEST button is in the template but
    // must be hidden.
    ExpectControls(dialog.get(), {
        {IDC_AUTOPLAY, L"Button", L"AutoPlay", {76, 147, 70, 22}, kButtonType, BS_PUSHBUTTON},
        {IDC_SHOW_HINT, L"Button", L"Show Hint", {5, 147, 70, 22}, kButtonType, BS_DEFPUSHBUTTON},
        {IDC_PLAY_HINT, L"Button", L"Play Hint", {5, 168, 70, 22}, kButtonType, BS_PUSHBUTTON},
        {IDC_COLLAPSE, L"Button", L"Collapse", {76, 168, 70, 22}, kButtonType, BS_PUSHBUTTON},
        {IDC_BOARD_DISPLAY, L"Static", L"", {5, 7, 141, 109}, 0, 0},
        {IDC_TEST, L"Button", L"TEST", {50, 188, 50, 14}, kButtonType, BS_PUSHBUTTON, false},
    });
}

// The skin's screen is drawn for the display control's pixels at 96 DPI, and
// the control shows the skin's pixels from (8, 11): the two must agree.
TEST_F(DialogTemplates, TheBoardDisplaySitsOnTheSkinsScreen) {
    const Dialog dialog(IDD_ZAMFOR_DIALOG);
    ASSERT_NE(dialog.get(), nullptr);
    RECT display{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog.get(), IDC_BOARD_DISPLAY), &display));
    MapWindowPoints(nullptr, dialog.get(), reinterpret_cast<POINT*>(&display), 2);
    EXPECT_EQ(display.left, 8);
    EXPECT_EQ(display.top, 11);
    // So the display covers 212 by 177 skin pixels.
    EXPECT_EQ(display.right, 220);
    EXPECT_EQ(display.bottom, 188);
}

TEST_F(DialogTemplates, TheAboutBox) {
    const Dialog dialog(IDD_ABOUTBOX);
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(TextOf(dialog.get()), L"About Zamfor");
    EXPECT_EQ(SendMessageW(dialog.get(), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    // The template's size in dialog units; mapped through the dialog's own font, it must equal the
    // client area in pixels.
    RECT size{0, 0, 237, 140};
    ASSERT_TRUE(MapDialogRect(dialog.get(), &size));
    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog.get(), &client));
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    ExpectControls(dialog.get(), {
        {IDOK, L"Button", L"OK", {180, 7, 50, 14}, kButtonType, BS_DEFPUSHBUTTON},
        {IDC_STATIC, L"Static", L"Zamfor 7.6 - Pogo version", {40, 10, 119, 8}, kStaticType, SS_LEFT},
        {IDC_STATIC, L"Static", L"Contact", {9, 51, 88, 8}, kStaticType, SS_CENTER},
        {IDC_STATIC, L"Static", L"Website", {137, 51, 88, 8}, kStaticType, SS_CENTER},
        {IDC_WEBSITE_LINK, L"Static", L"", {141, 61, 89, 11}, 0, 0, false},
        {IDC_CONTACT_LINK, L"Static", L"", {7, 61, 110, 11}, 0, 0, false},
        {IDC_LEGAL_WARNING, L"Static", nullptr, {7, 74, 223, 24}, kStaticType, SS_CENTER},
        {IDC_TRADEMARK_NOTICE, L"Static", nullptr, {7, 99, 223, 37}, kStaticType, SS_CENTER},
    });

    // The program's icon at 11,17.
    HWND icon = nullptr;
    // Scans every child; if several had SS_ICON, the last one would win.
    for (HWND child = GetWindow(dialog.get(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    ASSERT_NE(icon, nullptr);
    // A non-zero handle means the template's icon actually loaded.
    EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
    // Only the top-left corner is mapped and compared.
    RECT place{11, 17, 0, 0}, actual{};
    ASSERT_TRUE(MapDialogRect(dialog.get(), &place));
    ASSERT_TRUE(GetWindowRect(icon, &actual));
    MapWindowPoints(nullptr, dialog.get(), reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, place.left);
    EXPECT_EQ(actual.top, place.top);

    // The two long notices, found by identifier alone, are checked for phrases they must contain
    // rather than in full.
    const std::wstring warning = TextOf(GetDlgItem(dialog.get(), IDC_LEGAL_WARNING));
    EXPECT_NE(warning.find(L"reproduction or distribution"), std::wstring::npos);
    const std::wstring trademarks = TextOf(GetDlgItem(dialog.get(), IDC_TRADEMARK_NOTICE));
    for (const wchar_t* name : {L"Pogo", L"Yahoo!", L"Facebook", L"MSN and MSN Zone", L"not affiliated"})
        EXPECT_NE(trademarks.find(name), std::wstring::npos) << std::string(name, name + wcslen(name));
}

TEST_F(DialogTemplates, TheProgramOptions) {
    const Dialog dialog(IDD_PROGRAM_OPTIONS);
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(TextOf(dialog.get()), L"Program options");
    const DWORD style = DWORD(GetWindowLongPtrW(dialog.get(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    // Without WS_SYSMENU the caption has no close button.
    EXPECT_FALSE(style & WS_SYSMENU) << "no system menu";
    EXPECT_EQ(SendMessageW(dialog.get(), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    RECT size{0, 0, 213, 250};
    ASSERT_TRUE(MapDialogRect(dialog.get(), &size));
    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog.get(), &client));
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    // Check boxes that toggle themselves when clicked.
    constexpr DWORD kCheck = BS_AUTOCHECKBOX, kGroup = BS_GROUPBOX;
    // Both combo masks take in CBS_SORT: the play-time list must be an unsorted drop-down list,
    // and the solve-count list a sorted drop-down. The icon buttons' masks add BS_ICON, which must
    // be set. The powerups-when-it-helps box is hidden.
    ExpectControls(dialog.get(), {
        {IDC_STATIC, L"Button", L"General", {7, 7, 83, 43}, kButtonType, kGroup},
        {IDC_ALWAYS_ON_TOP, L"Button", L"Always on top", {13, 16, 66, 10}, kButtonType, kCheck},
        {IDC_ALWAYS_HINT, L"Button", L"Always hint", {13, 27, 66, 10}, kButtonType, kCheck},
        {IDC_MINIMIZE_TO_TRAY, L"Button", L"Minimize to tray", {13, 38, 71, 8}, kButtonType, kCheck},
        {IDC_STATIC, L"Button", L"Auto play", {93, 7, 112, 43}, kButtonType, kGroup},
        {IDC_ALWAYS_PLAY_AGAIN, L"Button", L"Always play again", {99, 18, 79, 10}, kButtonType, kCheck},
        {IDC_STATIC, L"Static", L"Play Time", {100, 33, 33, 10}, kStaticType, SS_LEFT},
        {IDC_PLAY_TIME, L"ComboBox", nullptr, {139, 31, 57, 60}, CBS_DROPDOWNLIST | CBS_SORT, CBS_DROPDOWNLIST},
        {IDC_STATIC, L"Button", L"Sound", {7, 52, 198, 39}, kButtonType, kGroup},
        {IDC_PLAY_SOUND_ON_START, L"Button", L"Play sound on startup", {18, 61, 88, 10}, kButtonType, kCheck},
        {IDC_SOUND_FILE, L"Edit", L"", {17, 74, 138, 12}, ES_AUTOHSCROLL, ES_AUTOHSCROLL},
        {IDC_TEST_SOUND, L"Button", L"", {162, 74, 15, 13}, kButtonType | BS_ICON, BS_PUSHBUTTON | BS_ICON},
        {IDC_BROWSE_SOUND, L"Button", L"", {182, 74, 15, 13}, kButtonType | BS_ICON, BS_PUSHBUTTON | BS_ICON},
        {IDC_PLAY_SPEED_GROUP, L"Button", L"Play Speed", {7, 95, 198, 28}, kButtonType, kGroup},
        {IDC_PLAY_SPEED, L"msctls_trackbar32", L"", {37, 104, 140, 14}, TBS_AUTOTICKS | TBS_BOTH, TBS_AUTOTICKS | TBS_BOTH},
        {IDC_STATIC, L"Static", L"fast", {21, 108, 14, 8}, kStaticType, SS_LEFT},
        {IDC_STATIC, L"Static", L"slow", {177, 108, 14, 8}, kStaticType, SS_LEFT},
        {IDC_STATIC, L"Button", L"Game options", {7, 126, 199, 51}, kButtonType, kGroup},
        {IDC_STATIC, L"Static", L"Try for", {13, 143, 25, 8}, kStaticType, SS_LEFT},
        {IDC_NUMBERSOLVE, L"ComboBox", nullptr, {42, 141, 71, 52}, CBS_DROPDOWNLIST | CBS_SORT, CBS_DROPDOWN | CBS_SORT},
        {IDC_STATIC, L"Static", L"balloons", {117, 143, 31, 8}, kStaticType, SS_LEFT},
        {IDC_ALWAYSPOW, L"Button", L"Always use powerups", {14, 162, 88, 10}, kButtonType, kCheck},
        {IDC_POWERUPS_WHEN_HELPS, L"Button", L"Use powerups when it helps", {113, 162, 25, 10}, kButtonType, kCheck, false},
        {IDC_STATIC, L"Button", L"Badge options", {7, 185, 199, 33}, kButtonType, kGroup},
        {IDC_BSUPERPOPS, L"Button", L"Play for super pops", {14, 200, 85, 10}, kButtonType, kCheck},
        {IDOK, L"Button", L"OK", {23, 229, 50, 14}, kButtonType, BS_DEFPUSHBUTTON},
        {IDC_DEFAULTS, L"Button", L"Default", {83, 229, 50, 14}, kButtonType, BS_PUSHBUTTON},
        {IDCANCEL, L"Button", L"Cancel", {143, 229, 50, 14}, kButtonType, BS_PUSHBUTTON},
    });
}

// The lists' items travel beside the template. Added as the dialog layer
// adds them, each list's index is the setting's value: sorting keeps
// "0" < "5 or less" < "any number of".
TEST_F(DialogTemplates, TheOptionsListsCarryTheirItemsInOrder) {
    // The item table is its own resource, stored under the options dialog's identifier.
    const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_PROGRAM_OPTIONS), MAKEINTRESOURCEA(RT_DIALOG_ITEMS));
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    ASSERT_NE(data, nullptr);

    // One list entry: the control it goes into and its text. The defaulted == lets the whole table
    // be compared at once.
    struct Item {
        WORD control;
        std::string text;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    DWORD at = 0;
    // Each record holds a 16-bit control identifier, a 16-bit message, a 32-bit byte length, then
    // that many bytes of NUL-terminated text; a zero control word ends the table. For "1 hour" the
    // length is 7, so the next record starts 15 bytes on.
    for (;;) {
        // Each read is checked against the resource size first, so a truncated table fails rather
        // than reading past its end.
        ASSERT_LE(at + 2, size);
        WORD control;
        // memcpy is used because the fields need not be aligned.
        std::memcpy(&control, data + at, 2);
        if (control == 0) break;
        WORD message;
        DWORD length;
        ASSERT_LE(at + 8, size);
        std::memcpy(&message, data + at + 2, 2);
        std::memcpy(&length, data + at + 4, 4);
        ASSERT_LE(at + 8 + length, size);
        EXPECT_EQ(message, DIALOG_ITEMS_ADD_STRING);
        // A zero length would make the NUL check read the byte before the text.
        ASSERT_GT(length, 0u);
        EXPECT_EQ(data[at + 8 + length - 1], 0) << "each text ends with its NUL";
        items.push_back({control, reinterpret_cast<const char*>(data + at + 8)});
        at += 8 + length;
    }
    const std::vector<Item> expected{
        {IDC_PLAY_TIME, "1 hour"},  {IDC_PLAY_TIME, "2 hour"},     {IDC_PLAY_TIME, "4 hour"},
        {IDC_PLAY_TIME, "8 hour"},  {IDC_PLAY_TIME, "16 hour"},    {IDC_PLAY_TIME, "24 hour"},
        {IDC_PLAY_TIME, "Never Stop"}, {IDC_NUMBERSOLVE, "0"},     {IDC_NUMBERSOLVE, "5 or less"},
        {IDC_NUMBERSOLVE, "any number of"}};
    EXPECT_EQ(items, expected);

    const Dialog dialog(IDD_PROGRAM_OPTIONS);
    ASSERT_NE(dialog.get(), nullptr);
    // CB_ADDSTRING returns the new item's index, or a negative error code.
    for (const Item& item : items)
        ASSERT_GE(SendDlgItemMessageA(dialog.get(), item.control, CB_ADDSTRING, 0, LPARAM(item.text.c_str())), 0);
    const auto itemAt = [&](int control, int index) {
        wchar_t text[64] = {};
        SendDlgItemMessageW(dialog.get(), control, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
        // Reads at most 63 characters; a bad index leaves the zeroed buffer, an empty string.
        return std::wstring(text);
    };
    EXPECT_EQ(itemAt(IDC_PLAY_TIME, 0), L"1 hour");
    // The play-time list is unsorted: a sorted list would put "16 hour" at index 1, before "2
    // hour", not at 4.
    EXPECT_EQ(itemAt(IDC_PLAY_TIME, 4), L"16 hour");
    EXPECT_EQ(itemAt(IDC_PLAY_TIME, 6), L"Never Stop");
    EXPECT_EQ(itemAt(IDC_NUMBERSOLVE, 0), L"0");
    EXPECT_EQ(itemAt(IDC_NUMBERSOLVE, 1), L"5 or less");
    EXPECT_EQ(itemAt(IDC_NUMBERSOLVE, 2), L"any number of");
}

}  // namespace
