// A dialog from a template, modal or modeless, that keeps its object with the
// window: the object's address arrives with WM_INITDIALOG and lives in
// DWLP_USER until WM_NCDESTROY. Commands go through a map from control or
// menu identifier to handler; window timers go to OnTimer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zamfor {

class Dialog {
public:
    // A template from the module's resources.
    Dialog(HINSTANCE instance, uint16_t templateId);
    // A template in memory (kept by the caller while the dialog exists).
    Dialog(HINSTANCE instance, const DLGTEMPLATE* memoryTemplate);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog until EndDialog; its result, or -1 when the dialog
    // could not be created.
    INT_PTR DoModal(HWND owner);
    // Creates the dialog without a message loop of its own; false on failure.
    bool Create(HWND owner);
    // A modeless dialog is destroyed, a modal one ended with result.
    void EndDialog(INT_PTR result);

    HWND Hwnd() const { return hwnd_; }
    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }
    HINSTANCE Instance() const { return instance_; }
    bool IsModal() const { return modal_; }

    // Window timers of this dialog; false when the system refused.
    bool SetTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);

    // Texts of this dialog's controls.
    bool SetItemText(int id, const std::string& text);
    std::string ItemText(int id) const;

protected:
    using Handler = std::function<void()>;

    // Command map. code is the control's notification (BN_CLICKED, which is
    // also what a menu item sends, CBN_SELCHANGE, ...).
    void OnCommand(uint16_t id, Handler handler, uint16_t code = BN_CLICKED);

    // After the controls exist; true gives the focus to the default control.
    virtual bool OnInitDialog() { return true; }
    virtual void OnTimer(UINT_PTR) {}
    // OK and Cancel (also Enter and Escape) end the dialog unless mapped.
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // Every other message, before the default handling: set handled and
    // return the message's result to answer it here.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void AddTemplateItems();
    bool DispatchCommand(uint16_t id, uint16_t code);

    HINSTANCE instance_;
    const DLGTEMPLATE* memoryTemplate_ = nullptr;
    uint16_t templateId_ = 0;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    std::map<uint32_t, Handler> commands_;
};

// Owner-drawn controls draw themselves: the dialog sends a control its own
// WM_DRAWITEM under this number, and a control that answers TRUE has drawn.
inline constexpr UINT kReflectedDrawItem = WM_APP + 0x2B;

}  // namespace zamfor
