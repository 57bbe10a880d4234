/*
 * Runs a dialog from a resource or in-memory template and ties the window to its object.
 * DialogProc takes the object's address from WM_INITDIALOG, keeps it in DWLP_USER and hands each
 * later message to Dispatch. Dispatch asks OnMessage first, fills template combo lists before
 * OnInitDialog, and routes WM_COMMAND through the command map to handlers or to OnOK and OnCancel.
 * It also reflects owner-draw requests to the controls. modal_, set by DoModal or Create before
 * the window exists, decides whether EndDialog ends the window or destroys it.
 */
#include "ui/win32/Dialog.h"

#include <cstring>
#include <vector>

#include "resource.h"

namespace zamfor {
namespace {

// The notification code takes the high half, so one control can map several codes: id 1000 with
// CBN_SELCHANGE (1) gives 65536 + 1000 = 66536, and with BN_CLICKED (0) just 1000.
uint32_t CommandKey(uint16_t id, uint16_t code) { return (uint32_t(code) << 16) | id; }

// Messages whose answer is the dialog procedure's return value itself rather
// than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
    case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

// A list item of the template as the resource compiler stores it: the 16-bit
// message number of "add a string" and its text.
constexpr uint16_t kAddStringRecord = DIALOG_ITEMS_ADD_STRING;

}  // namespace

Dialog::Dialog(HINSTANCE instance, uint16_t templateId) : instance_(instance), templateId_(templateId) {}

Dialog::Dialog(HINSTANCE instance, const DLGTEMPLATE* memoryTemplate)
    : instance_(instance), memoryTemplate_(memoryTemplate) {}

Dialog::~Dialog() {
    // A modeless dialog that outlives its object must not call back into it.
    if (hwnd_ && ::IsWindow(hwnd_)) {
        ::SetWindowLongPtrA(hwnd_, DWLP_USER, 0);
        if (!modal_) ::DestroyWindow(hwnd_);
    }
}

INT_PTR Dialog::DoModal(HWND owner) {
    // Set before the window exists, since EndDialog may run from inside the first messages and
    // picks its way by this flag.
    modal_ = true;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (memoryTemplate_) return ::DialogBoxIndirectParamA(instance_, memoryTemplate_, owner, DialogProc, self);
    return ::DialogBoxParamA(instance_, MAKEINTRESOURCEA(templateId_), owner, DialogProc, self);
}

bool Dialog::Create(HWND owner) {
    modal_ = false;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const HWND hwnd = memoryTemplate_
                          ? ::CreateDialogIndirectParamA(instance_, memoryTemplate_, owner, DialogProc, self)
                          : ::CreateDialogParamA(instance_, MAKEINTRESOURCEA(templateId_), owner, DialogProc, self);
    return hwnd != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    if (!hwnd_) return;
    if (modal_)
        ::EndDialog(hwnd_, result);
    else
        ::DestroyWindow(hwnd_);
}

// Both fail without calling the system while no window is attached, that is before WM_INITDIALOG
// or after WM_NCDESTROY.
bool Dialog::SetTimer(UINT_PTR id, UINT milliseconds) { return hwnd_ && ::SetTimer(hwnd_, id, milliseconds, nullptr) != 0; }

bool Dialog::KillTimer(UINT_PTR id) { return hwnd_ && ::KillTimer(hwnd_, id) != 0; }

bool Dialog::SetItemText(int id, const std::string& text) { return ::SetDlgItemTextA(hwnd_, id, text.c_str()) != 0; }

std::string Dialog::ItemText(int id) const {
    const HWND item = Item(id);
    if (!item) return {};
    // One more than the length, for the terminator; a text that shrank meanwhile gives a smaller
    // n, and zero or a failure gives an empty string.
    std::vector<char> buffer(size_t(::GetWindowTextLengthA(item)) + 1, '\0');
    const int n = ::GetWindowTextA(item, buffer.data(), int(buffer.size()));
    return std::string(buffer.data(), size_t(n > 0 ? n : 0));
}

void Dialog::AddTemplateItems() {
    // A dialog template holds no list items; they come in a resource of their
    // own under the template's identifier, when the dialog has any.
    if (memoryTemplate_) return;
    const HRSRC found = ::FindResourceA(instance_, MAKEINTRESOURCEA(templateId_), MAKEINTRESOURCEA(RT_DIALOG_ITEMS));
    if (!found) return;
    const HGLOBAL loaded = ::LoadResource(instance_, found);
    const auto* at = static_cast<const uint8_t*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!at) return;
    const uint8_t* const end = at + ::SizeofResource(instance_, found);
    // Records: control (16 bits), message (16 bits), length (32 bits), text.
    while (end - at >= 2) {
        uint16_t control, message;
        uint32_t length;
        std::memcpy(&control, at, 2);
        // A zero control marks the end of the records; a header shorter than 8 bytes also stops
        // the walk.
        if (control == 0 || end - at < 8) break;
        std::memcpy(&message, at + 2, 2);
        std::memcpy(&length, at + 4, 4);
        at += 8;
        // A text running past the resource stops the walk rather than being read outside it.
        // Example: a 20-byte resource with one record of length 12 reads the 8-byte header, finds
        // 12 bytes left, adds the text and ends with at at the end.
        if (uint32_t(end - at) < length) break;
        // Only a text ending in its NUL is passed, so the combo box never reads beyond the record;
        // records with other messages are skipped by their length.
        if (message == kAddStringRecord && length > 0 && at[length - 1] == '\0')
            ::SendDlgItemMessageA(hwnd_, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(at));
        at += length;
    }
}

