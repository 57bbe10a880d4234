// The game's look: what the reader must know of how the game draws itself,
// taken from the game and not from the reader's own reasoning. The reference
// pictures, the board's cell rectangles and the colour of the board's empty
// field. The program carries one look built in; a look taken from a player's
// own screen replaces it item by item, so what a look leaves out stays built in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// A reference picture of the game: its number, the size the searches are
// made for, and what it shows, in a player's words.
struct LookPicture {
    uint16_t id;
    int32_t width;
    int32_t height;
    const char* shows;
};

inline constexpr LookPicture kLookPictures[] = {
    {169, 19, 19, "triangle (1st variant)"},
    {168, 19, 19, "triangle (2nd variant)"},
    {243, 19, 19, "triangle (3rd variant)"},
    {242, 19, 19, "triangle (4th variant)"},
    {184, 11, 11, "first powerup"},
    {183, 12, 13, "second powerup"},
    {229, 98, 8, "end-of-game pop-up's top edge"},
    {181, 11, 30, "cleared board's button"},
    {239, 19, 19, "score panel's corner"},
    {240, 51, 7, "score panel's button"},
    {236, 19, 19, "Play Again page's frame corner"},
    {237, 32, 33, "Play Again button (left slice)"},
    {238, 32, 33, "Play Again button (right slice)"},
    {988, 23, 23, "site's home icon"},
    {987, 85, 8, "CONTINUE lettering (upper slice)"},
    {986, 85, 8, "CONTINUE lettering (lower slice)"},
    {234, 78, 9, "CONTINUE GAME lettering (first slice)"},
    {235, 83, 8, "CONTINUE GAME lettering (second slice)"},
    {989, 82, 9, "BACK TO GAME lettering (first slice)"},
    {990, 83, 9, "BACK TO GAME lettering (second slice)"},
};

// Null when the game has no picture of that number.
const LookPicture* FindLookPicture(uint16_t id);

// What an empty place of the board shows: pixels within tolerance of colour
// in every channel.
struct FieldColour {
    ColorRef colour = 0;
    int32_t tolerance = 0;
    friend bool operator==(const FieldColour&, const FieldColour&) = default;
};
inline constexpr int32_t kMinFieldTolerance = 1;
inline constexpr int32_t kMaxFieldTolerance = 120;

struct Look {
    std::map<uint16_t, PixelImage> pictures;  // by id, each of its table size
    std::vector<Rect> cells;                  // the cell layout file's rectangles; empty: built in
    std::optional<FieldColour> field;         // none: built in
    // The display scale a picture was cut from the page at, where not 1: it
    // holds the page's pixels as they come back from that scale, softened
    // where the page's edges fall between screen pixels.
    std::map<uint16_t, double> cutAt;

    bool Empty() const { return pictures.empty() && cells.empty() && !field; }
    // Null when the look leaves the picture built in.
    const PixelImage* Picture(uint16_t id) const;
    double CutAt(uint16_t id) const;
};

// What a look file may give as a picture's scale, in per cent: no browser
// shows a page outside it.
inline constexpr int kLookScaleMinPercent = 25;
inline constexpr int kLookScaleMaxPercent = 500;

}  // namespace zamfor
