/*
 * Reads a look's files from a folder into a name-to-bytes map and judges each item on its own,
 * building a LookLoad that lists every present file as taken or refused. It also parses and
 * formats the field and scale text files so that they round-trip. It writes a look back by writing
 * every file under a ".new" name and then renaming each over its target. LoadLookFrom and
 * SaveLearntLook both pick the user's folder once HoldsLookFile finds any look file there, so a
 * save lands where the next load reads. ForgetLearntLook removes only the names LookFileNames
 * lists.
 */
#include "look/LookFiles.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "board/BoardGeometry.h"
#include "look/CellLayoutFile.h"
#include "platform/Bmp.h"
#include "platform/Files.h"
#include "platform/ModulePath.h"

namespace zamfor {
namespace {

// No file of a look comes near this; a larger one is not read into memory.
constexpr size_t kMaxLookFileBytes = size_t(4) << 20;

// An empty where gives the bare file name, so messages still name the file when the files came
// from no folder.
std::string Named(const std::string& where, const std::string& file) {
    return where.empty() ? file : PathInFolder(where, file);
}

// Null when the file is not there; an empty vector when it is but cannot be
// read whole.
std::optional<std::vector<uint8_t>> ReadLookFile(const std::string& path) {
    // Absence is kept apart from a read failure: an absent file stays out of the map, while an
    // unreadable one reaches LookFromFiles as empty bytes and is judged there as content.
    if (!IsFileAt(path)) return std::nullopt;
    std::ifstream in = InputFile(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in) return bytes;
    char buffer[4096];
    // The loop also takes the final short chunk: read fails on a short read, but gcount still
    // holds the bytes it got.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        // The size is checked after each 4096-byte chunk, so at most one chunk past the limit is
        // held before the whole file is dropped as unreadable.
        if (bytes.size() > kMaxLookFileBytes) return std::vector<uint8_t>();
    }
    return bytes;
}

std::filesystem::path FsPath(const std::string& utf8) {
    // Going through u8string makes the bytes be taken as UTF-8 rather than in the native narrow
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out = OutputFile(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the stream is tested catches errors that only surface when buffered data is
    // flushed.
    out.close();
    return bool(out);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string CellFileText(const std::vector<Rect>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect& r = cells[i];
        text.append("{").append(std::to_string(r.left)).append(",").append(std::to_string(r.top)).append(",");
        text.append(std::to_string(r.right)).append(",").append(std::to_string(r.bottom)).append("}");
        // A newline ends every kColumns-th rectangle and the last one, and commas separate the
        // rest, so each text line holds kColumns rectangles and the last line holds whatever
        // remains.
        text += (i + 1) % size_t(kColumns) == 0 || i + 1 == cells.size() ? "\n" : ",";
    }
    return text;
}

}  // namespace

std::string LookPictureFile(uint16_t id) { return std::to_string(id) + ".bmp"; }

// The order is the picture table's, then the three text files; LoadLook, HoldsLookFile and
// ForgetLearntLook touch only these names.
std::vector<std::string> LookFileNames() {
    std::vector<std::string> names;
    for (const LookPicture& p : kLookPictures) names.push_back(LookPictureFile(p.id));
    names.push_back(kLookCellFile);
    names.push_back(kLookFieldFile);
    names.push_back(kLookScaleFile);
    return names;
}

std::optional<FieldColour> ParseFieldColour(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::optional<ColorRef> colour;
    std::optional<int32_t> tolerance;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        // Blank lines and lines whose first word starts with # are skipped. Keys may come in any
        // order, and a repeated key keeps its last value.
        if (!(words >> key) || key[0] == '#') continue;
        std::string rest;
        std::getline(words, rest);
        for (char& c : rest)
            if (c == ',') c = ' ';
        std::istringstream values(rest);
        std::vector<long> numbers;
        long n = 0;
        while (values >> n) numbers.push_back(n);
        // Extraction stops at the first non-number, and eof is set only when that stop was the end
        // of the line. For example, "tolerance 30x" reads 30, stops at x and fails here.
        if (!values.eof()) return std::nullopt;  // a word where a number belongs
        if (key == "colour" || key == "color") {
            if (numbers.size() != 3) return std::nullopt;
            for (long v : numbers)
                if (v < 0 || v > 255) return std::nullopt;
            colour = Rgb(uint8_t(numbers[0]), uint8_t(numbers[1]), uint8_t(numbers[2]));
        } else if (key == "tolerance") {
            if (numbers.size() != 1 || numbers[0] < kMinFieldTolerance || numbers[0] > kMaxFieldTolerance)
                return std::nullopt;
            tolerance = int32_t(numbers[0]);
        } else {
            // Any unknown key refuses the whole file.
            return std::nullopt;
        }
    }
    // Both keys are required; a file giving only a colour is refused.
    if (!colour || !tolerance) return std::nullopt;
    return FieldColour{*colour, *tolerance};
}

