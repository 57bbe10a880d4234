// The "Program options" dialog: edits the eleven settings, keeps its
// dependent controls consistent (ui/OptionsForm.h) and on OK writes the
// settings file. A sound file whose name that file cannot spell is refused
// with a word to the user, at Browse and at OK (the dialog stays open).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <string>

#include "settings/Settings.h"
#include "settings/SettingsLocation.h"
#include "ui/OptionsForm.h"
#include "ui/win32/Dialog.h"

namespace zamfor {

// Paths and texts are UTF-8.
struct OptionsContext {
    Settings& settings;
    std::string exePath;          // the settings file lies beside it
    bool& optionsChanged;         // the solver's: set by OK so it searches afresh
    HICON testSoundIcon = nullptr;  // 16 x 16, owned by the caller
    HICON browseIcon = nullptr;
    // Plays a wave file without waiting; the system's simple player by default.
    std::function<void(const std::string&)> playSound;
    // Asks for a wave file over owner; its full path, or empty when cancelled.
    std::function<std::string(HWND owner)> chooseSoundFile;
    // The user's application-data folder, where the settings go when the
    // program's folder cannot be written; empty when unknown.
    std::string appDataFolder;
    // Tells the user something over owner; a message box by default.
    std::function<void(HWND owner, const std::string& text)> tellUser;
};

class CProgramOptions : public Dialog {
public:
    CProgramOptions(HINSTANCE instance, OptionsContext& context);

    // After OK: whether the settings reached a file, and what was chosen.
    bool Saved() const { return saved_; }
    SettingsValues Chosen() const;
    // The icon a sound button shows now.
    HICON ButtonIcon(uint16_t button) const;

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
    // The sound buttons' icons at the dialog's density: the owner's 16 x 16
    // ones at 96 DPI, else our own drawn at the scale. The dialog manager
    // lays out the template.
    void ScaleTo(int dpi);

    struct IconDeleter {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    OptionsContext& context_;
    OptionsForm members_;  // the form as last exchanged with the controls
    bool saved_ = false;
    int dpi_ = 0;
    OwnedIcon testSoundIcon_, browseIcon_;
};

// Menu command "Program options": runs the dialog over owner; after OK the
// settings are read back from the file and owner is placed topmost or not.
// When no file could be written the choice still holds until the program
// ends, as a reload would have made it. True after OK.
bool OpenOptions(HINSTANCE instance, HWND owner, OptionsContext& context);

// The defaults of OptionsContext's functions.
void PlaySoundAsync(const std::string& path);
std::string ChooseWaveFile(HWND owner);
void TellUser(HWND owner, const std::string& text);

// Where the settings file of context lies.
SettingsLocation LocationOf(const OptionsContext& context);

}  // namespace zamfor
