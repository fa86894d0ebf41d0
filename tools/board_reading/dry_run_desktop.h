#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace pelmora::inspect {

// A desktop on which nothing happens: clicks are written down, waits return
// at once, and there is no window to find or capture.
class DryRunDesktop : public Desktop {
public:
    std::vector<GridPoint> clicks;

    WindowHandle findWindow(std::string_view) override { return 0; }
    std::vector<std::uint8_t> snapshotWindow(WindowHandle) override { return {}; }
    bool windowRect(WindowHandle, WindowRect&) override { return false; }
    void click(std::int32_t screenX, std::int32_t screenY, std::int32_t) override { clicks.push_back({screenX, screenY}); }
    void wait(std::int32_t) override {}
};

// The control window as the ticks see it while running: the timer ticks and
// stopWhenDoneBox is ticked, so a tick that finds no pair stops the timer.
class RunningControls : public Controls {
public:
    std::string content(ControlId) override { return {}; }
    void setContent(ControlId, std::string_view) override {}
    bool disabled(ControlId) override { return false; }
    void setDisabled(ControlId, bool) override {}
    bool checked(ControlId control) override { return control == ControlId::stopWhenDoneBox; }
    std::int32_t position(ControlId) override { return 0; }
    void setPosition(ControlId, std::int32_t) override {}
    std::int32_t period(ControlId control) override { return control == ControlId::clickTimer ? timerPeriod_ : 0; }
    void setPeriod(ControlId control, std::int32_t milliseconds) override {
        if (control == ControlId::clickTimer) timerPeriod_ = milliseconds;
    }
    std::string title() override { return {}; }
    void setTitle(std::string_view) override {}

private:
    std::int32_t timerPeriod_ = 1;
};

}  // namespace pelmora::inspect
