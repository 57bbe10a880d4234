// The "Program options" dialog: edits the eleven settings, keeps its
// dependent controls consistent (ui/OptionsForm.h) and on OK writes the
// settings file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "settings/Settings.h"
#include "ui/OptionsForm.h"
#include "ui/win32/Dialog.h"

namespace zamfor {

struct OptionsContext {
    Settings& settings;
    std::string exePath;          // the settings file lies beside it
    bool& optionsChanged;         // the solver's: set by OK so it searches afresh
    HICON testSoundIcon = nullptr;  // 16 x 16, owned by the caller
    HICON browseIcon = nullptr;
    // Plays a wave file without waiting; the system's simple player by default.
    std::function<void(const std::string&)> playSound;
    // Asks for a wave file; its full path, or empty when cancelled.
    std::function<std::string()> chooseSoundFile;
};

class CProgramOptions : public Dialog {
public:
    CProgramOptions(HINSTANCE instance, OptionsContext& context);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    OptionsForm ReadControls() const;
    void WriteControls(const OptionsForm& form);
    void UpdateSpeedLabel();
    void OnBrowseSound();
    void OnTestSound();

    OptionsContext& context_;
    OptionsForm members_;  // the form as last exchanged with the controls
};

// Menu command "Program options": runs the dialog over owner; after OK the
// settings are read back from the file and owner is placed topmost or not.
// True after OK.
bool OpenOptions(HINSTANCE instance, HWND owner, OptionsContext& context);

// The defaults of OptionsContext's two functions.
void PlaySoundAsync(const std::string& path);
std::string ChooseWaveFile();

}  // namespace zamfor
