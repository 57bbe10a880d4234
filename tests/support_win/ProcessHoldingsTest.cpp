// The figures the bug report gives for a leak hunt must move with what the
// process really holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/win32/ProcessHoldings.h"

namespace zamfor {
namespace {

TEST(ProcessHoldings, FollowOpenHandlesAndCommittedMemory) {
    // 40 handles and 64 MiB held, measured, let go.
    const auto holdSome = [] {
        std::vector<HANDLE> events;
        for (int i = 0; i < 40; ++i) events.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        void* block = VirtualAlloc(nullptr, 64 << 20, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        // Written to: Wine counts only the pages in use.
        if (block) std::memset(block, 1, 64 << 20);
        const ProcessHoldings during = CurrentProcessHoldings();
        for (HANDLE e : events) CloseHandle(e);
        VirtualFree(block, 0, MEM_RELEASE);
        return block ? during : ProcessHoldings{};
    };
    // Once first: the system opens a few handles of its own on first use.
    holdSome();
    const ProcessHoldings before = CurrentProcessHoldings();
    EXPECT_GT(before.handles, 0u);
    EXPECT_GT(before.privateKiB, 0u);
    const ProcessHoldings during = holdSome();
    EXPECT_EQ(during.handles, before.handles + 40);
    EXPECT_GE(during.privateKiB, before.privateKiB + (60 << 10));
    // The system may keep a handle or two of its own meanwhile.
    EXPECT_LE(CurrentProcessHoldings().handles, before.handles + 2);
}

TEST(ProcessHoldings, ReadAsOneLine) {
    EXPECT_EQ(DescribeHoldings({81, 9120}), "Handles: 81, private memory: 9120 KiB");
}

}  // namespace
}  // namespace zamfor
