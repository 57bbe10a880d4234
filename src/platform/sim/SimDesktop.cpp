#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Bmp.h"
#include "platform/Geometry.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
bool IsEmptyInclusive(const Rect& r) { return r.right < r.left || r.bottom < r.top; }
// Window rectangles are Win32 RECTs: the right column and bottom row lie outside.
bool WindowCovers(const WindowRect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// --- WindowCanvas -------------------------------------------------------------------

void WindowCanvas::SetPixel(int32_t x, int32_t y, ColorRef colour) {
    const int32_t tx = x + origin_.x, ty = y + origin_.y;
    if (tx < clip_.left || tx > clip_.right || ty < clip_.top || ty > clip_.bottom) return;
    target_.SetPixel(tx, ty, colour);
}

ColorRef WindowCanvas::GetPixel(int32_t x, int32_t y) const {
    const int32_t tx = x + origin_.x, ty = y + origin_.y;
    if (tx < clip_.left || tx > clip_.right || ty < clip_.top || ty > clip_.bottom) return 0;
    return target_.GetPixel(tx, ty);
}

void WindowCanvas::FillRect(const Rect& r, ColorRef colour) {
    const Rect moved{r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
    target_.FillRect(Intersect(moved, clip_), colour);
}

void WindowCanvas::Blit(const PixelImage& src, int32_t x, int32_t y) {
    const Point at{x + origin_.x, y + origin_.y};
    const Rect dest{at.x, at.y, at.x + src.Width() - 1, at.y + src.Height() - 1};
    const Rect r = Intersect(dest, clip_);
    if (IsEmptyInclusive(r)) return;
    target_.CopyRect(src, OffsetRectXY(r, -at.x, -at.y), r.left, r.top);
}

void SimWindow::Invalidate() {
    if (desktop_) desktop_->Invalidate();
}

// --- Scene ----------------------------------------------------------------------

SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight)
    : screenW_(screenWidth), screenH_(screenHeight), resourceDir_(ZAMFOR_RESOURCE_BITMAP_DIR) {}

SimDesktop::~SimDesktop() {
    for (auto& [id, win] : windows_) {
        if (win.behaviour) win.behaviour->desktop_ = nullptr;
    }
}

SimDesktop::Win* SimDesktop::Find(WindowId w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId SimDesktop::CreateSimWindow(const SimWindowSpec& desc, std::shared_ptr<SimWindow> behaviour) {
    Win* parent = nullptr;
    if (desc.parent != 0 && !(parent = Find(desc.parent))) return 0;
    const WindowId id = nextId_;
    nextId_ += 4;  // HWNDs are multiples of 4 too
    Win& win = windows_[id];
    win.id = id;
    win.desc = desc;
    if (parent) win.desc.style |= kWsChild;
    win.behaviour = std::move(behaviour);
    if (win.behaviour) {
        win.behaviour->desktop_ = this;
        win.behaviour->id_ = id;
    }
    if (parent) {
        parent->children.insert(parent->children.begin(), id);
    } else {
        zOrder_.insert(zOrder_.begin(), id);
        Raise(id);
        win.dpi = OnSecondMonitor(desc.rect) ? secondDpi_ : primaryDpi_;
        if (desc.style & kWsVisible) foreground_ = id;
    }
    dirty_ = true;
    return id;
}

bool SimDesktop::DestroyWindow(WindowId w) {
    Win* win = Find(w);
    if (!win) return false;
    for (WindowId child : std::vector<WindowId>(win->children)) DestroyWindow(child);
    win = Find(w);
    if (win->desc.parent) {
        if (Win* parent = Find(win->desc.parent)) std::erase(parent->children, w);
    } else {
        std::erase(zOrder_, w);
    }
    if (win->behaviour) win->behaviour->desktop_ = nullptr;
    windows_.erase(w);
    std::erase_if(timers_, [w](const auto& entry) { return entry.first.first == w; });  // as DestroyWindow does
    if (mouseCapture_ == w) mouseCapture_ = 0;
    std::erase(sessionWatchers_, w);
    if (foreground_ == w) {
        foreground_ = 0;
        for (WindowId t : zOrder_) {
            if (Shown(*Find(t))) {
                foreground_ = t;
                break;
            }
        }
    }
    dirty_ = true;
    return true;
}

bool SimDesktop::ShowWindow(WindowId w, bool show) {
    Win* win = Find(w);
    if (!win) return false;
    if (show) win->desc.style |= kWsVisible;
    else win->desc.style &= ~kWsVisible;
    dirty_ = true;
    return true;
}

bool SimDesktop::SetWindowTextA(WindowId w, const std::string& title) {
    Win* win = Find(w);
    if (!win) return false;
    win->desc.title = title;
    return true;
}

bool SimDesktop::SetWindowLongA(WindowId w, int index, uint32_t value) {
    Win* win = Find(w);
    if (!win) return false;
    if (index == kGwlStyle) win->desc.style = value;
    else if (index == kGwlExStyle) win->desc.exStyle = value;
    else return false;
    dirty_ = true;
    return true;
}

SimWindow* SimDesktop::Behaviour(WindowId w) {
    Win* win = Find(w);
    return win ? win->behaviour.get() : nullptr;
}

WindowRect SimDesktop::AbsoluteRect(const Win& w) {
    WindowRect r = w.desc.rect;
    for (WindowId p = w.desc.parent; p != 0;) {
        const Win* parent = Find(p);
        if (!parent) break;
        r.left += parent->desc.rect.left;
        r.right += parent->desc.rect.left;
        r.top += parent->desc.rect.top;
        r.bottom += parent->desc.rect.top;
        p = parent->desc.parent;
    }
    return r;
}

WindowRect SimDesktop::SeenRect(const Win& w, WindowRect r) {
    if (w.desc.parent != 0) return r;
    const int32_t b = w.desc.invisibleBorder;
    return WindowRect{r.left + b, r.top, r.right - b, r.bottom - b};
}

bool SimDesktop::OnSecondMonitor(const WindowRect& r) const {
    if (!second_) return false;
    auto overlap = [&](const WindowRect& m) {
        const int64_t w = std::min(r.right, m.right) - std::max(r.left, m.left);
        const int64_t h = std::min(r.bottom, m.bottom) - std::max(r.top, m.top);
        return w > 0 && h > 0 ? w * h : int64_t(0);
    };
    auto distance = [&](const WindowRect& m) {
        const int64_t dx = std::max({int64_t(m.left) - r.right, int64_t(r.left) - m.right, int64_t(0)});
        const int64_t dy = std::max({int64_t(m.top) - r.bottom, int64_t(r.top) - m.bottom, int64_t(0)});
        return dx * dx + dy * dy;
    };
    const WindowRect primary{0, 0, screenW_, screenH_};
    const int64_t onPrimary = overlap(primary), onSecond = overlap(*second_);
    if (onPrimary > 0 || onSecond > 0) return onSecond > onPrimary;
    return distance(*second_) < distance(primary);
}

bool SimDesktop::Shown(const Win& w) const {
    return (w.desc.style & kWsVisible) && !(w.desc.style & kWsMinimize);
}

bool SimDesktop::Drawn(const Win& w) const { return Shown(w) && !w.desc.cloaked; }

// Topmost windows stay in front of all others, as on Windows.
void SimDesktop::Raise(WindowId w) {
    Win* win = Find(w);
    if (!win || win->desc.parent) return;
    std::erase(zOrder_, w);
    auto pos = zOrder_.begin();
    if (!(win->desc.exStyle & kWsExTopmost)) {
        while (pos != zOrder_.end() && (Find(*pos)->desc.exStyle & kWsExTopmost)) ++pos;
    }
    zOrder_.insert(pos, w);
    dirty_ = true;
}

// --- Painting ---------------------------------------------------------------------

void SimDesktop::PaintTree(Win& w, const Rect& parentClip, PixelImage& target, Point origin) {
    const WindowRect a = AbsoluteRect(w);
    const WindowRect r{a.left - origin.x, a.top - origin.y, a.right - origin.x, a.bottom - origin.y};
    const Rect clip = Intersect(CoveredPixels(SeenRect(w, r)), parentClip);
    if (IsEmptyInclusive(clip)) return;
    WindowCanvas canvas(target, Point{r.left, r.top}, clip, r.right - r.left, r.bottom - r.top);
    if (w.desc.background) canvas.FillRect(Rect{0, 0, canvas.Width() - 1, canvas.Height() - 1}, *w.desc.background);
    if (w.behaviour) w.behaviour->Paint(canvas);
    const std::vector<WindowId> children = w.children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Win* child = Find(*it);
        if (child && Drawn(*child)) PaintTree(*child, clip, target, origin);
    }
}

void SimDesktop::Compose() {
    ComposeMonitor(screen_, WindowRect{0, 0, screenW_, screenH_});
    if (second_) ComposeMonitor(secondScreen_, *second_);
    dirty_ = false;
}

void SimDesktop::ComposeMonitor(PixelImage& target, const WindowRect& monitor) {
    if (target.Width() != monitor.Width() || target.Height() != monitor.Height())
        target = PixelImage(monitor.Width(), monitor.Height());
    const Rect clip{0, 0, monitor.Width() - 1, monitor.Height() - 1};
    target.FillRect(clip, desktopColour_);
    const std::vector<WindowId> order = zOrder_;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Win* win = Find(*it);
        // The screen is what a capture sees: a window kept out of captures is
        // not in it, and one shown only on the monitor is black there.
        if (!win || !Drawn(*win) || win->affinity == kWdaExcludeFromCapture) continue;
        PaintTree(*win, clip, target, Point{monitor.left, monitor.top});
        if (win->affinity == kWdaMonitor) {
            const WindowRect seen = SeenRect(*win, AbsoluteRect(*win));
            target.FillRect(Intersect(OffsetRectXY(CoveredPixels(seen), -monitor.left, -monitor.top), clip), 0);
        }
    }
}

