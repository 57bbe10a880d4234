// Reading the board: the markers of the screen that shows, and on the board
// screen the 10 x 15 grid, sampled at the cells of the layout that agrees
// with the balloons' highlights. Everything is cut from the one window
// snapshot that the location took.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "board/CellLayout.h"
#include "imaging/Blobs.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "input/Mouse.h"
#include "platform/Geometry.h"
#include "platform/ModulePath.h"
#include "look/CellLayoutFile.h"
#include "look/Look.h"
#include "screen/Anchors.h"
#include "screen/CellColour.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

// Relative to the anchor.
constexpr Rect kHighlightProbe{-254, -524, -181, -450};
constexpr Rect kPopupCover{-519, -236, -177, -108};
constexpr int32_t kPowerupPictureRight = 120;  // the board picture's right edge with the powerups

constexpr int32_t kLayoutSquareHalf = 5;
constexpr int32_t kHighlightMaxSide = 12;
// The field's pale blue, loosely: green well above red and blue above green,
// which no balloon, shadow, white or grey shows.
constexpr int kFieldMinRed = 50;
constexpr int kFieldMinBlue = 150;
constexpr int kFieldGreenOverRed[2] = {20, 90};
constexpr int kFieldBlueOverGreen[2] = {10, 90};
constexpr int kFieldMinPercent = 50;

// A column is empty when it holds no balloon that could be popped.
bool ColumnEmpty(const Board& board, int column) {
    for (size_t i = size_t(column); i < board.size(); i += kColumns)
        if (board[i].colour != kEmpty && board[i].colour != kUnpoppable) return false;
    return true;
}

// The whole-board highlight search, in board-area coordinates: the board area
// widened so that a highlight centred anywhere in a layout square lies wholly
// inside. The shifted layout's first column is centred on the board area's
// left edge; cut there, its highlights were too narrow to count as blobs, and
// a game whose last balloons stood in that column was read as no board at all.
Rect HighlightSearchArea(const Rect& boardArea, const std::vector<Rect>& primary, const std::vector<Rect>& shifted) {
    Rect area = RectToOrigin(boardArea);
    constexpr int32_t margin = kHighlightMaxSide / 2;
    for (const std::vector<Rect>* layout : {&primary, &shifted})
        for (const Rect& square : *layout) {
            area.left = std::min(area.left, square.left - margin);
            area.top = std::min(area.top, square.top - margin);
            area.right = std::max(area.right, square.right + margin);
            area.bottom = std::max(area.bottom, square.bottom + margin);
        }
    return area;
}

// Where a layout square's balloon is sampled and clicked, in window coordinates.
Point SamplePoint(const Rect& layoutSquare, const Rect& boardArea) {
    const Point c = RectCentre(OffsetRectXY(layoutSquare, boardArea.left, boardArea.top));
    return Point{c.x + kSampleOffset.x, c.y + kSampleOffset.y};
}

Rect SampleSquare(const Rect& layoutSquare, const Rect& boardArea) {
    const Point p = SamplePoint(layoutSquare, boardArea);
    return SquareAround(kSampleSquareHalf, p.x, p.y);
}

// An empty cell shows the board's own field where it is sampled. Most of the
// square must show it; the string of the balloon above may hang into it. The
// built-in field is a pale blue, brighter towards the bottom; a look taken
// from the game brings its own colour.
bool ShowsBoardField(const PixelImage& sample, const std::optional<FieldColour>& look) {
    int field = 0;
    for (int32_t y = 0; y < sample.Height(); ++y)
        for (int32_t x = 0; x < sample.Width(); ++x) {
            const ColorRef c = sample.GetPixel(x, y);
            if (look) {
                field += ColourMatches(c, look->colour, look->tolerance);
                continue;
            }
            const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
            field += r >= kFieldMinRed && b >= kFieldMinBlue && g - r >= kFieldGreenOverRed[0] &&
                     g - r <= kFieldGreenOverRed[1] && b - g >= kFieldBlueOverGreen[0] && b - g <= kFieldBlueOverGreen[1];
        }
    return 100 * field >= kFieldMinPercent * sample.Width() * sample.Height();
}

