// The Program options dialog driven through its controls as a user would
// (clicks, list choices, the trackbar's keys), and what OK and Cancel leave in
// the settings file and in memory.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "WideFolder.h"
#include "resource.h"
#include "settings/Config.h"
#include "ui/win32/ProgramOptions.h"

namespace zamfor {
namespace {

using testing::FileExists;
using testing::ReadText;
using testing::WriteText;

// What "Default" and then OK write, as the system's profile writer lays it out.
const char kDefaultFile[] =
    "[SPEED]\r\nPlaySpeed:=4\r\n"
    "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Quellon.wav\r\n"
    "[GAME]\r\nbsuperpops=0\r\nalwayspow=0\r\nnumbersolve=1\r\n";

// Fixture whose OptionsContext records played sounds, chooser owners and messages in members
// instead of playing, opening a chooser or showing a box.
class OptionsTest : public ::testing::Test {
protected:
    // context is declared after every member it refers to, so settings, folders and the recording
    // vectors already exist when these lambdas capture them.
    OptionsTest()
        : context{settings, folder.File("Zamfor.exe"), optionsChanged,
                  static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TEST_SOUND), IMAGE_ICON, 16, 16, 0)),
                  static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_BROWSE_SOUND), IMAGE_ICON, 16, 16, 0)),
                  [this](const std::string& path) { played.push_back(path); },
                  [this](HWND owner) {
                      // Returning an empty chosenFile stands for a cancelled chooser; the field is
                      // then left alone.
                      chooserOwners.push_back(owner);
                      return chosenFile;
                  },
                  appData.Path(),
                  [this](HWND owner, const std::string& text) { told.push_back({owner, text}); }} {}
    ~OptionsTest() override {
        DestroyIcon(context.testSoundIcon);
        DestroyIcon(context.browseIcon);
    }

    // Opens the dialog without a modal loop, so the test can drive it.
    HWND Open() {
        // Each Open replaces any dialog from an earlier one in the same test.
        dialog = std::make_unique<CProgramOptions>(GetModuleHandleA(nullptr), context);
        if (!dialog->Create(nullptr)) return nullptr;
        ShowWindow(dialog->Hwnd(), SW_SHOWNOACTIVATE);
        // Lets the messages queued by showing be handled before the test starts sending its own.
        testing::Pump();
        return dialog->Hwnd();
    }
    HWND Item(int id) const { return GetDlgItem(dialog->Hwnd(), id); }
    void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(dialog->Hwnd(), id) == BST_CHECKED; }
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    int Selected(int id) const { return int(SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    // A choice in a list, with the notification the list sends for it.
    void Choose(int id, int index) const {
        SendMessageA(Item(id), CB_SETCURSEL, WPARAM(index), 0);
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification the user's choice would bring
        // is sent to the dialog by hand.
        SendMessageA(dialog->Hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(Item(id)));
    }
    std::string Text(int id) const {
        char text[256] = {};
        // Text longer than 255 characters comes back cut short.
        GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }
    // Asks CConfig which file belongs to exePath, so the tests check the same path the dialog
    // writes.
    std::string IniPath() const { return CConfig(context.exePath.c_str()).Path(); }

    // Where the settings go when the program's folder cannot be written.
    std::string UserCopyPath() const { return appData.File("Zamfor\\Quellon.ini"); }

    struct Told {
        HWND owner;
        std::string text;
    };

    testing::TempFolder folder;
    testing::TempFolder appData;
    Settings settings;
    bool optionsChanged = false;
    std::vector<std::string> played;
    std::string chosenFile;
    std::vector<HWND> chooserOwners;
    std::vector<Told> told;
    OptionsContext context;
    std::unique_ptr<CProgramOptions> dialog;
};

TEST_F(OptionsTest, TheListsHoldTheirItemsInOrder) {
    ASSERT_NE(Open(), nullptr);
    const auto items = [&](int id) {
        std::vector<std::string> out;
        // Read through the wide call and narrowed character by character, which keeps these ASCII
        // items intact.
        const int n = int(SendMessageA(Item(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[64] = {};
            SendMessageW(Item(id), CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            out.emplace_back(text, text + wcslen(text));
        }
        return out;
    };
    // "Never Stop" is index 6; the play-again tests select it by that number.
    EXPECT_EQ(items(IDC_PLAY_TIME), (std::vector<std::string>{"1 hour", "2 hour", "4 hour", "8 hour", "16 hour",
                                                               "24 hour", "Never Stop"}));
    EXPECT_EQ(items(IDC_NUMBERSOLVE), (std::vector<std::string>{"0", "5 or less", "any number of"}));
}

TEST_F(OptionsTest, OpensWithTheSettingsInMemory) {
    settings.PlaySpeed = 7;
    settings.AlwaysHint = false;
    settings.MinimizeToTray = true;
    settings.PlayTime = 3;
    settings.PlaySoundOnStart2 = true;
    settings.SoundFile = "C:\\sounds\\pop.wav";
    settings.bsuperpops = true;
    settings.numbersolve = 0;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(SendMessageA(Item(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0), 7);
    // The group box carries the current speed in its caption, padded as shown.
    EXPECT_EQ(Text(IDC_PLAY_SPEED_GROUP), "Play Speed        7  ");
    // AlwaysOnTop is not set above, so its checked state comes from the Settings default.
    EXPECT_TRUE(IsChecked(IDC_ALWAYS_ON_TOP));
    EXPECT_FALSE(IsChecked(IDC_ALWAYS_HINT));
    EXPECT_TRUE(IsChecked(IDC_MINIMIZE_TO_TRAY));
    EXPECT_TRUE(IsChecked(IDC_ALWAYS_PLAY_AGAIN));
    EXPECT_EQ(Selected(IDC_PLAY_TIME), 3);
    EXPECT_TRUE(IsChecked(IDC_PLAY_SOUND_ON_START));
    EXPECT_EQ(Text(IDC_SOUND_FILE), "C:\\sounds\\pop.wav");
    EXPECT_TRUE(IsChecked(IDC_BSUPERPOPS));
    EXPECT_FALSE(IsChecked(IDC_ALWAYSPOW));
    EXPECT_EQ(Selected(IDC_NUMBERSOLVE), 0);
    // All enabled because the sound checkbox is on and alwayspow is off.
    for (int id : {IDC_PLAY_TIME, IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND, IDC_NUMBERSOLVE}) EXPECT_TRUE(IsEnabled(id)) << id;
    // The icon buttons carry the two small icons.
    EXPECT_EQ(HICON(SendMessageA(Item(IDC_TEST_SOUND), BM_GETIMAGE, IMAGE_ICON, 0)), context.testSoundIcon);
    EXPECT_EQ(HICON(SendMessageA(Item(IDC_BROWSE_SOUND), BM_GETIMAGE, IMAGE_ICON, 0)), context.browseIcon);
}

// Moved to a monitor of another density (sent by hand: Wine 8.0 never sends
// WM_DPICHANGED), the sound buttons show their icons drawn for it; back at
// 96 DPI the owner's own.
TEST_F(OptionsTest, TheSoundButtonsIconsFollowTheDensity) {
    // At 144 DPI each icon must be 24 pixels wide (16 × 144 / 96), at 192 it must be 32, and at 96
    // the context's own icons return.
    ASSERT_NE(Open(), nullptr);
    RECT r{};
    GetWindowRect(dialog->Hwnd(), &r);
    for (const int dpi : {144, 192, 96}) {
        // The current window rectangle goes with the message, so the dialog is not moved.
        SendMessageA(dialog->Hwnd(), 0x02E0, MAKEWPARAM(dpi, dpi), LPARAM(&r));  // WM_DPICHANGED
        for (const uint16_t button : {uint16_t(IDC_TEST_SOUND), uint16_t(IDC_BROWSE_SOUND)}) {
            const HICON icon = dialog->ButtonIcon(button);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info)) << dpi;
            BITMAP bitmap{};
            GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
            // GetIconInfo hands back bitmaps the caller owns, hence both deletes.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            EXPECT_EQ(bitmap.bmWidth, MulDiv(16, dpi, 96)) << dpi << " " << button;
        }
    }
    EXPECT_EQ(dialog->ButtonIcon(IDC_TEST_SOUND), context.testSoundIcon);
    EXPECT_EQ(dialog->ButtonIcon(IDC_BROWSE_SOUND), context.browseIcon);
}

TEST_F(OptionsTest, MovingTheTrackbarUpdatesTheSpeedAtOnce) {
    settings.PlaySpeed = 7;
    ASSERT_NE(Open(), nullptr);
    // From 7, Right steps to 8; End then goes to the top of the range, 10, and Home to the bottom,
    // 1.
    SendMessageA(Item(IDC_PLAY_SPEED), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Text(IDC_PLAY_SPEED_GROUP), "Play Speed        8  ");
    SendMessageA(Item(IDC_PLAY_SPEED), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Text(IDC_PLAY_SPEED_GROUP), "Play Speed        10  ");
    SendMessageA(Item(IDC_PLAY_SPEED), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(Text(IDC_PLAY_SPEED_GROUP), "Play Speed        1  ");
}

TEST_F(OptionsTest, PlayAgainAndThePlayTimeList) {
    settings.PlayTime = 2;
    ASSERT_NE(Open(), nullptr);
    // Turning play-again off selects "Never Stop" (index 6) and greys the list; turning it on
    // keeps that choice.
    Click(IDC_ALWAYS_PLAY_AGAIN);  // off
    EXPECT_FALSE(IsChecked(IDC_ALWAYS_PLAY_AGAIN));
    EXPECT_EQ(Selected(IDC_PLAY_TIME), 6);
    EXPECT_FALSE(IsEnabled(IDC_PLAY_TIME));
    Click(IDC_ALWAYS_PLAY_AGAIN);  // on again
    EXPECT_TRUE(IsEnabled(IDC_PLAY_TIME));
    EXPECT_EQ(Selected(IDC_PLAY_TIME), 6);

    // Choosing a play time checks "Always play again".
    CheckDlgButton(dialog->Hwnd(), IDC_ALWAYS_PLAY_AGAIN, BST_UNCHECKED);
    Choose(IDC_PLAY_TIME, 1);
    EXPECT_TRUE(IsChecked(IDC_ALWAYS_PLAY_AGAIN));
    EXPECT_EQ(Selected(IDC_PLAY_TIME), 1);
}

TEST_F(OptionsTest, AlwaysPowerupsAndTheBalloonsList) {
    settings.numbersolve = 0;
    ASSERT_NE(Open(), nullptr);
    // Always-powerups forces index 2, "any number of", and greys the list; turning it off keeps 2.
    Click(IDC_ALWAYSPOW);
    EXPECT_EQ(Selected(IDC_NUMBERSOLVE), 2);
    EXPECT_FALSE(IsEnabled(IDC_NUMBERSOLVE));
    Click(IDC_ALWAYSPOW);
    EXPECT_TRUE(IsEnabled(IDC_NUMBERSOLVE));
    EXPECT_EQ(Selected(IDC_NUMBERSOLVE), 2);
}

TEST_F(OptionsTest, OpenedWithAlwaysPowerupsTheBalloonsListIsGrey) {
    settings.alwayspow = true;
    settings.numbersolve = 2;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(IsEnabled(IDC_NUMBERSOLVE));
    EXPECT_EQ(Selected(IDC_NUMBERSOLVE), 2);
}

TEST_F(OptionsTest, TheSoundControlsFollowTheSoundCheckBox) {
    settings.PlaySoundOnStart2 = false;
    ASSERT_NE(Open(), nullptr);
    for (int id : {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND}) EXPECT_FALSE(IsEnabled(id)) << id;
    Click(IDC_PLAY_SOUND_ON_START);
    for (int id : {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND}) EXPECT_TRUE(IsEnabled(id)) << id;
    Click(IDC_PLAY_SOUND_ON_START);
    for (int id : {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND}) EXPECT_FALSE(IsEnabled(id)) << id;
}

TEST_F(OptionsTest, TheTestPlaysTheFieldsFileBesideTheProgramAndBrowseFillsTheField) {
    settings.PlaySoundOnStart2 = true;
    ASSERT_NE(Open(), nullptr);
    // A relative name resolves against the program's folder, an absolute one plays as typed, and
    // an empty field plays nothing.
    SetWindowTextA(Item(IDC_SOUND_FILE), "sounds\\pop.wav");
    Click(IDC_TEST_SOUND);
    SetWindowTextA(Item(IDC_SOUND_FILE), "D:\\pop.wav");
    Click(IDC_TEST_SOUND);
    SetWindowTextA(Item(IDC_SOUND_FILE), "");
    Click(IDC_TEST_SOUND);  // nothing to play
    EXPECT_EQ(played, (std::vector<std::string>{folder.File("sounds\\pop.wav"), "D:\\pop.wav"}));

    chosenFile = "C:\\media\\tada.wav";
    Click(IDC_BROWSE_SOUND);
    EXPECT_EQ(Text(IDC_SOUND_FILE), "C:\\media\\tada.wav");
    // The chooser belongs to the dialog, which waits for it.
    EXPECT_EQ(chooserOwners, std::vector<HWND>{dialog->Hwnd()});
    chosenFile.clear();  // cancelled: the field stays
    Click(IDC_BROWSE_SOUND);
    EXPECT_EQ(Text(IDC_SOUND_FILE), "C:\\media\\tada.wav");
}

TEST_F(OptionsTest, WithoutTheProgramsFolderTheTestSaysSoInsteadOfPlaying) {
    // With no exe path there is no folder to put before a relative name.
    context.exePath.clear();  // the system could not tell it
    settings.PlaySoundOnStart2 = true;
    ASSERT_NE(Open(), nullptr);
    SetWindowTextA(Item(IDC_SOUND_FILE), "pop.wav");
    Click(IDC_TEST_SOUND);
    EXPECT_TRUE(played.empty());  // not the root of the current drive
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find("cannot tell the folder"), std::string::npos) << told[0].text;
    // An absolute name is played whatever exePath holds.
    SetWindowTextA(Item(IDC_SOUND_FILE), "D:\\pop.wav");  // needs no folder
    Click(IDC_TEST_SOUND);
    EXPECT_EQ(played, std::vector<std::string>{"D:\\pop.wav"});
}

// The system's own chooser, answered by a timer of this thread from inside
// its loop: the user goes to another folder and picks a file there.
TEST_F(OptionsTest, TheFileChooserIsOwnedByTheDialogAndLeavesTheCurrentFolder) {
    // Null makes the dialog open the system's own chooser.
    context.chooseSoundFile = nullptr;
    settings.PlaySoundOnStart2 = true;
    ASSERT_NE(Open(), nullptr);
    testing::TempFolder elsewhere;
    // Static, because the timer and enumeration callbacks are captureless lambdas; they are reset
    // below for each run.
    static std::string folder;
    static HWND optionsDialog;
    static HWND chooserOwner;
    static BOOL ownerEnabled;
    static int step;
    folder = elsewhere.Path();
    optionsDialog = dialog->Hwnd();
    chooserOwner = nullptr;
    ownerEnabled = TRUE;
    step = 0;
    char before[MAX_PATH] = {};
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, before), 0u);

    // Click blocks in the chooser's loop until it closes, and this thread timer fires inside that
    // loop.
    const UINT_PTR answer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND chooser = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM found) {
                char name[16] = {};
                GetClassNameA(w, name, sizeof name);
                // The chooser is taken to be the one visible window of the dialog class on this
                // thread other than the options dialog.
                if (w == optionsDialog || std::string(name) != "#32770" || !IsWindowVisible(w)) return TRUE;
                *reinterpret_cast<HWND*>(found) = w;
                return FALSE;
            },
            LPARAM(&chooser));
        // After two answers only the chooser's own closing is awaited.
        if (!chooser || step == 2) return;
        // Owner and enabled state are captured while the chooser is open, since both change once
        // it closes.
        if (step == 0) {
            chooserOwner = GetWindow(chooser, GW_OWNER);
            ownerEnabled = IsWindowEnabled(optionsDialog);
        }
        // A folder typed and confirmed is opened; a name then is the choice.
        const std::string typed = step == 0 ? folder : "pop.wav";
        // The file name field: a combo box in the newer style, an edit field in the older.
        for (const int field : {cmb13, edt1}) SetDlgItemTextA(chooser, field, typed.c_str());
        // Posted so this callback returns before the chooser acts on OK; step 0 opens the folder,
        // step 1 picks pop.wav there.
        PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(chooser, IDOK)));
        ++step;
    });
    Click(IDC_BROWSE_SOUND);
    KillTimer(nullptr, answer);

    // Owned, the chooser holds the dialog still: nothing behind it answers.
    EXPECT_EQ(chooserOwner, dialog->Hwnd());
    // Disabled while the chooser ran, enabled again afterwards.
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(dialog->Hwnd()));
    EXPECT_EQ(Text(IDC_SOUND_FILE), elsewhere.File("pop.wav"));
    char after[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, after);
    // The chooser changed folders, yet the process's current directory must come back as it was.
    EXPECT_STREQ(after, before);
}

