#include <gtest/gtest.h>

#include <string>

#include "input/Mouse.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

class Recorder : public SimWindow {
public:
    void OnMouseButton(int button, bool down, Point p) override { events.push_back({button, down, p}); }
    struct Event {
        int button;
        bool down;
        Point at;
    };
    std::vector<Event> events;
};

struct MouseFixture : ::testing::Test {
    SimDesktop desktop{1920, 1080};
    std::shared_ptr<Recorder> page = std::make_shared<Recorder>();
    WindowId window = 0;

    void SetUp() override {
        SimWindowSpec desc;
        desc.className = "MozillaWindowClass";
        desc.title = "Game";
        desc.rect = WindowRect{200, 150, 1100, 850};
        window = desktop.CreateSimWindow(desc, page);
        // Windows maps an absolute move back by truncating dx * width / 65536,
        // so MoveMouseTo lands a pixel short near the top-left corner (at
        // (5, 7) it lands on (4, 7)); the user's cursor rests where it comes
        // back exactly.
        desktop.SetCursorPos(1500, 20);
    }
    // Absolute moves without a button, as screen points.
    std::vector<Point> Moves() const {
        std::vector<Point> out;
        for (const SentInput& s : desktop.SentInputs())
            if (s.record.flags == kMove) out.push_back(s.cursorAfter);
        return out;
    }
    static constexpr uint32_t kMove = kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;
    std::vector<uint32_t> Flags() const {
        std::vector<uint32_t> out;
        for (const SentInput& s : desktop.SentInputs()) out.push_back(s.record.flags);
        return out;
    }
    bool Click(Rect r, int button = 0, bool dbl = false) {
        return ClickInRect(desktop, window, r, {.button = button, .doubleClick = dbl});
    }
};

// A second monitor of 2560 x 1440 left of the primary 1920 x 1080: points on
// either land where meant, or a pixel short, as Windows truncates.
TEST(MoveMouseTo, LandsOnEveryMonitorOfTheVirtualScreen) {
    struct Case {
        bool second;
        Point to;
    } cases[] = {{false, {0, 0}},       {false, {1919, 1079}}, {false, {960, 540}},   {true, {0, 0}},
                 {true, {1919, 1079}},  {true, {-2560, 0}},    {true, {-1, 1439}},    {true, {-1280, 700}},
                 {true, {1000, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y) + (c.second ? " with two monitors" : ""));
        SimDesktop d(1920, 1080);
        if (c.second) d.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440});
        EXPECT_EQ(MoveMouseTo(d, c.to.x, c.to.y), 1u);
        Point at;
        ASSERT_TRUE(d.GetCursorPos(at));
        EXPECT_GE(c.to.x - at.x, 0);
        EXPECT_LE(c.to.x - at.x, 1);
        EXPECT_GE(c.to.y - at.y, 0);
        EXPECT_LE(c.to.y - at.y, 1);
    }
}

// A game on the second monitor is clicked where it shows, and the cursor
// goes back to the primary monitor where the player left it.
TEST(ClickInRect, ClicksAGameOnAMonitorLeftOfThePrimary) {
    SimDesktop d(1920, 1080);
    d.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440});
    auto page = std::make_shared<Recorder>();
    SimWindowSpec desc;
    desc.className = "Chrome_WidgetWin_1";
    desc.title = "Game";
    desc.rect = WindowRect{-2000, 300, -1100, 1000};
    const WindowId w = d.CreateSimWindow(desc, page);
    d.SetCursorPos(1500, 20);
    ASSERT_TRUE(ClickInRect(d, w, Rect{100, 100, 101, 101}));
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_EQ(page->events[0].at, (Point{100, 100}));
    Point at;
    d.GetCursorPos(at);
    EXPECT_TRUE(at.x >= 1499 && at.x <= 1500 && at.y >= 19 && at.y <= 20) << at.x << "," << at.y;
}

TEST_F(MouseFixture, AClickPressesAtARandomPointAndPutsTheCursorBack) {
    const uint32_t start = desktop.GetTickCount();
    ASSERT_TRUE(Click(Rect{100, 100, 106, 106}));
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | kMouseEventLeftDown, kMove | kMouseEventLeftUp, kMove}));
    const auto& sent = desktop.SentInputs();
    // pressDelay, then a hold of holdBase + 0..7, then restoreDelay.
    EXPECT_EQ(sent[1].tick - sent[0].tick, 50u);
    EXPECT_GE(sent[2].tick - sent[1].tick, 25u);
    EXPECT_LE(sent[2].tick - sent[1].tick, 32u);
    EXPECT_EQ(sent[3].tick - sent[2].tick, 50u);
    EXPECT_EQ(sent[3].cursorAfter, (Point{1500, 20}));
    const uint32_t took = desktop.GetTickCount() - start;
    EXPECT_GE(took, 125u);
    EXPECT_LE(took, 132u);
    // The window got the press at the drawn point, in its own coordinates.
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_EQ(page->events[0].at, (Point{sent[1].cursorAfter.x - 200, sent[1].cursorAfter.y - 150}));
    EXPECT_TRUE(page->events[0].down);
    EXPECT_EQ(page->events[0].button, 0);
}