const PixelImage& SimDesktop::Screen() {
    if (dirty_) Compose();
    return screen_;
}

bool SimDesktop::CaptureScreenInto(const Rect& r, PixelImage& out, Point at) {
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    // A capture is a copy of what the screens show, and costs what the copy
    // of the rectangle costs: off the screens stays black, and only there
    // is anything filled.
    const Rect target{at.x, at.y, at.x + r.Width() - 1, at.y + r.Height() - 1};
    if (captureFails_ || InputAway()) {
        out.FillRect(target, 0);
        return false;
    }
    const PixelImage& primary = Screen();
    const bool onOneScreen = (r.left >= 0 && r.top >= 0 && r.right < screenW_ && r.bottom < screenH_) ||
                             (second_ && r.left >= second_->left && r.top >= second_->top &&
                              r.right < second_->right && r.bottom < second_->bottom);
    if (!onOneScreen) out.FillRect(target, 0);
    out.CopyRect(primary, r, at.x, at.y);
    if (second_)
        out.CopyRect(secondScreen_, Rect{r.left - second_->left, r.top - second_->top, r.right - second_->left,
                                         r.bottom - second_->top},
                     at.x, at.y);
    return true;
}

PixelImage SimDesktop::LoadBitmapA(uint16_t id) {
    PixelImage image;
    ReadBmpFile(resourceDir_ + "/" + std::to_string(id) + ".bmp", image);
    return image;
}

