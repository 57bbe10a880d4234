/*
 * Returns the help page beside the executable when fileExists confirms it; an empty module path or
 * an empty callback leads to the site's copy.
 */
#include "support/HelpTarget.h"

#include "platform/ModulePath.h"
#include "support/Addresses.h"

namespace zamfor {

std::string HelpFileTarget(std::string_view modulePath,
                           const std::function<bool(const std::string&)>& fileExists) {
    if (!modulePath.empty()) {
        std::string page = PathBesideModule(modulePath, kHelpFileName);
        if (fileExists && fileExists(page)) return page;
    }
    return kHelpPage;
}

}  // namespace zamfor
