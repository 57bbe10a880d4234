#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "imaging/BitmapSearch.h"
#include "imaging/Imaging.h"
#include "imaging/Resample.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

PixelImage Noise(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, rng() & 0xFFFFFF);
    return image;
}

void Paste(PixelImage& into, const PixelImage& what, int x0, int y0) {
    for (int y = 0; y < what.Height(); ++y)
        for (int x = 0; x < what.Width(); ++x) into.SetPixel(x0 + x, y0 + y, what.GetPixel(x, y));
}

TEST(FindBitmapLoose, ATemplateEqualToTheHaystackIsFoundAtItsCentre) {
    const PixelImage image = Noise(20, 11, 1);
    Point p;
    ASSERT_TRUE(FindBitmapLoose(image, image, p, 0, 0));
    EXPECT_EQ(p, (Point{10, 5}));
}

TEST(FindBitmapLoose, ReportsTheCentreAndLeavesThePointAloneOnFailure) {
    PixelImage hay(60, 60, Rgb(0, 0, 0));
    const PixelImage templ = Noise(3, 3, 2);
    Paste(hay, templ, 10, 20);
    Point p;
    ASSERT_TRUE(FindBitmapLoose(hay, templ, p, 0, 0));
    EXPECT_EQ(p, (Point{11, 21}));

    Point untouched{123, 456};
    EXPECT_FALSE(FindBitmapLoose(hay, Noise(3, 3, 3), untouched, 0, 0));
    EXPECT_EQ(untouched, (Point{123, 456}));
    EXPECT_FALSE(FindBitmapLoose(hay, Noise(61, 2, 3), untouched, 100, 255));  // wider than the haystack
    EXPECT_FALSE(FindBitmapLoose(hay, PixelImage(), untouched, 100, 255));     // a picture that did not load
    EXPECT_FALSE(FindBitmapLoose(PixelImage(), templ, untouched, 100, 255));
    EXPECT_EQ(untouched, (Point{123, 456}));
}

TEST(FindBitmapLoose, TopmostMatchWinsThenLeftmost) {
    const PixelImage templ = Noise(4, 4, 4);
    struct Case {
        Point a, b, expectedCorner;
    } cases[] = {{{50, 10}, {5, 40}, {50, 10}}, {{50, 10}, {5, 10}, {5, 10}}, {{40, 7}, {33, 7}, {33, 7}}};
    for (const Case& c : cases) {
        PixelImage hay(80, 60, Rgb(1, 1, 1));
        Paste(hay, templ, c.a.x, c.a.y);
        Paste(hay, templ, c.b.x, c.b.y);
        Point p;
        ASSERT_TRUE(FindBitmapLoose(hay, templ, p, 0, 0));
        EXPECT_EQ(p, (Point{c.expectedCorner.x + 2, c.expectedCorner.y + 2}));
    }
}

TEST(FindBitmapLoose, ToleranceAppliesPerChannel) {
    PixelImage templ(5, 5, Rgb(100, 100, 100));
    PixelImage hay(30, 30, Rgb(0, 0, 0));
    Paste(hay, templ, 12, 9);
    hay.SetPixel(14, 11, Rgb(100, 110, 100));
    Point p;
    EXPECT_TRUE(FindBitmapLoose(hay, templ, p, 0, 10));
    hay.SetPixel(14, 11, Rgb(100, 100, 89));
    EXPECT_FALSE(FindBitmapLoose(hay, templ, p, 0, 10));
}

TEST(MismatchAllowance, IsTruncatedInSinglePrecision) {
    EXPECT_EQ(MismatchAllowance(10, 100), 10);
    EXPECT_EQ(MismatchAllowance(20, 85 * 8), 136);
    EXPECT_EQ(MismatchAllowance(15, 19 * 19), 54);
    EXPECT_EQ(MismatchAllowance(5, 19 * 19), 18);
    EXPECT_EQ(MismatchAllowance(0, 361), 0);
}

