// The sound that greets the player at start-up, when the settings ask for one.
#pragma once

#include <functional>
#include <string>

#include "settings/Settings.h"

namespace zamfor {

// With PlaySoundOnStart2 on and a SoundFile named: plays that file, taken
// beside the executable (exePath) unless it stands on its own (see
// ResolvePath), without waiting. Nothing when it cannot be placed.
void PlayStartupSound(const Settings& settings, const std::string& exePath,
                      const std::function<void(const std::string&)>& play);

}  // namespace zamfor
