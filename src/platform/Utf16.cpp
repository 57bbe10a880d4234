#include "platform/Utf16.h"

#include <cstdint>

namespace zamfor {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The lead byte's length and the range its second byte must lie in, which
// rules out overlong forms and values past U+10FFFF; 0 for a byte that
// cannot lead.
struct Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

Lead LeadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};  // 0xED takes surrogates too
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char16_t(c);
            ++i;
            continue;
        }
        const Lead lead = LeadOf(c);
        // How many bytes of a valid sequence are there: one U+FFFD stands for
        // the whole valid beginning of a cut sequence.
        size_t taken = 1;
        if (lead.length && i + 1 < utf8.size()) {
            const unsigned char second = static_cast<unsigned char>(utf8[i + 1]);
            if (second >= lead.low && second <= lead.high) {
                taken = 2;
                while (taken < size_t(lead.length) && i + taken < utf8.size() &&
                       IsContinuation(static_cast<unsigned char>(utf8[i + taken])))
                    ++taken;
            }
        }
        if (taken != size_t(lead.length)) {
            out += kReplacement;
            i += taken;
            continue;
        }
        uint32_t code = c & (0x7F >> lead.length);
        for (size_t k = 1; k < taken; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 | code >> 10);
            out += char16_t(0xDC00 | (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
        i += taken;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const uint32_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate too
        }
    }
    return out;
}

}  // namespace zamfor