TEST(FindBitmapLoose, AcceptsExactlyTheAllowanceOfFailingPixels) {
    const PixelImage templ = Noise(10, 10, 5);
    for (int failing : {10, 11}) {
        PixelImage hay(40, 30, Rgb(0, 0, 0));
        Paste(hay, templ, 17, 8);
        // Spoil pixels spread over the template.
        for (int k = 0; k < failing; ++k) {
            const int x = 17 + k % 10, y = 8 + (k * 3) % 10 + k / 10;
            hay.SetPixel(x, y, templ.GetPixel(x - 17, y - 8) ^ 0x808080);
        }
        Point p;
        EXPECT_EQ(FindBitmapLoose(hay, templ, p, 10, 0), failing == 10) << failing;
        EXPECT_EQ(detail::FindBitmapLoosePlain(hay, templ, p, 10, 0), failing == 10) << failing;
    }
}

TEST(FindBitmapLoose, TolerancesAndPercentagesAtTheEnds) {
    const PixelImage templ = Noise(3, 3, 6);
    const PixelImage hay = Noise(9, 7, 7);
    Point p;
    // Any pixel matches with 255, so the first candidate is taken.
    ASSERT_TRUE(FindBitmapLoose(hay, templ, p, 0, 255));
    EXPECT_EQ(p, (Point{1, 1}));
    // A negative tolerance fails every pixel; only a 100 % allowance survives that.
    EXPECT_FALSE(FindBitmapLoose(hay, templ, p, 99, -1));
    EXPECT_TRUE(FindBitmapLoose(hay, templ, p, 100, -1));
    // A negative allowance rejects even a perfect match; -5 % of 9 truncates to 0, -20 % to -1.
    EXPECT_TRUE(FindBitmapLoose(hay, templ, p, -5, 255));
    EXPECT_FALSE(FindBitmapLoose(hay, templ, p, -20, 255));
}

// The fast search must answer exactly as the candidate-by-candidate one, with
// and without AVX2. Returns whether something was found.
bool ExpectSameAsPlain(const PixelImage& hay, const PixelImage& templ, int percentage, int tolerance,
                       const std::string& what) {
    Point plain{-7, -7};
    const bool expected = detail::FindBitmapLoosePlain(hay, templ, plain, percentage, tolerance);
    for (bool avx2 : {false, true}) {
        Point fast{-7, -7};
        EXPECT_EQ(detail::FindBitmapLooseFast(hay, templ, fast, percentage, tolerance, avx2), expected)
            << what << " avx2 " << avx2;
        EXPECT_EQ(fast, plain) << what << " avx2 " << avx2;
    }
    return expected;
}

// Sets `count` distinct pixels of the copy at (x0, y0) to a plainly different colour.
void Spoil(PixelImage& hay, const PixelImage& templ, int x0, int y0, int count, std::mt19937& rng) {
    std::vector<int> at(size_t(templ.Width()) * templ.Height());
    for (size_t k = 0; k < at.size(); ++k) at[k] = int(k);
    std::shuffle(at.begin(), at.end(), rng);
    for (int k = 0; k < count && k < int(at.size()); ++k) {
        const int x = at[k] % templ.Width(), y = at[k] / templ.Width();
        hay.SetPixel(x0 + x, y0 + y, templ.GetPixel(x, y) ^ 0x808080);
    }
}

// Random pictures with planted, slightly spoilt copies around the allowance,
// on sizes that do and do not fill whole groups of candidates.
TEST(FindBitmapLoose, FastSearchAgreesWithThePlainOne) {
    std::mt19937 rng(2024);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const int w = 1 + int(rng() % 20), h = 1 + int(rng() % 12);
        const int W = w + int(rng() % 50), H = h + int(rng() % 30);
        // Few colours, so that loose matches happen by chance too.
        PixelImage hay(W, H), templ(w, h);
        const ColorRef palette[4] = {Rgb(10, 10, 10), Rgb(60, 60, 60), Rgb(200, 30, 30), Rgb(30, 200, 30)};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) hay.SetPixel(x, y, palette[rng() % 4]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) templ.SetPixel(x, y, palette[rng() % 4]);
        const int copies = int(rng() % 3);
        for (int c = 0; c < copies; ++c) {
            const int x0 = int(rng() % (W - w + 1)), y0 = int(rng() % (H - h + 1));
            Paste(hay, templ, x0, y0);
            for (int k = int(rng() % (w * h / 4 + 1)); k > 0; --k) hay.SetPixel(x0 + rng() % w, y0 + rng() % h, palette[rng() % 4]);
        }
        const int percentage = int(rng() % 40);
        const int tolerance = int(rng() % 80);
        found += ExpectSameAsPlain(hay, templ, percentage, tolerance, "round " + std::to_string(round));
        if (HasFailure()) return;
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(found, 40);
    EXPECT_LT(found, 360);
}

