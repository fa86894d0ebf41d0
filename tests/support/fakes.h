#pragma once

// Recording fakes of the desktop and the control window, shared by the unit
// tests. Every call that matters is appended to one event log, so tests can
// check order across both (for example: period set to 0 before the title).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/desktop.h"

namespace pelmora::testing {

struct EventLog {
    std::vector<std::string> events;
    void add(std::string event) { events.push_back(std::move(event)); }
};

class FakeDesktop : public Desktop {
public:
    explicit FakeDesktop(EventLog& log) : log_(log) {}

    // What the fake desktop shows.
    std::map<std::string, WindowHandle> windows;           // title -> handle
    std::map<WindowHandle, std::vector<std::uint8_t>> snapshots;
    std::map<WindowHandle, WindowRect> rects;

    WindowHandle findWindow(std::string_view title) override {
        log_.add("find " + std::string(title));
        auto it = windows.find(std::string(title));
        return it == windows.end() ? 0 : it->second;
    }
    std::vector<std::uint8_t> snapshotWindow(WindowHandle window) override {
        log_.add("snapshot " + std::to_string(window));
        auto it = snapshots.find(window);
        return it == snapshots.end() ? std::vector<std::uint8_t>{} : it->second;
    }
    bool windowRect(WindowHandle window, WindowRect& rect) override {
        log_.add("rect " + std::to_string(window));
        auto it = rects.find(window);
        if (it == rects.end()) return false;
        rect = it->second;
        return true;
    }
    void click(std::int32_t x, std::int32_t y, std::int32_t kind) override {
        log_.add("click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind));
    }
    void wait(std::int32_t ms) override { log_.add("wait " + std::to_string(ms)); }

private:
    EventLog& log_;
};

// Holds the control properties in memory. Writing millisecondsBox's content raises
// onContentChanged (when set), as the real window does.
class FakeControls : public Controls {
public:
    explicit FakeControls(EventLog& log) : log_(log) {}

    std::map<ControlId, std::string> contents{{ControlId::secondsBox, "1"}, {ControlId::millisecondsBox, "1000"}};
    std::map<ControlId, bool> disabledFlags;
    std::map<ControlId, bool> checkedFlags;
    std::map<ControlId, std::int32_t> positions{{ControlId::speedSlider, 1000}};
    std::map<ControlId, std::int32_t> periods{{ControlId::clickTimer, 0}};
    std::string windowTitle = "Pelmora";
    std::function<void()> onContentChanged;  // bound to millisecondsBox's event

    std::string content(ControlId c) override { return contents[c]; }
    void setContent(ControlId c, std::string_view text) override {
        log_.add(std::string("content ") + controlName(c) + " " + std::string(text));
        contents[c] = std::string(text);
        if (c == ControlId::millisecondsBox && onContentChanged) onContentChanged();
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
    std::string title() override { return windowTitle; }
    void setTitle(std::string_view text) override {
        log_.add("title " + std::string(text));
        windowTitle = std::string(text);
    }

private:
    EventLog& log_;
};

}  // namespace pelmora::testing