void Dialog::OnCommand(uint16_t id, Handler handler, uint16_t code) { commands_[CommandKey(id, code)] = std::move(handler); }

LRESULT Dialog::OnMessage(UINT, WPARAM, LPARAM, bool&) { return 0; }

bool Dialog::DispatchCommand(uint16_t id, uint16_t code) {
    // A mapped handler wins over the built-in OK and Cancel handling for the same control and
    // code.
    const auto it = commands_.find(CommandKey(id, code));
    if (it != commands_.end()) {
        // The handler may end the dialog; keep it alive while it runs.
        const Handler handler = it->second;
        handler();
        return true;
    }
    // Without a mapping, only clicks of IDOK and IDCANCEL are answered; anything else returns
    // FALSE and gets the default handling.
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_INITDIALOG) {
        // The address passed by DoModal or Create arrives here; it is stored and hwnd_ set before
        // Dispatch, which uses hwnd_ for DWLP_MSGRESULT and every item call.
        auto* self = reinterpret_cast<Dialog*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        self->hwnd_ = hwnd;
    }
    // Messages before WM_INITDIALOG (WM_SETFONT) and after WM_NCDESTROY get
    // the default handling.
    auto* self = reinterpret_cast<Dialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!self) return FALSE;
    // Unlinking here makes later calls such as EndDialog and SetTimer see no window, and lets the
    // object go without touching a window that is gone.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        return FALSE;
    }
    return self->Dispatch(message, wParam, lParam);
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT result = OnMessage(message, wParam, lParam, handled);
    if (handled) {
        // Messages such as WM_CTLCOLORSTATIC return their answer itself; every other handled
        // message returns TRUE with the answer in DWLP_MSGRESULT.
        if (AnswersDirectly(message)) return INT_PTR(result);
        ::SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        // Combo lists from the resource are filled first, so OnInitDialog already finds them full.
        AddTemplateItems();
        return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND:
        return DispatchCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_TIMER:
        OnTimer(UINT_PTR(wParam));
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menus carry no control window to reflect to; they, and controls that do not answer TRUE,
        // get the default handling.
        if (item->CtlType == ODT_MENU || !item->hwndItem) return FALSE;
        if (!::SendMessageA(item->hwndItem, kReflectedDrawItem, wParam, lParam)) return FALSE;
        ::SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace zamfor
