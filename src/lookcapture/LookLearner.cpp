#include "lookcapture/LookLearner.h"

#include <algorithm>
#include <cmath>

#include "board/CellLayout.h"
#include "board/Snapshot.h"
#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "imaging/Imaging.h"
#include "imaging/Resample.h"
#include "lookcapture/BoardInShot.h"
#include "lookcapture/LookCapture.h"
#include "platform/Geometry.h"
#include "screen/Anchors.h"
#include "screen/GameScreen.h"
#include "screen/ScaleSearch.h"

namespace zamfor {
namespace {

// Two looks differ at a pixel where a channel differs by more than this.
constexpr int32_t kChanged = 40;
// A look that differs from the one before in this share of its pixels shows another screen.
constexpr int64_t kNewScreenPercent = 25;
// A field's size gives the scale within this.
constexpr double kScaleReach = 0.03;
// A triangle picture is looked for this far around the anchor a board's field gives.
constexpr int32_t kAnchorReach = 14;
// A look after the player's click that differs in this share has moved on.
constexpr int64_t kMovedOnPercent = 8;
// A click that moves the game on does so within this many looks.
constexpr int kClickPatience = 16;
// Looks at one board kept for the difference that the end's pop-up makes.
constexpr size_t kBoardHistory = 8;
// Pages kept of screens not told apart, for the check of what is learnt.
constexpr size_t kOtherPagesKept = 3;
// A picture that appeared over the board: this share of its pixels changed.
constexpr int64_t kAppearedPercent = 90;
// A button's colour runs on in steps of at most this; its border is a larger step.
constexpr int32_t kButtonStep = 10;
constexpr int32_t kButtonColour = 60;
constexpr int32_t kButtonMinWidth = 24, kButtonMaxWidth = 340, kButtonMinHeight = 12, kButtonMaxHeight = 90;
// The Play Again slices lie either side of the button's middle, the
// letterings' slices above and below it, CONTINUE GAME's right of it.
constexpr int32_t kSliceApart = 35;
constexpr int32_t kLetteringRows = 3;
constexpr int32_t kContinueGameRight = 20;
// The site's home icon: the topmost object of its size in the strip of icons.
constexpr int32_t kIconSide = 23;
constexpr int32_t kIconSlack = 4;
constexpr int32_t kObjectDiffers = 40;

Rect Whole(const PixelImage& p) { return Rect{0, 0, p.Width() - 1, p.Height() - 1}; }

Point Centre(const Rect& r) { return Point{r.left + r.Width() / 2, r.top + r.Height() / 2}; }

bool Differs(const PixelImage& a, const PixelImage& b, int32_t x, int32_t y) {
    return ChannelDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > kChanged;
}

// Pixels that differ; every pixel when the sizes differ.
int64_t ChangedPixels(const PixelImage& a, const PixelImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return int64_t(b.Width()) * b.Height();
    int64_t n = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) n += Differs(a, b, x, y);
    return n;
}

Rect SearchRect(int position, Point anchor) { return RectTableFromAnchor(anchor)[size_t(position)]; }

// Where a marker's search rectangle is centred, from its anchor.
Point RectMiddleFromAnchor(int position) { return Centre(SearchRect(position, Point{0, 0})); }

const char* ScreenName(LearnScreen s) {
    switch (s) {
        case LearnScreen::Board: return "board";
        case LearnScreen::BoardOver: return "board's end";
        case LearnScreen::Panel: return "score panel";
        case LearnScreen::PlayAgain: return "Play Again";
        case LearnScreen::Continue: return "CONTINUE";
        case LearnScreen::ContinueGame: return "CONTINUE GAME";
        case LearnScreen::BackToGame: return "BACK TO GAME";
        case LearnScreen::Other: break;
    }
    return "loading";
}

// The screens a picture belongs on; anywhere else it must not match.
bool BelongsOn(uint16_t id, LearnScreen s) {
    if (id == kHomeIcon.id) return true;
    if (id == 229 || id == 181) return s == LearnScreen::BoardOver;
    if (id == kPanelCorner.id || id == 240) return s == LearnScreen::Panel;
    if (id == kWoodenFrame.id || id == 237 || id == 238) return s == LearnScreen::PlayAgain;
    if (id == 987 || id == 986) return s == LearnScreen::Continue;
    if (id == 234 || id == 235) return s == LearnScreen::ContinueGame;
    if (id == 989 || id == 990) return s == LearnScreen::BackToGame;
    return s == LearnScreen::Board || s == LearnScreen::BoardOver;  // the triangles and powerups
}

// The middle of the button pressed at at: the pixels joined to it through
// small steps of colour (a button's shading) or near the button's own
// colour (across its glint), not across its border. A press on its
// lettering starts from a little way off. at itself when no region of a
// button's size is found.
Point ButtonMiddle(const PixelImage& page, Point at) {
    const Rect area = IntersectRect(Rect{at.x - kButtonMaxWidth, at.y - kButtonMaxHeight, at.x + kButtonMaxWidth,
                                         at.y + kButtonMaxHeight},
                                    Whole(page));
    if (!PointInRect(area, at)) return at;
    std::optional<Rect> best;
    for (const Point d : {Point{0, 0}, Point{-8, 0}, Point{8, 0}, Point{0, -6}, Point{0, 6}, Point{-16, 0}, Point{16, 0}}) {
        const Point seed{at.x + d.x, at.y + d.y};
        if (!PointInRect(area, seed)) continue;
        const ColorRef own = page.GetPixel(seed.x, seed.y);
        const Rect b = JoinedBounds(area, seed, false, [&](Point from, Point to) {
            const ColorRef c = page.GetPixel(to.x, to.y);
            return ChannelDistance(page.GetPixel(from.x, from.y), c) <= kButtonStep || ChannelDistance(own, c) <= kButtonColour;
        });
        const bool buttonSized = b.Width() >= kButtonMinWidth && b.Width() <= kButtonMaxWidth &&
                                 b.Height() >= kButtonMinHeight && b.Height() <= kButtonMaxHeight && PointInRect(b, at);
        if (buttonSized && (!best || int64_t(b.Width()) * b.Height() > int64_t(best->Width()) * best->Height())) best = b;
    }
    return best ? Centre(*best) : at;
}

}  // namespace

