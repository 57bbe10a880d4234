// What this process holds, for the bug report: a leak shows as a count
// that keeps growing over hours of play.
#pragma once

#include <string>

namespace zamfor {

struct ProcessHoldings {
    unsigned long handles = 0;
    unsigned long long privateKiB = 0;
};

ProcessHoldings CurrentProcessHoldings();

// "Handles: N, private memory: M KiB"
std::string DescribeHoldings(const ProcessHoldings& holdings);

}  // namespace zamfor
