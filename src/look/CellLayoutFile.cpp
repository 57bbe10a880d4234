#include "look/CellLayoutFile.h"

#include <cctype>

#include "board/BoardGeometry.h"
#include "platform/Files.h"

namespace zamfor {
namespace {

// A board's line is a few thousand characters; anything longer is cut here
// and the rest of it read as further lines.
constexpr size_t kLineLimit = 1 << 16;

// Leading white space, an optional sign, then digits up to the first other
// character. Saturates instead of overflowing; the caller rejects it anyway.
int64_t TokenValue(const std::string& line, size_t begin, size_t end) {
    size_t i = begin;
    while (i < end && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    bool negative = false;
    if (i < end && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    int64_t value = 0;
    for (; i < end && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
        if (value <= kMaxLayoutCoordinate) value = value * 10 + (line[i] - '0');
    return negative ? -value : value;
}

bool IsDelimiter(char c) { return c == '{' || c == ',' || c == '}'; }

// Appends the line's rectangles; false when a value is out of all reason.
bool ParseLine(const std::string& line, std::vector<Rect>& out) {
    int32_t values[4];
    int count = 0;
    size_t begin = 0;
    while (begin <= line.size()) {
        size_t end = begin;
        while (end < line.size() && !IsDelimiter(line[end])) ++end;
        const int64_t value = TokenValue(line, begin, end);
        if (value > kMaxLayoutCoordinate) return false;
        if (value > 0) {
            values[count++] = int32_t(value);
            if (count == 4) {
                out.push_back(Rect{values[0], values[1], values[2], values[3]});
                count = 0;
            }
        }
        begin = end + 1;
    }
    return true;
}

}  // namespace

std::vector<Rect> ParseCellLayout(std::istream& in) {
    std::vector<Rect> rects;
    std::string line;
    char c;
    while (in.get(c)) {
        if (c != '\n' && line.size() < kLineLimit) {
            line += c;
            continue;
        }
        if (c != '\n') in.unget();
        if (!ParseLine(line, rects)) return {};
        line.clear();
        if (rects.size() > size_t(kCells)) return rects;
    }
    if (!line.empty() && !ParseLine(line, rects)) return {};
    return rects;
}

std::vector<Rect> LoadCellLayout(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in = InputFile(path);
    if (!in) return {};
    return ParseCellLayout(in);
}

}  // namespace zamfor
