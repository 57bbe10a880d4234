// Boards written as text in the tests: the rows given, then empty rows.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "sim/Board.h"

namespace zamfor::sim::testing {

inline constexpr const char* kEmptyRow = "...............\n";

inline std::string Rows(std::initializer_list<const char*> top) {
    std::string s;
    for (const char* r : top) s += std::string(r) + "\n";
    for (size_t i = top.size(); i < size_t(kRows); ++i) s += kEmptyRow;
    return s;
}

inline Board Parse(const std::string& text) {
    Board b;
    std::string error;
    EXPECT_TRUE(ParseBoard(text, b, &error)) << error;
    return b;
}

}  // namespace zamfor::sim::testing