TEST_F(OptionsTest, DefaultsThenCancelChangeNothing) {
    settings.PlaySpeed = 9;
    settings.AlwaysHint = false;
    settings.SoundFile = "other.wav";
    // A snapshot of every value, compared after Cancel.
    const SettingsValues before = ValuesOf(settings);
    ASSERT_NE(Open(), nullptr);
    // Defaults changes only the controls; settings and file are untouched until OK.
    Click(IDC_DEFAULTS);
    EXPECT_EQ(Text(IDC_PLAY_SPEED_GROUP), "Play Speed        4  ");
    EXPECT_TRUE(IsChecked(IDC_ALWAYS_HINT));
    Click(IDCANCEL);
    EXPECT_EQ(dialog->Hwnd(), nullptr);
    EXPECT_FALSE(FileExists(IniPath()));
    EXPECT_EQ(ValuesOf(settings), before);
    EXPECT_FALSE(optionsChanged);
}

TEST_F(OptionsTest, DefaultsThenOkWriteTheDefaultFile) {
    settings.PlaySpeed = 9;
    settings.alwayspow = true;
    settings.numbersolve = 2;
    settings.PlaySoundOnStart2 = true;
    ASSERT_NE(Open(), nullptr);
    Click(IDC_DEFAULTS);
    // Defaults turn alwayspow and the sound checkbox off, so the list is enabled and the sound
    // field greyed.
    EXPECT_TRUE(IsEnabled(IDC_NUMBERSOLVE));
    EXPECT_FALSE(IsEnabled(IDC_SOUND_FILE));
    Click(IDOK);
    EXPECT_EQ(ReadText(IniPath()), kDefaultFile);
    EXPECT_TRUE(optionsChanged);
}

