// "Learn the game's look": a modeless dialog over the main window while the
// player plays one game by hand. It shows what the learner has taken, with a
// picture of each, and what to do next; Save writes the learnt look where
// the program reads it and hands it to the reader at once. Cancel and the
// close box write nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lookcapture/LookLearner.h"
#include "ui/win32/Dialog.h"

namespace zamfor {

// Paths and texts are UTF-8.
struct LearnLookContext {
    LookLearner& learner;
    // The reader takes this look from its next look at the game.
    std::function<void(std::shared_ptr<const Look>)> useLook;
    std::string userFolder;    // %APPDATA%\Zamfor\look; empty when unknown
    std::string besideFolder;  // look beside Zamfor.exe; empty when unknown
    // Tells the user something over owner; a message box by default.
    std::function<void(HWND owner, const std::string& text)> tellUser;
    // Asks a yes-or-no question over owner; a message box by default.
    std::function<bool(HWND owner, const std::string& question)> askUser;
    // Once, as the dialog's window goes (Save, Cancel, the close box).
    std::function<void()> closed;
};

class CLearnLookDlg : public Dialog {
public:
    CLearnLookDlg(HINSTANCE instance, LearnLookContext context);

    // The items as the list shows them now.
    const std::vector<LearnItem>& ShownItems() const { return items_; }
    // The height of a row of the list, in pixels at the window's density.
    int RowHeight() const;

protected:
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    // Enter saves nothing by mistake: only the Save button saves.
    void OnOK() override {}
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void Refresh();
    void Save();
    void StartAgain();
    void Forget();
    // The reader takes the look the folders hold now; refusals are told.
    void UseLookOfFolders();
    void DrawRow(const DRAWITEMSTRUCT& item) const;
    // A length at 96 DPI brought to the window's density.
    int Scaled(int length) const;

    LearnLookContext context_;
    std::vector<LearnItem> items_;
    uint32_t shownRevision_ = 0;
    int dpi_ = 96;
};

// Menu command "Learn the game's look...": the dialog shown beside owner;
// null when it could not be made. Destroying the object closes the window
// without calling closed.
std::unique_ptr<CLearnLookDlg> OpenLearnLook(HINSTANCE instance, HWND owner, LearnLookContext context);

// The default question: a message box with Yes and No, No first.
bool AskUser(HWND owner, const std::string& question);

// The state of an item as the list says it.
const char* LearnStateText(LearnState state);

}  // namespace zamfor