ColorRef MeanColour(const PixelImage& picture) {
    uint64_t sum[3] = {0, 0, 0};
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const ColorRef c = picture.GetPixel(x, y);
            sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
        }
    const uint64_t n = std::max<uint64_t>(1, uint64_t(picture.Width()) * uint64_t(picture.Height()));
    return Rgb(uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n));
}

int CountLayoutHits(const std::vector<Rect>& layout, const std::vector<Rect>& highlights) {
    int hits = 0;
    for (const Rect& h : highlights)
        for (const Rect& square : layout)
            if (PointInRect(square, RectCentre(h))) ++hits;
    return hits;
}

}  // namespace

void SetCellLayouts(ReaderState& state, const std::vector<Rect>& fileRects) {
    state.primaryLayout.clear();
    state.shiftedLayout.clear();
    for (const Rect& r : fileRects) {
        const Point c = RectCentre(r);
        state.primaryLayout.push_back(SquareAround(kLayoutSquareHalf, c.x, c.y));
        state.shiftedLayout.push_back(OffsetRectX(state.primaryLayout.back(), kShiftedLayoutOffset));
    }
}

void GameScreen::LoadCellLayouts() {
    ReaderState& s = p_.state;
    if (!s.primaryLayout.empty()) return;
    const std::vector<Rect>& looked = p_.imaging.GetLook().cells;
    SetCellLayouts(s, !looked.empty() ? looked : LoadCellLayout(FileBesideExecutable(p_.desktop, "bps.txt")));
}

void GameScreen::UseLook(std::shared_ptr<const Look> look) {
    p_.imaging.SetLook(std::move(look));
    ReaderState& s = p_.state;
    s.primaryLayout.clear();
    s.markerImages = {};
    LoadCellLayouts();
    s.areaFound = false;
    p_.snapshot.anchor = Point{0, 0};
}

Rect GameScreen::BoardArea() const { return OffsetRectXY(kBoardAreaFromAnchor, anchor().x, anchor().y); }

std::string GameScreen::ReadBoard() {
    // 1, 2.
    if (!LocateGameArea()) return SnapshotTemplate();
    if (IsMouseButtonDown(p_.desktop, false)) return p_.state.lastSnapshot;

    // 3.
    std::string snapshot = SnapshotTemplate();
    auto mark = [&](int position) { snapshot[size_t(position)] = ReadMarker(position) ? kSeen : kNotSeen; };
    BoardSnapshot& board = p_.snapshot;
    if (board.screenState == BoardScreen) {
        // 4.
        for (int position : {FirstPowerup, SecondPowerup, BoardPopup, BoardButton}) mark(position);
        ReadGrid(IsMarked(snapshot, BoardPopup));
        RemoveEmptyColumns();
        if (IsMarked(snapshot, BoardPopup)) {
            const Rect cover = OffsetRectXY(kPopupCover, anchor().x, anchor().y);
            for (balloon& b : board.balloons)
                if (PointInRect(cover, b.point())) b = balloon{};
        }
        CaptureBoardPicture(IsMarked(snapshot, FirstPowerup) || IsMarked(snapshot, SecondPowerup));
    } else {
        // 5.
        p_.solver.ClearHint();
        board.balloons.clear();
        switch (board.screenState) {
            case UnknownScreen:
                mark(ContinueButton);
                mark(ContinueGameButton);
                break;
            case PanelScreen: mark(PanelButton); break;
            case PlayAgainScreen:
                board.rects[PlayAgainButton] = board.rects[PlayAgainSearchRect];
                mark(PlayAgainButton);
                break;
            default: break;
        }
    }
    // 6. A cleared board shows its button over an empty grid; a grid that
    // was not read is no evidence of one.
    if (IsMarked(snapshot, BoardButton) && GridReadEmpty()) board.perfectClear = kPerfectClearMark;
    // 7, 8.
    UpdateMarkerImages(snapshot);
    p_.state.lastSnapshot = snapshot;
    return snapshot;
}

