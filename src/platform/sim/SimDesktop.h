// A simulated desktop for tests and the headless game: windows in Z order
// that draw themselves, a virtual screen composed from them, a virtual
// cursor, buttons and keyboard, and a clock that only moves when asked.
//
// How to host a simulated window:
//   1. Derive from SimWindow and override Paint(WindowCanvas&) to draw the window
//      in its own coordinates ((0, 0) is the top-left of its window
//      rectangle); override OnMouseButton / OnMouseMove / OnKey to react.
//   2. desktop.CreateSimWindow(desc, std::make_shared<MyWindow>(...)) puts it
//      in front of the others and returns its WindowId. For a child (e.g. a
//      browser's page area) set desc.parent; its rect is then relative to
//      the parent's top-left corner and it moves with the parent.
//   3. Paint is called again only when something may have changed: input
//      delivered, the clock moved, a window moved, or Invalidate() called.
//      Call Invalidate() when your window changes on its own.
// Mouse events go to the deepest window under the cursor that has a
// SimWindow object (while a button is held, to the window that got the
// press), with buttons already mapped to logical ones (0 is the user's
// primary button); keys go to the foreground window. A layered window that
// lets clicks through (kWsExLayered | kWsExTransparent) is drawn but neither
// hit by WindowFromPoint nor given mouse events, as on Windows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace zamfor {

class SimDesktop;

// Drawing surface of one window, clipped to what is visible of it.
class WindowCanvas {
public:
    WindowCanvas(PixelImage& target, Point origin, Rect clip, int32_t width, int32_t height)
        : target_(target), origin_(origin), clip_(clip), width_(width), height_(height) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetPixel(int32_t x, int32_t y, ColorRef colour);
    ColorRef GetPixel(int32_t x, int32_t y) const;
    void FillRect(const Rect& r, ColorRef colour);  // inclusive, window coordinates
    void Blit(const PixelImage& src, int32_t x, int32_t y);

    // Raw access for fast drawing: window point (x, y) is target pixel
    // (x + Origin().x, y + Origin().y); stay inside Clip() (target coordinates).
    PixelImage& Target() { return target_; }
    Point Origin() const { return origin_; }
    Rect Clip() const { return clip_; }

private:
    PixelImage& target_;
    Point origin_;
    Rect clip_;
    int32_t width_;
    int32_t height_;
};

class SimWindow {
public:
    virtual ~SimWindow() = default;

    virtual void Paint(WindowCanvas& canvas) { (void)canvas; }
    // button: 0 primary, 1 secondary, 2 middle. Points in this window's coordinates.
    virtual void OnMouseButton(int button, bool down, Point windowPoint) {
        (void)button, (void)down, (void)windowPoint;
    }
    virtual void OnMouseMove(Point windowPoint) { (void)windowPoint; }
    virtual void OnKey(int vk, bool down) { (void)vk, (void)down; }
    // WM_TIMER of a window timer, and WM_COMMAND (the control's identifier),
    // both from the message pump.
    virtual void OnTimer(uintptr_t id) { (void)id; }
    virtual void OnCommand(uint16_t id) { (void)id; }
    // WM_WTSSESSION_CHANGE (kWts* event), to a window registered for it.
    virtual void OnSessionChange(uint32_t event) { (void)event; }
    // After SetWindowPos moved or sized this window.
    virtual void OnWindowPosChanged() {}

    WindowId Id() const { return id_; }
    SimDesktop* Owner() const { return desktop_; }
    void Invalidate();

private:
    friend class SimDesktop;
    SimDesktop* desktop_ = nullptr;
    WindowId id_ = 0;
};

