// The bug-report window: found by its class and title, typed into, saved or
// cancelled, modal to the thread's other windows. A second thread plays the
// user while the test thread runs the window's loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "../settings/TempDir.h"
#include "ReportLines.h"
#include "support/Support.h"
#include "support/win32/BugReportWindow.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::ReportValue;
using testing::TempDir;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The first visible top-level window of this class and title, as the play
// controller looks for it; waits up to five seconds.
HWND WaitForWindow(const char* cls, const char* title) {
    struct Search {
        const char* cls;
        const char* title;
        HWND found = nullptr;
    } search{cls, title};
    for (int i = 0; i < 500 && !search.found; ++i) {
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                if (IsWindowVisible(window) && ClassOf(window) == s->cls && TextOf(window) == s->title) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(10);
    }
    return search.found;
}

bool WaitUntilGone(HWND window) {
    for (int i = 0; i < 500; ++i) {
        if (!IsWindow(window)) return true;
        Sleep(10);
    }
    return false;
}

void Type(HWND edit, const std::string& text) {
    for (char c : text) SendMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

void Press(HWND window, int id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(window, id)));
}

// Runs the window on this thread while drive plays the user on another. A
// window the driver leaves open is closed, and the test fails, rather than
// hanging.
BugReportOutcome RunDriven(const std::function<void(HWND)>& drive, const ChooseReportPath& choose,
                           const BugReportContext& context) {
    std::atomic<bool> leftOpen{false};
    std::atomic<bool> notFound{false};
    std::thread user([&] {
        const HWND window = WaitForWindow(kBugReportClass, kBugReportTitle);
        if (!window) {
            notFound = true;
            // Whatever did show must not keep the test waiting.
            if (const HWND any = FindWindowA(kBugReportClass, nullptr)) PostMessageA(any, WM_CLOSE, 0, 0);
            return;
        }
        drive(window);
        if (!WaitUntilGone(window)) {
            leftOpen = true;
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    });
    const BugReportOutcome outcome = ShowBugReportWindow(context, choose);
    user.join();
    EXPECT_FALSE(notFound) << "no window of that class and title";
    EXPECT_FALSE(leftOpen) << "the window stayed open";
    return outcome;
}

BugReportContext Context() {
    BugReportContext context;
    context.programVersion = "7.6";
    context.screenState = 2;
    context.anchor = {600, 560};
    context.snapshot = std::string(175, '.');
    context.settingsText = "[SPEED]\r\nPlaySpeed:=4\r\n";
    return context;
}

TEST(BugReportWindow, TypedTextSavedWhereTheUserChose) {
    const TempDir dir;
    const std::string path = dir.File("report.txt");
    std::string suggested;
    const PixelImage board(54, 46, 0x0000FF00);
    BugReportContext context = Context();
    context.boardPicture = &board;
    const BugReportOutcome outcome = RunDriven(
        [](HWND window) {
            const HWND edit = GetDlgItem(window, kBugReportDescriptionId);
            Type(edit, "It clicked beside the board\rafter Play Again");
            Press(window, IDOK);
        },
        [&](HWND, const std::string& offered) {
            suggested = offered;
            return path;
        },
        context);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.path, path);
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("What happened:\r\nIt clicked beside the board\r\nafter Play Again\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(ReportValue(text, "Anchor"), "600, 560") << text;
    EXPECT_TRUE(std::filesystem::exists(dir.File("report.bmp")));

    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string beside = module;
    beside = beside.substr(0, beside.rfind('\\') + 1) + "Zamfor-bug-report.txt";
    EXPECT_EQ(suggested, beside);
}

TEST(BugReportWindow, LeavingWithoutSavingWritesNothing) {
    const struct {
        const char* name;
        std::function<void(HWND)> leave;
    } cases[] = {
        {"Cancel", [](HWND window) { Press(window, IDCANCEL); }},
        {"close box", [](HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Escape", [](HWND window) {
             PostMessageA(GetDlgItem(window, kBugReportDescriptionId), WM_KEYDOWN, VK_ESCAPE, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        bool asked = false;
        const BugReportOutcome outcome = RunDriven(
            [&](HWND window) {
                Type(GetDlgItem(window, kBugReportDescriptionId), "never mind");
                c.leave(window);
            },
            [&](HWND, const std::string&) {
                asked = true;
                return dir.File("report.txt");
            },
            Context());
        EXPECT_FALSE(outcome.saved);
        EXPECT_FALSE(asked);
        EXPECT_TRUE(std::filesystem::is_empty(dir.File("")));
    }
}

TEST(BugReportWindow, StaysOpenWhenTheSaveIsCancelledOrFails) {
    const TempDir dir;
    int asked = 0;
    const BugReportOutcome outcome = RunDriven(
        [&](HWND window) {
            const HWND note = GetDlgItem(window, kBugReportNoteId);
            const std::string privacy = TextOf(note);
            Press(window, IDOK);  // the user closes the file dialog
            Sleep(100);
            EXPECT_TRUE(IsWindow(window));
            EXPECT_EQ(TextOf(note), privacy);
            Press(window, IDOK);  // a folder that does not exist
            Sleep(100);
            EXPECT_TRUE(IsWindow(window));
            EXPECT_NE(TextOf(note).find("could not be saved as report.txt"), std::string::npos) << TextOf(note);
            Press(window, IDCANCEL);
        },
        [&](HWND, const std::string&) { return ++asked == 1 ? std::string() : dir.File("missing\\report.txt"); },
        Context());
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(asked, 2);
}

TEST(BugReportWindow, DisablesTheThreadsWindowsWhileItShows) {
    const HWND other = CreateWindowExA(0, "STATIC", "main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(other);
    bool enabledMeanwhile = true;
    HWND owner = HWND(1);
    RunDriven(
        [&](HWND window) {
            enabledMeanwhile = IsWindowEnabled(other);
            owner = GetWindow(window, GW_OWNER);
            Press(window, IDCANCEL);
        },
        {}, Context());
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST(BugReportWindow, AQuitEndsItAndIsPassedOn) {
    const DWORD thread = GetCurrentThreadId();
    HWND shown = nullptr;
    const BugReportOutcome outcome = RunDriven(
        [&](HWND window) {
            shown = window;
            PostThreadMessageA(thread, WM_QUIT, 7, 0);
        },
        {}, Context());
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(IsWindow(shown));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// The whole command as the menu calls it, through the system's save dialog.
HWND FileNameBox(HWND dialog) {
    // The explorer-style dialog's name box is a combo box; the old style's an edit.
    for (int id : {1148, 1152})
        if (HWND box = GetDlgItem(dialog, id)) return box;
    return nullptr;
}

TEST(BugReport, SavesThroughTheSaveDialog) {
    const TempDir dir;
    const std::string path = dir.File("from-dialog.txt");
    std::string offeredName;
    std::atomic<bool> dialogFound{false};
    std::thread user([&] {
        const HWND window = WaitForWindow(kBugReportClass, kBugReportTitle);
        if (!window) {
            if (const HWND any = FindWindowA(kBugReportClass, nullptr)) PostMessageA(any, WM_CLOSE, 0, 0);
            return;
        }
        Type(GetDlgItem(window, kBugReportDescriptionId), "through the dialog");
        Press(window, IDOK);
        if (const HWND dialog = WaitForWindow("#32770", "Save Bug Report")) {
            dialogFound = true;
            const HWND box = FileNameBox(dialog);
            offeredName = TextOf(box);
            SendMessageA(box, WM_SETTEXT, 0, LPARAM(path.c_str()));
            Press(dialog, IDOK);
        }
        if (!WaitUntilGone(window)) PostMessageA(window, WM_CLOSE, 0, 0);
    });
    BugReport("hlpmenu", nullptr, Context());
    user.join();
    ASSERT_TRUE(dialogFound);
    EXPECT_EQ(offeredName, "Zamfor-bug-report.txt");
    EXPECT_NE(ReadText(path).find("through the dialog"), std::string::npos);
}

}  // namespace
}  // namespace zamfor
