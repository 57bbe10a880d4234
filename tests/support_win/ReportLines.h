// Reading the bug report that Zamfor saves: "Name: value" lines ending in
// CR LF, the panes among them as "Pane N: text".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zamfor::testing {

// The rest of the first line that starts with "name: "; none when no line
// does. Lines end in CR LF, as the report writes them: text after the last
// CR LF is no line.
inline std::optional<std::string> ReportValue(std::string_view text, std::string_view name) {
    const std::string key = std::string(name) + ": ";
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
        const std::string_view line = text.substr(start, end - start);
        if (line.starts_with(key)) return std::string(line.substr(key.size()));
    }
    return std::nullopt;
}

}  // namespace zamfor::testing
