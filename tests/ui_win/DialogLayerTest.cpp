// The thin dialog layer on an in-memory template: the object kept with the
// window, the command map, timers, modal results and a modeless dialog's end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "UiTestSupport.h"
#include "platform/win32/Win32Desktop.h"
#include "ui/win32/Dialog.h"

namespace zamfor {
namespace {

// Command id of the probe's button; the handler in the Probe constructor is registered under this
// id.
constexpr uint16_t kButton = 100;

// One push button in a built template; style is ORed onto WS_CHILD | WS_VISIBLE, so a tab stop or
// default-button style can be added per item.
struct ItemSpec {
    uint16_t id;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    const wchar_t* text;
};

// A dialog of push buttons, built in memory like the resource compiler would.
std::vector<WORD> ButtonsTemplate(std::initializer_list<ItemSpec> items) {
    std::vector<WORD> words;
    // Copies a struct's raw bytes into the word vector; the byte count must be even, as both
    // template structs' sizes are, or the last byte would fall outside the resized room.
    const auto append = [&](const void* data, size_t bytes) {
        const size_t at = words.size();
        words.resize(at + bytes / sizeof(WORD));
        std::memcpy(words.data() + at, data, bytes);
    };
    DLGTEMPLATE header{};
    // DS_SETFONT is what makes the point size and face name after the header part of the format;
    // without it those words would be read as the first item.
    header.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    // Must equal the number of items appended below, or the dialog reads past or short of them.
    header.cdit = WORD(items.size());
    header.cx = 100;
    header.cy = 50;
    append(&header, sizeof header);
    words.insert(words.end(), {0, 0, 0, 8});  // no menu, default class, no title, 8 points
    for (const wchar_t* c = L"MS Sans Serif"; *c; ++c) words.push_back(WORD(*c));
    words.push_back(0);
    // Each item sits 16 units below the last (14 high plus a gap of 2): the first at y 10, the
    // second at 26.
    short y = 10;
    for (const ItemSpec& spec : items) {
        if (words.size() % 2) words.push_back(0);  // items start on a DWORD boundary
        DLGITEMTEMPLATE item{};
        item.style = WS_CHILD | WS_VISIBLE | spec.style;
        item.x = 10;
        item.y = y;
        item.cx = 50;
        item.cy = 14;
        item.id = spec.id;
        y = short(y + 16);
        append(&item, sizeof item);
        words.insert(words.end(), {0xFFFF, 0x0080});  // the button class
        for (const wchar_t* c = spec.text; *c; ++c) words.push_back(WORD(*c));
        words.insert(words.end(), {0, 0});  // end of the text, no creation data
    }
    // Dialogs take a pointer into this vector, so each test declares it before the dialog that
    // uses it.
    return words;
}

std::vector<WORD> OneButtonTemplate() { return ButtonsTemplate({{kButton, BS_PUSHBUTTON, L"Press"}}); }

class Probe : public Dialog {
public:
    explicit Probe(const std::vector<WORD>& t)
        : Dialog(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.data())) {
        // Every BM_CLICK on the button arrives here as a WM_COMMAND with this id.
        OnCommand(kButton, [this] { ++presses; });
    }
    int presses = 0;
    std::vector<UINT_PTR> timers;
    bool initialised = false;
    // Zero lets timers fire without ending the dialog; any other value is what the first timer
    // ends it with.
    INT_PTR endWith = 0;

protected:
    bool OnInitDialog() override {
        // Checks that both the dialog's window and its child exist by the time initialisation is
        // called.
        initialised = Hwnd() != nullptr && Item(kButton) != nullptr;
        return true;
    }
    void OnTimer(UINT_PTR id) override {
        timers.push_back(id);
        // Killed before ending, so each timer id is recorded once.
        KillTimer(id);
        if (endWith) EndDialog(endWith);
    }
};

TEST(DialogLayer, AModalDialogRunsItsCommandsAndTimersAndEndsWithItsResult) {
    const std::vector<WORD> t = OneButtonTemplate();
    Probe probe(t);
    probe.endWith = 42;
    // The button is pressed once the dialog is up; the timer ends it.
    static Probe* running = nullptr;
    running = &probe;
    // A thread timer with no window fires in whichever loop pumps this thread, here the one inside
    // DoModal.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        // Ticks before the dialog's window exists return and leave the timer running.
        if (!running->Hwnd()) return;
        KillTimer(nullptr, timer);
        SendMessageA(running->Item(kButton), BM_CLICK, 0, 0);
        SendMessageA(running->Item(kButton), BM_CLICK, 0, 0);
        // Timer 7 reaches OnTimer, which ends the dialog with 42.
        running->SetTimer(7, 10);
    });
    EXPECT_EQ(probe.DoModal(nullptr), 42);
    EXPECT_TRUE(probe.initialised);
    EXPECT_EQ(probe.presses, 2);
    EXPECT_EQ(probe.timers, (std::vector<UINT_PTR>{7}));
    EXPECT_EQ(probe.Hwnd(), nullptr);
}