bool MatchesAtScale(const PixelImage& part, const PixelImage& picture, uint16_t id, double cutAt, double scale,
                    Point& at) {
    const AnchorImage search = SearchOf(id);
    return FindAtScale(part, picture, cutAt, scale, [&] { return SeenAtScale(picture, scale); }, search.percentage,
                       search.tolerance, at);
}

double ShownScale(const PixelImage& shot) {
    const double measured = BoardScale(shot);
    return measured == 0 ? 0 : LikelyScale(measured, 0, kScaleReach);
}

bool ShowsUnknownBoard(const PixelImage& shot, const Look& inUse) {
    const double scale = ShownScale(shot);
    if (scale == 0) return false;
    const PixelImage page = PageOfShot(shot, scale);
    const BoardFound board = FindBoard(page, kHighlightMaxSide);
    if (!board.why.empty()) return false;
    const Point anchor = BoardAnchor(page, board);
    const Rect around = IntersectRect(Rect{anchor.x - kAnchorReach, anchor.y - kAnchorReach, anchor.x + kAnchorReach,
                                           anchor.y + kAnchorReach},
                                      Whole(page));
    PixelImage part;
    if (!CropBitmap(page, around, part)) return false;
    for (const AnchorImage& t : kTriangles) {
        const PixelImage* picture = inUse.Picture(t.id);
        Point at;
        if (picture && MatchesAtScale(part, *picture, t.id, inUse.CutAt(t.id), scale, at)) return false;
    }
    return true;
}

LookLearner::LookLearner(Look inUse) : inUse_(std::move(inUse)) {}

void LookLearner::StartAgain() {
    const uint32_t revision = revision_ + 1;
    *this = LookLearner(std::move(inUse_));
    revision_ = revision;
}

void LookLearner::Note(const std::string& text) {
    note_ = text;
    notes_.push_back(text);
    ++revision_;
}

bool LookLearner::Matches(const PixelImage& part, const PixelImage& picture, uint16_t id, double cutAt,
                          Point& at) const {
    return MatchesAtScale(part, picture, id, cutAt, scale_, at);
}

std::optional<Point> LookLearner::Find(const PixelImage& page, uint16_t id, const Rect& area) const {
    const PixelImage* picture = learnt_.Picture(id);
    const double cutAt = picture ? scale_ : inUse_.CutAt(id);
    if (!picture) picture = inUse_.Picture(id);
    const Rect in = IntersectRect(area, Whole(page));
    PixelImage part;
    if (!picture || in.Width() < picture->Width() || in.Height() < picture->Height() || !CropBitmap(page, in, part))
        return std::nullopt;
    Point at;
    if (!Matches(part, *picture, id, cutAt, at)) return std::nullopt;
    return Point{at.x + in.left, at.y + in.top};
}