// --- Window queries ------------------------------------------------------------------

std::vector<WindowId> SimDesktop::EnumWindows() { return zOrder_; }

void SimDesktop::CollectDescendants(const Win& w, std::vector<WindowId>& out) {
    for (WindowId c : w.children) {
        out.push_back(c);
        if (const Win* child = Find(c)) CollectDescendants(*child, out);
    }
}

std::vector<WindowId> SimDesktop::EnumChildWindows(WindowId parent) {
    std::vector<WindowId> out;
    if (const Win* win = Find(parent)) CollectDescendants(*win, out);
    return out;
}

bool SimDesktop::IsWindow(WindowId w) { return Find(w) != nullptr; }

bool SimDesktop::IsWindowVisible(WindowId w) {
    for (const Win* win = Find(w); win; win = Find(win->desc.parent)) {
        if (!(win->desc.style & kWsVisible)) return false;
        if (win->desc.parent == 0) return true;
    }
    return false;
}

bool SimDesktop::IsIconic(WindowId w) {
    const Win* win = Find(w);
    return win && (win->desc.style & kWsMinimize);
}

void SimDesktop::SetCloaked(WindowId w, bool cloaked) {
    if (Win* win = Find(w)) win->desc.cloaked = cloaked;
    dirty_ = true;
}