// Wider templates and haystacks (rows of more than 64 pixels, several groups
// of candidates per row), from two to forty colours of which some lie just
// inside or just outside the tolerance of others, tolerances and allowances
// at their ends, and copies spoilt by exactly the allowance or one more.
TEST(FindBitmapLoose, FastSearchAgreesWithThePlainOneOnAllKindsOfTemplates) {
    std::mt19937 rng(77);
    int found = 0, rounds = 0;
    for (int round = 0; round < 300; ++round, ++rounds) {
        const int w = 1 + int(rng() % (round % 3 == 0 ? 100 : 24)), h = 1 + int(rng() % 10);
        const int W = w + int(rng() % 330), H = h + int(rng() % 25);
        const int tolerances[] = {-1, 0, 1, 254, 255, 1000, int(rng() % 60), int(rng() % 60)};
        const int tolerance = tolerances[rng() % 8];
        const int percentages[] = {0, 100, -20, int(rng() % 40), int(rng() % 40), int(rng() % 40)};
        const int percentage = percentages[rng() % 6];

        std::vector<ColorRef> palette;
        const int colours = 2 + int(rng() % 39);
        for (int k = 0; k < colours; ++k) {
            if (k == 0 || rng() % 2 == 0) {
                palette.push_back(rng() & 0xFFFFFF);
            } else {
                // An earlier colour moved by the tolerance, or by one more, in each channel.
                const ColorRef base = palette[rng() % palette.size()];
                const int t = std::clamp(tolerance, 0, 255);
                auto move = [&](int v) { return uint8_t(std::clamp(v + (rng() % 2 ? 1 : -1) * (t + int(rng() % 2)), 0, 255)); };
                palette.push_back(Rgb(move(RedOf(base)), move(GreenOf(base)), move(BlueOf(base))));
            }
        }
        PixelImage hay(W, H), templ(w, h);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) hay.SetPixel(x, y, palette[rng() % palette.size()]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) templ.SetPixel(x, y, palette[rng() % palette.size()]);
        const int allowance = MismatchAllowance(percentage, w * h);
        for (int c = int(rng() % 3); c > 0; --c) {
            const int x0 = int(rng() % (W - w + 1)), y0 = int(rng() % (H - h + 1));
            Paste(hay, templ, x0, y0);
            Spoil(hay, templ, x0, y0, std::max(0, allowance + int(rng() % 2)), rng);
        }
        found += ExpectSameAsPlain(hay, templ, percentage, tolerance,
                                   "round " + std::to_string(round) + " template " + std::to_string(w) + "x" +
                                       std::to_string(h) + " colours " + std::to_string(colours));
        if (HasFailure()) return;
    }
    EXPECT_GT(found, rounds / 10);
    EXPECT_LT(found, rounds * 9 / 10);
}

