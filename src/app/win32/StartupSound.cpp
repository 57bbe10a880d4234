#include "app/win32/StartupSound.h"

#include "platform/ModulePath.h"

namespace zamfor {

void PlayStartupSound(const Settings& settings, const std::string& exePath,
                      const std::function<void(const std::string&)>& play) {
    if (!settings.PlaySoundOnStart2 || settings.SoundFile.empty()) return;
    play(ResolvePath(ExecutableDirectory(exePath), settings.SoundFile));
}

}  // namespace zamfor