struct SimWindowSpec {
    std::string className;
    std::string title;
    // Screen rectangle, Win32 style (right/bottom just outside); for a child,
    // relative to the parent's top-left corner.
    WindowRect rect;
    uint32_t style = kWsVisible | kWsOverlappedWindow;
    uint32_t exStyle = 0;
    WindowId parent = 0;  // makes a child window
    WindowId owner = 0;   // an owned top-level window (GetParent reports it for pop-ups)
    // Cloaked by the window manager (a frame of another virtual desktop): it
    // says it is visible, yet nothing of it is drawn and no point hits it.
    bool cloaked = false;
    // A frame of Windows 10 and 11: this many pixels along the left, right
    // and bottom edges of the rectangle are resize border that shows nothing
    // of the window (what lies behind shows through) yet takes the mouse.
    // Top-level windows only. (Wine draws no such border.)
    int32_t invisibleBorder = 0;
    // Per-monitor DPI aware: moved onto a monitor of another DPI, it takes
    // the rectangle that WM_DPICHANGED suggests, as Windows documents such a
    // window must. Windows suggests the old size scaled by the ratio of the
    // two DPIs, from the corner the move put it at. (Wine has one DPI for
    // every monitor and never sends the message.)
    bool perMonitorAware = false;
    // Filled before Paint; children without one are transparent.
    std::optional<ColorRef> background = Rgb(255, 255, 255);
    // The program that owns it (each runs one thread), and whether it runs
    // with raised rights, so that programs of normal rights cannot attach to
    // its input. Program 0 is the player's others: the browser and the rest.
    uint32_t process = 0;
    bool elevated = false;
};

// One SendInput call as the simulated system saw it.
struct SentInput {
    uint32_t tick;
    InputRecord record;
    Point cursorAfter;
};

class SimDesktop : public Desktop {
public:
    explicit SimDesktop(int32_t screenWidth = 1920, int32_t screenHeight = 1080);
    ~SimDesktop() override;

    // --- Building the scene -------------------------------------------------
    WindowId CreateSimWindow(const SimWindowSpec& desc, std::shared_ptr<SimWindow> behaviour = nullptr);
    bool DestroyWindow(WindowId w);  // children go with it
    bool ShowWindow(WindowId w, bool show);
    bool SetWindowTextA(WindowId w, const std::string& title);
    bool SetWindowLongA(WindowId w, int index, uint32_t value);
    SimWindow* Behaviour(WindowId w);
    void Invalidate() { dirty_ = true; }
    // The window manager hides a window, or shows it again (another virtual desktop).
    void SetCloaked(WindowId w, bool cloaked);
    // A rights prompt or the lock screen takes the input desktop: meanwhile
    // no program's SendInput gets through, GetCursorPos and captures of the
    // screen fail, and IsInputDesktopOurs says no. With ms,
    // the player is back once the clock has moved on that far.
    void SwitchInputDesktop(bool away, uint32_t ms = 0) {
        inputAway_ = away && ms == 0;
        awayUntil_ = away ? tick_ + ms : tick_;
    }
    // Whether the player plays from a remote client (Remote Desktop):
    // GetSystemMetrics(SM_REMOTESESSION). What the remote player sees of the
    // screen is what a capture sees, so a window kept out of captures is not
    // shown to them. A change sends WM_WTSSESSION_CHANGE (disconnect, then
    // connect) to every window registered for it.
    void SetRemoteSession(bool remote);
    // WM_WTSSESSION_CHANGE reaches w's SimWindow from now on
    // (WTSRegisterSessionNotification, which the real window calls itself).
    bool WTSRegisterSessionNotification(WindowId w);
    // The build of Windows that runs (22631, Windows 11, unless set).
    void SetWindowsBuild(uint32_t build) { build_ = build; }
    // BitBlt from the screen fails, as it does while another desktop has
    // the input (see SwitchInputDesktop) and when GDI runs short.
    void SetCaptureFails(bool fails) { captureFails_ = fails; }
    // A test's look at every SendInput call, before the system takes or
    // refuses it; it may change the scene (a rights prompt that comes up).
    void OnSendInput(std::function<void(const InputRecord&)> look) { sendInputLook_ = std::move(look); }
    // The program of window w (and of its children) runs with raised rights:
    // input injected by a program of normal rights does not reach them.
    void SetElevated(WindowId w, bool elevated);
    // Gives a top-level window's frame invisible resize borders of px
    // pixels (see SimWindowSpec::invisibleBorder); its rectangle stays.
    void SetInvisibleBorder(WindowId w, int32_t px);
    // The player snaps a top-level window (IsWindowArranged), or undoes it.
    void SetArranged(WindowId w, bool arranged);
    void SetDesktopColour(ColorRef c) { desktopColour_ = c; dirty_ = true; }
    // The composed screen as a capture would see it now.
    const PixelImage& Screen();