TEST_F(MouseFixture, ClicksNeverLandOnTheRightColumnOrBottomRow) {
    bool sawLeft = false, sawRight = false;
    for (int i = 0; i < 400; ++i) {
        page->events.clear();
        ASSERT_TRUE(Click(Rect{100, 100, 106, 106}));
        const Point p = page->events.at(0).at;
        EXPECT_GE(p.x, 100);
        EXPECT_LE(p.x, 105);
        EXPECT_GE(p.y, 100);
        EXPECT_LE(p.y, 105);
        sawLeft |= p.x == 100;
        sawRight |= p.x == 105;
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST_F(MouseFixture, DegenerateRectanglesClickTheirCornerInsteadOfDividingByZero) {
    // An empty or inverted span gives its left or top coordinate; a proper one stays random.
    struct Case {
        Rect r;
        bool xFixed, yFixed;
    } cases[] = {{{300, 200, 300, 200}, true, true}, {{300, 200, 300, 260}, true, false}, {{310, 205, 300, 200}, true, true}};
    for (const Case& c : cases) {
        page->events.clear();
        ASSERT_TRUE(Click(c.r));
        ASSERT_FALSE(page->events.empty());
        const Point p = page->events[0].at;
        if (c.xFixed) {
            EXPECT_EQ(p.x, c.r.left);
        }
        if (c.yFixed) {
            EXPECT_EQ(p.y, c.r.top);
        } else {
            EXPECT_TRUE(p.y >= c.r.top && p.y < c.r.bottom);
        }
    }
}

TEST_F(MouseFixture, ADoubleClickSendsTwoPressesTenMillisecondsApart) {
    ASSERT_TRUE(Click(Rect{10, 10, 20, 20}, 0, true));
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | 2, kMove | 4, kMove | 2, kMove | 4, kMove}));
    EXPECT_EQ(desktop.SentInputs()[3].tick - desktop.SentInputs()[2].tick, 10u);
}

TEST_F(MouseFixture, SwappedButtonsSendTheRightButtonForThePrimary) {
    desktop.SetSwapButtons(true);
    ASSERT_TRUE(Click(Rect{10, 10, 20, 20}, 0));
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | kMouseEventRightDown, kMove | kMouseEventRightUp, kMove}));
    EXPECT_EQ(page->events.at(0).button, 0);  // still the user's primary button
    desktop.ClearSentInputs();
    ASSERT_TRUE(Click(Rect{10, 10, 20, 20}, 2));  // the middle button is never swapped
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | kMouseEventMiddleDown, kMove | kMouseEventMiddleUp, kMove}));
}

// Moves the cursor away at every move it sees, as a player's hand does, or
// under Wine the game's process replaying an older warp of the pointer.
class Jumpy : public Recorder {
public:
    void OnMouseMove(Point) override {
        if (Owner()) Owner()->SetCursorPos(1500, 900);
    }
};