TEST(DialogLayer, AModelessDialogEndsByBeingDestroyed) {
    const std::vector<WORD> t = OneButtonTemplate();
    Probe probe(t);
    ASSERT_TRUE(probe.Create(nullptr));
    const HWND hwnd = probe.Hwnd();
    EXPECT_TRUE(probe.initialised);
    SendMessageA(probe.Item(kButton), BM_CLICK, 0, 0);
    EXPECT_EQ(probe.presses, 1);
    // The dialog layer answers IDCANCEL by destroying a modeless dialog and clearing its handle.
    SendMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);  // Escape
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(probe.Hwnd(), nullptr);
}

// Leaving the scope runs the destructor, which must take the window with it.
TEST(DialogLayer, AModelessDialogGoesWithItsObject) {
    const std::vector<WORD> t = OneButtonTemplate();
    HWND hwnd = nullptr;
    {
        Probe probe(t);
        ASSERT_TRUE(probe.Create(nullptr));
        hwnd = probe.Hwnd();
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

// A long step waits pumping the thread's messages; the dialog's keys must
// work meanwhile as they do in its own loop.
TEST(DialogLayer, APumpedWaitHandsADialogItsKeys) {
    struct Case {
        const char* name;
        WPARAM key;
        int focusAfter;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"Tab moves to the next control", VK_TAB, kButton, {}},
        {"Enter presses the default button", VK_RETURN, IDOK, {IDOK}},
        {"Escape is Cancel", VK_ESCAPE, IDOK, {IDCANCEL}},
    };
    // OK comes first, so it is both the default button and the first tab stop; Tab from it lands
    // on kButton.
    const std::vector<WORD> t = ButtonsTemplate(
        {{IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, L"OK"}, {kButton, BS_PUSHBUTTON | WS_TABSTOP, L"Other"}});
    class Keys : public Dialog {
    public:
        explicit Keys(const std::vector<WORD>& t)
            : Dialog(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.data())) {
            // IDCANCEL has no button; Escape still produces it as a command.
            for (const uint16_t id : {uint16_t(IDOK), uint16_t(IDCANCEL), kButton})
                OnCommand(id, [this, id] { commands.push_back(id); });
        }
        std::vector<int> commands;
    };
    Win32Desktop desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case, so commands starts empty and the previous window goes with its
        // object.
        Keys dialog(t);
        ASSERT_TRUE(dialog.Create(nullptr));
        // The template lacks WS_VISIBLE, so the dialog is shown before focus is set.
        ShowWindow(dialog.Hwnd(), SW_SHOW);
        SetFocus(dialog.Item(IDOK));
        ASSERT_EQ(GetFocus(), dialog.Item(IDOK));
        // Posted, not sent, so the keys reach the button only through the pump, as typed keys
        // would.
        PostMessageA(GetFocus(), WM_KEYDOWN, c.key, 0);
        PostMessageA(GetFocus(), WM_KEYUP, c.key, 0);
        desktop.PumpMessages();
        EXPECT_EQ(GetFocus(), dialog.Item(c.focusAfter));
        EXPECT_EQ(dialog.commands, c.commands);
    }
}

TEST(DialogLayer, AMissingTemplateFailsPlainly) {
    class Missing : public Dialog {
    public:
        // No template with this id exists in the module; DoModal must give -1 and Create false.
        Missing() : Dialog(GetModuleHandleA(nullptr), uint16_t(4321)) {}
    } missing;
    EXPECT_EQ(missing.DoModal(nullptr), -1);
    EXPECT_FALSE(missing.Create(nullptr));
}

}  // namespace
}  // namespace zamfor
