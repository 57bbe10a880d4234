// The main window's look: the skin picture instead of the dialog face, four
// picture buttons and six text panes painted onto the skin.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "controller/ControllerViews.h"
#include "platform/win32/Gdi.h"
#include "ui/MainWindowLayout.h"
#include "ui/PaneLayout.h"
#include "ui/win32/BitmapBtn.h"
#include "ui/win32/Dialog.h"

namespace zamfor {

class CSkinDialog : public Dialog, public StatusPanes {
public:
    CSkinDialog(HINSTANCE instance, uint16_t templateId, uint16_t backgroundId);
    ~CSkinDialog() override;

    // Panes above 5 are refused and nothing changes. Redraw repaints the
    // pane's rectangle only.
    void SetPaneText(int pane, const std::string& text, bool redraw) override;
    // On: Stop instead of Autoplay, Show Hint and Play Hint greyed. Off: the
    // reverse, except that Show Hint stays grey while the window is collapsed.
    void SetAutoPlayLook(bool on) override;
    virtual void SetExpandedLook(bool expandedLook);

    // The skin, the buttons' pictures, the panes and their font at the
    // window's density; the controls' places are the caller's.
    void ScaleTo(int dpi);
    int Dpi() const { return dpi_; }
    // The height the pane font is made with (negative: character height).
    LONG PaneFontHeight() const;

    const std::string& PaneText(int pane) const { return paneText.at(size_t(pane)); }
    const PaneRects& PaneRectangles() const { return paneRect; }
    bool Expanded() const { return expanded != 0; }

protected:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Points measured at 96 DPI, scaled with the window; replaces an earlier pane font.
    void CreatePaneFont(const char* face, int points, bool bold, bool italic);

    CBitmapBtn autoPlayButton;
    CBitmapBtn playHintButton;
    CBitmapBtn showHintButton;
    CBitmapBtn collapseButton;
    // Written by the Collapse/Expand command.
    int expanded = 1;
    int collapseHeight = kCollapseHeight;

private:
    void Paint();
    void RefreshLayout();
    void UpdateAndInvalidate();

    HINSTANCE instance_;
    uint16_t backgroundId_;
    int dpi_ = 96;
    OwnedBitmap background_;
    OwnedFont paneFont_;
    std::array<std::string, kPaneCount> paneText;
    PaneRects paneRect{};
    RECT client_{};
};

}  // namespace zamfor
