// The bug report as a file: a text the user can read before passing it on,
// and the board picture beside it. Writing it is all the program does with
// it; nothing is sent anywhere.
#pragma once

#include <string>
#include <string_view>

#include "support/BugReportContext.h"

namespace zamfor {

// The name offered in the save dialog, beside the executable.
inline constexpr char kBugReportFileName[] = "Zamfor-bug-report.txt";

// The report's text, lines ending in CR LF. The picture line names
// pictureFile, or says there is none when it is empty. description is the
// user's own text, kept as typed.
std::string BugReportText(const BugReportContext& context, std::string_view description,
                          std::string_view pictureFile);

// Where the board picture goes for a report at reportPath: the same name with
// the extension ".bmp" (added when the name has none).
std::string BugReportPicturePath(std::string_view reportPath);

// True when the context carries a picture worth saving.
bool HasBoardPicture(const BugReportContext& context);

// Writes the report to reportPath and, when there is a picture, the picture
// beside it (BugReportPicturePath). False when either file could not be
// written; a picture that failed leaves no report claiming it.
bool WriteBugReport(const std::string& reportPath, const BugReportContext& context,
                    std::string_view description);

}  // namespace zamfor