std::optional<Point> LookLearner::Triangle(const PixelImage& page) const {
    for (const AnchorImage& t : kTriangles)
        if (const auto at = Find(page, t.id, Whole(page))) return at;
    return std::nullopt;
}

std::optional<Point> LookLearner::HomeIcon(const PixelImage& page) {
    const std::optional<Point> at = IconOn(page);
    if (at) iconAt_ = at;
    return at;
}

std::optional<Point> LookLearner::IconOn(const PixelImage& page) {
    const int32_t w = page.Width() - 1;
    const Rect strip = IntersectRect(Rect{w - kIconStripWidth, kIconStripTop, w, kIconStripBottom}, Whole(page));
    if (const auto at = Find(page, kHomeIcon.id, strip)) return at;
    if (strip.Width() < kIconSide || strip.Height() < kIconSide) return std::nullopt;
    // An icon stands out by its edges; a shaded strip has none.
    auto object = [&](Point q) {
        const ColorRef c = page.GetPixel(q.x, q.y);
        for (const Point n : {Point{q.x - 1, q.y}, Point{q.x + 1, q.y}, Point{q.x, q.y - 1}, Point{q.x, q.y + 1}})
            if (PointInRect(strip, n) && ChannelDistance(c, page.GetPixel(n.x, n.y)) > kObjectDiffers) return true;
        return false;
    };
    // Each object once, by its pixels: a line's bounds may hold the icon.
    const size_t across = size_t(strip.Width());
    std::vector<uint8_t> taken(across * size_t(strip.Height()), 0);
    auto mark = [&](Point q) -> uint8_t& { return taken[size_t(q.y - strip.top) * across + size_t(q.x - strip.left)]; };
    for (int32_t y = strip.top; y <= strip.bottom; ++y)
        for (int32_t x = strip.left; x <= strip.right; ++x) {
            const Point p{x, y};
            if (mark(p) || !object(p)) continue;
            const Rect b = JoinedBounds(strip, p, true, [&](Point, Point q) {
                if (!object(q)) return false;
                mark(q) = 1;
                return true;
            });
            mark(p) = 1;
            if (std::abs(b.Width() - kIconSide) > kIconSlack || std::abs(b.Height() - kIconSide) > kIconSlack) continue;
            const Point middle = Centre(b);
            if (Keep(page, kHomeIcon.id, middle, LearnScreen::Board)) return middle;
            return std::nullopt;
        }
    return std::nullopt;
}

bool LookLearner::Keep(const PixelImage& page, uint16_t id, Point centre, LearnScreen screen,
                       const std::optional<Rect>& searched) {
    const LookPicture& p = *FindLookPicture(id);
    const std::string what = std::string(p.shows);
    PixelImage picture;
    if (const std::string why = CutLookPicture(page, id, centre, picture); !why.empty()) {
        Note(what + " was not kept: " + why);
        return false;
    }
    for (const Page& other : seen_) {
        // A marker is looked for only in its rectangle from the screen's anchor.
        const Rect in = IntersectRect(searched.value_or(Whole(other.pixels)), Whole(other.pixels));
        PixelImage part;
        Point at;
        if (!BelongsOn(id, other.screen) && in.Width() >= picture.Width() && in.Height() >= picture.Height() &&
            CropBitmap(other.pixels, in, part) && Matches(part, picture, id, scale_, at)) {
            Note(what + " was not kept: it also matches on the " + ScreenName(other.screen) + " screen");
            return false;
        }
    }
    learnt_.pictures[id] = std::move(picture);
    if (scale_ != 1.0) learnt_.cutAt[id] = scale_;
    missing_.erase(std::remove(missing_.begin(), missing_.end(), id), missing_.end());
    Note(what + ": learnt from the " + ScreenName(screen) + " screen");
    return true;
}

// A page of a screen told apart: kept when it is the first of its screen,
// and what was learnt before that matches on it where it does not belong
// is dropped.
void LookLearner::Seen(LearnScreen screen, const PixelImage& page) {
    const auto same = std::count_if(seen_.begin(), seen_.end(), [&](const Page& s) { return s.screen == screen; });
    if (same >= (screen == LearnScreen::Other ? int64_t(kOtherPagesKept) : 1)) return;
    for (auto it = learnt_.pictures.begin(); it != learnt_.pictures.end();) {
        Point at;
        if (!BelongsOn(it->first, screen) && Matches(page, it->second, it->first, scale_, at)) {
            Note(std::string(FindLookPicture(it->first)->shows) + " was dropped: it also matches on the " +
                 ScreenName(screen) + " screen");
            learnt_.cutAt.erase(it->first);
            it = learnt_.pictures.erase(it);
        } else {
            ++it;
        }
    }
    seen_.push_back(Page{screen, page});
}

