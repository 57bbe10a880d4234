// The board display: the main window's static control 1009 taken over to
// show the last captured board (or the game button to press) over a piece of
// the skin, with the blinking hint arrow.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controller/ControllerViews.h"
#include "platform/win32/Gdi.h"
#include "screen/GameScreen.h"
#include "settings/Settings.h"
#include "solver/SolverState.h"
#include "ui/DisplayModel.h"
#include "ui/win32/Control.h"
#include "ui/win32/TransBmp.h"

namespace zamfor {

class ZamforDisplay : public Control, public BoardDisplay {
public:
    // The pictures come from the reader, the hint from the solver; all three
    // outlive the display.
    ZamforDisplay(HINSTANCE instance, const ReaderState& reader, const SolverState& solver, const Settings& settings);

    void SetBoard(const std::string& snapshot) override;
    void SetSolution(const std::vector<int32_t>& moves) override;

    // The skin behind the picture, the picture, the markers and the arrow at
    // the window's density; the model's points stay those of 96 DPI.
    void ScaleTo(int dpi);

    const DisplayModel& Model() const { return model_; }
    const std::string& Snapshot() const { return snapshot_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept override;

private:
    void Paint();
    void Invalidate() const;

    const ReaderState& reader_;
    const SolverState& solver_;
    const Settings& settings_;
    HINSTANCE instance_;
    int dpi_ = 96;
    std::string snapshot_;
    OwnedBitmap background_;
    CTransBmp arrow_;
    DisplayModel model_;
};

}  // namespace zamfor