TEST_F(OptionsTest, TextTypedIntoTheBalloonsListThatIsNoItemSavesNoSelection) {
    ASSERT_NE(Open(), nullptr);
    // The list's edit field, as typing changes it.
    const HWND edit = FindWindowExA(Item(IDC_NUMBERSOLVE), nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, WM_SETTEXT, 0, LPARAM("7"));
    // The edit's notification goes to its parent, the combo, which passes it on to the dialog.
    SendMessageA(Item(IDC_NUMBERSOLVE), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_CHANGE), LPARAM(edit));
    Click(IDOK);
    // 99 would show a missing key; -1 is what text that matches no item saves.
    EXPECT_EQ(CConfig(context.exePath.c_str()).GetInt("GAME", "numbersolve", 99), -1);
}

// The modal run as the main window starts it, with a user who acts once the
// dialog is up.
class OpenOptionsTest : public OptionsTest {
protected:
    // Static so WhenShown, a plain timer procedure, can reach the action.
    static inline std::function<void(HWND)> userAction;
    static void CALLBACK WhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
        // Found by its class and title; ticks before it appears return and leave the timer
        // running.
        const HWND shown = FindWindowA("#32770", "Program options");
        if (!shown) return;
        KillTimer(nullptr, timer);
        userAction(shown);
    }
    bool Run(std::function<void(HWND)> action) {
        userAction = std::move(action);
        SetTimer(nullptr, 0, 20, WhenShown);
        // OpenOptions runs the modal loop in which the timer fires; it returns true for OK and
        // false for Cancel.
        return OpenOptions(GetModuleHandleA(nullptr), owner, context);
    }
    void SetUp() override {
        owner = CreateWindowExA(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }
    // The dialog applies AlwaysOnTop to the owner, so its extended style shows the choice.
    bool OwnerIsTopmost() const { return (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

    HWND owner = nullptr;
};

TEST_F(OpenOptionsTest, OkWritesEverySettingReloadsThemAndPlacesTheWindow) {
    EXPECT_TRUE(Run([](HWND d) {
        SendDlgItemMessageA(d, IDC_ALWAYS_ON_TOP, BM_CLICK, 0, 0);  // off
        // From the default speed 4, Left gives 3.
        SendDlgItemMessageA(d, IDC_PLAY_SPEED, WM_KEYDOWN, VK_LEFT, 0);
        SendDlgItemMessageA(d, IDC_PLAY_SOUND_ON_START, BM_CLICK, 0, 0);
        SetDlgItemTextA(d, IDC_SOUND_FILE, "C:\\a b\\c.wav");
        SendDlgItemMessageA(d, IDC_PLAY_TIME, CB_SETCURSEL, 0, 0);
        // As in Choose: selecting by message raises no notification, so it is sent too.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE), LPARAM(GetDlgItem(d, IDC_PLAY_TIME)));
        SendDlgItemMessageA(d, IDC_BSUPERPOPS, BM_CLICK, 0, 0);
        SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    }));
    EXPECT_EQ(ReadText(IniPath()),
              "[SPEED]\r\nPlaySpeed:=3\r\n"
              "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=0\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=0\r\n"
              "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=C:\\a b\\c.wav\r\n"
              "[GAME]\r\nbsuperpops=1\r\nalwayspow=0\r\nnumbersolve=1\r\n");
    EXPECT_TRUE(optionsChanged);
    EXPECT_EQ(settings.PlaySpeed, 3);
    EXPECT_FALSE(settings.AlwaysOnTop);
    EXPECT_EQ(settings.PlayTime, 0);
    EXPECT_EQ(settings.SoundFile, "C:\\a b\\c.wav");
    EXPECT_TRUE(settings.bsuperpops);
    EXPECT_FALSE(OwnerIsTopmost());

    EXPECT_TRUE(Run([](HWND d) {
        SendDlgItemMessageA(d, IDC_ALWAYS_ON_TOP, BM_CLICK, 0, 0);  // on again
        SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    }));
    EXPECT_TRUE(settings.AlwaysOnTop);
    EXPECT_TRUE(OwnerIsTopmost());
}

TEST_F(OpenOptionsTest, CancelWritesNothingAndChangesNothing) {
    const SettingsValues before = ValuesOf(settings);
    EXPECT_FALSE(Run([](HWND d) {
        SendDlgItemMessageA(d, IDC_ALWAYS_HINT, BM_CLICK, 0, 0);
        SendDlgItemMessageA(d, IDCANCEL, BM_CLICK, 0, 0);
    }));
    EXPECT_FALSE(FileExists(IniPath()));
    EXPECT_EQ(ValuesOf(settings), before);
    EXPECT_FALSE(optionsChanged);

    // Escape is Cancel too.
    EXPECT_FALSE(Run([](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); }));
    EXPECT_FALSE(FileExists(IniPath()));
}

TEST_F(OpenOptionsTest, AGarbledFileIsReadAsTheSystemReadsItAndOkRewritesOnlyTheEntries) {
    // Junk before any section, a non-numeric value and a line without a separator.
    const std::string garbled =
        "\x01\x02junk without a section\r\n"
        "[SPEED]\r\nPlaySpeed:=fast\r\n"
        "[GAME]\r\nnumbersolve=7\r\nsomething else\r\n";
    WriteText(IniPath(), garbled);
    LoadSettings(settings, CConfig(context.exePath.c_str()));
    // "fast" is no number and reads as the default 4.
    EXPECT_EQ(settings.PlaySpeed, 4);
    // 7 names no item of the three-item list and reads as the default 1.
    EXPECT_EQ(settings.numbersolve, 1);
    EXPECT_TRUE(Run([](HWND d) { SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0); }));
    const std::string text = ReadText(IniPath());
    // rfind from position 0 tests for a prefix: the junk line must still open the file.
    EXPECT_EQ(text.rfind("\x01\x02junk without a section\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("PlaySpeed:=4\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("numbersolve=1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("something else"), std::string::npos) << text;
    EXPECT_EQ(text.find("fast"), std::string::npos) << text;
}

// The program's folder cannot be written (Program Files for a program run as
// invoker, a read-only or synced folder): its file stays as it is, and the
// choice goes to the user's copy, which is read from then on.
class UnwritableFolderTest : public OpenOptionsTest {
protected:
    void SetUp() override {
        OpenOptionsTest::SetUp();
        WriteText(IniPath(), kept);
        // The read-only attribute alone does not always stop a write, so a handle that shares only
        // reading is held open as well.
        ASSERT_TRUE(SetFileAttributesA(IniPath().c_str(), FILE_ATTRIBUTE_READONLY));
        // Run as root, Wine still writes a read-only file; a reader that
        // denies others write access keeps it unwritable there too.
        reader = CreateFileA(IniPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        // LocationOf picks the program's file here, since no user copy exists yet; it holds speed
        // 8.
        LoadSettings(settings, LocationOf(context));
        ASSERT_EQ(settings.PlaySpeed, 8);
    }
    void TearDown() override {
        // The reader is closed first; the user copy is deleted before its folder, which can only
        // be removed once empty.
        CloseHandle(reader);
        DeleteFileA(UserCopyPath().c_str());
        RemoveDirectoryA(appData.File("Zamfor").c_str());
        OpenOptionsTest::TearDown();
    }
    bool ChooseFastestAndOk() {
        return Run([](HWND d) {
            // Home sets the slowest end of the range, 1.
            SendDlgItemMessageA(d, IDC_PLAY_SPEED, WM_KEYDOWN, VK_HOME, 0);
            SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
        });
    }

    const std::string kept = "[SPEED]\r\nPlaySpeed:=8\r\n";
    HANDLE reader = INVALID_HANDLE_VALUE;
};

TEST_F(UnwritableFolderTest, TheChoiceGoesToTheUsersCopyAndIsReadFromThere) {
    EXPECT_TRUE(ChooseFastestAndOk());
    EXPECT_EQ(ReadText(IniPath()), kept);
    EXPECT_NE(ReadText(UserCopyPath()).find("PlaySpeed:=1\r\n"), std::string::npos);
    EXPECT_EQ(settings.PlaySpeed, 1);
    // Writing to the user copy is not an error, so nothing is told.
    EXPECT_TRUE(told.empty());

    // The next start reads the user's copy; the next OK writes it again.
    Settings restarted;
    // LocationOf now finds the user copy and reads 1 from it.
    LoadSettings(restarted, LocationOf(context));
    EXPECT_EQ(restarted.PlaySpeed, 1);
    EXPECT_TRUE(Run([](HWND d) {
        SendDlgItemMessageA(d, IDC_PLAY_SPEED, WM_KEYDOWN, VK_END, 0);
        SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    }));
    EXPECT_EQ(settings.PlaySpeed, 10);
    EXPECT_EQ(ReadText(IniPath()), kept);
}

TEST_F(UnwritableFolderTest, WithNowhereToWriteTheUserIsToldAndTheChoiceHoldsForNow) {
    // With no app-data folder the write has nowhere to fall back to.
    context.appDataFolder.clear();  // not known: nowhere else to go
    EXPECT_TRUE(ChooseFastestAndOk());
    EXPECT_EQ(ReadText(IniPath()), kept);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].owner, nullptr);
    // The message names the file that could not be written.
    EXPECT_NE(told[0].text.find(IniPath()), std::string::npos) << told[0].text;
    // The choice is kept in memory even though nothing was written.
    EXPECT_EQ(settings.PlaySpeed, 1);
    EXPECT_TRUE(optionsChanged);
}

TEST_F(UnwritableFolderTest, TheMessageIsABoxOverTheOptionsDialog) {
    context.appDataFolder.clear();
    context.tellUser = nullptr;  // the real message box
    static HWND optionsDialog;
    static HWND boxOwner;
    static std::string boxText;
    optionsDialog = boxOwner = nullptr;
    boxText.clear();
    // The box runs its own loop inside OK; a timer of this thread answers it.
    const UINT_PTR answer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowA("#32770", "Zamfor");
        // Once boxOwner is set, the box has been answered and later ticks do nothing.
        if (!box || boxOwner) return;
        boxOwner = GetWindow(box, GW_OWNER);
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's message
        boxText = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Run([](HWND d) {
        optionsDialog = d;
        SendDlgItemMessageA(d, IDC_PLAY_SPEED, WM_KEYDOWN, VK_HOME, 0);
        SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    }));
    KillTimer(nullptr, answer);
    EXPECT_EQ(boxOwner, optionsDialog);
    EXPECT_NE(boxText.find("could not save"), std::string::npos) << boxText;
    EXPECT_EQ(settings.PlaySpeed, 1);
}

TEST_F(OpenOptionsTest, WithoutAFileTheDialogShowsTheDefaultsAndOkCreatesIt) {
    // With no file, loading yields the defaults, so OK must write exactly kDefaultFile.
    LoadSettings(settings, CConfig(context.exePath.c_str()));
    EXPECT_TRUE(Run([](HWND d) { SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0); }));
    EXPECT_EQ(ReadText(IniPath()), kDefaultFile);
}

