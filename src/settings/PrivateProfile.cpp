#include "settings/PrivateProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zamfor {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// What Wine's profile code trims: the blanks and line-break characters, plus
// ^Z (a DOS end-of-file mark). The ANSI no-break space stays.
bool IsProfileSpace(unsigned char c) {
    return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0x1A;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsProfileSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsProfileSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Names and values end at an embedded NUL, as C strings would.
std::string_view CutAtNul(std::string_view s) {
    return s.substr(0, std::min(s.size(), s.find('\0')));
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool NamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// One line of the file: [begin, end) with its terminator, [begin, contentEnd)
// without it.
struct Line {
    size_t begin = 0;
    size_t contentEnd = 0;
    size_t end = 0;
};

enum class LineKind { Blank, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;   // section or key name
    std::optional<std::string_view> value;  // key lines only; none without '='
};

// A line ends at CR, LF or CRLF; so a lone CR inside a value ends it too.
std::vector<Line> SplitLines(std::string_view text, size_t from) {
    std::vector<Line> lines;
    size_t pos = from;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        size_t stop = text.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) {
            line.contentEnd = line.end = text.size();
        } else {
            line.contentEnd = stop;
            line.end = stop + 1;
            if (text[stop] == '\r' && line.end < text.size() && text[line.end] == '\n') ++line.end;
        }
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

ParsedLine ParseLine(std::string_view raw) {
    ParsedLine parsed;
    std::string_view s = Trim(raw);
    if (s.empty()) return parsed;
    if (s.front() == '[') {
        // The name runs to the last ']'; a '[' line without one is read as a key.
        size_t close = s.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = CutAtNul(Trim(s.substr(1, close - 1)));
            return parsed;
        }
    }
    parsed.kind = LineKind::Key;
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) {
        parsed.name = CutAtNul(s);
        return parsed;
    }
    parsed.name = CutAtNul(Trim(s.substr(0, eq)));
    parsed.value = CutAtNul(Trim(s.substr(eq + 1)));
    return parsed;
}

// The whole file, or nothing when it cannot be read (a directory included).
std::optional<std::string> ReadFile(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return std::nullopt;
    std::string text;
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

size_t BomLength(std::string_view text) {
    return text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
}

// Where the entry sits: its line when present, else the end of its section's
// last non-blank line, else nothing.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    size_t keyLine = 0;            // index into lines, when keyFound
    size_t insertAfterLine = 0;    // index into lines, when sectionFound
    std::optional<std::string_view> value;
};

Location Locate(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                std::string_view key) {
    Location where;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        ParsedLine parsed = ParseLine(text.substr(line.begin, line.contentEnd - line.begin));
        if (parsed.kind == LineKind::Section) {
            // Only the first section of that name counts.
            if (inSection) break;
            // A section with an empty name never matches anything.
            if (!parsed.name.empty() && NamesEqual(parsed.name, section)) {
                inSection = true;
                where.sectionFound = true;
                where.insertAfterLine = i;
            }
            continue;
        }
        if (!inSection || parsed.kind == LineKind::Blank) continue;
        where.insertAfterLine = i;
        if (NamesEqual(parsed.name, key)) {
            where.keyFound = true;
            where.keyLine = i;
            where.value = parsed.value;
            return where;
        }
    }
    return where;
}

// The value of the entry as the file holds it; none when the file, section or
// key is missing, or the key line has no '='.
std::optional<std::string> Find(const char* section, const char* key, const char* path) {
    if (!section || !key || !path || !*path) return std::nullopt;
    std::optional<std::string> text = ReadFile(path);
    if (!text) return std::nullopt;
    std::vector<Line> lines = SplitLines(*text, BomLength(*text));
    Location where = Locate(*text, lines, Trim(section), Trim(key));
    if (!where.keyFound || !where.value) return std::nullopt;
    return std::string(*where.value);
}

// Copies value into a buffer of size characters, dropping one pair of
// surrounding quotes. Mirrors Wine's quirk: when the copy is cut, the closing
// quote may be gone already and the last character is dropped instead.
std::string CopyEntry(std::string_view value, size_t size) {
    if (size == 0) return {};
    bool quoted = false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        quoted = true;
        value.remove_prefix(1);
    }
    std::string out(value.substr(0, std::min(value.size(), size - 1)));
    if (quoted && size >= value.size() && !out.empty()) out.pop_back();
    return out;
}

