#include "ui/win32/ProgramOptions.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <iterator>
#include <vector>

#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "platform/Utf16.h"
#include "settings/Config.h"
#include "resource.h"
#include "ui/Dpi.h"
#include "ui/win32/ScaledPicture.h"

namespace zamfor {
namespace {

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Check(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

int Selection(HWND list) {
    const LRESULT index = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? kNoSelection : int(index);
}

// The sound file's field holds a path: read and written through the wide
// calls, in UTF-8, so that a name in any script survives the field.
std::string FieldText(HWND field) {
    const int length = ::GetWindowTextLengthW(field);
    if (length <= 0) return {};
    std::wstring text(size_t(length) + 1, L'\0');
    const int n = ::GetWindowTextW(field, text.data(), length + 1);
    text.resize(size_t(n > 0 ? n : 0));
    return Narrow(text);
}

void SetFieldText(HWND field, const std::string& text) { ::SetWindowTextW(field, Widen(text).c_str()); }

// The dialog is made from its template by the A calls, and so are its edit
// fields; Windows may keep such a field's text in the code page, where a name
// in another script turns into question marks. A twin made by the W call
// takes its place, with the same look and the same place in the tab order.
void MakeUnicodeField(HWND dialog, int id) {
    const HWND ansi = ::GetDlgItem(dialog, id);
    if (!ansi) return;
    RECT r{};
    ::GetWindowRect(ansi, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    const HWND field = ::CreateWindowExW(DWORD(::GetWindowLongW(ansi, GWL_EXSTYLE)), L"EDIT", L"",
                                         DWORD(::GetWindowLongW(ansi, GWL_STYLE)), r.left, r.top, r.right - r.left,
                                         r.bottom - r.top, dialog, reinterpret_cast<HMENU>(INT_PTR(id)),
                                         HINSTANCE(::GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), nullptr);
    if (!field) return;  // the ANSI field still serves names of the code page
    ::SendMessageW(field, WM_SETFONT, ::SendMessageW(ansi, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowPos(field, ansi, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(ansi);
}

void Tell(const OptionsContext& context, HWND owner, const std::string& text) {
    if (context.tellUser)
        context.tellUser(owner, text);
    else
        TellUser(owner, text);
}

// The sound file as the settings file can keep it: as it is when the file's
// code page spells it; a file in the program's folder by its name there,
// which the start-up sound finds again; else empty.
std::string SoundFileToKeep(const std::string& file, const std::string& programFolder) {
    if (SettingsFileCanHold(file)) return file;
    if (programFolder.empty()) return {};
    const std::wstring folder = Widen(programFolder + "\\");
    const std::wstring wide = Widen(file);
    if (wide.size() <= folder.size() ||
        ::CompareStringOrdinal(wide.c_str(), int(folder.size()), folder.c_str(), int(folder.size()), TRUE) !=
            CSTR_EQUAL)
        return {};
    const std::string inside = Narrow(std::wstring_view(wide).substr(folder.size()));
    return SettingsFileCanHold(inside) ? inside : std::string();
}

std::string CannotKeepText(const std::string& file) {
    return "Zamfor cannot keep this sound file in its settings:\n\n" + file +
           "\n\nThe settings file cannot spell some of the characters in its name. Choose a file in "
           "Zamfor's folder, or one whose path has none of them.";
}

}  // namespace

CProgramOptions::CProgramOptions(HINSTANCE instance, OptionsContext& context)
    : Dialog(instance, IDD_PROGRAM_OPTIONS), context_(context) {
    // The template's trackbar is a common control: its class must exist
    // before the dialog is made.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    OnCommand(IDC_ALWAYS_PLAY_AGAIN, [this] {
        const OptionsForm before = members_;
        WriteControls(members_ = zamfor::OnPlayAgainCheck(before, ReadControls()));
    });
    OnCommand(IDC_PLAY_TIME, [this] { WriteControls(members_ = zamfor::OnPlayTimeChange(ReadControls())); },
              CBN_SELCHANGE);
    OnCommand(IDC_PLAY_SOUND_ON_START, [this] { WriteControls(members_ = zamfor::OnSoundCheck(ReadControls())); });
    OnCommand(IDC_ALWAYSPOW, [this] { WriteControls(members_ = zamfor::OnPowerupsCheck(ReadControls())); });
    OnCommand(IDC_DEFAULTS, [this] { WriteControls(members_ = zamfor::OnDefaults(ReadControls())); });
    OnCommand(IDC_BROWSE_SOUND, [this] { OnBrowseSound(); });
    OnCommand(IDC_TEST_SOUND, [this] { OnTestSound(); });
}

bool CProgramOptions::OnInitDialog() {
    MakeUnicodeField(Hwnd(), IDC_SOUND_FILE);
    const HWND trackbar = Item(IDC_PLAY_SPEED);
    ::SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestSpeed, kSlowestSpeed));
    ::SendMessageA(trackbar, TBM_SETTICFREQ, 1, 0);
    ScaleTo(WindowDpi(Hwnd()));
    members_ = FillControls(context_.settings);
    WriteControls(members_);
    return true;
}

void CProgramOptions::ScaleTo(int dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    HICON browse = context_.browseIcon, test = context_.testSoundIcon;
    if (dpi != kBaseDpi) {
        browseIcon_.reset(LoadIconAt(Instance(), IDI_BROWSE_SOUND, 16, dpi));
        testSoundIcon_.reset(LoadIconAt(Instance(), IDI_TEST_SOUND, 16, dpi));
        if (browseIcon_) browse = browseIcon_.get();
        if (testSoundIcon_) test = testSoundIcon_.get();
    }
    if (browse) ::SendDlgItemMessageA(Hwnd(), IDC_BROWSE_SOUND, BM_SETIMAGE, IMAGE_ICON, LPARAM(browse));
    if (test) ::SendDlgItemMessageA(Hwnd(), IDC_TEST_SOUND, BM_SETIMAGE, IMAGE_ICON, LPARAM(test));
}

HICON CProgramOptions::ButtonIcon(uint16_t button) const {
    return reinterpret_cast<HICON>(::SendDlgItemMessageA(Hwnd(), button, BM_GETIMAGE, IMAGE_ICON, 0));
}

OptionsForm CProgramOptions::ReadControls() const {
    const HWND d = Hwnd();
    OptionsForm f;
    f.AlwaysOnTop = Checked(d, IDC_ALWAYS_ON_TOP);
    f.AlwaysHint = Checked(d, IDC_ALWAYS_HINT);
    f.MinimizeToTray = Checked(d, IDC_MINIMIZE_TO_TRAY);
    f.AlwaysPlayAgain = Checked(d, IDC_ALWAYS_PLAY_AGAIN);
    f.PlaySoundOnStart2 = Checked(d, IDC_PLAY_SOUND_ON_START);
    f.alwayspow = Checked(d, IDC_ALWAYSPOW);
    f.bsuperpops = Checked(d, IDC_BSUPERPOPS);
    f.PlayTime = Selection(Item(IDC_PLAY_TIME));
    f.numbersolve = Selection(Item(IDC_NUMBERSOLVE));
    f.PlaySpeed = int(::SendMessageA(Item(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0));
    f.SoundFile = FieldText(Item(IDC_SOUND_FILE));
    f.playTimeEnabled = ::IsWindowEnabled(Item(IDC_PLAY_TIME));
    f.soundEnabled = ::IsWindowEnabled(Item(IDC_SOUND_FILE));
    f.balloonsEnabled = ::IsWindowEnabled(Item(IDC_NUMBERSOLVE));
    return f;
}

void CProgramOptions::WriteControls(const OptionsForm& f) {
    const HWND d = Hwnd();
    Check(d, IDC_ALWAYS_ON_TOP, f.AlwaysOnTop);
    Check(d, IDC_ALWAYS_HINT, f.AlwaysHint);
    Check(d, IDC_MINIMIZE_TO_TRAY, f.MinimizeToTray);
    Check(d, IDC_ALWAYS_PLAY_AGAIN, f.AlwaysPlayAgain);
    Check(d, IDC_PLAY_SOUND_ON_START, f.PlaySoundOnStart2);
    Check(d, IDC_ALWAYSPOW, f.alwayspow);
    Check(d, IDC_BSUPERPOPS, f.bsuperpops);
    ::SendMessageA(Item(IDC_PLAY_TIME), CB_SETCURSEL, WPARAM(f.PlayTime), 0);
    ::SendMessageA(Item(IDC_NUMBERSOLVE), CB_SETCURSEL, WPARAM(f.numbersolve), 0);
    ::SendMessageA(Item(IDC_PLAY_SPEED), TBM_SETPOS, TRUE, f.PlaySpeed);
    // Rewriting the same text would put the caret back to the start.
    if (FieldText(Item(IDC_SOUND_FILE)) != f.SoundFile) SetFieldText(Item(IDC_SOUND_FILE), f.SoundFile);
    ::EnableWindow(Item(IDC_PLAY_TIME), f.playTimeEnabled);
    for (int id : {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND}) ::EnableWindow(Item(id), f.soundEnabled);
    ::EnableWindow(Item(IDC_NUMBERSOLVE), f.balloonsEnabled);
    UpdateSpeedLabel();
}

void CProgramOptions::UpdateSpeedLabel() {
    SetItemText(IDC_PLAY_SPEED_GROUP, SpeedLabel(int(::SendMessageA(Item(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0))));
}

void CProgramOptions::OnBrowseSound() {
    const std::string path = context_.chooseSoundFile ? context_.chooseSoundFile(Hwnd()) : ChooseWaveFile(Hwnd());
    if (path.empty()) return;
    const std::string kept = SoundFileToKeep(path, ExecutableDirectory(context_.exePath));
    if (kept.empty()) {
        Tell(context_, Hwnd(), CannotKeepText(path));
        return;
    }
    members_.SoundFile = kept;
    SetFieldText(Item(IDC_SOUND_FILE), kept);
}

void CProgramOptions::OnTestSound() {
    members_ = ReadControls();
    if (members_.SoundFile.empty()) return;
    const std::string path = ResolvePath(ExecutableDirectory(context_.exePath), members_.SoundFile);
    if (path.empty()) {
        Tell(context_, Hwnd(), "Zamfor cannot find " + members_.SoundFile + ": it cannot tell the folder it runs from.");
        return;
    }
    if (context_.playSound)
        context_.playSound(path);
    else
        PlaySoundAsync(path);
}

SettingsValues CProgramOptions::Chosen() const { return ValuesToSave(members_); }

void CProgramOptions::OnOK() {
    members_ = ReadControls();
    // Written as it is, the name would come back with other characters.
    const std::string kept = SoundFileToKeep(members_.SoundFile, ExecutableDirectory(context_.exePath));
    if (kept.empty() && !members_.SoundFile.empty()) {
        Tell(context_, Hwnd(), CannotKeepText(members_.SoundFile));
        return;
    }
    if (kept != members_.SoundFile) {
        members_.SoundFile = kept;
        SetFieldText(Item(IDC_SOUND_FILE), kept);
    }
    const SettingsLocation where = LocationOf(context_);
    saved_ = !SaveSettings(Chosen(), where).empty();
    if (!saved_) {
        // A reload would quietly bring back the old file: the user must know.
        std::string text = "Zamfor could not save your settings. It may not write to:\n";
        // Once the user's copy exists, the file beside the program is not tried.
        if (where.Beside().HasFile() && !SettingsFileExists(where.UserCopy()))
            text += std::string("\n") + where.Beside().Path();
        if (where.UserCopy().HasFile()) text += std::string("\n") + where.UserCopy().Path();
        text += "\n\nYour changes apply until Zamfor is closed.";
        Tell(context_, Hwnd(), text);
    }
    context_.optionsChanged = true;
    EndDialog(IDOK);
}

LRESULT CProgramOptions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == Item(IDC_PLAY_SPEED)) UpdateSpeedLabel();
    // WM_DPICHANGED: Windows lays out the template again, the icons are ours.
    if (message == 0x02E0) ScaleTo(HIWORD(wParam));
    return Dialog::OnMessage(message, wParam, lParam, handled);
}

bool OpenOptions(HINSTANCE instance, HWND owner, OptionsContext& context) {
    CProgramOptions dialog(instance, context);
    if (dialog.DoModal(owner) != IDOK) return false;
    if (dialog.Saved()) {
        LoadSettings(context.settings, LocationOf(context));
    } else {
        SettingsValues chosen = dialog.Chosen();
        ApplyLoadRules(chosen);
        StoreValues(context.settings, chosen);
    }
    if (owner)
        ::SetWindowPos(owner, context.settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void PlaySoundAsync(const std::string& path) {
    // Without SND_NODEFAULT a file that cannot be played sounds the default beep.
    ::sndPlaySoundW(WidePath(path).c_str(), SND_ASYNC);
}

std::string ChooseWaveFile(HWND owner) {
    // Room for a long path: the chooser fails rather than cut one.
    std::vector<wchar_t> file(kMaxPathUnits, L'\0');
    const std::wstring pattern = L"*.wav";
    pattern.copy(file.data(), pattern.size());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    // Owned, the chooser is modal to the options dialog: OK and Cancel
    // behind it cannot end the dialog under it.
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrDefExt = L"wav";
    // Browsing would otherwise leave the process in the chosen folder.
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_NOCHANGEDIR;
    // Windows documents that flag as ineffective for the open dialog (Wine
    // honours it): put the folder back ourselves too.
    const std::wstring folder =
        FillGrowing<wchar_t>([](wchar_t* buffer, uint32_t size) { return ::GetCurrentDirectoryW(size, buffer); });
    const BOOL chosen = ::GetOpenFileNameW(&ofn);
    if (!folder.empty()) ::SetCurrentDirectoryW(folder.c_str());
    if (!chosen) return {};
    return Narrow(file.data());
}

void TellUser(HWND owner, const std::string& text) {
    ::MessageBoxW(owner, Widen(text).c_str(), L"Zamfor", MB_OK | MB_ICONWARNING);
}

SettingsLocation LocationOf(const OptionsContext& context) {
    return SettingsLocation(context.exePath, context.appDataFolder);
}

}  // namespace zamfor