bool GameScreen::ReadMarker(int position) {
    const MarkerRead* read = nullptr;
    for (const MarkerRead& m : kMarkerReads)
        if (m.position == position) read = &m;
    if (!read) return false;
    Rect& entry = p_.snapshot.rects[size_t(position)];
    Point found;
    uint16_t foundId = 0;
    {
        const MatchToleranceScope tolerance(p_.imaging, read->tolerance);
        for (uint16_t id : read->ids) {
            if (id == 0) break;
            if (p_.imaging.FindResourceInWindowLoose(gameWindow_, id, found, entry, read->percentage)) {
                foundId = id;
                break;
            }
        }
    }
    if (foundId == 0) return false;
    // These two buttons are clicked where they were found, so their picture goes stale.
    if (position == ContinueButton) {
        p_.state.markerImages[size_t(position)] = PixelImage();
        entry = Rect{found.x - 70, found.y - 15, found.x + 70, found.y + 15};
    } else if (position == ContinueGameButton) {
        p_.state.markerImages[size_t(position)] = PixelImage();
        const bool continueGame = foundId == 234 || foundId == 235;
        entry = continueGame ? Rect{found.x - 90, found.y - 15, found.x + 50, found.y + 15}
                             : Rect{found.x - 70, found.y - 15, found.x + 70, found.y + 15};
    }
    return true;
}

void GameScreen::ReadGrid(bool popupShown) {
    BoardSnapshot& board = p_.snapshot;
    ReaderState& s = p_.state;
    board.balloons.clear();
    s.lastGrid = GridReport{};
    const Rect boardArea = BoardArea();

    // Covered cells would read as empty ones, and the rest as a legal board.
    if (BoardAreaHidden(boardArea)) {
        s.lastGrid.covered = true;
        return;
    }

    // 3. The layouts, read once the file yields something; the highlight search needs their reach.
    LoadCellLayouts();

    // 2. Highlights: the small probe first, then the whole board. Both come
    // back in board-area coordinates.
    const Rect probe = OffsetRectXY(kHighlightProbe, anchor().x, anchor().y);
    Rect searched = probe;
    std::vector<Rect> highlights;
    for (int32_t tolerance : {60, 90}) {
        highlights = FindHighlights(probe, tolerance);
        if (!highlights.empty()) break;
    }
    if (highlights.empty()) {
        searched = OffsetRectXY(HighlightSearchArea(boardArea, s.primaryLayout, s.shiftedLayout), boardArea.left,
                                boardArea.top);
        highlights = FindHighlights(searched, 60);
    }
    for (Rect& h : highlights) h = OffsetRectXY(h, searched.left - boardArea.left, searched.top - boardArea.top);

    // 4, 5. Equal non-zero counts choose the shifted layout.
    const int primaryHits = CountLayoutHits(s.primaryLayout, highlights);
    const int shiftedHits = CountLayoutHits(s.shiftedLayout, highlights);
    const bool primary = primaryHits > shiftedHits;
    const std::vector<Rect>* layout = primary ? &s.primaryLayout : shiftedHits > 0 ? &s.shiftedLayout : nullptr;
    s.lastGrid.highlights = int(highlights.size());
    s.lastGrid.layoutSquares = int(s.primaryLayout.size());
    s.lastGrid.layout = !layout ? GridReport::Layout::None : primary ? GridReport::Layout::Primary : GridReport::Layout::Shifted;
    if (!layout || layout->size() != size_t(kCells)) return;

    // 6. Each cell, row by row.
    const Rect popupCover = OffsetRectXY(kPopupCover, anchor().x, anchor().y);
    bool hidden = false;
    for (int k = 0; k < kCells; ++k) {
        const int row = RowOf(k), column = ColumnOf(k);
        const Point sample = SamplePoint((*layout)[size_t(k)], boardArea);
        const Rect square = SampleSquare((*layout)[size_t(k)], boardArea);
        board.rects[size_t(k)] = square;
        PixelImage capture;
        if (!p_.imaging.CaptureWindowRect(gameWindow_, square, capture)) continue;
        s.lastGrid.shades.push_back(MeanColour(capture));
        balloon b;
        b.colour = ClassifyCell(capture, row, column);
        if (b.colour == kEmpty && !(popupShown && PointInRect(popupCover, sample)) && !ShowsBoardField(capture, p_.imaging.GetLook().field))
            hidden = true;
        b.x = sample.x;
        b.y = sample.y;
        // Balloons rise: nothing can float below an empty cell.
        const size_t n = board.balloons.size();
        if (row > 0 && b.colour != kEmpty && n >= size_t(kColumns) && board.balloons[n - kColumns].colour == kEmpty)
            b = balloon{};
        board.balloons.push_back(b);
    }
    // Balloons hidden behind something read as empty cells, and the rest as
    // a legal-looking board: no board at all is the safer answer.
    if (hidden) {
        board.balloons.clear();
        s.lastGrid.covered = true;
    }
}