// Writes exactly the two lines ParseFieldColour accepts, e.g. "colour 40,90,160\ntolerance 30\n".
std::string FormatFieldColour(const FieldColour& field) {
    return "colour " + std::to_string(RedOf(field.colour)) + "," + std::to_string(GreenOf(field.colour)) + "," +
           std::to_string(BlueOf(field.colour)) + "\ntolerance " + std::to_string(field.tolerance) + "\n";
}

std::optional<std::map<uint16_t, double>> ParsePictureScales(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::map<uint16_t, double> scales;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        std::istringstream idText(first);
        long id = 0;
        double percent = 0;
        std::string more;
        // The id must be a whole token (idText.eof()) followed by exactly one number and nothing
        // after it. "239 150" passes, while "239x 150", "239 150 x" and "239 150x" all fail.
        if (!(idText >> id) || !idText.eof() || !(words >> percent) || (words >> more)) return std::nullopt;
        // The range is checked before the uint16_t cast, so 65705 is refused rather than wrapping
        // to 169. The negated comparisons would also refuse a NaN. Only ids in the picture table
        // pass.
        if (id < 0 || id > 0xFFFF || !FindLookPicture(uint16_t(id)) || !(percent >= kLookScaleMinPercent) ||
            !(percent <= kLookScaleMaxPercent))
            return std::nullopt;
        // The percentage is kept as a factor, 150 becoming 1.5; a repeated id keeps its last line.
        scales[uint16_t(id)] = percent / 100.0;
    }
    return scales;
}

std::string FormatPictureScales(const std::map<uint16_t, double>& scales) {
    std::string text;
    char percent[32];
    for (const auto& [id, scale] : scales) {
        // The two-place rounding means a scale read as 133.333 % is saved as 133.33.
        std::snprintf(percent, sizeof percent, "%.2f", scale * 100.0);
        // 150.00 reads as 150, 133.30 as 133.3
        std::string p = percent;
        while (p.back() == '0') p.pop_back();
        // The dot is dropped only after every trailing zero, and the zero loop stops at the dot,
        // so 100.00 becomes 100 and keeps the zeros before the point.
        if (p.back() == '.') p.pop_back();
        text.append(std::to_string(id)).append(" ").append(p).append("\n");
    }
    return text;
}