void SimDesktop::SetArranged(WindowId w, bool arranged) {
    if (Win* win = Find(w); win && win->desc.parent == 0) win->arranged = arranged;
}

bool SimDesktop::IsWindowArranged(WindowId w) {
    const Win* win = Find(w);
    return win && win->arranged;
}

void SimDesktop::SetInvisibleBorder(WindowId w, int32_t px) {
    if (Win* win = Find(w)) win->desc.invisibleBorder = px;
    dirty_ = true;
}

void SimDesktop::SetElevated(WindowId w, bool elevated) {
    Win* win = Find(w);
    if (!win) return;
    win->desc.elevated = elevated;
    for (WindowId child : win->children) SetElevated(child, elevated);
}

bool SimDesktop::CallerElevated() const {
    if (!caller_) return false;
    return std::any_of(windows_.begin(), windows_.end(), [&](const auto& entry) {
        return entry.second.desc.process == *caller_ && entry.second.desc.elevated;
    });
}

bool SimDesktop::RunsAboveUs(WindowId w) {
    const Win* win = Find(w);
    return win && win->desc.elevated && !CallerElevated();
}

bool SimDesktop::IsWindowCloaked(WindowId w) {
    const Win* win = Find(w);
    return win && win->desc.cloaked;
}

uint32_t SimDesktop::GetWindowLongA(WindowId w, int index) {
    const Win* win = Find(w);
    if (!win) return 0;
    if (index == kGwlStyle) return win->desc.style;
    if (index == kGwlExStyle) return win->desc.exStyle;
    return 0;
}

std::string SimDesktop::GetClassNameA(WindowId w) {
    if (w == kDesktopId) return "#32769";
    const Win* win = Find(w);
    return win ? win->desc.className : std::string();
}

std::string SimDesktop::GetWindowTextA(WindowId w) {
    const Win* win = Find(w);
    return win ? win->desc.title : std::string();
}

bool SimDesktop::GetWindowRect(WindowId w, WindowRect& out) {
    if (w == kDesktopId) {
        out = WindowRect{0, 0, screenW_, screenH_};
        return true;
    }
    const Win* win = Find(w);
    if (!win) {
        out = WindowRect{};
        return false;
    }
    out = AbsoluteRect(*win);
    return true;
}

bool SimDesktop::GetExtendedFrameBounds(WindowId w, WindowRect& out) {
    const Win* win = Find(w);
    if (!win || win->desc.parent != 0) return false;
    out = SeenRect(*win, AbsoluteRect(*win));
    return true;
}

// As Win32: a child's parent, a pop-up's owner, and nothing for an owned
// overlapped window.
WindowId SimDesktop::GetParent(WindowId w) {
    const Win* win = Find(w);
    if (!win) return 0;
    if (win->desc.parent) return win->desc.parent;
    return (win->desc.style & kWsPopup) ? win->desc.owner : 0;
}

WindowId SimDesktop::DeepestAt(WindowId w, Point p) {
    Win* win = Find(w);
    for (WindowId c : win->children) {
        Win* child = Find(c);
        if (!child || !Drawn(*child)) continue;
        if (WindowCovers(AbsoluteRect(*child), p)) return DeepestAt(c, p);
    }
    return w;
}

WindowId SimDesktop::WindowFromPoint(Point p) {
    for (WindowId t : zOrder_) {
        Win* win = Find(t);
        if (!Drawn(*win)) continue;
        // A layered window that lets clicks through (an overlay of a
        // recorder or a game bar) is seen in captures but hit by no point.
        constexpr uint32_t kClickThrough = kWsExLayered | kWsExTransparent;
        if ((win->desc.exStyle & kClickThrough) == kClickThrough) continue;
        if (WindowCovers(AbsoluteRect(*win), p)) return DeepestAt(t, p);
    }
    return 0;
}

bool SimDesktop::SetForegroundWindow(WindowId w) {
    Win* win = Find(w);
    if (!win) return false;
    while (win->desc.parent) win = Find(win->desc.parent);
    if (foregroundLock_ && caller_ && !MayTakeForeground(*caller_)) {
        ++flashes_[win->id];  // Windows flashes its taskbar button instead
        return false;
    }
    foreground_ = win->id;
    Raise(win->id);
    return true;
}