// The default loses its trailing blanks (but keeps one if it is all blanks).
std::string_view TrimDefault(const char* defaultValue) {
    std::string_view d = defaultValue ? std::string_view(defaultValue) : std::string_view();
    while (d.size() > 1 && d.back() == ' ') d.remove_suffix(1);
    return d;
}

// Lenient integer: leading control characters and blanks, one sign, an
// optional 0x/0o/0b prefix, digits up to the first that does not fit; wraps
// on overflow.
uint32_t ParseProfileInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t base = 10;
    if (i + 1 < s.size() && s[i] == '0') {
        if (s[i + 1] == 'x') base = 16;
        else if (s[i + 1] == 'o') base = 8;
        else if (s[i + 1] == 'b') base = 2;
        if (base != 10) i += 2;
    }
    uint32_t total = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'z') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z') digit = static_cast<uint32_t>(c - 'A' + 10);
        else break;
        if (digit >= base) break;
        total = total * base + digit;
    }
    return negative ? 0u - total : total;
}

// Values are single lines: a line break would turn the rest into new entries.
std::string_view OneLine(std::string_view value) {
    return value.substr(0, std::min(value.size(), value.find_first_of("\r\n")));
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace

uint32_t ProfileGetInt(const char* section, const char* key, int32_t defaultValue,
                       const char* path) {
    std::optional<std::string> found = Find(section, key, path);
    if (!found) return static_cast<uint32_t>(defaultValue);
    // The value goes through a 30-character buffer first.
    std::string text = CopyEntry(*found, 30);
    if (text.empty()) return static_cast<uint32_t>(defaultValue);
    return ParseProfileInt(text);
}

uint32_t ProfileGetString(const char* section, const char* key, const char* defaultValue,
                          char* buffer, uint32_t size, const char* path) {
    if (!buffer || size == 0) return 0;
    std::optional<std::string> found = Find(section, key, path);
    // The default loses its quotes just like a value read from the file.
    std::string text = CopyEntry(found ? std::string_view(*found) : TrimDefault(defaultValue), size);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<uint32_t>(text.size());
}

bool ProfileWriteString(const char* section, const char* key, const char* value,
                        const char* path) {
    if (!section || !key || !value || !path || !*path) return false;
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    std::string_view newValue = OneLine(value);
    while (!newValue.empty() && IsProfileSpace(static_cast<unsigned char>(newValue.front())))
        newValue.remove_prefix(1);

    std::string text;
    // A file that cannot even be examined (a symlink loop, a folder we may
    // not search) is a failed write, not a reason to abort.
    std::error_code examined;
    const bool exists = std::filesystem::exists(path, examined);
    if (examined) return false;
    if (exists) {
        std::optional<std::string> old = ReadFile(path);
        if (!old) return false;  // never replace a file we could not read
        text = std::move(*old);
    }
    const size_t bom = BomLength(text);
    const std::vector<Line> lines = SplitLines(text, bom);
    const Location where = Locate(text, lines, sectionName, keyName);

    // New lines follow the file's own line ends.
    size_t lf = text.find('\n');
    const std::string eol = (lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r')) ? "\n" : "\r\n";
    const std::string entry = std::string(keyName) + "=" + std::string(newValue);

    if (where.keyFound) {
        const Line& line = lines[where.keyLine];
        text.replace(line.begin, line.contentEnd - line.begin, entry);
    } else if (where.sectionFound) {
        const Line& line = lines[where.insertAfterLine];
        std::string insert = entry + eol;
        if (line.contentEnd == line.end) insert = eol + insert;  // last line had no line end
        text.insert(line.end, insert);
    } else {
        if (text.size() > bom && text.back() != '\n' && text.back() != '\r') text += eol;
        text.append("[").append(sectionName).append("]").append(eol).append(entry).append(eol);
    }
    return WriteFileAtomically(path, text);
}

}  // namespace zamfor