    // --- The user ------------------------------------------------------------
    // Holds or releases a physical key or mouse button (kVk*) without any
    // event reaching a window: what a test needs for "the user holds the button".
    void SetKeyDown(int vk, bool down);
    void SetSwapButtons(bool swapped) { swapButtons_ = swapped; }
    void Srand(uint32_t seed) { randState_ = seed; }
    void SetResourceDir(std::string dir) { resourceDir_ = std::move(dir); }
    // A person's own click: the cursor moved there, the left button pressed
    // and released, with no input record of any program.
    void UserClick(Point screen);
    // Low-level mouse hooks: each sees every press of the left button,
    // whoever made it, at its screen point, before a window does.
    int AddMouseHook(std::function<void(Point)> hook);
    void RemoveMouseHook(int id);
    size_t MouseHookCount() const { return mouseHooks_.size(); }
    const std::vector<SentInput>& SentInputs() const { return sent_; }
    void ClearSentInputs() { sent_.clear(); }

    // --- The clock and the message queue ---------------------------------------
    // Moves the clock; Sleep does the same. Nothing is dispatched.
    void Advance(uint32_t ms);
    void SetTickCount(uint32_t tick) { tick_ = tick; }
    // The local time GetLocalTime answers now; it moves on with the clock.
    void SetLocalTime(int64_t seconds) { localTimeMs_ = seconds * 1000; }
    // Milliseconds until the next timer is due (0: due now), or nullopt when
    // no timer runs. A run loop moves the clock by this much.
    std::optional<uint32_t> NextTimerDue() const;
    // The interval of a running window timer, or nullopt when it is not set.
    std::optional<uint32_t> TimerInterval(WindowId w, uintptr_t id) const;
    // Runs at the next PumpMessages.
    void PostTask(std::function<void()> task);
    // WM_COMMAND, WM_TIMER or WM_WTSSESSION_CHANGE for w's SimWindow, delivered by the next
    // PumpMessages in the order posted; other messages are dropped.
    bool PostMessageA(WindowId w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
    // A timer without a window, with its own procedure (SetTimer(NULL, 0,
    // elapse, proc)). Returns an id for KillTimer.
    uintptr_t SetTimer(uint32_t intervalMs, std::function<void()> handler);
    void KillTimer(uintptr_t id) { KillTimer(0, id); }
    // What GetModuleFileNameW answers: tests choose the folder the program
    // "runs from" (empty: the path cannot be told).
    void SetModuleFileName(std::string path) { modulePath_ = std::move(path); }
    // What SHGetFolderPathW answers for csidl (none is set at first).
    void SetFolderPath(int csidl, std::string path) { folders_[csidl] = std::move(path); }
    // Whether SetWindowDisplayAffinity can keep a window out of captures, as
    // from Windows 10 version 2004 on (on by default).
    void SetCaptureExclusionSupported(bool supported) { captureExclusion_ = supported; }
    // The primary monitor's work area: the screen less a taskbar 40 pixels
    // high along its bottom, unless set.
    void SetWorkArea(const WindowRect& r) { workArea_ = r; }
    // A second monitor beside the primary one (the screen given to the
    // constructor, at (0, 0)), in virtual-screen coordinates; it may lie left
    // of or above the primary. The cursor moves over both; an absolute move
    // maps onto the primary monitor unless it carries the virtual-desktop
    // flag, as on Windows. Windows on it show in captures as on the primary.
    // Its work area is its own: the monitor less a taskbar 40 pixels high
    // along its bottom (Windows 10 and 11 show the taskbar on every monitor),
    // unless given.
    void AddSecondMonitor(const WindowRect& r, uint32_t dpi = 0, std::optional<WindowRect> workArea = std::nullopt) {
        second_ = r;
        secondDpi_ = dpi;
        secondWork_ = workArea ? *workArea : WindowRect{r.left, r.top, r.right, r.bottom - 40};
        dirty_ = true;
    }
    // The primary monitor's DPI; unknown (0) unless set, as for a picture.
    void SetMonitorDpi(uint32_t dpi) { primaryDpi_ = dpi; }
    // The foreground lock (on by default): a program may make a window the
    // foreground one only while its own window is in front, while its thread
    // shares the input of the thread in front, or while nothing is in front.
    // Calls that no program's message makes (the test's own) are the
    // player's and the system's, and always granted. A refused program
    // cannot raise or activate another's window with SetWindowPos either.
    void SetForegroundLock(bool on) { foregroundLock_ = on; }
    // How often a refused request flashed a window's taskbar button.
    int Flashes(WindowId w) const;
    // How many tasks and timer calls PumpMessages has dispatched so far.
    uint64_t DispatchCount() const { return dispatched_; }

    // --- Desktop ------------------------------------------------------------
    std::vector<WindowId> EnumWindows() override;
    std::vector<WindowId> EnumChildWindows(WindowId parent) override;
    bool IsWindow(WindowId w) override;
    bool IsWindowVisible(WindowId w) override;
    bool IsIconic(WindowId w) override;
    bool IsWindowArranged(WindowId w) override;
    bool IsWindowCloaked(WindowId w) override;
    bool RunsAboveUs(WindowId w) override;
    uint32_t GetWindowLongA(WindowId w, int index) override;
    std::string GetClassNameA(WindowId w) override;
    std::string GetWindowTextA(WindowId w) override;
    bool GetWindowRect(WindowId w, WindowRect& out) override;
    bool GetExtendedFrameBounds(WindowId w, WindowRect& out) override;
    WindowId GetParent(WindowId w) override;
    WindowId GetDesktopWindow() override { return kDesktopId; }
    WindowId WindowFromPoint(Point screen) override;
    WindowId GetForegroundWindow() override { return foreground_; }
    bool SetForegroundWindow(WindowId w) override;
    uint32_t GetWindowThreadProcessId(WindowId w) override;
    uint32_t GetCurrentThreadId() override { return caller_ ? ThreadOf(*caller_) : kTestThread; }
    bool AttachThreadInput(uint32_t from, uint32_t to, bool attach) override;
    bool SetWindowPos(WindowId w, WindowId insertAfter, int32_t x, int32_t y, int32_t cx,
                      int32_t cy, uint32_t flags) override;
    bool SetWindowDisplayAffinity(WindowId w, uint32_t affinity) override;
    bool GetMonitorInfoA(WindowId w, WindowRect& workArea) override;
    bool GetMonitorRect(WindowId w, WindowRect& monitor) override;
    uint32_t GetMonitorDpi(WindowId w) override;
    bool CaptureScreenInto(const Rect& screenRect, PixelImage& out, Point at) override;
    PixelImage LoadBitmapA(uint16_t id) override;
    bool IsInputDesktopOurs() override { return !InputAway(); }
    bool GetCursorPos(Point& out) override;
    bool SetCursorPos(int32_t x, int32_t y) override;
    uint32_t SendInput(const InputRecord& record) override;
    int16_t GetAsyncKeyState(int vk) override;
    int32_t GetSystemMetrics(int index) override;
    uint32_t GetTickCount() override { return tick_; }
    int64_t GetLocalTime() override { return localTimeMs_ / 1000; }
    void Sleep(uint32_t ms) override { Advance(ms); }
    void PumpMessages() override;
    bool SetTimer(WindowId w, uintptr_t id, uint32_t elapseMs) override;
    bool KillTimer(WindowId w, uintptr_t id) override;
    uint32_t GetWindowsBuild() override { return build_; }
    std::string GetModuleFileNameW() override { return modulePath_; }
    std::string SHGetFolderPathW(int csidl) override;
    int Rand() override;

    static constexpr WindowId kDesktopId = 0x10010;

private:
    struct Win {
        WindowId id = 0;
        SimWindowSpec desc;
        std::shared_ptr<SimWindow> behaviour;
        std::vector<WindowId> children;  // in Z order, front-most first
        uint32_t affinity = kWdaNone;
        uint32_t dpi = 0;  // of the monitor it was last placed on; 0 unknown
        bool arranged = false;
    };
    struct Timer {
        uint32_t interval;
        uint32_t last;
        std::function<void()> handler;  // empty: WM_TIMER to the window
    };
    using TimerKey = std::pair<WindowId, uintptr_t>;  // window 0: a timer with its own procedure

    Win* Find(WindowId w);
    WindowRect AbsoluteRect(const Win& w);  // screen rectangle
    // The part of a top-level window's rectangle that shows it: less its
    // invisible resize borders.
    static WindowRect SeenRect(const Win& w, WindowRect r);
    // MonitorFromWindow: whether the rectangle belongs to the second monitor
    // (it overlaps it most, or lies nearest to it).
    bool OnSecondMonitor(const WindowRect& r) const;
    bool Shown(const Win& w) const;   // its own visible bit, not minimised
    bool Drawn(const Win& w) const;   // shown and not cloaked
    WindowId DeepestAt(WindowId w, Point screen);
    void CollectDescendants(const Win& w, std::vector<WindowId>& out);
    // Paints w and its children into target, whose pixel (0, 0) is the
    // screen point origin; parentClip in target pixels.
    void PaintTree(Win& w, const Rect& parentClip, PixelImage& target, Point origin);
    void ComposeMonitor(PixelImage& target, const WindowRect& monitor);
    void Compose();
    void Raise(WindowId w);
    void MoveCursor(int32_t x, int32_t y);
    void Button(int physicalVk, bool down);
    // Window that receives a mouse event at the cursor, and the point in its coordinates.
    Win* MouseTarget(Point& windowPoint);
    bool CallerElevated() const;
    bool injecting_ = false;  // the buttons come from a program's SendInput
    bool inputAway_ = false;  // the input desktop is not the player's
    uint32_t awayUntil_ = 0;
    bool InputAway() const { return inputAway_ || int32_t(tick_ - awayUntil_) < 0; }
    static uint32_t ThreadOf(uint32_t process) { return 1000 + 4 * process; }
    static constexpr uint32_t kTestThread = 4;
    bool MayTakeForeground(uint32_t process);
    uint32_t ProcessOf(WindowId w);
    // Runs code of the program that owns w, as its caller.
    void AsCallerOf(WindowId w, const std::function<void()>& code);

    int32_t screenW_;
    int32_t screenH_;
    std::map<WindowId, Win> windows_;
    std::vector<WindowId> zOrder_;  // top-level windows, front-most first
    WindowId nextId_ = 0x20000;
    WindowId foreground_ = 0;
    WindowId mouseCapture_ = 0;
    PixelImage screen_;
    bool dirty_ = true;
    ColorRef desktopColour_ = Rgb(0, 128, 128);
    Point cursor_{0, 0};
    bool swapButtons_ = false;
    std::map<int, std::function<void(Point)>> mouseHooks_;
    int nextMouseHook_ = 1;
    uint8_t keys_[256] = {};
    uint32_t tick_ = 100000;
    int64_t localTimeMs_ = int64_t(13'441'636'800) * 1000;  // 2026-12-13 12:00, in seconds since 1601
    uint32_t randState_ = 1;
    std::string resourceDir_;
    std::vector<SentInput> sent_;
    std::vector<std::function<void()>> posted_;
    std::map<TimerKey, Timer> timers_;
    uintptr_t nextTimer_ = 1;
    std::string modulePath_;
    std::map<int, std::string> folders_;
    uint64_t dispatched_ = 0;
    bool captureExclusion_ = true;
    bool captureFails_ = false;
    bool remoteSession_ = false;
    uint32_t build_ = 22631;
    std::vector<WindowId> sessionWatchers_;
    std::function<void(const InputRecord&)> sendInputLook_;
    std::optional<WindowRect> workArea_;
    std::optional<WindowRect> second_;
    WindowRect secondWork_;
    PixelImage secondScreen_;  // what the second monitor shows
    uint32_t primaryDpi_ = 0, secondDpi_ = 0;
    WindowRect VirtualScreen() const;
    bool foregroundLock_ = true;
    std::optional<uint32_t> caller_;  // the program whose code runs now; none: the test's own
    std::vector<std::pair<uint32_t, uint32_t>> attached_;  // (from, to) threads
    std::map<WindowId, int> flashes_;
};

}  // namespace zamfor
