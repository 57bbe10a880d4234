// The state that lives as long as the program: built once by the application
// (and fresh by each test) and handed down by reference to whoever needs a part.
#pragma once

#include "board/Snapshot.h"
#include "imaging/Imaging.h"
#include "platform/Desktop.h"
#include "screen/GameScreen.h"
#include "settings/Settings.h"

namespace zamfor {

struct ProcessState {
    explicit ProcessState(Desktop& desktop) : imaging(desktop) {}
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    Settings settings;        // defaults until the first load
    BoardSnapshot snapshot;   // what the last look at the game left behind
    Imaging imaging;          // the window snapshot and g_matchTolerance
    ReaderState reader;       // what GameScreen keeps between calls
    ControllerFlags flags;
};

}  // namespace zamfor
