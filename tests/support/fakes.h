#pragma once

// Recording fakes of the desktop and the control window, shared by the unit
// tests. Every call that matters is appended to one event log, so tests can
// check order across both (for example: period set to 0 before the title).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "ui/status_text.h"

namespace pelmora::testing {

struct EventLog {
    std::vector<std::string> events;
    void add(std::string event) { events.push_back(std::move(event)); }
};

class FakeDesktop : public Desktop {
public:
    explicit FakeDesktop(EventLog& log) : log_(log) {}

    // What the fake desktop shows.
    std::map<std::string, WindowHandle> windows;  // title -> handle
    std::map<WindowHandle, Bitmap> images;        // each window's own image
    std::map<WindowHandle, WindowView> views;     // a window without a view has closed
    std::vector<CoveringWindow> covers;           // windows over the game, whatever the area
    WindowRect screen{0, 0, 1920, 1080};
    bool ownWindowMoves = true;  // moveOwnWindowOff clears our own cover
    bool clicksTaken = true;     // false: the system drops our input
    std::int64_t clock = 0;      // microseconds(); each wait advances it
    // The window a click at a point reaches; by default the window whose
    // rectangle holds the point.
    std::function<WindowHandle(std::int32_t, std::int32_t)> windowAtPoint;
    // Called right after each click is logged, e.g. to move or close the game mid-pair.
    std::function<void()> afterClick;
    // Called with each click's screen point, before afterClick: a game answering it.
    std::function<void(std::int32_t, std::int32_t)> onClick;
    // Called before each capture: a game bringing its picture up to date.
    std::function<void()> beforeCapture;

    // Shows window under title at rect, with image as its own picture.
    void showWindow(std::string title, WindowHandle window, WindowRect rect, Bitmap image = {}) {
        windows[std::move(title)] = window;
        WindowView view;
        view.exists = view.visible = true;
        view.rect = rect;
        views[window] = view;
        images[window] = std::move(image);
    }

    WindowHandle findWindow(std::string_view title) override {
        log_.add("find " + std::string(title));
        auto it = windows.find(std::string(title));
        return it == windows.end() ? 0 : it->second;
    }
    WindowView viewWindow(WindowHandle window) override {
        auto it = views.find(window);
        return window == 0 || it == views.end() ? WindowView{} : it->second;
    }
    WindowHandle topLevelWindowAt(std::int32_t x, std::int32_t y) override {
        if (windowAtPoint) return windowAtPoint(x, y);
        for (const auto& [window, view] : views) {
            const WindowRect& r = view.rect;
            if (view.exists && view.visible && !view.minimized && x >= r.left && x < r.right && y >= r.top &&
                y < r.bottom) {
                return window;
            }
        }
        return 0;
    }
    std::vector<CoveringWindow> windowsOver(WindowHandle, const WindowRect&) override { return covers; }
    bool onScreen(const WindowRect& area) override {
        return area.left >= screen.left && area.top >= screen.top && area.right <= screen.right &&
               area.bottom <= screen.bottom;
    }
    bool moveOwnWindowOff(const WindowRect&) override {
        log_.add("move own window");
        if (!ownWindowMoves) return false;
        std::erase_if(covers, [](const CoveringWindow& c) { return c.ours; });
        return true;
    }
    bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) override {
        log_.add(std::string("capture ") + std::to_string(window) +
                 (source == CaptureSource::ScreenCopy ? " screen" : " image"));
        if (beforeCapture) beforeCapture();
        auto it = images.find(window);
        if (it == images.end() || it->second.width() == 0) return false;
        const std::int32_t width = area.right - area.left;
        const std::int32_t height = area.bottom - area.top;
        captured_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (std::int32_t y = 0; y < height; ++y) {
            // Whole rows at once where the image has them: runs take a capture per pair.
            const std::span<const std::uint32_t> row = it->second.row(area.top + y);
            for (std::int32_t x = 0; x < width; ++x) {
                const auto column = static_cast<std::size_t>(area.left + x);
                captured_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                    column < row.size() ? row[column]
                                        : static_cast<std::uint32_t>(it->second.getPixel(area.left + x, area.top + y));
            }
        }
        out = CapturedArea{area.left, area.top, width, height, width, captured_.data()};
        return true;
    }
    // False while the game is frozen: it answers no message.
    std::function<bool()> gameAnswers;
    bool windowAnswers(WindowHandle, std::int64_t) override { return !gameAnswers || gameAnswers(); }
    bool click(std::int32_t x, std::int32_t y, std::int32_t kind) override {
        log_.add("click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind));
        if (onClick) onClick(x, y);
        if (afterClick) afterClick();
        return clicksTaken;
    }
    std::int64_t dropped = 0;  // clicks dropped at delivery, as a pop-up over the point makes the guard do
    std::int64_t droppedClicks() override { return dropped; }
    // Logged in milliseconds, with a fraction when there is one.
    void wait(std::int64_t us) override {
        std::string event = "wait ";
        event += std::to_string(us / 1000);
        if (us % 1000 != 0) {
            const std::string fraction = std::to_string(1000 + us % 1000);  // "1050" for 50 us
            event += '.';
            event += fraction.substr(1);
        }
        log_.add(std::move(event));
        clock += us;
        if (afterWait) afterWait();
    }
    std::function<void()> afterWait;  // e.g. the game drawing between two looks
    std::int64_t lastInput = 0;       // when the player last moved the mouse or pressed anything
    std::int64_t lastInputUs() override { return lastInput; }
    std::int64_t microseconds() override { return clock; }
    // The frames shown, as "hint l t r b l t r b", and "hide hint" when
    // frames that were shown go.
    void showHint(const WindowRect& a, const WindowRect& b) override {
        std::string event = "hint";
        for (const WindowRect& r : {a, b}) {
            for (std::int32_t v : {r.left, r.top, r.right, r.bottom}) {
                event += ' ';
                event += std::to_string(v);  // GCC 12 takes " " + std::to_string(v) for an overlapping copy
            }
        }
        log_.add(event);
        hint = {a, b};
        hintShown = true;
        if (onShowHint) onShowHint(a, b);
    }
    std::function<void(const WindowRect&, const WindowRect&)> onShowHint;  // e.g. the frames drawn on the screen
    void hideHint() override {
        if (hintShown) log_.add("hide hint");
        hintShown = false;
    }
    bool hintShown = false;
    std::pair<WindowRect, WindowRect> hint;  // the frames shown last
    bool restartAsAdministrator(std::string_view text) override {
        log_.add("restart as administrator " + std::string(text));
        return true;
    }

private:
    EventLog& log_;
    std::vector<std::uint32_t> captured_;
};

// Holds the control properties in memory. Writing millisecondsBox's content raises
// onContentChanged, and writing secondsBox's raises onSecondsChanged (each when
// set), as the real window does.
class FakeControls : public Controls {
public:
    explicit FakeControls(EventLog& log) : log_(log) {}

