#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pelmora {

// The control window's layout, free of any toolkit: the Windows layer builds
// the window from it, and the window tests find controls by its identifiers.
// Sizes and places are pixels at 96 DPI; control places are measured from the
// top-left corner of the client area.

enum class ControlKind { EditBox, Label, Slider, Button, CheckBox, Hyperlink, Timer };

struct ControlLayout {
    std::string_view name;  // the layout name, e.g. "millisecondsBox" (UTF-8)
    ControlKind kind;
    std::int32_t id;  // fixed identifier of the native control (or timer)
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    std::string_view startText;  // UTF-8; empty for the slider and the timer
};

struct WindowLayout {
    std::int32_t left = 50;
    std::int32_t top = 50;
    std::int32_t outerWidth = 265;  // frame and caption bar included
    std::int32_t outerHeight = 147;
    std::string_view title = "Pelmora";
};

struct SliderRange {
    std::int32_t minimum = 1;
    std::int32_t maximum = 1000;
    std::int32_t lineStep = 1;
    std::int32_t pageStep = 100;
    std::int32_t start = 1000;
};

inline constexpr WindowLayout kControlWindow{};
inline constexpr SliderRange kSpeedSlider{};

// Every control of the window, the visible ones first, in tab order.
std::span<const ControlLayout> controlLayouts();

// The control with that layout name, if there is one.
std::optional<ControlLayout> findControlLayout(std::string_view name);

}  // namespace pelmora
