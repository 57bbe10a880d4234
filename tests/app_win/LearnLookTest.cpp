// "Learn the game's look..." on the main window: the dialog, the mouse hook
// that lives exactly as long as it, and what its buttons leave in the look's
// folders and the reader.
#include <windows.h>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "WideFolder.h"
#include "look/LookFiles.h"
#include "platform/Bmp.h"
#include "resource.h"
#include "ui/win32/PlayerClickHook.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;
using testing::WideFolder;

// Presses posted by the hook to the main window, seen as the thread takes
// them from its queue.
int hookPresses = 0;
HWND hookTarget = nullptr;
LRESULT CALLBACK CountPresses(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == hookTarget && msg->message == kPlayerClickMessage)
        ++hookPresses;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class LearnLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryW((program.WidePath() + L"\\program").c_str(), nullptr);
        CreateDirectoryW((appData.WidePath()).c_str(), nullptr);
        w.desktop.exePath = program.File("program\\Zamfor.exe");
        w.desktop.appDataFolder = appData.Path();
        ASSERT_TRUE(w.Open());
        hookTarget = w.hwnd;
        hookPresses = 0;
        counter = SetWindowsHookExW(WH_GETMESSAGE, CountPresses, nullptr, GetCurrentThreadId());
        ASSERT_NE(counter, nullptr);
    }
    void TearDown() override { UnhookWindowsHookEx(counter); }

    // Opens the dialog from the menu; its window, or null.
    HWND OpenDialog() {
        w.Command(ID_LEARN_LOOK);
        testing::Pump();
        return w.window->LearnLookDialog() ? w.window->LearnLookDialog()->Hwnd() : nullptr;
    }
    // A press and release of the left button where the pointer is, as a
    // hand on the mouse makes them; the presses the hook posted by then.
    int PressesAfterAClick() {
        const int before = hookPresses;
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
        // The press's post comes while the thread takes its input; a short
        // while more shows that no second one follows.
        w.PumpUntil([&] { return hookPresses > before; }, 2000);
        w.PumpUntil([] { return false; }, 200);
        return hookPresses - before;
    }
    bool LookFolderMade() const { return appData.Has("Zamfor\\look") || program.Has("program\\look"); }

    WideFolder program, appData;
    MainWindowHarness w;
    HHOOK counter = nullptr;
};

TEST_F(LearnLookTest, TheHookLivesWhileTheDialogIsOpenAndCancelWritesNothing) {
    // Away from every window: the press reaches the desktop only.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), w.hwnd);
    EXPECT_TRUE(w.window->Controller()->Learning());
    EXPECT_TRUE(PlayerClickHook::AnyInstalled());
    EXPECT_EQ(PressesAfterAClick(), 1);

    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(PlayerClickHook::AnyInstalled());
    EXPECT_FALSE(w.window->Controller()->Learning());
    EXPECT_EQ(PressesAfterAClick(), 0);
    EXPECT_TRUE(w.PumpUntil([&] { return w.window->LearnLookDialog() == nullptr; }, 2000));
    EXPECT_FALSE(LookFolderMade());
    EXPECT_TRUE(w.told.empty());
}

TEST_F(LearnLookTest, TheCloseBoxAndTheProgramsEndRemoveTheHookToo) {
    for (const bool programEnds : {false, true}) {
        SCOPED_TRACE(programEnds ? "the program ends" : "close box");
        const HWND dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(PlayerClickHook::AnyInstalled());
        if (programEnds) {
            DestroyWindow(w.hwnd);
        } else {
            // The dialog manager answers the close box by posting Cancel to the dialog.
            SendMessageW(dialog, WM_CLOSE, 0, 0);
        }
        EXPECT_TRUE(w.PumpUntil([&] { return !IsWindow(dialog); }, 2000));
        EXPECT_FALSE(PlayerClickHook::AnyInstalled());
        EXPECT_FALSE(LookFolderMade());
    }
}

TEST_F(LearnLookTest, OpeningItAgainShowsTheSameDialog) {
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(OpenDialog(), dialog);
    // A second hook of the kind is refused while one lives.
    EXPECT_FALSE(PlayerClickHook(w.hwnd, kPlayerClickMessage).Installed());
    EXPECT_TRUE(PlayerClickHook::AnyInstalled());
}

TEST_F(LearnLookTest, SaveWithNothingLearntSaysSoAndWritesNothing) {
    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_LEARN_SAVE, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_LEARN_SAVE)));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(PlayerClickHook::AnyInstalled());
    ASSERT_EQ(w.told.size(), 1u);
    EXPECT_NE(w.told[0].find("nothing was saved"), std::string::npos) << w.told[0];
    EXPECT_FALSE(LookFolderMade());
}

TEST_F(LearnLookTest, ForgetAsksThenRemovesOnlyTheLooksFilesAndTheReaderGoesBackToTheBuiltInLook) {
    const std::string user = appData.File("Zamfor\\look"), beside = program.File("program\\look");
    Look learnt;
    learnt.field = FieldColour{Rgb(84, 122, 110), 30};
    learnt.pictures.emplace(169, PixelImage(19, 19, Rgb(1, 2, 3)));
    for (const std::string& folder : {user, beside}) {
        std::string error;
        ASSERT_TRUE(SaveLook(learnt, folder, error)) << error;
    }
    program.Put("program\\look\\readme.txt", "the player's own");
    w.window->Game()->UseLook(std::make_shared<const Look>(learnt));

    const HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const auto forget = [&] {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_LEARN_FORGET, BN_CLICKED),
                     LPARAM(GetDlgItem(dialog, IDC_LEARN_FORGET)));
    };
    forget();
    ASSERT_EQ(w.asked.size(), 1u);
    EXPECT_TRUE(HoldsLookFile(user));
    EXPECT_TRUE(HoldsLookFile(beside));
    EXPECT_FALSE(w.process.imaging.GetLook().Empty());

    w.answerYes = true;
    forget();
    EXPECT_EQ(w.asked.size(), 2u);
    EXPECT_FALSE(HoldsLookFile(user));
    EXPECT_FALSE(HoldsLookFile(beside));
    EXPECT_EQ(program.Read("program\\look\\readme.txt"), "the player's own");
    EXPECT_TRUE(w.process.imaging.GetLook().Empty());
    EXPECT_TRUE(w.told.empty());
    EXPECT_TRUE(IsWindow(dialog));  // learning goes on
    EXPECT_TRUE(w.window->Controller()->Learning());
}

}  // namespace
}  // namespace zamfor
