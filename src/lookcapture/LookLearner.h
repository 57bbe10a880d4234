// Learning the game's look while the player plays one game by hand. Zamfor
// only looks: every look at the game window and every press of the player's
// mouse on it comes here. A full board gives what the board area fixes; a
// screen the game moves on to after the player's click gives the pictures
// the game looks for around that click; a pop-up that appeared over the
// board gives itself by the difference. Each item taken is checked against
// every screen seen so far before it is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "look/Look.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

struct BoardFound;

enum class LearnState {
    BuiltIn,    // the look in use shows on the player's screen, or its screen was not seen yet
    LearntNow,  // taken from the player's screen in this session
    Missing,    // its screen was seen and the look in use does not match it
};

struct LearnItem {
    std::string what;      // in a player's words
    uint16_t id = 0;       // the picture's number; 0 for the cell layout and the field colour
    LearnState state = LearnState::BuiltIn;
    PixelImage thumbnail;  // what was taken; empty unless learnt now
};

// The game's screens as the learner tells them apart.
enum class LearnScreen { Board, BoardOver, Panel, PlayAgain, Continue, ContinueGame, BackToGame, Other };

// picture (cut at cutAt) found in part of a page at scale as the reader
// searches for picture id there.
bool MatchesAtScale(const PixelImage& part, const PixelImage& picture, uint16_t id, double cutAt, double scale,
                    Point& at);
// Screen pixels per page pixel of a full board in shot, taken to the
// browser's zoom step; 0 when it shows none.
double ShownScale(const PixelImage& shot);
// A full board of balloons whose anchor none of the look's triangles finds:
// the game drawn in a look the reader does not know.
bool ShowsUnknownBoard(const PixelImage& shot, const Look& inUse);

class LookLearner {
public:
    // inUse: the look the reader uses now with every picture filled in
    // (those built into the program too), so that a screen the player's game
    // already shows as we know it asks for nothing.
    explicit LookLearner(Look inUse);

    // One look at the game window: its pixels as the screen shows them,
    // (0, 0) at the window's top-left corner.
    void OnScreen(const PixelImage& window);
    // The player pressed the left button at this point of the game window.
    void OnClick(Point inWindow);
    // Forgets everything learnt and seen in this session.
    void StartAgain();

    // The cell layout, the field colour, then the pictures in the look's order.
    std::vector<LearnItem> Items() const;
    // What the player should do next, in one line.
    std::string NextStep() const;
    // What the last item taken or refused said; empty at first.
    const std::string& LastNote() const { return note_; }
    // Every note in the order said.
    const std::vector<std::string>& Notes() const { return notes_; }
    // Only what was learnt now: what the save writes.
    const Look& Learnt() const { return learnt_; }
    bool AnythingLearnt() const { return !learnt_.Empty(); }
    // Changes whenever Items, NextStep or LastNote would answer otherwise.
    uint32_t Revision() const { return revision_; }
    // Screen pixels per page pixel, 0 until a full board was seen.
    double Scale() const { return scale_; }

private:
    struct Page {
        LearnScreen screen;
        PixelImage pixels;
    };
    void NewScreen(const PixelImage& page);
    void Clicked(const PixelImage& page, Point at);
    void FromBoard(const PixelImage& page, const BoardFound& board);
    void FromOverlay(const PixelImage& after);
    // pageArea: where the page's lettering is looked for, from the home icon.
    void FromButton(const PixelImage& page, Point at, LearnScreen screen, const Rect& pageArea);
    // Cuts picture id around centre and keeps it when nothing speaks against it.
    // searched: where the reader looks for it (a marker), else anywhere (an anchor).
    bool Keep(const PixelImage& page, uint16_t id, Point centre, LearnScreen screen,
              const std::optional<Rect>& searched = std::nullopt);
    void Seen(LearnScreen screen, const PixelImage& page);
    bool Matches(const PixelImage& part, const PixelImage& picture, uint16_t id, double cutAt, Point& at) const;
    // Where the picture the reader would use now lies on page, searched in area.
    std::optional<Point> Find(const PixelImage& page, uint16_t id, const Rect& area) const;
    std::optional<Point> Triangle(const PixelImage& page) const;
    // The site's home icon on page, remembered where it was last seen.
    std::optional<Point> HomeIcon(const PixelImage& page);
    std::optional<Point> IconOn(const PixelImage& page);
    void Note(const std::string& text);

    Look inUse_;
    Look learnt_;
    std::string note_;
    std::vector<std::string> notes_;
    uint32_t revision_ = 0;
    double scale_ = 0;
    std::vector<Page> seen_;           // the first page of each screen, and a few others
    std::vector<uint16_t> missing_;    // pictures whose screen showed without them
    PixelImage layoutPicture_;         // the board the layout was taken from
    PixelImage last_;                  // the page at the last look
    PixelImage unsorted_;              // the first look at a screen not yet told apart
    std::vector<PixelImage> history_;  // the looks before it on the same screen, oldest first
    bool clickPending_ = false;
    Point click_{0, 0};                // in page pixels
    PixelImage clickedOn_;
    std::vector<PixelImage> clickedHistory_;
    std::optional<Point> clickedTriangle_;
    bool clickedOnBoard_ = false;
    int looksSinceClick_ = 0;
    int clicksAfterBoard_ = -1;        // screens moved on from since the board ended; -1 while it plays
    std::optional<Point> iconAt_;
    int gamesEnded_ = 0;
    bool boardSeen_ = false;
};

}  // namespace zamfor