bool GameScreen::GridReadEmpty() {
    const ReaderState& s = p_.state;
    const Board& cells = p_.snapshot.balloons;
    if (s.lastGrid.covered) return false;
    if (s.lastGrid.layout != GridReport::Layout::None)
        return cells.size() == size_t(kCells) &&
               std::none_of(cells.begin(), cells.end(), [](const balloon& b) { return b.colour != kEmpty; });
    // An empty board has no highlight to choose a layout by: it counts when
    // the whole board shows no highlight and the cells of both layouts no
    // balloon colour. Either alone is fooled by a layout that misses the
    // balloons' highlights or their coloured band.
    if (s.lastGrid.highlights > 0) return false;
    if (s.primaryLayout.size() != size_t(kCells) || s.shiftedLayout.size() != size_t(kCells)) return false;
    const Rect boardArea = BoardArea();
    // The cleared board's button lies across the board: a button of a
    // balloon's colour is no balloon.
    const Rect button = p_.snapshot.rects[BoardButton];
    for (const std::vector<Rect>* layout : {&s.primaryLayout, &s.shiftedLayout})
        for (int k = 0; k < kCells; ++k) {
            const Rect square = SampleSquare((*layout)[size_t(k)], boardArea);
            if (square.bottom >= button.top && square.top <= button.bottom) continue;
            PixelImage capture;
            if (!p_.imaging.CaptureWindowRect(gameWindow_, square, capture)) return false;
            const int32_t colour = ClassifyCell(capture, RowOf(k), ColumnOf(k));
            if (colour != kEmpty && colour != kUnpoppable) return false;
        }
    return true;
}

std::vector<Rect> HighlightBlobs(const PixelImage& picture, int32_t tolerance, int32_t minSide, int32_t maxSide,
                                 int32_t maxCount) {
    std::vector<Rect> blobs;
    PixelImage white;
    IsolateColour(picture, Rgb(255, 255, 255), Rgb(0, 0, 0), white, tolerance);
    FindColourBlobs(std::move(white), Rgb(255, 255, 255), minSide, minSide, maxSide, maxSide, blobs, maxCount, false);
    return blobs;
}

std::vector<Rect> GameScreen::FindHighlights(const Rect& area, int32_t tolerance) {
    PixelImage capture;
    if (!p_.imaging.CaptureWindowRect(gameWindow_, area, capture)) return {};
    // 5 to 12 pixels a side.
    return HighlightBlobs(capture, tolerance, 4, 11, kCells);
}

void GameScreen::RemoveEmptyColumns() {
    Board& cells = p_.snapshot.balloons;
    // Leading empty columns: the rows move left, points and all.
    for (int pass = 0; pass < kColumns && !cells.empty() && ColumnEmpty(cells, 0); ++pass) {
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            if ((i + 1) % kColumns == 0) continue;  // the successor starts the next row
            cells[i] = cells[i + 1];
            cells[i + 1] = balloon{};
        }
    }
    // Trailing empty columns become fresh empty cells, also where colour 6 showed.
    for (int column = kColumns - 1; column >= 0 && ColumnEmpty(cells, column); --column)
        for (size_t i = size_t(column); i < cells.size(); i += kColumns) cells[i] = balloon{};
}

void GameScreen::CaptureBoardPicture(bool powerupsShown) {
    Rect area = BoardArea();
    if (powerupsShown) area.right = anchor().x + kPowerupPictureRight;
    p_.state.boardPictureRect = area;
    p_.state.boardPicture = p_.imaging.SnapshotPart(area);
}

void GameScreen::UpdateMarkerImages(const std::string& snapshot) {
    for (int p = 0; p < kSnapshotLength; ++p) {
        PixelImage& slot = p_.state.markerImages[size_t(p)];
        if (!IsMarked(snapshot, p) || !slot.IsEmpty()) continue;
        p_.imaging.CaptureWindowRect(gameWindow_, p_.snapshot.rects[size_t(p)], slot);
    }
}

}  // namespace zamfor
