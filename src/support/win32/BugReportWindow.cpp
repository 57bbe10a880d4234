/*
 * Runs a hand-built modal window in which the user types a description and saves the report. Run
 * registers the class, disables the thread's visible windows, creates the window centred on the
 * work area and pumps messages until done_ is set. Handle sends WM_CREATE to CreateControls and
 * sends Save, Cancel and close to Save or Finish. Save asks choose_ for a path and writes the
 * report; on success it records outcome_ and finishes, otherwise it shows the failure in the note.
 * Afterwards Run re-enables the windows, destroys its own and posts any WM_QUIT again.
 */
#include "support/win32/BugReportWindow.h"

#include <commdlg.h>

#include <vector>

#include "platform/ModulePath.h"
#include "platform/Utf16.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/WindowObject.h"
#include "support/BugReportFile.h"

namespace zamfor {
namespace {

// Client-area size in pixels; CreateControls lays every control out from these numbers.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 316;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

constexpr char kPrompt[] =
    "Describe what went wrong: what you did, what you expected, and what happened instead.";
constexpr char kPrivacyNote[] =
    "Save writes this report, with the settings and a picture of the board, to files on this "
    "computer. Nothing is sent anywhere.";

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    // The buffer has room for the terminator, and the resize trims to the count actually copied,
    // which may be less than the length reported.
    text.resize(size_t(::GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// The thread's windows that the user could otherwise click while we show.
std::vector<HWND> DisableThreadWindows() {
    // Only windows that are visible and enabled are collected, so re-enabling them later never
    // enables one that was disabled before.
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (::IsWindowVisible(window) && ::IsWindowEnabled(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    // Windows are disabled after the enumeration ends, not inside its callback.
    for (HWND window : windows) ::EnableWindow(window, FALSE);
    return windows;
}

// Holds the state of a single modal run: the window handles, the font the controls use, the loop
// flag and the result.
class BugReportWindow {
public:
    // Keeps references only, so context and choose must outlive the object; ShowBugReportWindow
    // keeps them alive for the whole call.
    BugReportWindow(const BugReportContext& context, const ChooseReportPath& choose)
        : context_(context), choose_(choose) {}

    BugReportOutcome Run();
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    void CreateControls();
    void Save();
    // Ends the loop; the posted message wakes it when a message sent from
    // another thread got us here inside GetMessage.
    void Finish() {
        done_ = true;
        if (window_) ::PostMessageA(window_, WM_NULL, 0, 0);
    }

    const BugReportContext& context_;
    const ChooseReportPath& choose_;
    // Set during WM_CREATE and cleared in WM_DESTROY; null means there is no window to post to or
    // destroy.
    HWND window_ = nullptr;
    HWND description_ = nullptr;
    HWND note_ = nullptr;
    OwnedFont font_;
    bool done_ = false;
    BugReportOutcome outcome_;
};

// A class that already exists counts as success, so a second report reuses the same registration.
bool RegisterBugReportClass(HINSTANCE instance) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ObjectWindowProc<BugReportWindow, &BugReportWindow::Handle>;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kBugReportClass;
    return ::RegisterClassExA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BugReportOutcome BugReportWindow::Run() {
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // On failure the default outcome is returned, and nothing has been disabled yet.
    if (!RegisterBugReportClass(instance)) return {};

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    // Grows the wanted client size to the outer frame size, so the client area is exactly 440 by
    // 316.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centred on the work area: an outer width of 456 on a work area 1920 wide gives x = 732.
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;

    // Disabling happens before creation, so the report window itself never lands in the list.
    const std::vector<HWND> disabled = DisableThreadWindows();
    // Owned by nobody: the caller may be hidden in the tray.
    ::CreateWindowExA(exStyle, kBugReportClass, kBugReportTitle, style, x, y, width, height, nullptr, nullptr,
                      instance, this);
    bool quit = false;
    WPARAM quitCode = 0;
    // window_ is set by WM_CREATE inside CreateWindowExA; if creation failed, the loop is skipped
    // and the windows are simply re-enabled.
    if (window_) {
        ::ShowWindow(window_, SW_SHOWNORMAL);
        ::SetForegroundWindow(window_);
        ::SetFocus(description_);
        MSG msg;
        while (!done_) {
            const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
            // GetMessage returns -1 on error and 0 on WM_QUIT; only WM_QUIT is remembered to pass
            // on.
            if (got <= 0) {
                quit = got == 0;
                quitCode = msg.wParam;
                break;
            }
            // Gives Tab movement between the WS_TABSTOP controls.
            if (!::IsDialogMessageA(window_, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    // Enabled again before ours goes, so activation returns to them.
    for (HWND window : disabled)
        if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    // Runs after re-enabling; the WM_DESTROY it causes clears window_.
    if (window_) ::DestroyWindow(window_);
    // Posted again so the caller's own message loop also sees the quit.
    if (quit) ::PostQuitMessage(int(quitCode));
    return outcome_;
}

void BugReportWindow::CreateControls() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    // The font comes from the system message font, falling back to the stock GUI font; font_ owns
    // it for as long as the controls use it.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font_ = OwnedFont(::CreateFontIndirectA(&metrics.lfMessageFont));
    const HFONT font = font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const auto make = [&](DWORD exStyle, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
                          int id) {
        HWND control = ::CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control) ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    // inner = 440 - 24 = 416 and buttonsTop = 316 - 12 - 26 = 278.
    const int inner = kClientWidth - 2 * kMargin;
    const int buttonsTop = kClientHeight - kMargin - kButtonHeight;
    make(0, "STATIC", kPrompt, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, inner, 32, -1);
    description_ = make(WS_EX_CLIENTEDGE, "EDIT", "",
                        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, kMargin, 48, inner,
                        180, kBugReportDescriptionId);
    // The note's height is 278 - 236 - 6 = 36, enough for two lines.
    note_ = make(0, "STATIC", kPrivacyNote, SS_LEFT | SS_NOPREFIX, kMargin, 236, inner, buttonsTop - 236 - 6,
                 kBugReportNoteId);
    // Save starts at x = 440 - 12 - 176 - 8 = 244, which leaves an 8-pixel gap before Cancel at x
    // = 340.
    make(0, "BUTTON", "Save...", WS_TABSTOP | BS_PUSHBUTTON, kClientWidth - kMargin - 2 * kButtonWidth - 8,
         buttonsTop, kButtonWidth, kButtonHeight, IDOK);
    make(0, "BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, kClientWidth - kMargin - kButtonWidth, buttonsTop,
         kButtonWidth, kButtonHeight, IDCANCEL);
}

void BugReportWindow::Save() {
    // An empty choose_ gives an empty path, handled as if the chooser had been cancelled.
    const std::string path = choose_ ? choose_(window_, SuggestedReportPath()) : std::string();
    if (path.empty()) return;  // back to the description
    // The window stays open when writing fails, so the user can pick another place.
    if (WriteBugReport(path, context_, WindowText(description_))) {
        outcome_ = {true, path};
        Finish();
        return;
    }
    // The name alone: a long path would not fit the note's two lines.
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    const std::string message = "The report could not be saved as " + name + " there. Choose another place.";
    ::SetWindowTextW(note_, Widen(message).c_str());
}

LRESULT BugReportWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    // Arrives before CreateWindowExA returns, so the controls exist when Run sets the focus.
    case WM_CREATE:
        window_ = window;
        CreateControls();
        return 0;
    case WM_COMMAND:
        // Commands whose lParam is 0, which carry no control handle, are also taken, so a command
        // that has only an ID still reaches Save or Finish.
        if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
            if (LOWORD(wParam) == IDOK) Save();
            else if (LOWORD(wParam) == IDCANCEL) Finish();
        }
        return 0;
    // Closing only ends the loop; Run destroys the window after the other windows are enabled
    // again.
    case WM_CLOSE:
        Finish();
        return 0;
    case WM_DESTROY:
        // Destruction from elsewhere also stops the loop, and clearing window_ stops Run from
        // destroying or posting to a dead window.
        done_ = true;
        window_ = nullptr;
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// The object lives on the stack for the whole modal run; the window procedure reaches it through
// the this pointer passed at creation.
BugReportOutcome ShowBugReportWindow(const BugReportContext& context, const ChooseReportPath& choose) {
    BugReportWindow window(context, choose);
    return window.Run();
}

std::string ChooseReportPathWithDialog(HWND window, const std::string& suggested) {
    // Room for a long path: the chooser fails rather than cut one.
    std::vector<wchar_t> file(kMaxPathUnits, L'\0');
    const std::wstring offered = Widen(suggested);
    // A suggestion too long for the buffer and its terminator is dropped, and the dialog opens
    // with no name; the zero fill supplies the terminator.
    if (offered.size() < file.size()) offered.copy(file.data(), offered.size());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    // Name and pattern pairs, each ending in NUL, with a final extra NUL closing the list.
    dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrTitle = L"Save Bug Report";
    dialog.lpstrDefExt = L"txt";
    // OFN_NOCHANGEDIR keeps the process's current directory as it was, and OFN_OVERWRITEPROMPT
    // asks before replacing a file.
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling, or any dialog failure, returns empty, which Save treats as the user changing
    // their mind.
    if (!::GetSaveFileNameW(&dialog)) return {};
    return Narrow(file.data());
}

std::string SuggestedReportPath() {
    // Without a folder of its own the chooser offers the name in its current folder.
    const std::string beside = PathBesideModule(RunningModulePath(), kBugReportFileName);
    return beside.empty() ? std::string(kBugReportFileName) : beside;
}

}  // namespace zamfor