TEST_F(MouseFixture, PressesAndReleasesLandOnTheirPointsWhereverTheCursorWent) {
    auto jumpy = std::make_shared<Jumpy>();
    SimWindowSpec desc;
    desc.className = "MozillaWindowClass";
    desc.title = "Game";
    desc.rect = WindowRect{200, 150, 1100, 850};
    const WindowId w = desktop.CreateSimWindow(desc, jumpy);
    ASSERT_TRUE(ClickInRect(desktop, w, Rect{100, 100, 101, 101}));
    ASSERT_TRUE(DragBetweenRects(desktop, w, Rect{10, 10, 11, 11}, Rect{40, 70, 41, 71}));
    ASSERT_EQ(jumpy->events.size(), 4u);
    const Point expected[] = {{100, 100}, {100, 100}, {10, 10}, {40, 70}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(jumpy->events[i].at, expected[i]) << i;
}

TEST(IsMouseButtonDown, AsksAboutThePhysicalButtonThatActsAsPrimary) {
    struct Case {
        bool swapped;
        int held;
        bool primary, secondary;
    } cases[] = {{false, kVkLButton, true, false},
                 {false, kVkRButton, false, true},
                 {true, kVkRButton, true, false},
                 {true, kVkLButton, false, true}};
    for (const Case& c : cases) {
        SimDesktop desktop;
        desktop.SetSwapButtons(c.swapped);
        desktop.SetKeyDown(c.held, true);
        EXPECT_EQ(IsMouseButtonDown(desktop, false), c.primary);
        EXPECT_EQ(IsMouseButtonDown(desktop, true), c.secondary);
    }
}

TEST_F(MouseFixture, ADragGoesHalfwayThenJustPastTheEndThenToTheEnd) {
    // One-pixel rectangles pin the drawn points: (10, 10) to (40, 70).
    ASSERT_TRUE(DragBetweenRects(desktop, window, Rect{10, 10, 11, 11}, Rect{40, 70, 41, 71}));
    const auto moves = Moves();
    EXPECT_EQ(moves, (std::vector<Point>{{210, 160}, {225, 190}, {241, 219}, {240, 220}, {1500, 20}}));
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | 2, kMove, kMove, kMove, kMove | 4, kMove}));
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_EQ(page->events[0].at, (Point{10, 10}));
    EXPECT_EQ(page->events[1].at, (Point{40, 70}));
    const auto& sent = desktop.SentInputs();
    EXPECT_EQ(sent[1].tick - sent[0].tick, 25u);   // pressDelay
    EXPECT_EQ(sent[2].tick - sent[1].tick, 25u);   // afterPressDelay
    EXPECT_EQ(sent[4].tick - sent[3].tick, 50u);
    EXPECT_GE(sent[5].tick - sent[4].tick, 100u + 8 + 25);
    EXPECT_LE(sent[5].tick - sent[4].tick, 100u + 8 + 25 + 7);
}

TEST_F(MouseFixture, ATwoStepDragMovesInThirdsAndTowardsSmallerCoordinates) {
    ASSERT_TRUE(DragBetweenRects(desktop, window, Rect{70, 40, 71, 41}, Rect{10, 10, 11, 11},
                                 {.button = 1, .restore = false, .twoSteps = true}));
    EXPECT_EQ(Moves(), (std::vector<Point>{{270, 190}, {250, 180}, {230, 170}, {211, 159}, {210, 160}}));
    EXPECT_EQ(Flags(), (std::vector<uint32_t>{kMove, kMove | 8, kMove, kMove, kMove, kMove, kMove | 0x10}));
}

TEST_F(MouseFixture, AHoverVisitsThePointAndReturns) {
    ASSERT_TRUE(HoverInRect(desktop, window, Rect{50, 60, 51, 61}));
    EXPECT_EQ(Moves(), (std::vector<Point>{{250, 210}, {1500, 20}}));
    EXPECT_EQ(desktop.SentInputs()[1].tick - desktop.SentInputs()[0].tick, 100u);
    desktop.ClearSentInputs();
    ASSERT_TRUE(HoverInRect(desktop, window, Rect{50, 60, 51, 61}, {.returnAfter = false}));
    EXPECT_EQ(Moves(), (std::vector<Point>{{250, 210}}));
}

TEST_F(MouseFixture, AClosedWindowGetsNothingAndTheCursorStays) {
    desktop.DestroyWindow(window);
    desktop.Srand(99);
    EXPECT_FALSE(Click(Rect{100, 100, 106, 106}));
    EXPECT_FALSE(DragBetweenRects(desktop, window, Rect{1, 1, 2, 2}, Rect{5, 5, 6, 6},
                                  {.restoreDelay = 1, .extraHold = 1, .pressDelay = 1, .afterPressDelay = 1}));
    EXPECT_FALSE(HoverInRect(desktop, window, Rect{1, 1, 5, 5}, {.pause = 10}));
    EXPECT_TRUE(desktop.SentInputs().empty());
    Point p;
    desktop.GetCursorPos(p);
    EXPECT_EQ(p, (Point{1500, 20}));
    // Click and hover had drawn their point (two draws each); the drag had not.
    SimDesktop fresh;
    fresh.Srand(99);
    for (int i = 0; i < 4; ++i) fresh.Rand();
    EXPECT_EQ(desktop.Rand(), fresh.Rand());
}

