// A look kept in a folder: one BMP file per picture ("169.bmp"), the cell
// layout file ("bps.txt", in the format the program has always read beside
// itself), the field's colour ("field.txt": "colour R,G,B" and
// "tolerance T" lines) and the display scale of the pictures cut at another
// than 100 % ("scales.txt": "ID PERCENT" lines, "239 150"). Every file is outside input: a player may put
// anything there, and a bad file costs only its own item.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "look/Look.h"

namespace zamfor {

inline constexpr char kLookFolderName[] = "look";
inline constexpr char kLookCellFile[] = "bps.txt";
inline constexpr char kLookFieldFile[] = "field.txt";
inline constexpr char kLookScaleFile[] = "scales.txt";
std::string LookPictureFile(uint16_t id);  // "169.bmp"
// Every file a look may hold.
std::vector<std::string> LookFileNames();

struct LookLoad {
    Look look;
    std::vector<std::string> taken;    // the files used, by name
    std::vector<std::string> refused;  // one message per file refused, naming it
};

// The look in files given by name (those present only); where names the
// folder in the messages.
LookLoad LookFromFiles(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& where);
// The look in folder; nothing at all when the folder is missing or empty.
LookLoad LoadLook(const std::string& folder);
// The user's folder once it holds any file of a look, else the one beside
// the program, as the settings file is chosen.
LookLoad LoadLookFrom(const std::string& userFolder, const std::string& besideFolder);

std::optional<FieldColour> ParseFieldColour(const std::string& text);
std::string FormatFieldColour(const FieldColour& field);
// None when a line is not "ID PERCENT" of a picture of the look within
// kLookScaleMinPercent..kLookScaleMaxPercent.
std::optional<std::map<uint16_t, double>> ParsePictureScales(const std::string& text);
std::string FormatPictureScales(const std::map<uint16_t, double>& scales);

// Writes every item of look into folder, made when missing; the scales the
// folder gave its other pictures stay. False with a message when it cannot;
// then no file of it is left half written, and the files it held before are
// as they were.
bool SaveLook(const Look& look, const std::string& folder, std::string& error);

// Whether folder holds a file of a look (good or not): then the loader reads it.
bool HoldsLookFile(const std::string& folder);

struct LookFileResult {
    bool ok = false;
    std::string folder;  // where the look went
    std::string error;   // why not, for the player
};

// Saves a look learnt in the program where LoadLookFrom will read it: into
// the user's folder once it holds a look, else beside the program, and where
// that cannot be written (Program Files) into the user's folder. The learnt
// items replace their files; the folder's other files stay.
LookFileResult SaveLearntLook(const Look& learnt, const std::string& userFolder, const std::string& besideFolder);

// Removes the files of a look (LookFileNames, nothing else) from both
// folders. ok when none is left; else error names what stays.
LookFileResult ForgetLearntLook(const std::string& userFolder, const std::string& besideFolder);

}  // namespace zamfor
