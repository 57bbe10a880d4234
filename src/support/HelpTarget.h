// What "Instructions" opens: the page shipped beside the executable, or the
// site's copy when that file is missing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zamfor {

inline constexpr char kHelpFileName[] = "Zamfor.html";

// modulePath is the executable's full path; fileExists tells whether a path
// names a file.
std::string HelpFileTarget(std::string_view modulePath,
                           const std::function<bool(const std::string&)>& fileExists);

}  // namespace zamfor