bool SimDesktop::MayTakeForeground(uint32_t process) {
    Win* front = Find(foreground_);
    if (!front || !Shown(*front)) return true;
    const uint32_t mine = ThreadOf(process), theirs = ThreadOf(front->desc.process);
    if (mine == theirs) return true;
    for (const auto& [from, to] : attached_)
        if ((from == mine && to == theirs) || (from == theirs && to == mine)) return true;
    return false;
}

int SimDesktop::Flashes(WindowId w) const {
    auto it = flashes_.find(w);
    return it == flashes_.end() ? 0 : it->second;
}

uint32_t SimDesktop::GetWindowThreadProcessId(WindowId w) {
    Win* win = Find(w);
    return win ? ThreadOf(win->desc.process) : 0;
}

uint32_t SimDesktop::ProcessOf(WindowId w) {
    Win* win = Find(w);
    return win ? win->desc.process : 0;
}

// A program of normal rights cannot attach to one that runs with raised
// rights; a thread cannot attach to itself.
bool SimDesktop::AttachThreadInput(uint32_t from, uint32_t to, bool attach) {
    if (from == to) return false;
    const auto pair = std::make_pair(from, to);
    if (!attach) {
        auto it = std::find(attached_.begin(), attached_.end(), pair);
        if (it == attached_.end()) return false;
        attached_.erase(it);
        return true;
    }
    bool exists = false, elevated = false;
    for (const auto& [id, win] : windows_) {
        if (ThreadOf(win.desc.process) != to) continue;
        exists = true;
        elevated = elevated || win.desc.elevated;
    }
    if (!exists || elevated) return false;
    attached_.push_back(pair);
    return true;
}

void SimDesktop::AsCallerOf(WindowId w, const std::function<void()>& code) {
    const std::optional<uint32_t> before = caller_;
    caller_ = ProcessOf(w);
    code();
    caller_ = before;
}

