#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pelmora {

// The controls of the control window whose properties the logic reads or writes.
enum class ControlId {
    secondsBox,       // seconds per pair
    millisecondsBox,  // milliseconds per pair, the speed setting
    speedSlider,      // speed slider, 1..1000
    fastestButton,    // fastest speed
    stopWhenDoneBox,  // stop by itself when no pair is left
    clickTimer,       // the timer: its period is the running state
    statusLine,       // the line under the controls: the F4 hint, or what went wrong
};

// The control's name in the window layout, e.g. "millisecondsBox".
constexpr const char* controlName(ControlId control) {
    switch (control) {
        case ControlId::secondsBox: return "secondsBox";
        case ControlId::millisecondsBox: return "millisecondsBox";
        case ControlId::speedSlider: return "speedSlider";
        case ControlId::fastestButton: return "fastestButton";
        case ControlId::stopWhenDoneBox: return "stopWhenDoneBox";
        case ControlId::clickTimer: return "clickTimer";
        case ControlId::statusLine: return "statusLine";
    }
    return "";
}

// The six control properties, reached through this interface so that the
// speed, start/stop and solver logic stays free of any toolkit. Texts are
// UTF-8 here; the Windows layer converts them to UTF-16.
class Controls {
public:
    virtual ~Controls() = default;

    // Edit boxes and the status line: the text; a box without text reads as
    // "". Writing an edit box's text raises its content-changed event as
    // typing does.
    virtual std::string content(ControlId control) = 0;
    virtual void setContent(ControlId control, std::string_view text) = 0;

    virtual bool disabled(ControlId control) = 0;
    virtual void setDisabled(ControlId control, bool disabled) = 0;

    virtual bool checked(ControlId control) = 0;

    // Slider position.
    virtual std::int32_t position(ControlId control) = 0;
    virtual void setPosition(ControlId control, std::int32_t position) = 0;

    // Timer period in milliseconds; 0 = stopped.
    virtual std::int32_t period(ControlId control) = 0;
    virtual void setPeriod(ControlId control, std::int32_t milliseconds) = 0;

    // Puts a status into words on the status line.
    virtual void showStatus(Status status) = 0;
    // Puts what a board took into words on the status line.
    virtual void showBoardSummary(const BoardSummary& summary) = 0;

    // The control window's title.
    virtual std::string title() = 0;
    virtual void setTitle(std::string_view text) = 0;

    // A message box over the control window: tell shows text with an OK
    // button; ask shows it with Yes and No and answers true for Yes.
    virtual void tell(std::string_view text) = 0;
    virtual bool ask(std::string_view text) = 0;
};

}  // namespace pelmora