// A bad file adds one refused message and leaves only its own item out, so the built-in stays for
// that item while the other files are still taken.
LookLoad LookFromFiles(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& where) {
    LookLoad load;
    auto refuse = [&](const std::string& file, const std::string& why, const char* stays) {
        load.refused.push_back(Named(where, file) + " is refused: " + why + "; the built-in " + stays + " stays.");
    };
    // Pictures are sought by the table's names, so a map entry under any other name is ignored.
    for (const LookPicture& p : kLookPictures) {
        const std::string name = LookPictureFile(p.id);
        auto it = files.find(name);
        if (it == files.end()) continue;
        PixelImage picture;
        if (!DecodeBmp(it->second, picture)) {
            refuse(name, "it cannot be read as a 24-bit BMP picture", "picture");
        } else if (picture.Width() != p.width || picture.Height() != p.height) {
            refuse(name,
                   "it is " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) +
                       " pixels where the " + p.shows + " is " + std::to_string(p.width) + " x " +
                       std::to_string(p.height),
                   "picture");
        } else {
            load.look.pictures.emplace(p.id, std::move(picture));
            load.taken.push_back(name);
        }
    }
    if (auto it = files.find(kLookCellFile); it != files.end()) {
        std::istringstream in(std::string(it->second.begin(), it->second.end()));
        std::vector<Rect> cells = ParseCellLayout(in);
        // Exactly kCells rectangles are needed; a shorter or longer layout is refused whole.
        if (cells.size() != size_t(kCells)) {
            refuse(kLookCellFile,
                   "it gives " + std::to_string(cells.size()) + " cells where the board has " +
                       std::to_string(kCells),
                   "cell layout");
        } else {
            load.look.cells = std::move(cells);
            load.taken.push_back(kLookCellFile);
        }
    }
    if (auto it = files.find(kLookFieldFile); it != files.end()) {
        const std::optional<FieldColour> field = ParseFieldColour(std::string(it->second.begin(), it->second.end()));
        if (!field) {
            refuse(kLookFieldFile,
                   "it does not give the field as \"colour R,G,B\" and \"tolerance " +
                       std::to_string(kMinFieldTolerance) + "-" + std::to_string(kMaxFieldTolerance) + "\"",
                   "field colour");
        } else {
            load.look.field = field;
            load.taken.push_back(kLookFieldFile);
        }
    }
    if (auto it = files.find(kLookScaleFile); it != files.end()) {
        const auto scales = ParsePictureScales(std::string(it->second.begin(), it->second.end()));
        if (!scales) {
            // This message is built separately because what stays on refusal is a 100 % cut rather
            // than a built-in item.
            std::string why = Named(where, kLookScaleFile);
            why.append(" is refused: it does not give each line as \"ID PERCENT\" of a picture, ")
                .append(std::to_string(kLookScaleMinPercent))
                .append(" to ")
                .append(std::to_string(kLookScaleMaxPercent))
                .append(" per cent; its pictures are taken as cut at 100 %.");
            load.refused.push_back(why);
        } else {
            // A scale for a picture the folder does not give means nothing.
            for (const auto& [id, scale] : *scales)
                if (load.look.pictures.count(id) && scale != 1.0) load.look.cutAt[id] = scale;
            load.taken.push_back(kLookScaleFile);
        }
    }
    return load;
}

LookLoad LoadLook(const std::string& folder) {
    // An empty folder name gives an empty load, with nothing taken or refused.
    if (folder.empty()) return {};
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& name : LookFileNames())
        if (std::optional<std::vector<uint8_t>> bytes = ReadLookFile(PathInFolder(folder, name)))
            files.emplace(name, std::move(*bytes));
    return LookFromFiles(files, folder);
}

LookLoad LoadLookFrom(const std::string& userFolder, const std::string& besideFolder) {
    LookLoad user = LoadLook(userFolder);
    // Any present file, even a refused one, leaves an entry in taken or refused, so the user's
    // folder wins exactly when HoldsLookFile would find a file in it.
    if (!user.taken.empty() || !user.refused.empty()) return user;
    return LoadLook(besideFolder);
}

bool SaveLook(const Look& look, const std::string& folder, std::string& error) {
    std::map<std::string, std::vector<uint8_t>> files;
    // Keying the map by file name fixes the write order and writes each file at most once.
    for (const auto& [id, picture] : look.pictures) files.emplace(LookPictureFile(id), EncodeBmp(picture));
    if (!look.cells.empty()) files.emplace(kLookCellFile, Bytes(CellFileText(look.cells)));
    if (look.field) files.emplace(kLookFieldFile, Bytes(FormatFieldColour(*look.field)));
    // Scales are written only along with pictures; a look without pictures leaves an existing
    // scales file untouched.
    if (!look.pictures.empty()) {
        // The folder's other pictures keep the scales it gave them.
        std::map<uint16_t, double> scales;
        const std::string kept = PathInFolder(folder, kLookScaleFile);
        // Old scales are kept only for pictures this look does not replace. A replaced picture's
        // scale comes from look.cutAt alone, so an old "169 150" with a new 169 at 1.0 leaves 169
        // unscaled.
        if (const auto bytes = folder.empty() ? std::nullopt : ReadLookFile(kept))
            if (const auto old = ParsePictureScales(std::string(bytes->begin(), bytes->end())))
                for (const auto& [id, scale] : *old)
                    if (!look.pictures.count(id)) scales[id] = scale;
        for (const auto& [id, scale] : look.cutAt)
            if (look.pictures.count(id) && scale != 1.0) scales[id] = scale;
        // An existing scales file is rewritten even when no scales remain, which can leave it
        // empty, so entries for replaced pictures do not linger.
        if (!scales.empty() || (!folder.empty() && IsFileAt(kept))) files.emplace(kLookScaleFile, Bytes(FormatPictureScales(scales)));
    }

    std::error_code ec;
    if (folder.empty()) {
        error = "no folder was named for the look";
        return false;
    }
    // ec from this call is not read; if the folder cannot be made, the first write below fails and
    // reports it.
    std::filesystem::create_directories(FsPath(folder), ec);
    // Every file is written under a new name first, so that a folder that
    // cannot be written loses nothing it held.
    std::vector<std::string> written;
    // Removes only the .new paths listed so far, reusing ec.
    auto undo = [&] {
        for (const std::string& path : written) std::filesystem::remove(FsPath(path), ec);
    };
    for (const auto& [name, bytes] : files) {
        const std::string path = PathInFolder(folder, name + ".new");
        // The path is listed before writing, so a half-written .new file is removed as well.
        written.push_back(path);
        if (!WriteWhole(path, bytes)) {
            undo();
            error = "the look cannot be written into " + folder;
            return false;
        }
    }
    // Renames start only after every file has been written whole; std::filesystem::rename replaces
    // an existing file of the target name.
    for (const auto& [name, bytes] : files) {
        std::filesystem::rename(FsPath(PathInFolder(folder, name + ".new")), FsPath(PathInFolder(folder, name)), ec);
        if (ec) {
            // The .new paths still listed are removed; files already renamed in this loop stay as
            // renamed.
            undo();
            error = "the look cannot be written into " + folder + ": " + name + " cannot be replaced";
            return false;
        }
    }
    return true;
}