void LookLearner::OnScreen(const PixelImage& window) {
    if (window.IsEmpty()) return;
    // Nothing can be told before the first full board gives the page's scale.
    if (scale_ == 0) {
        scale_ = ShownScale(window);
        if (scale_ == 0) return;
        ++revision_;
    }
    PixelImage page = PageOfShot(window, scale_);
    if (clickPending_ && ++looksSinceClick_ > kClickPatience) clickPending_ = false;
    if (last_.IsEmpty()) {
        last_ = std::move(page);
        NewScreen(last_);
        return;
    }
    const int64_t changed = ChangedPixels(last_, page);
    if (changed == 0) return;
    const int64_t pixels = int64_t(page.Width()) * page.Height();
    // After a click a smaller change will do, but a board the game still
    // shows has not moved on (its end's pop-up leaves the triangle where it was).
    const bool movedOn = clickPending_ && changed * 100 >= pixels * kMovedOnPercent &&
                         !(clickedOnBoard_ && Triangle(page) == clickedTriangle_);
    const bool another = movedOn || changed * 100 >= pixels * kNewScreenPercent;
    history_.push_back(std::move(last_));
    if (history_.size() > kBoardHistory) history_.erase(history_.begin());
    last_ = std::move(page);
    if (!another) return;
    if (clickPending_) {
        clickPending_ = false;
        Clicked(clickedOn_, click_);
    } else if (!unsorted_.IsEmpty()) {
        Seen(LearnScreen::Other, unsorted_);
    }
    unsorted_ = PixelImage();
    history_.clear();
    NewScreen(last_);
}

void LookLearner::OnClick(Point inWindow) {
    if (scale_ == 0 || last_.IsEmpty()) return;
    click_ = Point{int32_t(std::floor(inWindow.x / scale_)), int32_t(std::floor(inWindow.y / scale_))};
    clickedOn_ = last_;
    clickedHistory_ = history_;
    clickedTriangle_ = Triangle(last_);
    clickedOnBoard_ = clickedTriangle_.has_value();
    clickPending_ = true;
    looksSinceClick_ = 0;
}

void LookLearner::NewScreen(const PixelImage& page) {
    const BoardFound board = FindBoard(page, kHighlightMaxSide);
    if (board.why.empty()) {
        FromBoard(page, board);
        return;
    }
    if (Triangle(page)) {
        // A board that is not full yet (its balloons still rising): a new game all the same.
        if (clicksAfterBoard_ >= 0) clicksAfterBoard_ = -1, ++revision_;
        Seen(LearnScreen::Board, page);
        return;
    }
    // Which screen it is shows once the player's click moves the game on.
    unsorted_ = page;
}

// A full board: a new game has begun.
void LookLearner::FromBoard(const PixelImage& page, const BoardFound& board) {
    if (gamesEnded_ > 0 && clicksAfterBoard_ >= 0) ++revision_;
    clicksAfterBoard_ = -1;
    boardSeen_ = true;
    Seen(LearnScreen::Board, page);
    if (learnt_.cells.empty()) {
        const LookCaptureReport capture = CaptureLook({LookShot{"the board", page, {}}});
        if (!capture.look.cells.empty() && capture.look.field) {
            learnt_.cells = capture.look.cells;
            learnt_.field = capture.look.field;
            CropBitmap(page, board.area, layoutPicture_);
            Note("the board's cell layout and field colour: learnt from a full board");
        } else if (!capture.refused.empty()) {
            Note(capture.refused.front());
        }
    }
    const Point anchor = BoardAnchor(page, board);
    // A triangle that none known matches takes the next variant's place.
    const Rect atAnchor{anchor.x - 9, anchor.y - 9, anchor.x + 9, anchor.y + 9};
    if (!std::any_of(kTriangles.begin(), kTriangles.end(),
                     [&](const AnchorImage& t) { return Find(page, t.id, Rect{atAnchor.left - 2, atAnchor.top - 2, atAnchor.right + 2, atAnchor.bottom + 2}).has_value(); })) {
        for (const AnchorImage& t : kTriangles)
            if (!learnt_.pictures.count(t.id)) {
                Keep(page, t.id, anchor, LearnScreen::Board);
                break;
            }
    }
    const RectTable rects = RectTableFromAnchor(anchor);
    const AnchorPoints points = PointsFromAnchor(anchor);
    if (!Find(page, 184, rects[FirstPowerup])) {
        missing_.push_back(184);
        Keep(page, 184, points.firstPowerupButton, LearnScreen::Board, rects[FirstPowerup]);
    }
    if (!Find(page, 183, rects[SecondPowerup])) {
        missing_.push_back(183);
        Keep(page, 183, points.secondPowerupButton, LearnScreen::Board, rects[SecondPowerup]);
    }
    HomeIcon(page);
}