bool SimDesktop::SetWindowPos(WindowId w, WindowId insertAfter, int32_t x, int32_t y, int32_t cx,
                              int32_t cy, uint32_t flags) {
    Win* win = Find(w);
    if (!win) return false;
    WindowRect& r = win->desc.rect;
    const WindowRect before = r;
    if (!(flags & kSwpNoMove)) {
        r = WindowRect{x, y, x + r.Width(), y + r.Height()};
    }
    if (!(flags & kSwpNoSize)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    if (win->desc.parent == 0) {
        // WM_DPICHANGED, answered before SetWindowPos returns.
        const uint32_t dpi = OnSecondMonitor(r) ? secondDpi_ : primaryDpi_;
        if (win->desc.perMonitorAware && dpi != 0 && win->dpi != 0 && dpi != win->dpi) {
            r.right = r.left + int32_t(int64_t(r.Width()) * dpi / win->dpi);
            r.bottom = r.top + int32_t(int64_t(r.Height()) * dpi / win->dpi);
        }
        if (dpi != 0) win->dpi = dpi;
    }
    if (flags & kSwpShowWindow) win->desc.style |= kWsVisible;
    if (flags & kSwpHideWindow) win->desc.style &= ~kWsVisible;
    // Under the foreground lock another program's window is neither raised
    // over the one in front nor activated.
    const bool locked = foregroundLock_ && caller_ && win->desc.process != *caller_ && !MayTakeForeground(*caller_);
    if (locked) flags |= kSwpNoZOrder | kSwpNoActivate;
    if (!(flags & kSwpNoZOrder) && win->desc.parent == 0) {
        if (insertAfter == kHwndTopmost) {
            win->desc.exStyle |= kWsExTopmost;
            Raise(w);
        } else if (insertAfter == kHwndNoTopmost) {
            win->desc.exStyle &= ~kWsExTopmost;
            Raise(w);
        } else if (insertAfter == kHwndTop) {
            Raise(w);
        } else if (insertAfter == kHwndBottom) {
            std::erase(zOrder_, w);
            zOrder_.push_back(w);
        } else if (Find(insertAfter) && insertAfter != w) {
            std::erase(zOrder_, w);
            zOrder_.insert(std::find(zOrder_.begin(), zOrder_.end(), insertAfter) + 1, w);
        }
    }
    if (!(flags & kSwpNoActivate) && win->desc.parent == 0 && Shown(*win)) foreground_ = w;
    dirty_ = true;
    if (!(r == before) && win->behaviour) win->behaviour->OnWindowPosChanged();
    return true;
}

bool SimDesktop::SetWindowDisplayAffinity(WindowId w, uint32_t affinity) {
    Win* win = Find(w);
    if (!win || win->desc.parent != 0) return false;
    if (affinity == kWdaExcludeFromCapture && !captureExclusion_) return false;
    // Before version 2004 Windows takes the value, and the window shows black.
    win->affinity = affinity == kWdaExcludeFromCapture && build_ < kExcludeFromCaptureBuild ? kWdaMonitor : affinity;
    dirty_ = true;
    return true;
}

bool SimDesktop::WTSRegisterSessionNotification(WindowId w) {
    if (!Find(w)) return false;
    sessionWatchers_.push_back(w);
    return true;
}

void SimDesktop::SetRemoteSession(bool remote) {
    if (remote == remoteSession_) return;
    remoteSession_ = remote;
    for (WindowId w : sessionWatchers_) {
        PostMessageA(w, kWmWtsSessionChange, remote ? kWtsConsoleDisconnect : kWtsRemoteDisconnect, 0);
        PostMessageA(w, kWmWtsSessionChange, remote ? kWtsRemoteConnect : kWtsConsoleConnect, 0);
    }
    dirty_ = true;
}

bool SimDesktop::GetMonitorInfoA(WindowId w, WindowRect& workArea) {
    WindowRect r;
    if (!GetWindowRect(w, r)) return false;
    if (OnSecondMonitor(r))
        workArea = secondWork_;
    else
        workArea = workArea_ ? *workArea_ : WindowRect{0, 0, screenW_, screenH_ - 40};
    return true;
}

bool SimDesktop::GetMonitorRect(WindowId w, WindowRect& monitor) {
    WindowRect r;
    if (!GetWindowRect(w, r)) return false;
    monitor = OnSecondMonitor(r) ? *second_ : WindowRect{0, 0, screenW_, screenH_};
    return true;
}

uint32_t SimDesktop::GetMonitorDpi(WindowId w) {
    WindowRect r;
    if (!GetWindowRect(w, r)) return 0;
    return OnSecondMonitor(r) ? secondDpi_ : primaryDpi_;
}

// --- Input ---------------------------------------------------------------------------

bool SimDesktop::GetCursorPos(Point& out) {
    if (InputAway()) return false;
    out = cursor_;
    return true;
}

bool SimDesktop::SetCursorPos(int32_t x, int32_t y) {
    MoveCursor(x, y);
    return true;
}

SimDesktop::Win* SimDesktop::MouseTarget(Point& windowPoint) {
    WindowId id = mouseCapture_ ? mouseCapture_ : WindowFromPoint(cursor_);
    Win* win = Find(id);
    while (win && !win->behaviour) win = Find(win->desc.parent);
    if (!win) return nullptr;
    const WindowRect r = AbsoluteRect(*win);
    windowPoint = Point{cursor_.x - r.left, cursor_.y - r.top};
    return win;
}

WindowRect SimDesktop::VirtualScreen() const {
    WindowRect v{0, 0, screenW_, screenH_};
    if (second_) v = WindowRect{std::min(v.left, second_->left), std::min(v.top, second_->top),
                                std::max(v.right, second_->right), std::max(v.bottom, second_->bottom)};
    return v;
}

void SimDesktop::MoveCursor(int32_t x, int32_t y) {
    // Onto the nearest monitor: the bounding box of two may hold a gap.
    auto onto = [&](const WindowRect& m) {
        return Point{std::clamp(x, m.left, m.right - 1), std::clamp(y, m.top, m.bottom - 1)};
    };
    Point next = onto(WindowRect{0, 0, screenW_, screenH_});
    if (second_) {
        const Point other = onto(*second_);
        auto distance = [&](Point p) { return int64_t(p.x - x) * (p.x - x) + int64_t(p.y - y) * (p.y - y); };
        if (distance(other) < distance(next)) next = other;
    }
    if (next == cursor_) return;
    cursor_ = next;
    Point p;
    if (Win* target = MouseTarget(p)) target->behaviour->OnMouseMove(p);
}

void SimDesktop::UserClick(Point screen) {
    MoveCursor(screen.x, screen.y);
    Button(kVkLButton, true);
    Button(kVkLButton, false);
}

int SimDesktop::AddMouseHook(std::function<void(Point)> hook) {
    mouseHooks_[nextMouseHook_] = std::move(hook);
    return nextMouseHook_++;
}

void SimDesktop::RemoveMouseHook(int id) { mouseHooks_.erase(id); }

void SimDesktop::Button(int physicalVk, bool down) {
    if (physicalVk == kVkLButton && down)
        for (auto& [id, hook] : mouseHooks_) hook(cursor_);
    keys_[physicalVk] = down;
    // Windows maps the physical buttons to logical ones after injection.
    int logical = physicalVk == kVkLButton ? 0 : physicalVk == kVkRButton ? 1 : 2;
    if (swapButtons_ && logical < 2) logical = 1 - logical;
    Point p;
    Win* target = MouseTarget(p);
    // Windows drops a program's input to one that runs with raised rights.
    if (target && injecting_ && RunsAboveUs(target->id)) target = nullptr;
    if (down && target) {
        mouseCapture_ = target->id;
        SetForegroundWindow(target->id);
    }
    if (target) target->behaviour->OnMouseButton(logical, down, p);
    if (!keys_[kVkLButton] && !keys_[kVkRButton] && !keys_[kVkMButton]) mouseCapture_ = 0;
}

constexpr uint32_t kMouseEventButtons = kMouseEventLeftDown | kMouseEventLeftUp | kMouseEventRightDown |
                                       kMouseEventRightUp | kMouseEventMiddleDown | kMouseEventMiddleUp;

uint32_t SimDesktop::SendInput(const InputRecord& in) {
    if (sendInputLook_) sendInputLook_(in);
    if (InputAway()) return 0;
    if (in.type == kInputMouse) {
        if (in.flags & kMouseEventMove) {
            Point to{cursor_.x + in.dx, cursor_.y + in.dy};
            if (in.flags & kMouseEventAbsolute) {
                // Windows maps the normalised coordinate back by truncating
                // dx * width / 65536, so a move scaled by 65535 / (width - 1)
                // lands a pixel short at some small coordinates. Without the
                // virtual-desktop flag 0 to 65535 spans the primary monitor.
                const WindowRect span = (in.flags & kMouseEventVirtualDesk) ? VirtualScreen()
                                                                            : WindowRect{0, 0, screenW_, screenH_};
                to = Point{span.left + int32_t((int64_t(in.dx) * span.Width()) >> 16),
                           span.top + int32_t((int64_t(in.dy) * span.Height()) >> 16)};
            }
            MoveCursor(to.x, to.y);
            // A button of the same record is pressed where the record says,
            // whatever the move set off meanwhile.
            if (in.flags & kMouseEventButtons) {
                const WindowRect v = VirtualScreen();
                cursor_ = Point{std::clamp(to.x, v.left, v.right - 1), std::clamp(to.y, v.top, v.bottom - 1)};
            }
        }
        injecting_ = true;
        if (in.flags & kMouseEventLeftDown) Button(kVkLButton, true);
        if (in.flags & kMouseEventLeftUp) Button(kVkLButton, false);
        if (in.flags & kMouseEventRightDown) Button(kVkRButton, true);
        if (in.flags & kMouseEventRightUp) Button(kVkRButton, false);
        if (in.flags & kMouseEventMiddleDown) Button(kVkMButton, true);
        if (in.flags & kMouseEventMiddleUp) Button(kVkMButton, false);
        injecting_ = false;
    } else if (in.type == kInputKeyboard) {
        const bool down = !(in.flags & kKeyEventKeyUp);
        keys_[in.vk & 0xFF] = down;
        if (Win* fg = Find(foreground_); fg && fg->behaviour && !RunsAboveUs(fg->id)) fg->behaviour->OnKey(in.vk, down);
    } else {
        return 0;
    }
    sent_.push_back(SentInput{tick_, in, cursor_});
    dirty_ = true;
    return 1;
}

void SimDesktop::SetKeyDown(int vk, bool down) { keys_[vk & 0xFF] = down; }

int16_t SimDesktop::GetAsyncKeyState(int vk) {
    return keys_[vk & 0xFF] ? int16_t(0x8000) : int16_t(0);
}

int32_t SimDesktop::GetSystemMetrics(int index) {
    switch (index) {
        case kSmCxScreen: return screenW_;
        case kSmCyScreen: return screenH_;
        case kSmSwapButton: return swapButtons_ ? 1 : 0;
        case kSmXVirtualScreen: return VirtualScreen().left;
        case kSmYVirtualScreen: return VirtualScreen().top;
        case kSmCxVirtualScreen: return VirtualScreen().Width();
        case kSmCyVirtualScreen: return VirtualScreen().Height();
        case kSmRemoteSession: return remoteSession_ ? 1 : 0;
        default: return 0;
    }
}

std::string SimDesktop::SHGetFolderPathW(int csidl) {
    const auto it = folders_.find(csidl);
    return it == folders_.end() ? std::string() : it->second;
}

// The Microsoft C runtime's generator, so a seed behaves as it would there.
int SimDesktop::Rand() {
    randState_ = randState_ * 214013u + 2531011u;
    return int((randState_ >> 16) & 0x7FFF);
}

// --- Clock and queue -------------------------------------------------------------------

void SimDesktop::Advance(uint32_t ms) {
    tick_ += ms;
    localTimeMs_ += ms;
    if (ms) dirty_ = true;  // animations may have moved on
}

void SimDesktop::PostTask(std::function<void()> task) { posted_.push_back(std::move(task)); }

bool SimDesktop::PostMessageA(WindowId w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    (void)lParam;
    if (!Find(w)) return false;
    posted_.push_back([this, w, msg, wParam] {
        SimWindow* target = Behaviour(w);  // it may have gone meanwhile
        if (!target) return;
        AsCallerOf(w, [&] {
            if (msg == kWmCommand) target->OnCommand(uint16_t(wParam & 0xFFFF));
            if (msg == kWmTimer) target->OnTimer(wParam);
            if (msg == kWmWtsSessionChange) target->OnSessionChange(uint32_t(wParam));
        });
    });
    return true;
}

uintptr_t SimDesktop::SetTimer(uint32_t intervalMs, std::function<void()> handler) {
    const uintptr_t id = nextTimer_++;
    timers_[TimerKey{0, id}] = Timer{intervalMs, tick_, std::move(handler)};
    return id;
}

bool SimDesktop::SetTimer(WindowId w, uintptr_t id, uint32_t elapseMs) {
    if (!Find(w)) return false;
    timers_[TimerKey{w, id}] = Timer{elapseMs, tick_, nullptr};
    return true;
}

bool SimDesktop::KillTimer(WindowId w, uintptr_t id) { return timers_.erase(TimerKey{w, id}) > 0; }

std::optional<uint32_t> SimDesktop::NextTimerDue() const {
    std::optional<uint32_t> next;
    for (const auto& [key, timer] : timers_) {
        const uint32_t passed = tick_ - timer.last;
        const uint32_t wait = passed >= timer.interval ? 0 : timer.interval - passed;
        if (!next || wait < *next) next = wait;
    }
    return next;
}

std::optional<uint32_t> SimDesktop::TimerInterval(WindowId w, uintptr_t id) const {
    const auto it = timers_.find(TimerKey{w, id});
    if (it == timers_.end()) return std::nullopt;
    return it->second.interval;
}

void SimDesktop::PumpMessages() {
    while (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.erase(posted_.begin());
        ++dispatched_;
        task();
    }
    std::vector<TimerKey> keys;
    for (const auto& [key, timer] : timers_) keys.push_back(key);
    for (const TimerKey& key : keys) {
        auto it = timers_.find(key);  // a handler may have killed it
        if (it == timers_.end() || tick_ - it->second.last < it->second.interval) continue;
        it->second.last = tick_;
        auto handler = it->second.handler;  // survives a KillTimer inside the handler
        ++dispatched_;
        if (handler) {
            handler();
        } else if (SimWindow* target = Behaviour(key.first)) {
            AsCallerOf(key.first, [&] { target->OnTimer(key.second); });
        }
    }
}

}  // namespace zamfor