    std::map<ControlId, std::string> contents{{ControlId::secondsBox, "1"},
                                              {ControlId::millisecondsBox, "1000"},
                                              {ControlId::statusLine, "F4开始停止(要修改速度，请先停止再开始)"}};
    std::map<ControlId, bool> disabledFlags;
    std::map<ControlId, bool> checkedFlags;
    std::map<ControlId, std::int32_t> positions{{ControlId::speedSlider, 1000}};
    std::map<ControlId, std::int32_t> periods{{ControlId::clickTimer, 0}};
    std::string windowTitle = "Pelmora";
    std::function<void()> onContentChanged;  // bound to millisecondsBox's event
    std::function<void()> onSecondsChanged;  // bound to secondsBox's event

    std::string content(ControlId c) override { return contents[c]; }
    void setContent(ControlId c, std::string_view text) override {
        log_.add(std::string("content ") + controlName(c) + " " + std::string(text));
        contents[c] = std::string(text);
        if (c == ControlId::millisecondsBox && onContentChanged) onContentChanged();
        if (c == ControlId::secondsBox && onSecondsChanged) onSecondsChanged();
    }
    bool disabled(ControlId c) override { return disabledFlags[c]; }
    void setDisabled(ControlId c, bool value) override {
        log_.add(std::string(value ? "disable " : "enable ") + controlName(c));
        disabledFlags[c] = value;
    }
    bool checked(ControlId c) override { return checkedFlags[c]; }
    std::int32_t position(ControlId c) override { return positions[c]; }
    void setPosition(ControlId c, std::int32_t p) override {
        log_.add(std::string("position ") + controlName(c) + " " + std::to_string(p));
        positions[c] = p;
    }
    std::int32_t period(ControlId c) override { return periods[c]; }
    void setPeriod(ControlId c, std::int32_t ms) override {
        log_.add(std::string("period ") + controlName(c) + " " + std::to_string(ms));
        periods[c] = ms;
    }
    void tell(std::string_view text) override { log_.add("tell " + std::string(text)); }
    bool ask(std::string_view text) override {
        log_.add("ask " + std::string(text));
        return answerYes;
    }
    bool answerYes = false;
    void showStatus(Status status) override { setContent(ControlId::statusLine, statusText(status)); }
    void showBoardSummary(const BoardSummary& summary) override {
        setContent(ControlId::statusLine, boardSummaryText(summary));
    }
    std::string title() override { return windowTitle; }
    void setTitle(std::string_view text) override {
        log_.add("title " + std::string(text));
        windowTitle = std::string(text);
    }

private:
    EventLog& log_;
};

}  // namespace pelmora::testing