// A rights prompt or the lock screen takes the input desktop: no click is
// reported as done, the cursor is not "put back" to a point never read, and a
// release refused in the middle of a click goes out once the player is back.
TEST_F(MouseFixture, InputThatWindowsRefusesIsNeverReportedAsDone) {
    desktop.SwitchInputDesktop(true);
    EXPECT_FALSE(Click(Rect{100, 100, 106, 106}));
    EXPECT_FALSE(DragBetweenRects(desktop, window, Rect{1, 1, 2, 2}, Rect{50, 50, 51, 51}));
    EXPECT_FALSE(HoverInRect(desktop, window, Rect{1, 1, 5, 5}, {.pause = 10}));
    EXPECT_TRUE(desktop.SentInputs().empty());
    EXPECT_TRUE(page->events.empty());
    desktop.SwitchInputDesktop(false);
    Point p;
    ASSERT_TRUE(desktop.GetCursorPos(p));
    EXPECT_EQ(p, (Point{1500, 20}));

    // Away between press and release, back 250 ms later: the release is sent then.
    const uint32_t pressed = desktop.GetTickCount();
    int pressedSeen = 0;
    desktop.AddMouseHook([&](Point) {
        ++pressedSeen;
        desktop.SwitchInputDesktop(true, 250);
    });
    EXPECT_TRUE(ClickInRect(desktop, window, Rect{100, 100, 106, 106}, {.restore = false}));
    EXPECT_EQ(pressedSeen, 1);
    ASSERT_EQ(page->events.size(), 2u);
    EXPECT_FALSE(page->events[1].down);
    EXPECT_GE(desktop.GetTickCount() - pressed, 250u);
    EXPECT_FALSE(IsMouseButtonDown(desktop, false));
}

// While a rights prompt or the lock screen has the input, not even the move
// that starts a click, a drag or a hover is tried; and a click that Windows
// refused as it was pressed puts no cursor back (the move would be refused too).
TEST_F(MouseFixture, NothingIsSentWhileAnotherDesktopHasTheInput) {
    int tried = 0;
    desktop.OnSendInput([&](const InputRecord&) { ++tried; });
    desktop.SwitchInputDesktop(true);
    EXPECT_FALSE(Click(Rect{100, 100, 106, 106}));
    EXPECT_FALSE(DragBetweenRects(desktop, window, Rect{1, 1, 2, 2}, Rect{50, 50, 51, 51}));
    EXPECT_FALSE(HoverInRect(desktop, window, Rect{1, 1, 5, 5}, {.pause = 10}));
    EXPECT_EQ(tried, 0);
    desktop.SwitchInputDesktop(false);

    desktop.OnSendInput([&](const InputRecord& r) {
        ++tried;
        if (r.flags & kMouseEventLeftDown) desktop.SwitchInputDesktop(true);
    });
    EXPECT_FALSE(Click(Rect{100, 100, 106, 106}));
    EXPECT_EQ(tried, 2) << "the move and the press, no more";
    EXPECT_TRUE(page->events.empty());
}

TEST_F(MouseFixture, NothingIsSentWhereAnotherWindowLiesOverTheTarget) {
    // A topmost window over the target's area from (300, 300) to (400, 400),
    // and a child of the target that takes its clicks as its own.
    SimWindowSpec over;
    over.className = "#32770";
    over.rect = WindowRect{500, 450, 600, 550};
    over.exStyle = kWsExTopmost;
    const WindowId cover = desktop.CreateSimWindow(over);
    SimWindowSpec page;
    page.className = "Chrome_RenderWidgetHostHWND";
    page.parent = window;
    page.rect = WindowRect{0, 400, 900, 700};
    const WindowId child = desktop.CreateSimWindow(page);
    struct Case {
        const char* what;
        WindowId target;
        Rect click;  // window coordinates of the target
        Rect dropTo;
        bool clicked;
        bool dragged;
    } cases[] = {
        {"clear of the cover", window, Rect{10, 10, 11, 11}, Rect{20, 20, 21, 21}, true, true},
        {"under the cover", window, Rect{350, 350, 351, 351}, Rect{20, 20, 21, 21}, false, false},
        {"dropped under the cover", window, Rect{10, 10, 11, 11}, Rect{320, 320, 321, 321}, true, false},
        {"on the target's own child", window, Rect{10, 450, 11, 451}, Rect{20, 500, 21, 501}, true, true},
        {"on the child, beside the cover", child, Rect{50, 10, 51, 11}, Rect{60, 20, 61, 21}, true, true},
        {"the cover itself", cover, Rect{5, 5, 6, 6}, Rect{50, 50, 51, 51}, true, true},
    };
    for (const Case& c : cases) {
        desktop.ClearSentInputs();
        EXPECT_EQ(ClickInRect(desktop, c.target, c.click, {.restoreDelay = 1, .pressDelay = 1}), c.clicked) << c.what;
        EXPECT_EQ(!desktop.SentInputs().empty(), c.clicked) << c.what;
        desktop.ClearSentInputs();
        EXPECT_EQ(DragBetweenRects(desktop, c.target, c.click, c.dropTo,
                                   {.restoreDelay = 1, .extraHold = 1, .pressDelay = 1, .afterPressDelay = 1}),
                  c.dragged)
            << c.what;
        EXPECT_EQ(!desktop.SentInputs().empty(), c.dragged) << c.what;
    }
}

}  // namespace
}  // namespace zamfor
