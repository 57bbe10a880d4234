/*
 * Turns a BugReportContext and the user's description into a readable report file, plus a bitmap
 * of the board beside it. BugReportText writes labelled fields in a fixed order, then the settings
 * and the description, with every line ending in CR LF. BugReportPicturePath derives the picture's
 * name from the report's path. WriteBugReport writes the picture first and the report second, so a
 * failed picture stops the write before any report exists.
 */
#include "support/BugReportFile.h"

#include <cctype>

#include "platform/Bmp.h"
#include "platform/Files.h"

namespace zamfor {
namespace {

// Printed in place of any empty field, settings text or description, so no label is left bare.
constexpr char kNone[] = "(none)";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Each byte goes through unsigned char before tolower, because a negative char value would be
// undefined input to it.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Notepad wants CR LF; an edit control gives it, a file written elsewhere may not.
void AppendLines(std::string& out, std::string_view text) {
    // A lone LF gains a CR and an existing CR LF stays as it is, so "a\nb\r\nc" becomes
    // "a\r\nb\r\nc\r\n".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    // Empty text adds nothing, and a last line without a newline still gets its CR LF.
    if (!text.empty() && text.back() != '\n') out += "\r\n";
}

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += ": ";
    out += value.empty() ? std::string_view(kNone) : value;
    out += "\r\n";
}

// Keeps what follows the last slash or backslash; a path with neither comes back whole.
std::string FileNameOf(std::string_view path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i])) start = i + 1;
    return std::string(path.substr(start));
}

}  // namespace

std::string BugReportText(const BugReportContext& context, std::string_view description,
                          std::string_view pictureFile) {
    // The fields come in this fixed order, with the panes after them and the free text last.
    std::string out = "Zamfor bug report\r\n\r\n";
    AppendField(out, "Program version", context.programVersion);
    AppendField(out, "Process", context.holdings);
    AppendField(out, "Screen state", std::to_string(context.screenState));
    AppendField(out, "Anchor", std::to_string(context.anchor.x) + ", " + std::to_string(context.anchor.y));
    AppendField(out, "Game window", context.gameWindow);
    AppendField(out, "Snapshot", context.snapshot);
    AppendField(out, "Board picture", pictureFile);
    // What the user saw, word for word: the counts and the status.
    for (size_t i = 0; i < context.panes.size(); ++i)
        AppendField(out, "Pane " + std::to_string(i), context.panes[i]);
    out += "\r\nSettings:\r\n";
    AppendLines(out, context.settingsText.empty() ? std::string_view(kNone) : context.settingsText);
    out += "\r\nWhat happened:\r\n";
    AppendLines(out, description.empty() ? std::string_view(kNone) : description);
    return out;
}

// The dot counts only inside the last path component: "C:\a.b\report" gives "C:\a.b\report.bmp",
// "report.txt" gives "report.bmp", and ".txt" gives ".txt.bmp".
std::string BugReportPicturePath(std::string_view reportPath) {
    size_t nameStart = 0;
    for (size_t i = 0; i < reportPath.size(); ++i)
        if (IsSeparator(reportPath[i])) nameStart = i + 1;
    const size_t dot = reportPath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    std::string picture(reportPath.substr(0, hasExtension ? dot : reportPath.size()));
    picture += ".bmp";
    // A report itself named .bmp must not be overwritten by its picture.
    if (EqualIgnoringCase(picture, reportPath)) picture = std::string(reportPath) + ".bmp";
    return picture;
}

bool HasBoardPicture(const BugReportContext& context) {
    return context.boardPicture != nullptr && !context.boardPicture->IsEmpty();
}

bool WriteBugReport(const std::string& reportPath, const BugReportContext& context,
                    std::string_view description) {
    // An empty path fails before any file is touched.
    if (reportPath.empty()) return false;
    std::string pictureFile;
    if (HasBoardPicture(context)) {
        const std::string picturePath = BugReportPicturePath(reportPath);
        if (!WriteBmpFile(picturePath, *context.boardPicture)) return false;
        // Only the bare name goes into the report, because the picture sits in the report's
        // folder.
        pictureFile = FileNameOf(picturePath);
    }
    // Binary mode keeps the CR LF pairs exactly as built, and trunc replaces an older report.
    std::ofstream out = OutputFile(reportPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string text = BugReportText(context, description, pictureFile);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // The stream state after close also reflects a failed flush, not just the write.
    return static_cast<bool>(out);
}

}  // namespace zamfor
