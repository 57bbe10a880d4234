#include "app/win32/StartupSound.h"

#include "platform/ModulePath.h"

namespace zamfor {

void PlayStartupSound(const Settings& settings, const std::string& exePath,
                      const std::function<void(const std::string&)>& play) {
    if (!settings.PlaySoundOnStart2 || settings.SoundFile.empty()) return;
    // Unknown, the program's folder gives no path: not one at the drive's root.
    const std::string path = ResolvePath(ExecutableDirectory(exePath), settings.SoundFile);
    if (!path.empty()) play(path);
}

}  // namespace zamfor