// The player's click moved the game on from page.
void LookLearner::Clicked(const PixelImage& page, Point at) {
    if (!boardSeen_) return;
    if (Triangle(page)) {
        // From a board only the end moves on: its pop-up, or the cleared board's button.
        if (clicksAfterBoard_ >= 0) return;
        Seen(LearnScreen::BoardOver, page);
        FromOverlay(page);
        clicksAfterBoard_ = 0;
        ++gamesEnded_;
        ++revision_;
        return;
    }
    if (clicksAfterBoard_ < 0) return;
    ++clicksAfterBoard_;
    ++revision_;
    const Point button = ButtonMiddle(page, at);
    if (clicksAfterBoard_ == 1) return FromButton(page, button, LearnScreen::Panel, Whole(page));
    if (clicksAfterBoard_ == 2) return FromButton(page, button, LearnScreen::PlayAgain, Whole(page));
    // An interstitial's button lies where the page puts it from the home icon.
    // The page may not show the icon: its place on the screens before counts.
    std::optional<Point> icon = HomeIcon(page);
    if (!icon) icon = iconAt_;
    if (!icon) {
        Note("the page's button was not learnt: the site's home icon was not seen, and the page's buttons lie where it puts them");
        return;
    }
    const Point fromIcon{button.x - icon->x, button.y - icon->y};
    const Rect continueGame = SearchRect(ContinueGameButton, *icon);
    if (PointInRect(SearchRect(ContinueButton, Point{0, 0}), fromIcon)) return FromButton(page, button, LearnScreen::Continue, SearchRect(ContinueButton, *icon));
    if (PointInRect(SearchRect(ContinueGameButton, Point{0, 0}), fromIcon)) {
        if (Find(page, 234, continueGame) || Find(page, 989, continueGame)) return Seen(LearnScreen::ContinueGame, page);
        return FromButton(page, button, learnt_.pictures.count(234) ? LearnScreen::BackToGame : LearnScreen::ContinueGame,
                          continueGame);
    }
    Note("the page's button was not learnt: it is not where the game puts a button of its pages");
}

void LookLearner::FromButton(const PixelImage& page, Point button, LearnScreen screen, const Rect& pageArea) {
    struct Cut {
        uint16_t id;
        Point centre;
        std::optional<Rect> searched;  // none for an anchor: it is looked for anywhere
    };
    std::vector<Cut> cuts;
    switch (screen) {
        case LearnScreen::Panel: {
            const Point middle = RectMiddleFromAnchor(PanelButton);
            const Point anchor{button.x - middle.x, button.y - middle.y};
            const auto corner = Find(page, kPanelCorner.id, Whole(page));
            if (corner && Find(page, 240, SearchRect(PanelButton, *corner))) break;
            cuts = {{240, button, SearchRect(PanelButton, anchor)}, {kPanelCorner.id, anchor, std::nullopt}};
            break;
        }
        case LearnScreen::PlayAgain: {
            const Point middle = RectMiddleFromAnchor(PlayAgainSearchRect);
            const Point anchor{button.x - middle.x, button.y - middle.y};
            const auto corner = Find(page, kWoodenFrame.id, Whole(page));
            if (corner && (Find(page, 237, SearchRect(PlayAgainSearchRect, *corner)) ||
                           Find(page, 238, SearchRect(PlayAgainSearchRect, *corner))))
                break;
            const Rect slices = SearchRect(PlayAgainSearchRect, anchor);
            cuts = {{237, {button.x - kSliceApart, button.y}, slices},
                    {238, {button.x + kSliceApart, button.y}, slices},
                    {kWoodenFrame.id, anchor, std::nullopt}};
            break;
        }
        case LearnScreen::Continue:
            if (Find(page, 987, Whole(page)) || Find(page, 986, Whole(page))) break;
            cuts = {{987, {button.x, button.y - kLetteringRows}, pageArea}, {986, {button.x, button.y + kLetteringRows}, pageArea}};
            break;
        case LearnScreen::ContinueGame:
            cuts = {{234, {button.x + kContinueGameRight, button.y - kLetteringRows}, pageArea},
                    {235, {button.x + kContinueGameRight, button.y + kLetteringRows}, pageArea}};
            break;
        case LearnScreen::BackToGame:
            cuts = {{989, {button.x, button.y - kLetteringRows}, pageArea}, {990, {button.x, button.y + kLetteringRows}, pageArea}};
            break;
        default: break;
    }
    for (const Cut& c : cuts) missing_.push_back(c.id);
    for (const Cut& c : cuts) Keep(page, c.id, c.centre, screen, c.searched);
    Seen(screen, page);
}

