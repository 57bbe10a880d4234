#include "support/win32/ProcessHoldings.h"

#include <windows.h>
#include <psapi.h>

namespace zamfor {
namespace {

// Wine answers 0 for the handle count; the open handle values are counted
// instead. Handle values are multiples of 4.
unsigned long CountOpenHandles() {
    unsigned long n = 0;
    for (ULONG_PTR value = 4; value < 0x8000; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++n;
    }
    return n;
}

}  // namespace

ProcessHoldings CurrentProcessHoldings() {
    ProcessHoldings h;
    DWORD count = 0;
    h.handles = ::GetProcessHandleCount(::GetCurrentProcess(), &count) && count > 0 ? count : CountOpenHandles();
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                               sizeof memory)) {
        // The same figure on Windows; Wine fills in only the older field.
        const SIZE_T bytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
        h.privateKiB = bytes / 1024;
    }
    return h;
}

std::string DescribeHoldings(const ProcessHoldings& holdings) {
    return "Handles: " + std::to_string(holdings.handles) + ", private memory: " +
           std::to_string(holdings.privateKiB) + " KiB";
}

}  // namespace zamfor
