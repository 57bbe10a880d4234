#include "ui/win32/ProgramOptions.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <iterator>

#include "platform/ModulePath.h"
#include "settings/Config.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

int Selection(HWND list) {
    const LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? kNoSelection : int(index);
}

}  // namespace

CProgramOptions::CProgramOptions(HINSTANCE instance, OptionsContext& context)
    : Dialog(instance, kOptionsDialog), context_(context) {
    OnCommand(kPlayAgainCheck, [this] {
        const OptionsForm before = members_;
        WriteControls(members_ = zamfor::OnPlayAgainCheck(before, ReadControls()));
    });
    OnCommand(kPlayTimeList, [this] { WriteControls(members_ = zamfor::OnPlayTimeChange(ReadControls())); },
              CBN_SELCHANGE);
    OnCommand(kSoundCheck, [this] { WriteControls(members_ = zamfor::OnSoundCheck(ReadControls())); });
    OnCommand(kAlwaysPowerupsCheck, [this] { WriteControls(members_ = zamfor::OnPowerupsCheck(ReadControls())); });
    OnCommand(kDefaultsButton, [this] { WriteControls(members_ = zamfor::OnDefaults(ReadControls())); });
    OnCommand(kBrowseSoundButton, [this] { OnBrowseSound(); });
    OnCommand(kTestSoundButton, [this] { OnTestSound(); });
}

bool CProgramOptions::OnInitDialog() {
    const HWND trackbar = Item(kSpeedTrackbar);
    ::SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestSpeed, kSlowestSpeed));
    ::SendMessageA(trackbar, TBM_SETTICFREQ, 1, 0);
    if (context_.browseIcon)
        ::SendDlgItemMessageA(Hwnd(), kBrowseSoundButton, BM_SETIMAGE, IMAGE_ICON, LPARAM(context_.browseIcon));
    if (context_.testSoundIcon)
        ::SendDlgItemMessageA(Hwnd(), kTestSoundButton, BM_SETIMAGE, IMAGE_ICON, LPARAM(context_.testSoundIcon));
    members_ = FillControls(context_.settings);
    WriteControls(members_);
    return true;
}

OptionsForm CProgramOptions::ReadControls() const {
    const HWND d = Hwnd();
    OptionsForm f;
    f.AlwaysOnTop = Checked(d, kAlwaysOnTopCheck);
    f.AlwaysHint = Checked(d, kAlwaysHintCheck);
    f.MinimizeToTray = Checked(d, kMinimizeToTrayCheck);
    f.AlwaysPlayAgain = Checked(d, kPlayAgainCheck);
    f.PlaySoundOnStart2 = Checked(d, kSoundCheck);
    f.alwayspow = Checked(d, kAlwaysPowerupsCheck);
    f.bsuperpops = Checked(d, kSuperPopsCheck);
    f.PlayTime = Selection(Item(kPlayTimeList));
    f.numbersolve = Selection(Item(kBalloonsList));
    f.PlaySpeed = int(::SendMessageA(Item(kSpeedTrackbar), TBM_GETPOS, 0, 0));
    f.SoundFile = ItemText(kSoundFileEdit);
    f.playTimeEnabled = ::IsWindowEnabled(Item(kPlayTimeList));
    f.soundEnabled = ::IsWindowEnabled(Item(kSoundFileEdit));
    f.balloonsEnabled = ::IsWindowEnabled(Item(kBalloonsList));
    return f;
}

void CProgramOptions::WriteControls(const OptionsForm& f) {
    const HWND d = Hwnd();
    Check(d, kAlwaysOnTopCheck, f.AlwaysOnTop);
    Check(d, kAlwaysHintCheck, f.AlwaysHint);
    Check(d, kMinimizeToTrayCheck, f.MinimizeToTray);
    Check(d, kPlayAgainCheck, f.AlwaysPlayAgain);
    Check(d, kSoundCheck, f.PlaySoundOnStart2);
    Check(d, kAlwaysPowerupsCheck, f.alwayspow);
    Check(d, kSuperPopsCheck, f.bsuperpops);
    ::SendMessageA(Item(kPlayTimeList), CB_SETCURSEL, WPARAM(f.PlayTime), 0);
    ::SendMessageA(Item(kBalloonsList), CB_SETCURSEL, WPARAM(f.numbersolve), 0);
    ::SendMessageA(Item(kSpeedTrackbar), TBM_SETPOS, TRUE, f.PlaySpeed);
    // Rewriting the same text would put the caret back to the start.
    if (ItemText(kSoundFileEdit) != f.SoundFile) SetItemText(kSoundFileEdit, f.SoundFile);
    ::EnableWindow(Item(kPlayTimeList), f.playTimeEnabled);
    for (int id : {kSoundFileEdit, kTestSoundButton, kBrowseSoundButton}) ::EnableWindow(Item(id), f.soundEnabled);
    ::EnableWindow(Item(kBalloonsList), f.balloonsEnabled);
    UpdateSpeedLabel();
}

void CProgramOptions::UpdateSpeedLabel() {
    SetItemText(kSpeedGroup, SpeedLabel(int(::SendMessageA(Item(kSpeedTrackbar), TBM_GETPOS, 0, 0))));
}

void CProgramOptions::OnBrowseSound() {
    const std::string path = context_.chooseSoundFile ? context_.chooseSoundFile() : ChooseWaveFile();
    if (path.empty()) return;
    members_.SoundFile = path;
    SetItemText(kSoundFileEdit, path);
}

void CProgramOptions::OnTestSound() {
    members_ = ReadControls();
    if (members_.SoundFile.empty()) return;
    const std::string path = ResolvePath(ExecutableDirectory(context_.exePath), members_.SoundFile);
    if (context_.playSound)
        context_.playSound(path);
    else
        PlaySoundAsync(path);
}

void CProgramOptions::OnOK() {
    members_ = ReadControls();
    SaveSettings(ValuesToSave(members_), CConfig(context_.exePath.c_str()));
    context_.optionsChanged = true;
    EndDialog(IDOK);
}

LRESULT CProgramOptions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == Item(kSpeedTrackbar)) UpdateSpeedLabel();
    return Dialog::OnMessage(message, wParam, lParam, handled);
}

bool OpenOptions(HINSTANCE instance, HWND owner, OptionsContext& context) {
    CProgramOptions dialog(instance, context);
    if (dialog.DoModal(owner) != IDOK) return false;
    LoadSettings(context.settings, CConfig(context.exePath.c_str()));
    if (owner)
        ::SetWindowPos(owner, context.settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void PlaySoundAsync(const std::string& path) {
    // Without SND_NODEFAULT a file that cannot be played sounds the default beep.
    ::sndPlaySoundA(path.c_str(), SND_ASYNC);
}

std::string ChooseWaveFile() {
    char file[MAX_PATH] = "*.wav";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "wav";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (!::GetOpenFileNameA(&ofn)) return {};
    return file;
}

}  // namespace zamfor
