// The thin dialog layer on an in-memory template: the object kept with the
// window, the command map, timers, modal results and a modeless dialog's end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "UiTestSupport.h"
#include "ui/win32/Dialog.h"

namespace zamfor {
namespace {

constexpr uint16_t kButton = 100;

// A dialog of one push button, built in memory like the resource compiler would.
std::vector<WORD> OneButtonTemplate() {
    std::vector<WORD> words;
    const auto append = [&](const void* data, size_t bytes) {
        const size_t at = words.size();
        words.resize(at + bytes / sizeof(WORD));
        std::memcpy(words.data() + at, data, bytes);
    };
    DLGTEMPLATE header{};
    header.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    header.cdit = 1;
    header.cx = 100;
    header.cy = 50;
    append(&header, sizeof header);
    words.insert(words.end(), {0, 0, 0, 8});  // no menu, default class, no title, 8 points
    for (const wchar_t* c = L"MS Sans Serif"; *c; ++c) words.push_back(WORD(*c));
    words.push_back(0);
    if (words.size() % 2) words.push_back(0);  // items start on a DWORD boundary
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    item.x = 10;
    item.y = 10;
    item.cx = 50;
    item.cy = 14;
    item.id = kButton;
    append(&item, sizeof item);
    words.insert(words.end(), {0xFFFF, 0x0080});  // the button class
    for (const wchar_t* c = L"Press"; *c; ++c) words.push_back(WORD(*c));
    words.insert(words.end(), {0, 0});  // end of the text, no creation data
    return words;
}

class Probe : public Dialog {
public:
    explicit Probe(const std::vector<WORD>& t)
        : Dialog(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.data())) {
        OnCommand(kButton, [this] { ++presses; });
    }
    int presses = 0;
    std::vector<UINT_PTR> timers;
    bool initialised = false;
    INT_PTR endWith = 0;

protected:
    bool OnInitDialog() override {
        initialised = Hwnd() != nullptr && Item(kButton) != nullptr;
        return true;
    }
    void OnTimer(UINT_PTR id) override {
        timers.push_back(id);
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
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (!running->Hwnd()) return;
        KillTimer(nullptr, timer);
        SendMessageA(running->Item(kButton), BM_CLICK, 0, 0);
        SendMessageA(running->Item(kButton), BM_CLICK, 0, 0);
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
    SendMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);  // Escape
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(probe.Hwnd(), nullptr);
}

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

TEST(DialogLayer, AMissingTemplateFailsPlainly) {
    class Missing : public Dialog {
    public:
        Missing() : Dialog(GetModuleHandleA(nullptr), uint16_t(4321)) {}
    } missing;
    EXPECT_EQ(missing.DoModal(nullptr), -1);
    EXPECT_FALSE(missing.Create(nullptr));
}

}  // namespace
}  // namespace zamfor