// A program folder whose name the code page cannot spell.
class OptionsOutsideTheCodePageTest : public OpenOptionsTest {
protected:
    void SetUp() override {
        OpenOptionsTest::SetUp();
        // The byte expectations below hold only under code page 1252.
        ASSERT_EQ(GetACP(), 1252u);
        // WideFolder makes a folder whose name the code page cannot spell; the settings file lives
        // inside it.
        ASSERT_TRUE(program.Made());
        context.exePath = program.File("Zamfor.exe");
    }
    std::wstring FieldText() const {
        wchar_t text[256] = {};
        GetWindowTextW(Item(IDC_SOUND_FILE), text, 256);
        return text;
    }
    testing::WideFolder program;
};

TEST_F(OptionsOutsideTheCodePageTest, TheSettingsAndTheSoundsNamePassThroughUnchanged) {
    // The file holds the code page's single byte for the accented letter, while memory holds a
    // two-byte form of it, as the next assertion shows.
    program.Put("Quellon.ini", "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=caf\xE9.wav\r\n");
    LoadSettings(settings, LocationOf(context));
    EXPECT_EQ(settings.SoundFile, "caf\xC3\xA9.wav");
    static std::wstring shown;
    static BOOL unicode;
    static bool inPlace;
    shown.clear();
    unicode = FALSE;
    inPlace = false;
    EXPECT_TRUE(Run([](HWND d) {
        const HWND field = GetDlgItem(d, IDC_SOUND_FILE);
        unicode = IsWindowUnicode(field);
        wchar_t text[64] = {};
        GetWindowTextW(field, text, 64);
        shown = text;
        // Where the template puts it, in its font and its turn for Tab.
        RECT want{17, 74, 17 + 138, 74 + 12}, got{};
        MapDialogRect(d, &want);
        GetWindowRect(field, &got);
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&got), 2);
        // Three checks: the template's rectangle, the dialog's own font, and a place right after
        // the sound checkbox in Tab order.
        inPlace = EqualRect(&want, &got) &&
                  SendMessageA(field, WM_GETFONT, 0, 0) == SendMessageA(d, WM_GETFONT, 0, 0) &&
                  GetNextDlgTabItem(d, GetDlgItem(d, IDC_PLAY_SOUND_ON_START), FALSE) == field;
        SendDlgItemMessageA(d, IDC_PLAY_SPEED, WM_KEYDOWN, VK_HOME, 0);
        SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    }));
    EXPECT_EQ(shown, L"caf\u00E9.wav");
    // Windows may keep an ANSI field's text in the code page.
    EXPECT_TRUE(unicode);
    EXPECT_TRUE(inPlace);
    EXPECT_TRUE(told.empty());
    const std::string file = program.Read("Quellon.ini");
    EXPECT_NE(file.find("PlaySpeed:=1\r\n"), std::string::npos) << file;
    // Written back in the file's own byte form, not the form held in memory.
    EXPECT_NE(file.find("SoundFile:=caf\xE9.wav\r\n"), std::string::npos) << file;
    EXPECT_EQ(settings.PlaySpeed, 1);  // read back from the file
    EXPECT_EQ(settings.SoundFile, "caf\xC3\xA9.wav");
}