// Candidates are ruled out 64 and 256 at a time; a copy at the edges of
// those groups, with a worse one just before it, must still be the answer.
// The second template's rare colour lies only in its right-hand columns, so
// near a group's end every pixel that can rule a candidate in lies in the
// next group's bits.
TEST(FindBitmapLoose, FindsCopiesAtTheEdgesOfCandidateGroups) {
    std::mt19937 rng(5);
    PixelImage mixed(19, 19);
    const ColorRef colours[] = {Rgb(128, 128, 128), Rgb(40, 220, 40), Rgb(20, 40, 20), Rgb(250, 250, 200)};
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) mixed.SetPixel(x, y, colours[rng() % 4]);
    PixelImage rareOnTheRight(19, 19, Rgb(128, 128, 128));
    rareOnTheRight.FillRect(Rect{10, 0, 18, 18}, Rgb(200, 30, 30));
    const struct {
        const char* name;
        const PixelImage& templ;
        int percentage;
        bool decoy;  // the second template is too regular for one: shifted by a row it matches
    } templates[] = {{"mixed", mixed, 15, true}, {"rare on the right", rareOnTheRight, 5, false}};
    const int W = 600, lastX = W - 19;
    std::vector<int> places = {0, 1, 127, 128, 319, 320, 511, 512, lastX};
    for (int x = 40; x <= 70; ++x) places.push_back(x);
    for (int x = 236; x <= 260; ++x) places.push_back(x);
    for (const auto& t : templates) {
        const int allowance = MismatchAllowance(t.percentage, 19 * 19);
        for (int x0 : places) {
            PixelImage hay(W, 40, Rgb(0, 0, 0));
            if (t.decoy && x0 > 0) {
                Paste(hay, t.templ, x0 - 1, 12);
                Spoil(hay, t.templ, x0 - 1, 12, allowance + 1, rng);
            }
            Paste(hay, t.templ, x0, 13);
            Spoil(hay, t.templ, x0, 13, allowance, rng);
            const std::string what = std::string(t.name) + " at " + std::to_string(x0);
            ASSERT_TRUE(ExpectSameAsPlain(hay, t.templ, t.percentage, 0, what));
            Point p;
            ASSERT_TRUE(FindBitmapLoose(hay, t.templ, p, t.percentage, 0));
            EXPECT_EQ(p, (Point{x0 + 9, 13 + 9})) << what;
        }
    }
}

// A frame's corner: a dark block and thin lines on a pale ground, edges that
// a page at another scale softens.
PixelImage Corner() {
    PixelImage corner(19, 19, Rgb(230, 220, 200));
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) {
            if (x < 4 || y < 4) corner.SetPixel(x, y, Rgb(60, 40, 30));
            else if (y > 5 && (x == 8 || x == 12 || x == 16)) corner.SetPixel(x, y, Rgb(100, 80, 60));
        }
    return corner;
}

