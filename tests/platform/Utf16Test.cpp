/*
 * Checks the UTF-16 and UTF-8 converters in both directions. Well-formed names, lone surrogates
 * among them, must come back unit for unit. Malformed UTF-8 must decode to a fixed number of
 * U+FFFD replacements. Results are compared as hex dumps, so a failure prints every code unit.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zamfor {
namespace {

// Formats each unit as four upper-case hex digits and a space; "FFFF " plus its NUL fits the
// eight-byte buffer.
std::string Hex(std::u16string_view units) {
    std::string out;
    char unit[8];
    for (char16_t u : units) {
        std::snprintf(unit, sizeof unit, "%04X ", unsigned(u));
        out += unit;
    }
    return out;
}

TEST(Utf16, EveryNameComesBackAsItWas) {
    struct Case {
        std::u16string name;
        std::string utf8;
    };
    const Case cases[] = {
        {u"C:\\Games\\Quellon.ini", "C:\\Games\\Quellon.ini"},
        {u"caf\u00E9", "caf\xC3\xA9"},
        {u"\u0396\u03AC\u03BC\u03C6\u03BF\u03C1", "\xCE\x96\xCE\xAC\xCE\xBC\xCF\x86\xCE\xBF\xCF\x81"},
        {u"\u6771\u4EAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
        {u"\U0001F388.wav", "\xF0\x9F\x8E\x88.wav"},  // a surrogate pair
        // Windows lets a file name hold a lone surrogate.
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a\xED\xA0\x80" "b"},
        {std::u16string(u"a") + char16_t(0xDC00), "a\xED\xB0\x80"},
        {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xED\xB0\x80\xED\xA0\x80"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case's units, since the name itself may not print readably.
        SCOPED_TRACE(Hex(c.name));
        EXPECT_EQ(Utf16ToUtf8(c.name), c.utf8);
        EXPECT_EQ(Hex(Utf8ToUtf16(c.utf8)), Hex(c.name));
    }
}

TEST(Utf16, MalformedBytesBecomeReplacementsAndNeverASeparator) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string units;
    };
    const std::u16string r(1, char16_t(0xFFFD));
    // Each expected string counts replacements: an overlong or out-of-range sequence yields one
    // per byte, and a sequence cut short yields one for all its bytes. A lead byte that cuts a
    // sequence short is decoded afresh, as the last case shows.
    const Case cases[] = {
        {"overlong slash", "a\xC0\xAF" "b", u"a" + r + r + u"b"},
        {"overlong backslash, three bytes", "\xE0\x81\x9C", r + r + r},
        {"stray continuation", "\x80.", r + u"."},
        {"cut short at the end", "a\xE2\x82", u"a" + r},
        {"cut short by a letter", "\xE2\x82z", r + u"z"},
        {"cut short by a new lead", "\xF0\x9F\xC3\xA9", r + u"\u00E9"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"bytes that lead nothing", "\xF5\xFF\xFE", r + r + r},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(Utf8ToUtf16(c.utf8)), Hex(c.units)) << c.name;
}

}  // namespace
}  // namespace zamfor