bool HoldsLookFile(const std::string& folder) {
    if (folder.empty()) return false;
    // Any present look file counts, whether it would be taken or refused, as LoadLookFrom treats
    // it.
    for (const std::string& name : LookFileNames())
        if (IsFileAt(PathInFolder(folder, name))) return true;
    return false;
}

LookFileResult SaveLearntLook(const Look& learnt, const std::string& userFolder, const std::string& besideFolder) {
    LookFileResult result;
    auto saveInto = [&](const std::string& folder, const Look& look) {
        std::string error;
        if (SaveLook(look, folder, error)) {
            result = LookFileResult{true, folder, {}};
            return true;
        }
        // Errors accumulate with "; ", so a failure beside the program followed by one in the
        // user's folder reports both.
        result.error += (result.error.empty() ? "" : "; ") + error;
        return false;
    };
    // A user folder holding a look is what LoadLookFrom reads, so it is the only target and no
    // other folder is tried.
    if (HoldsLookFile(userFolder)) {
        saveInto(userFolder, learnt);
        return result;
    }
    // Otherwise the folder beside the program is tried first, and success there ends the call.
    if (!besideFolder.empty() && saveInto(besideFolder, learnt)) return result;
    if (userFolder.empty()) {
        if (result.error.empty()) result.error = "no folder was named for the look";
        return result;
    }
    // From now on the user's folder is read instead of the one beside the
    // program: what that one gave and this look leaves out goes along.
    Look merged = LoadLook(besideFolder).look;
    for (const auto& [id, picture] : learnt.pictures) {
        merged.pictures[id] = picture;
        // A replaced picture drops the beside folder's scale for it, and then takes only a learnt
        // scale, if there is one.
        merged.cutAt.erase(id);
    }
    for (const auto& [id, scale] : learnt.cutAt) merged.cutAt[id] = scale;
    if (!learnt.cells.empty()) merged.cells = learnt.cells;
    if (learnt.field) merged.field = learnt.field;
    saveInto(userFolder, merged);
    return result;
}

LookFileResult ForgetLearntLook(const std::string& userFolder, const std::string& besideFolder) {
    std::vector<std::string> stay;
    // Each folder is checked for every listed name; absent files are skipped, so ok holds when
    // nothing was there.
    for (const std::string& folder : {userFolder, besideFolder}) {
        if (folder.empty()) continue;
        for (const std::string& name : LookFileNames()) {
            const std::string path = PathInFolder(folder, name);
            if (!IsFileAt(path)) continue;
            std::error_code ec;
            // remove returns false when nothing was removed; that, or an error, keeps the path
            // listed.
            if (!std::filesystem::remove(FsPath(path), ec) || ec) stay.push_back(path);
        }
    }
    LookFileResult result;
    result.ok = stay.empty();
    for (const std::string& path : stay) result.error += (result.error.empty() ? "" : ", ") + path;
    // Paths are joined with ", " after the prefix, e.g. "these files of the look cannot be
    // removed: a, b".
    if (!stay.empty()) result.error = "these files of the look cannot be removed: " + result.error;
    return result;
}

}  // namespace zamfor
