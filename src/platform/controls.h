#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// The controls of the control window whose properties the logic reads or writes.
enum class ControlId {
    编辑框1,  // seconds per pair
    编辑框2,  // milliseconds per pair, the speed setting
    滑块条1,  // speed slider, 1..1000
    按钮3,    // fastest speed
    选择框1,  // stop by itself when no pair is left
    时钟1,    // the timer: its period is the running state
};

// The control's name in the window layout, e.g. "编辑框2".
constexpr const char* controlName(ControlId control) {
    switch (control) {
        case ControlId::编辑框1: return "编辑框1";
        case ControlId::编辑框2: return "编辑框2";
        case ControlId::滑块条1: return "滑块条1";
        case ControlId::按钮3: return "按钮3";
        case ControlId::选择框1: return "选择框1";
        case ControlId::时钟1: return "时钟1";
    }
    return "";
}

// The six control properties, reached through this interface so that the
// speed, start/stop and solver logic stays free of any toolkit. Texts are
// UTF-8 here; the Windows layer converts them to UTF-16.
class Controls {
public:
    virtual ~Controls() = default;

    // Edit boxes: the text; a box without text reads as "". Writing a text
    // raises the box's content-changed event as typing does.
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

    // The control window's title.
    virtual std::string title() = 0;
    virtual void setTitle(std::string_view text) = 0;
};

}  // namespace pelmora