// The board's end: what the last look before it had not shows the end's
// pop-up over the balloons left, or the cleared board's button.
void LookLearner::FromOverlay(const PixelImage& after) {
    const std::optional<Point> anchor = Triangle(after);
    const Rect board = OffsetRectXY(kBoardAreaFromAnchor, anchor->x, anchor->y);
    PixelImage area;
    const bool empty = CropBitmap(after, board, area) && HighlightBlobs(area, kHighlightTolerance, 4, kHighlightMaxSide, kCells).empty();
    const uint16_t id = empty ? 181 : 229;
    const Rect search = SearchRect(empty ? BoardButton : BoardPopup, *anchor);
    if (Find(after, id, search)) return;
    missing_.push_back(id);
    const LookPicture& p = *FindLookPicture(id);
    // The latest look at the same board without it: the topmost row where
    // a whole picture appeared, at its most changed place along that row.
    for (auto before = clickedHistory_.rbegin(); before != clickedHistory_.rend(); ++before) {
        if (before->Width() != after.Width() || before->Height() != after.Height() || Triangle(*before) != anchor) continue;
        const Rect in = IntersectRect(search, Whole(after));
        for (int32_t y = in.top; y + p.height - 1 <= in.bottom; ++y) {
            int64_t most = -1;
            int32_t mostX = 0;
            for (int32_t x = in.left; x + p.width - 1 <= in.right; ++x) {
                int64_t n = 0;
                for (int32_t dy = 0; dy < p.height; ++dy)
                    for (int32_t dx = 0; dx < p.width; ++dx) n += Differs(*before, after, x + dx, y + dy);
                if (n > most) most = n, mostX = x;
            }
            if (most * 100 >= int64_t(p.width) * p.height * kAppearedPercent) {
                Keep(after, id, Point{mostX + p.width / 2, y + p.height / 2}, LearnScreen::BoardOver, search);
                return;
            }
        }
    }
    Note(std::string(p.shows) + " was not learnt: nothing appeared where the game shows it");
}

std::vector<LearnItem> LookLearner::Items() const {
    std::vector<LearnItem> items;
    auto state = [&](bool learnt, bool missing) {
        return learnt ? LearnState::LearntNow : missing ? LearnState::Missing : LearnState::BuiltIn;
    };
    items.push_back(LearnItem{"the board's cell layout", 0, state(!learnt_.cells.empty(), false), layoutPicture_});
    PixelImage swatch;
    if (learnt_.field) {
        swatch = PixelImage(16, 16);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) swatch.SetPixel(x, y, learnt_.field->colour);
    }
    items.push_back(LearnItem{"the board's field colour", 0, state(learnt_.field.has_value(), false), swatch});
    for (const LookPicture& p : kLookPictures) {
        const PixelImage* picture = learnt_.Picture(p.id);
        const bool missing = std::find(missing_.begin(), missing_.end(), p.id) != missing_.end();
        items.push_back(LearnItem{p.shows, p.id, state(picture != nullptr, missing), picture ? *picture : PixelImage()});
    }
    return items;
}

std::string LookLearner::NextStep() const {
    if (!boardSeen_) return "Show the game's board in the browser";
    if (learnt_.cells.empty()) return "Start a new game: its full board shows the board's layout";
    if (clicksAfterBoard_ < 0) return gamesEnded_ > 0 ? "Save, or play on to learn what is still missing"
                                                      : "Play the board to its end";
    if (clicksAfterBoard_ == 0) return "Press the button on the score panel";
    if (clicksAfterBoard_ == 1) return "Press PLAY AGAIN";
    return "Press the page's button until the next board shows";
}

}  // namespace zamfor
