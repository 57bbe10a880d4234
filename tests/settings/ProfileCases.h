// INI files that the profile reader must read exactly as Wine does. The
// expected values were taken from Wine 8's own GetPrivateProfileIntA and
// GetPrivateProfileStringA; the Windows test compares against them live.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zamfor::testing {

// One reader check. It holds the file's content (or no file), the section and key asked for, and
// the default and buffer size passed to ProfileGetString. It also holds the expected string and
// integer. With the field defaults, a case asks for PlaySpeed: in SPEED.
struct ProfileCase {
    std::string name;
    std::optional<std::string> file = std::nullopt;  // none: the file does not exist
    std::string section = "SPEED";
    std::string key = "PlaySpeed:";
    // The default "dflt" differs from the values the cases put in files, so an expected "dflt"
    // marks an entry that was not found or not accepted.
    std::string stringDefault = "dflt";
    // The long-value cases show that with this size, at most 32766 characters of an unquoted value
    // come back, one place being kept for the terminator.
    uint32_t bufferSize = 32767;
    // Unset where only the live comparison with Wine is meaningful.
    std::optional<std::string> wantString = std::nullopt;
    // The expected integer is unsigned, so negative results are written through U.
    std::optional<uint32_t> wantInt = std::nullopt;
};

// Cases expecting 77 show where the reader found no usable value, as with "empty value" or "two
// quotes". A value that is present but not numeric gives 0 instead, as with "letters".
inline constexpr int32_t kIntDefault = 77;

// This gives the 32-bit pattern of a signed value; U(-5) is 2^32 - 5 = 4294967291.
inline uint32_t U(int64_t v) { return static_cast<uint32_t>(v); }

// Section SPEED with one entry line, CRLF.
inline std::string Speed(const std::string& entryLine) {
    // Speed("PlaySpeed:=5") gives "[SPEED]\r\nPlaySpeed:=5\r\n", the shape most cases below use.
    return "[SPEED]\r\n" + entryLine + "\r\n";
}

// A deterministic jumble of INI-ish lines: headers and entries near the one
// asked for, odd blanks, quotes, numbers and line ends.
inline std::string Jumble(uint32_t seed, size_t lines) {
    // Only strings that begin with '[' are treated as headers by the loop below. These include
    // proper, padded and broken headers. The rest are key spellings close to the one asked for,
    // plus a commented key, a stray word and an empty start.
    static const char* heads[] = {"[SPEED]", "[ speed ]", "[GAME]", "[SPEED", "SPEED]", "[]",
                                  "PlaySpeed:", " playspeed: ", "PlaySpeed", "PlaySpeed :",
                                  ";PlaySpeed:", "x", ""};
    // Values follow only non-header starts. Each value either lacks '=' or starts with it, and
    // then brings quotes, numbers in several forms, control and high bytes or an overlong number.
    static const char* values[] = {"", "=", "=12", "= -3 ", "=0x1f", "=\"7\"", "='8'", "=\"9",
                                   "=12abc", "=\x1a" "5", "=\x01" "4", "=a=b", "=\xa0" "6",
                                   "=99999999999", "=\xe9"};
    // These line ends include a lone CR, a blank line after CRLF and a tab before CRLF.
    static const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\t\r\n"};
    std::string s;
    // The same seed always gives the same text, because the generator uses only 32-bit unsigned
    // arithmetic.
    uint32_t x = seed;
    auto pick = [&x](size_t n) {
        // This is a linear congruential step that wraps modulo 2^32. From seed 1 it gives x =
        // 1664525 + 1013904223 = 1015568748.
        x = x * 1664525u + 1013904223u;
        // The upper 16 bits are used to choose. For the example, 1015568748 >> 16 is 15496, and
        // 15496 % 13 is 0, so seed 1 begins with "[SPEED]".
        return (x >> 16) % n;
    };
    for (size_t i = 0; i < lines; ++i) {
        std::string head = heads[pick(std::size(heads))];
        s += head;
        // A value is picked only for a non-header start, so which random number lands where
        // depends on the earlier picks. The empty start gets a value too, which yields lines such
        // as "=12" with no key.
        if (head.empty() || head[0] != '[') s += values[pick(std::size(values))];
        // Every line gets a line end, so the pick sequence always advances by at least two per
        // line.
        s += ends[pick(std::size(ends))];
    }
    return s;
}