TEST_F(OptionsOutsideTheCodePageTest, ASoundFileTheSettingsCannotSpellIsRefusedUnlessBesideTheProgram) {
    settings.PlaySoundOnStart2 = true;
    settings.SoundFile = "Quellon.wav";
    ASSERT_NE(Open(), nullptr);
    // A path outside the code page: it is refused, the user is told with the path, and the field
    // keeps its old name.
    chosenFile = "C:\\\xCE\x9C\xCE\xBF\xCF\x85\xCF\x83\xCE\xB9\xCE\xBA\xCE\xAE\\pop.wav";  // C:\Mousiki in Greek
    Click(IDC_BROWSE_SOUND);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].owner, dialog->Hwnd());
    EXPECT_NE(told[0].text.find(chosenFile), std::string::npos) << told[0].text;
    EXPECT_EQ(FieldText(), L"Quellon.wav");

    // In the program's folder the name there is enough, and the test finds it.
    chosenFile = program.File("pop.wav");
    Click(IDC_BROWSE_SOUND);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(FieldText(), L"pop.wav");
    Click(IDC_TEST_SOUND);
    EXPECT_EQ(played, std::vector<std::string>{program.File("pop.wav")});

    // Typed in, such a name keeps the dialog open and writes nothing.
    SetWindowTextW(Item(IDC_SOUND_FILE), L"\u03A9.wav");
    const HWND open = dialog->Hwnd();
    Click(IDOK);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(IsWindow(open));
    EXPECT_FALSE(program.Has("Quellon.ini"));
    EXPECT_FALSE(optionsChanged);
}

}  // namespace
}  // namespace zamfor
