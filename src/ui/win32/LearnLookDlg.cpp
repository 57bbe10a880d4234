/*
 * Shows a modeless dialog listing what a look learner has taken, polling the learner's revision
 * every 250 ms and rebuilding the owner-drawn list only when it changed. Each row draws a
 * thumbnail scaled by whole multiples, the item's name and its state, with sizes taken from 96-DPI
 * lengths through Scaled. Save, Start again and Forget act through the learner and the look-file
 * functions. UseLookOfFolders then reloads the folders' look and hands it to useLook.
 * OpenLearnLook creates the dialog, places it below or above its owner inside the monitor's work
 * area, and shows it.
 */
#include "ui/win32/LearnLookDlg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "look/LookFiles.h"
#include "platform/Utf16.h"
#include "platform/win32/Dib.h"
#include "platform/win32/Gdi.h"
#include "resource.h"
#include "ui/win32/ProgramOptions.h"
#include "ui/win32/ScaledPicture.h"

namespace zamfor {
namespace {

constexpr UINT_PTR kPollTimer = 1;
// Four polls a second bound how late the list shows a change in the learner.
constexpr UINT kPollMs = 250;
constexpr UINT kWmDpiChanged = 0x02E0;

// Row and thumbnail sizes at 96 DPI: the widest picture of a look (98 x 8)
// fits its box whole, the small ones are enlarged.
constexpr int kRowHeight = 46;
constexpr int kThumbWidth = 104;
constexpr int kThumbHeight = 40;
constexpr int kGap = 4;

bool SetText(HWND dialog, int id, const std::string& text) {
    return ::SetDlgItemTextW(dialog, id, Widen(text).c_str()) != 0;
}

// The picture in box, as large as whole multiples of its pixels allow (so
// that a small one shows its pixels sharp), shrunk only when it is larger.
void DrawThumbnail(HDC dc, const RECT& box, const PixelImage& picture) {
    const int boxW = box.right - box.left, boxH = box.bottom - box.top;
    // Worked: a 98 x 8 picture in the 104 x 40 box gives min(1.06, 5) = 1.06, floored to 1, and is
    // drawn 98 x 8 at offsets 3 and 16. A 10 x 10 picture gives 4 and fills 40 x 40; a 200 x 50
    // one gives 0.52 and shrinks to 104 x 26.
    double scale = std::min(double(boxW) / picture.Width(), double(boxH) / picture.Height());
    if (scale >= 1) scale = std::floor(scale);
    // max(1, ...) keeps even a very wide or tall picture at least one pixel on each side.
    const int w = std::max(1, int(picture.Width() * scale)), h = std::max(1, int(picture.Height() * scale));
    const int x = box.left + (boxW - w) / 2, y = box.top + (boxH - h) / 2;
    // Whole scales copy pixels unblended (COLORONCOLOR); a shrink is averaged by HALFTONE.
    const BITMAPINFO info = Bgr24Info(picture.Width(), picture.Height());
    ::SetStretchBltMode(dc, scale >= 1 ? COLORONCOLOR : HALFTONE);
    ::StretchDIBits(dc, x, y, w, h, 0, 0, picture.Width(), picture.Height(), picture.Bits(), &info, DIB_RGB_COLORS,
                    SRCCOPY);
}

}  // namespace

bool AskUser(HWND owner, const std::string& question) {
    // MB_DEFBUTTON2 makes No the default, so Enter alone never agrees.
    return ::MessageBoxW(owner, Widen(question).c_str(), L"Zamfor", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

const char* LearnStateText(LearnState state) {
    switch (state) {
    case LearnState::BuiltIn: return "built in";
    case LearnState::LearntNow: return "learnt now";
    case LearnState::Missing: return "missing";
    }
    // A value outside the three named states gives an empty text.
    return "";
}

CLearnLookDlg::CLearnLookDlg(HINSTANCE instance, LearnLookContext context)
    : Dialog(instance, IDD_LEARN_LOOK), context_(std::move(context)) {
    // Defaults are filled so later calls need no null check; the handlers capture this, so they
    // must not outlive the dialog that holds the map.
    if (!context_.tellUser) context_.tellUser = TellUser;
    if (!context_.askUser) context_.askUser = AskUser;
    OnCommand(IDC_LEARN_SAVE, [this] { Save(); });
    OnCommand(IDC_LEARN_START_AGAIN, [this] { StartAgain(); });
    OnCommand(IDC_LEARN_FORGET, [this] { Forget(); });
}

// MulDiv rounds: 46 gives 69 at 144 DPI, and 57.5 rounded to 58 at 120 DPI.
int CLearnLookDlg::Scaled(int length) const { return ::MulDiv(length, dpi_, 96); }

int CLearnLookDlg::RowHeight() const { return Scaled(kRowHeight); }

bool CLearnLookDlg::OnInitDialog() {
    // dpi_ must be known before the row height is sent.
    dpi_ = WindowDpi(Hwnd());
    // A fixed owner-drawn list asks its rows' height before the dialog knows
    // itself; it is told here instead.
    ::SendDlgItemMessageW(Hwnd(), IDC_LEARN_ITEMS, LB_SETITEMHEIGHT, 0, RowHeight());
    Refresh();
    // The timer is killed again in WM_DESTROY, in OnMessage.
    SetTimer(kPollTimer, kPollMs);
    return true;
}

void CLearnLookDlg::OnTimer(UINT_PTR id) {
    // Only revisions are compared, so an unchanged learner costs no rebuild or redraw.
    if (id == kPollTimer && context_.learner.Revision() != shownRevision_) Refresh();
}

void CLearnLookDlg::Refresh() {
    const LookLearner& learner = context_.learner;
    shownRevision_ = learner.Revision();
    // items_ is a copy, so the list draws from a fixed snapshot while the learner goes on
    // changing.
    items_ = learner.Items();
    const HWND list = Item(IDC_LEARN_ITEMS);
    // The player's place in the list stays where it was.
    const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Each row holds only its index as item data; DrawRow finds the item by the row's itemID.
    for (size_t i = 0; i < items_.size(); ++i) ::SendMessageW(list, LB_ADDSTRING, 0, LPARAM(i));
    // The top index is restored while redraw is off; WM_SETREDRAW TRUE repaints nothing by itself,
    // so the list is invalidated after.
    if (top != LB_ERR) ::SendMessageW(list, LB_SETTOPINDEX, WPARAM(top), 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    SetText(Hwnd(), IDC_LEARN_NEXT_STEP, learner.NextStep());
    SetText(Hwnd(), IDC_LEARN_NOTE, learner.LastNote());
}

void CLearnLookDlg::DrawRow(const DRAWITEMSTRUCT& d) const {
    const HDC dc = d.hDC;
    ::FillRect(dc, &d.rcItem, ::GetSysColorBrush(COLOR_WINDOW));
    // An empty list may ask to draw a focus row with itemID -1, the largest value as UINT; this
    // check turns it away after clearing the background.
    if (d.itemID >= items_.size()) return;
    const LearnItem& item = items_[d.itemID];
    const RECT& r = d.rcItem;

    // The box is centred in the row: a 46-pixel row and a 40-pixel box leave 3 pixels above it at
    // 96 DPI.
    RECT box{r.left + Scaled(kGap), r.top + (r.bottom - r.top - Scaled(kThumbHeight)) / 2, 0, 0};
    box.right = box.left + Scaled(kThumbWidth);
    box.bottom = box.top + Scaled(kThumbHeight);
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!item.thumbnail.IsEmpty()) DrawThumbnail(dc, box, item.thumbnail);

    // The dialog's font is selected only when the dialog has one; otherwise the DC's own font
    // draws.
    std::optional<SelectedObject> font;
    if (const auto dialogFont = reinterpret_cast<HGDIOBJ>(::SendMessageW(Hwnd(), WM_GETFONT, 0, 0)))
        font.emplace(dc, dialogFont);
    ::SetBkMode(dc, TRANSPARENT);
    RECT text{box.right + Scaled(2 * kGap), r.top + Scaled(kGap), r.right - Scaled(kGap), r.bottom - Scaled(kGap)};
    RECT what = text, state = text;
    // The name sits just above the row's middle (DT_BOTTOM) and the state just below it (DT_TOP).
    what.bottom = (r.top + r.bottom) / 2;
    state.top = what.bottom;
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawTextW(dc, Widen(item.what).c_str(), -1, &what, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    const COLORREF stateColour = item.state == LearnState::LearntNow ? RGB(0, 120, 0)
                                 : item.state == LearnState::Missing ? RGB(190, 0, 0)
                                                                     : ::GetSysColor(COLOR_GRAYTEXT);
    ::SetTextColor(dc, stateColour);
    ::DrawTextW(dc, Widen(LearnStateText(item.state)).c_str(), -1, &state, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // A line between rows, so that each picture is seen with its own name.
    RECT rule{r.left, r.bottom - 1, r.right, r.bottom};
    ::FillRect(dc, &rule, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CLearnLookDlg::Save() {
    const HWND self = Hwnd();
    // With nothing learnt, no file is written and the user is told; the dialog still closes.
    if (!context_.learner.AnythingLearnt()) {
        context_.tellUser(self, "Nothing of the game's look was learnt yet, so nothing was saved.");
    } else {
        const LookFileResult saved =
            SaveLearntLook(context_.learner.Learnt(), context_.userFolder, context_.besideFolder);
        // The reader takes the folders' look only after a save that worked; a failure is told, and
        // the dialog closes all the same.
        if (saved.ok) UseLookOfFolders();
        else context_.tellUser(self, "The learnt look could not be saved: " + saved.error + ".");
    }
    EndDialog(IDOK);
}

void CLearnLookDlg::StartAgain() {
    context_.learner.StartAgain();
    Refresh();
}

void CLearnLookDlg::Forget() {
    if (!context_.askUser(Hwnd(), "Forget the learnt look? Zamfor removes the look's files and reads the game "
                                  "with its built-in pictures again."))
        return;
    const LookFileResult forgot = ForgetLearntLook(context_.userFolder, context_.besideFolder);
    // Even a partial failure reloads, so the reader takes whatever files remain; the dialog stays
    // open.
    if (!forgot.ok) context_.tellUser(Hwnd(), "The learnt look could not be forgotten whole: " + forgot.error + ".");
    UseLookOfFolders();
}

void CLearnLookDlg::UseLookOfFolders() {
    LookLoad load = LoadLookFrom(context_.userFolder, context_.besideFolder);
    std::string refused;
    // Refusals are joined with a blank line between them: refusals a and b give a, two newlines,
    // then b.
    for (const std::string& r : load.refused) refused += (refused.empty() ? "" : "\n\n") + r;
    // Without useLook the look is only loaded, and its refusals are still told.
    if (context_.useLook) context_.useLook(std::make_shared<const Look>(std::move(load.look)));
    if (!refused.empty()) context_.tellUser(Hwnd(), refused);
}

LRESULT CLearnLookDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn controls other than the list fall through to the base and, unhandled, to
        // Dispatch's reflection.
        if (item->CtlID != IDC_LEARN_ITEMS) break;
        DrawRow(*item);
        handled = true;
        // Setting handled makes Dispatch answer TRUE through DWLP_MSGRESULT.
        return TRUE;
    }
    case kWmDpiChanged:
        // The system scales the template's controls and font itself (per
        // monitor v2); the rows and pictures follow. Wine never sends it.
        dpi_ = HIWORD(wParam);
        ::SendDlgItemMessageW(Hwnd(), IDC_LEARN_ITEMS, LB_SETITEMHEIGHT, 0, RowHeight());
        ::InvalidateRect(Item(IDC_LEARN_ITEMS), nullptr, TRUE);
        // break passes the message on unhandled, so the dialog's default handling still runs.
        break;
    case WM_DESTROY:
        KillTimer(kPollTimer);
        // exchange clears closed before it runs, so it runs at most once. ~Dialog unlinks the
        // window before destroying it, so a window closed by destroying the object never reaches
        // here.
        if (context_.closed) std::exchange(context_.closed, nullptr)();
        break;
    default:
        break;
    }
    return Dialog::OnMessage(message, wParam, lParam, handled);
}

std::unique_ptr<CLearnLookDlg> OpenLearnLook(HINSTANCE instance, HWND owner, LearnLookContext context) {
    auto dialog = std::make_unique<CLearnLookDlg>(instance, std::move(context));
    // On failure the object is dropped and nothing is shown; ShowWindow comes only after the
    // placement below.
    if (!dialog->Create(owner)) return nullptr;
    // Beside the main window, which stands beside the game: over the game it
    // would be read as the game's own screen.
    RECT main{}, self{};
    if (owner && ::GetWindowRect(owner, &main) && ::GetWindowRect(dialog->Hwnd(), &self)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        const int w = self.right - self.left, h = self.bottom - self.top;
        int x = main.left, y = main.bottom;
        // Example: work area bottom 1080, owner bottom 900, dialog 300 tall; 1200 passes the
        // bottom, so the dialog goes above the owner, at the owner's top minus 300.
        if (y + h > work.bottom) y = main.top - h;
        // A dialog too tall for either place is pinned to the work area's top.
        if (y < work.top) y = work.top;
        // The upper bound never falls below work.left, so clamp always gets an ordered range, and
        // a dialog wider than the work area starts at its left edge.
        x = std::clamp(x, int(work.left), std::max(int(work.left), int(work.right) - w));
        ::SetWindowPos(dialog->Hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(dialog->Hwnd(), SW_SHOW);
    return dialog;
}

}  // namespace zamfor