// The settle moves a loose match to the place within reach that misses
// fewest pixels; among equals the first top to bottom, then left to right,
// the start included; -1 with the centre as it was where nothing fits.
TEST(SettleOnFewestMismatches, MovesToTheFewestMissesAndTheFirstAmongEquals) {
    const PixelImage templ = Noise(3, 3, 5);
    PixelImage oneOff = templ;
    oneOff.SetPixel(1, 1, Rgb(1, 2, 3));
    struct Copy {
        const PixelImage* picture;
        Point centre;
    };
    struct Case {
        const char* name;
        std::vector<Copy> copies;
        Point start;
        Point settled;
        int32_t misses;
    } cases[] = {
        {"a better place after the start", {{&oneOff, {8, 8}}, {&templ, {10, 10}}}, {8, 8}, {10, 10}, 0},
        {"a better place before the start", {{&oneOff, {8, 8}}, {&templ, {5, 6}}}, {8, 8}, {5, 6}, 0},
        {"the start is best", {{&templ, {8, 8}}, {&oneOff, {11, 11}}}, {8, 8}, {8, 8}, 0},
        {"an equal place before the start", {{&templ, {8, 8}}, {&templ, {5, 5}}}, {8, 8}, {5, 5}, 0},
        {"two equal places after the start", {{&oneOff, {8, 8}}, {&templ, {11, 9}}, {&templ, {7, 11}}}, {8, 8},
         {11, 9}, 0},
        {"nothing better", {{&oneOff, {8, 8}}}, {8, 8}, {8, 8}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage haystack(20, 20, Rgb(0, 0, 0));
        for (const Copy& copy : c.copies) Paste(haystack, *copy.picture, copy.centre.x - 1, copy.centre.y - 1);
        Point centre = c.start;
        EXPECT_EQ(SettleOnFewestMismatches(haystack, templ, centre, 0, 3), c.misses);
        EXPECT_EQ(centre, c.settled);
    }
    Point centre{1, 1};
    EXPECT_EQ(SettleOnFewestMismatches(PixelImage(2, 2), templ, centre, 0, 3), -1);
    EXPECT_EQ(centre, (Point{1, 1}));
}

TEST(FindAtScale, APictureCutAtAScaleIsHeldToItsOwnPixelsAndOneDrawnFor100PercentIsSearchedLoosely) {
    const PixelImage drawn = Corner();
    const PixelImage cut = SeenAtScale(drawn, 1.5);  // as a page at 150 % brings the corner back
    // Close to the cut picture, yet another: two of its rows 45 levels brighter.
    PixelImage like = cut;
    for (int y = 8; y < 10; ++y)
        for (int x = 0; x < 19; ++x) {
            const ColorRef c = like.GetPixel(x, y);
            like.SetPixel(x, y, Rgb(uint8_t(std::min(255, RedOf(c) + 45)), uint8_t(std::min(255, GreenOf(c) + 45)),
                                    uint8_t(std::min(255, BlueOf(c) + 45))));
        }
    struct Case {
        const char* name;
        const PixelImage& picture;
        double cutAt;
        const PixelImage& shown;
        double scale;
        bool found;
    };
    const Case cases[] = {
        {"drawn for 100 %, on a page at 100 %", drawn, 1.0, drawn, 1.0, true},
        {"cut at 150 %, on a page at 150 %", cut, 1.5, cut, 1.5, true},
        {"drawn for 100 %, on something like it at 150 %", drawn, 1.0, like, 1.5, true},
        {"cut at 150 %, on something like it at 150 %", cut, 1.5, like, 1.5, false},
        {"cut at 150 %, on a page at 100 %", cut, 1.5, drawn, 1.0, false},
        {"drawn for 100 %, on something like it at 100 %", drawn, 1.0, like, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage page(60, 50, Rgb(230, 220, 200));
        Paste(page, c.shown, 20, 15);
        Point found{-1, -1};
        const bool any = FindAtScale(page, c.picture, c.cutAt, c.scale, [&] { return SeenAtScale(c.picture, c.scale); },
                                     5, 30, found);
        EXPECT_EQ(any, c.found);
        if (c.found) {
            EXPECT_EQ(found, (Point{20 + 9, 15 + 9}));
        }
    }
}

TEST(FindBitmapInWindowLoose, ReportsWindowCoordinatesAndUsesTheTolerance) {
    SimDesktop desktop(800, 600);
    Imaging imaging(desktop);
    const PixelImage templ = Noise(3, 3, 8);
    // The window shows the template at window point (110, 70).
    class Shows : public SimWindow {
    public:
        explicit Shows(PixelImage t) : t_(std::move(t)) {}
        void Paint(WindowCanvas& c) override { c.Blit(t_, 110, 70); }
    private:
        PixelImage t_;
    };
    SimWindowSpec desc;
    desc.rect = WindowRect{20, 30, 520, 430};
    desc.background = Rgb(0, 0, 0);
    const WindowId w = desktop.CreateSimWindow(desc, std::make_shared<Shows>(templ));
    ASSERT_TRUE(imaging.TakeWindowSnapshot(w));
    Point p{-1, -1};
    ASSERT_TRUE(imaging.FindBitmapInWindowLoose(w, templ, p, Rect{100, 50, 400, 300}, 0));
    EXPECT_EQ(p, (Point{111, 71}));

    PixelImage brighter = templ;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const ColorRef c = templ.GetPixel(x, y);
            brighter.SetPixel(x, y, Rgb(uint8_t(std::min(255, RedOf(c) + 5)), GreenOf(c), BlueOf(c)));
        }
    brighter.SetPixel(0, 0, Rgb(RedOf(templ.GetPixel(0, 0)) ^ 0x80, 0, 0));  // and one pixel plainly wrong
    EXPECT_FALSE(imaging.FindBitmapInWindowLoose(w, brighter, p, Rect{100, 50, 400, 300}, 20));
    {
        const MatchToleranceScope tolerance(imaging, 5);
        EXPECT_FALSE(imaging.FindBitmapInWindowLoose(w, brighter, p, Rect{100, 50, 400, 300}, 0));
        EXPECT_TRUE(imaging.FindBitmapInWindowLoose(w, brighter, p, Rect{100, 50, 400, 300}, 20));
    }
    // The scope puts the tolerance back, so the next search is exact again.
    EXPECT_EQ(imaging.g_matchTolerance, 0);
    EXPECT_FALSE(imaging.FindBitmapInWindowLoose(w, brighter, p, Rect{100, 50, 400, 300}, 20));
    // A missing resource is never found.
    EXPECT_FALSE(imaging.FindResourceInWindowLoose(w, 9999, p, Rect{100, 50, 400, 300}, 100));
}

}  // namespace
}  // namespace zamfor