// The table is built anew on every call and its order is fixed, so the file numbering in the
// reader test is the same on every run.
inline std::vector<ProfileCase> ProfileCases() {
    // This is longer than the 32767-character buffer, for the cases that show how long values are
    // cut.
    const std::string x40000(40000, 'x');
    // The quoted 28- and 29-digit prefixes of this string expect the same integer. Unquoted, 29
    // digits followed by 999 expect a different one.
    const std::string digits29 = "12345678901234567890123456789";
    // Designated initializers must follow the field order of ProfileCase, so each case lists only
    // the fields it changes, in that order. Cases that set only wantInt are checked against the
    // integer reader alone, and those that set only wantString against the string reader alone.
    std::vector<ProfileCase> c = {
        // Missing pieces.
        {.name = "no file", .wantString = "dflt", .wantInt = 77},
        {.name = "no file, quoted default", .stringDefault = "\"q\"", .wantString = "q", .wantInt = 77},
        {.name = "no file, default with trailing blanks", .stringDefault = "ab  ", .wantString = "ab", .wantInt = 77},
        {.name = "empty file", .file = "", .wantString = "dflt", .wantInt = 77},
        {.name = "file, quoted default", .file = "", .stringDefault = "\"q\"", .wantString = "q", .wantInt = 77},
        {.name = "file, blank default", .file = "", .stringDefault = "   ", .wantString = " ", .wantInt = 77},
        {.name = "no section", .file = "[GENERAL]\r\nPlaySpeed:=5\r\n", .wantString = "dflt", .wantInt = 77},
        {.name = "no key", .file = Speed("Other:=5"), .wantString = "dflt", .wantInt = 77},
        {.name = "key without =", .file = Speed("PlaySpeed:"), .wantString = "dflt", .wantInt = 77},
        {.name = "empty value", .file = Speed("PlaySpeed:="), .wantString = "", .wantInt = 77},
        {.name = "blank value", .file = Speed("PlaySpeed:=   "), .wantString = "", .wantInt = 77},
        // The colon is part of the key.
        {.name = "colon in file only", .file = Speed("PlaySpeed:=5"), .key = "PlaySpeed", .wantString = "dflt", .wantInt = 77},
        {.name = "colon in request only", .file = Speed("PlaySpeed=5"), .wantString = "dflt", .wantInt = 77},
        {.name = "both with colon", .file = Speed("PlaySpeed:=5"), .wantString = "5", .wantInt = 5},
        {.name = "blank before colon", .file = Speed("PlaySpeed :=5"), .wantString = "dflt", .wantInt = 77},
        {.name = "blank after colon", .file = Speed("PlaySpeed: =5"), .wantString = "5", .wantInt = 5},
        // Case and blanks.
        {.name = "case-insensitive", .file = "[speed]\r\nPLAYSPEED:=6\r\n", .wantString = "6", .wantInt = 6},
        {.name = "blanks around key and value", .file = Speed("  PlaySpeed:  =  7  "), .wantString = "7", .wantInt = 7},
        {.name = "tabs around key and value", .file = Speed("\tPlaySpeed:\t=\t7\t"), .wantString = "7", .wantInt = 7},
        {.name = "blanks in request", .file = Speed("PlaySpeed:=7"), .section = " SPEED ", .key = " PlaySpeed: ", .wantString = "7", .wantInt = 7},
        {.name = "blanks inside brackets", .file = "[ SPEED ]\r\nPlaySpeed:=7\r\n", .wantString = "7", .wantInt = 7},
        {.name = "blanks before bracket", .file = "   [SPEED]   \r\nPlaySpeed:=7\r\n", .wantString = "7", .wantInt = 7},
        {.name = "text after section", .file = "[SPEED] ; note\r\nPlaySpeed:=7\r\n", .wantString = "7", .wantInt = 7},
        {.name = "bracket in section name", .file = "[SPEED]x]\r\nPlaySpeed:=7\r\n", .wantString = "dflt", .wantInt = 77},
        {.name = "unclosed section header", .file = "[SPEED]\r\n[GAME\r\nPlaySpeed:=7\r\n", .wantString = "7", .wantInt = 7},
        {.name = "empty section name", .file = "[]\r\nPlaySpeed:=7\r\n", .section = "", .wantString = "dflt", .wantInt = 77},
        {.name = "key before any section", .file = "PlaySpeed:=7\r\n[SPEED]\r\n", .wantString = "dflt", .wantInt = 77},
        {.name = "blank inside key", .file = Speed("Play Speed:=7"), .key = "Play Speed:", .wantString = "7", .wantInt = 7},
        {.name = "commented out", .file = Speed(";PlaySpeed:=7"), .wantString = "dflt", .wantInt = 77},
        {.name = "= inside value", .file = Speed("PlaySpeed:=a=b"), .wantString = "a=b", .wantInt = 0},
        // Quotes.
        {.name = "double quotes", .file = Speed("PlaySpeed:=\"12\""), .wantString = "12", .wantInt = 12},
        {.name = "single quotes", .file = Speed("PlaySpeed:='12'"), .wantString = "12", .wantInt = 12},
        {.name = "quoted blanks kept", .file = Speed("PlaySpeed:=\" 12 \""), .wantString = " 12 ", .wantInt = 12},
        {.name = "mixed quotes", .file = Speed("PlaySpeed:=\"12'"), .wantString = "\"12'", .wantInt = 0},
        {.name = "one quote", .file = Speed("PlaySpeed:=\""), .wantString = "\"", .wantInt = 0},
        {.name = "two quotes", .file = Speed("PlaySpeed:=\"\""), .wantString = "", .wantInt = 77},
        {.name = "quote at start only", .file = Speed("PlaySpeed:=\"12"), .wantString = "\"12", .wantInt = 0},
        {.name = "quotes inside", .file = Speed("PlaySpeed:=a\"b\"c"), .wantString = "a\"b\"c", .wantInt = 0},
        {.name = "quotes twice", .file = Speed("PlaySpeed:=\"\"12\"\""), .wantString = "\"12\"", .wantInt = 0},
        // Integers.
        {.name = "plus", .file = Speed("PlaySpeed:=+5"), .wantString = "+5", .wantInt = 5},
        {.name = "minus", .file = Speed("PlaySpeed:=-5"), .wantString = "-5", .wantInt = U(-5)},
        {.name = "two signs", .file = Speed("PlaySpeed:=+-5"), .wantInt = 0},
        {.name = "sign then blank", .file = Speed("PlaySpeed:=- 5"), .wantInt = 0},
        {.name = "trailing letters", .file = Speed("PlaySpeed:=12abc"), .wantString = "12abc", .wantInt = 12},
        {.name = "letters", .file = Speed("PlaySpeed:=abc"), .wantString = "abc", .wantInt = 0},
        {.name = "inner blank", .file = Speed("PlaySpeed:=12 34"), .wantInt = 12},
        {.name = "hex", .file = Speed("PlaySpeed:=0x10"), .wantInt = 16},
        {.name = "hex upper X", .file = Speed("PlaySpeed:=0X10"), .wantInt = 0},
        {.name = "hex upper digits", .file = Speed("PlaySpeed:=0xFf"), .wantInt = 255},
        {.name = "hex prefix only", .file = Speed("PlaySpeed:=0x"), .wantInt = 0},
        {.name = "negative hex", .file = Speed("PlaySpeed:=-0x10"), .wantInt = U(-16)},
        {.name = "hex all ones", .file = Speed("PlaySpeed:=0xFFFFFFFF"), .wantInt = U(-1)},
        {.name = "octal prefix", .file = Speed("PlaySpeed:=0o17"), .wantInt = 15},
        {.name = "binary prefix", .file = Speed("PlaySpeed:=0b101"), .wantInt = 5},
        {.name = "leading zero is decimal", .file = Speed("PlaySpeed:=010"), .wantInt = 10},
        {.name = "exponent", .file = Speed("PlaySpeed:=1e3"), .wantInt = 1},
        {.name = "decimal point", .file = Speed("PlaySpeed:=3.9"), .wantInt = 3},
        {.name = "int max", .file = Speed("PlaySpeed:=2147483647"), .wantInt = 2147483647u},
        {.name = "int max plus one", .file = Speed("PlaySpeed:=2147483648"), .wantInt = 2147483648u},
        {.name = "uint max", .file = Speed("PlaySpeed:=4294967295"), .wantInt = 4294967295u},
        {.name = "wraps at 2^32", .file = Speed("PlaySpeed:=4294967296"), .wantInt = 0},
        {.name = "wraps 2^32 + 5", .file = Speed("PlaySpeed:=4294967301"), .wantInt = 5},
        {.name = "long number", .file = Speed("PlaySpeed:=99999999999999999999"), .wantInt = U(1661992959)},
        {.name = "number past 29 digits", .file = Speed("PlaySpeed:=" + digits29 + "999"), .wantInt = 1849262357u},
        {.name = "quoted 28 digits", .file = Speed("PlaySpeed:=\"" + digits29.substr(0, 28) + "\""), .wantString = digits29.substr(0, 28), .wantInt = 3191403342u},
        {.name = "quoted 29 digits", .file = Speed("PlaySpeed:=\"" + digits29 + "\""), .wantString = digits29, .wantInt = 3191403342u},
        {.name = "control char before digits", .file = Speed("PlaySpeed:=\x01" "5"), .wantString = "\x01" "5", .wantInt = 5},
        // Line ends and odd characters.
        {.name = "LF", .file = "[SPEED]\nPlaySpeed:=8\n", .wantString = "8", .wantInt = 8},
        {.name = "CRLF", .file = "[SPEED]\r\nPlaySpeed:=8\r\n", .wantString = "8", .wantInt = 8},
        {.name = "lone CR only", .file = "[SPEED]\rPlaySpeed:=8\r", .wantString = "8", .wantInt = 8},
        {.name = "lone CR before LF", .file = "[SPEED]\rPlaySpeed:=8\r\nx=1\n", .wantString = "8", .wantInt = 8},
        {.name = "CR inside value", .file = "[SPEED]\nPlaySpeed:=8\rx\n", .wantString = "8", .wantInt = 8},
        {.name = "mixed line ends", .file = "[GAME]\nx=1\r\n[SPEED]\r\nPlaySpeed:=8\n", .wantString = "8", .wantInt = 8},
        {.name = "no final line end", .file = "[SPEED]\r\nPlaySpeed:=8", .wantString = "8", .wantInt = 8},
        {.name = "DOS end of file mark", .file = "[SPEED]\r\nPlaySpeed:=8\x1a", .wantString = "8", .wantInt = 8},
        {.name = "NUL in value", .file = Speed(std::string("PlaySpeed:=8\0" "9", 14)), .wantString = "8", .wantInt = 8},
        {.name = "NUL in key", .file = Speed(std::string("PlaySpeed:\0x=8", 14)), .wantString = "8", .wantInt = 8},
        {.name = "UTF-8 BOM", .file = "\xEF\xBB\xBF[SPEED]\r\nPlaySpeed:=8\r\n", .wantString = "8", .wantInt = 8},
        {.name = "vertical tab and form feed trimmed", .file = Speed("PlaySpeed:=\x0b\x0c" "8\x0b\x0c"), .wantString = "8", .wantInt = 8},
        {.name = "separator controls", .file = Speed("PlaySpeed:=\x1c\x1d" "8\x1e\x1f"), .wantString = "\x1c\x1d" "8\x1e\x1f", .wantInt = 8},
        {.name = "no-break space", .file = Speed("PlaySpeed:=\xa0" "8\xa0"), .wantString = "\xa0" "8\xa0", .wantInt = 0},
        {.name = "high bytes in names, same case", .file = "[\xc9t\xe9]\r\nS\xfc=4\r\n", .section = "\xc9t\xe9", .key = "S\xfc", .wantString = "4", .wantInt = 4},
        {.name = "high bytes in value", .file = Speed("PlaySpeed:=C:\\M\xfcsic\\\xe9t\xe9.wav"), .wantString = "C:\\M\xfcsic\\\xe9t\xe9.wav", .wantInt = 0},
        // Duplicates.
        {.name = "duplicate key", .file = "[SPEED]\r\nPlaySpeed:=1\r\nPlaySpeed:=2\r\n", .wantString = "1", .wantInt = 1},
        {.name = "duplicate key, other case", .file = "[SPEED]\r\nplayspeed:=1\r\nPLAYSPEED:=2\r\n", .wantString = "1", .wantInt = 1},
        {.name = "duplicate section, key in both", .file = "[SPEED]\r\nPlaySpeed:=1\r\n[SPEED]\r\nPlaySpeed:=2\r\n", .wantString = "1", .wantInt = 1},
        {.name = "duplicate section, key in second", .file = "[SPEED]\r\nx=1\r\n[SPEED]\r\nPlaySpeed:=2\r\n", .wantString = "dflt", .wantInt = 77},
        {.name = "duplicate key without =, then with", .file = "[SPEED]\r\nPlaySpeed:\r\nPlaySpeed:=2\r\n", .wantString = "dflt", .wantInt = 77},
        // Long values.
        {.name = "40000 characters", .file = Speed("PlaySpeed:=" + x40000), .wantString = x40000.substr(0, 32766), .wantInt = 0},
        {.name = "40000 characters quoted", .file = Speed("PlaySpeed:=\"" + x40000 + "\""), .wantString = x40000.substr(0, 32766), .wantInt = 0},
        {.name = "32766 characters quoted", .file = Speed("PlaySpeed:=\"" + x40000.substr(0, 32766) + "\""), .wantString = x40000.substr(0, 32765), .wantInt = 0},
        {.name = "32767 characters", .file = Speed("PlaySpeed:=" + x40000.substr(0, 32767)), .wantString = x40000.substr(0, 32766), .wantInt = 0},
        {.name = "small buffer", .file = Speed("PlaySpeed:=abcdef"), .bufferSize = 4, .wantString = "abc"},
        {.name = "small buffer, quoted, cut", .file = Speed("PlaySpeed:=\"abcdef\""), .bufferSize = 4, .wantString = "abc"},
        {.name = "small buffer, quoted, just fits", .file = Speed("PlaySpeed:=\"abc\""), .bufferSize = 4, .wantString = "ab"},
        {.name = "small buffer, quoted, fits", .file = Speed("PlaySpeed:=\"abc\""), .bufferSize = 5, .wantString = "abc"},
        {.name = "buffer of one", .file = Speed("PlaySpeed:=abc"), .bufferSize = 1, .wantString = ""},
        {.name = "small buffer, default", .file = "", .stringDefault = "abcdef", .bufferSize = 4, .wantString = "abc"},
        {.name = "small buffer, default, no file", .stringDefault = "abcdef", .bufferSize = 4, .wantString = "abc"},
    };
    // There are sixty jumble cases of twenty lines each, seeded 1 to 60. They carry neither
    // expectation, so the reader test's loop passes over them.
    for (uint32_t seed = 1; seed <= 60; ++seed)
        c.push_back({.name = "jumble " + std::to_string(seed), .file = Jumble(seed, 20)});
    return c;
}

}  // namespace zamfor::testing
