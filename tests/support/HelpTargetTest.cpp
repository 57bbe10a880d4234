#include "support/HelpTarget.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Addresses.h"

namespace zamfor {
namespace {

TEST(HelpFileTarget, ThePageBesideTheExecutableElseTheSitesCopy) {
    const struct {
        const char* module;
        const char* existing;  // the one file that exists, or null
        std::string expected;
    } cases[] = {
        {"C:\\Zamfor\\Zamfor.exe", "C:\\Zamfor\\Zamfor.html", "C:\\Zamfor\\Zamfor.html"},
        {"C:\\Zamfor\\Zamfor.exe", nullptr, kHelpPage},
        // A page elsewhere does not count: only the one shipped with this copy.
        {"C:\\Zamfor\\Zamfor.exe", "C:\\Other\\Zamfor.html", kHelpPage},
        {"", "Zamfor.html", kHelpPage},  // the program's own path unknown
    };
    for (const auto& c : cases) {
        const std::string existing = c.existing ? c.existing : "";
        const auto exists = [&](const std::string& path) { return !existing.empty() && path == existing; };
        EXPECT_EQ(HelpFileTarget(c.module, exists), c.expected) << c.module << " " << existing;
    }
}

}  // namespace
}  // namespace zamfor
