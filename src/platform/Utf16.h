// Paths and texts are UTF-8 inside the program; Windows' wide calls take
// UTF-16. These two convert at that boundary, and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace zamfor {

// A byte that starts no valid sequence, and a sequence cut short, become
// U+FFFD each, so that no malformed byte turns into a separator or a dot
// ("\xC0\xAF" is no '/'). Three-byte encodings of lone surrogates are taken
// back as those surrogates (see Utf16ToUtf8).
std::u16string Utf8ToUtf16(std::string_view utf8);

// A file name on Windows may hold a lone surrogate: it is written as its
// three-byte form rather than replaced, so that every name converts back to
// the very name it came from.
std::string Utf16ToUtf8(std::u16string_view utf16);

#ifdef _WIN32
// wchar_t is a UTF-16 unit on Windows.
inline std::wstring Widen(std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}
inline std::string Narrow(std::wstring_view wide) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}
#endif

}  // namespace zamfor
