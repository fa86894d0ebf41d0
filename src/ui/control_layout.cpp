#include "ui/control_layout.h"

#include <algorithm>
#include <array>

namespace pelmora {

namespace {

using enum ControlKind;

// The last five lie outside the client area at the window's size: the hot
// key's feedback label, two code paths to capture and analysis, the timer
// toggle and the timer itself, none of which the user sees.
constexpr std::array kLayouts{
    ControlLayout{"secondsBox", EditBox, 101, 8, 12, 56, 20, "1"},
    ControlLayout{"secondsLabel", Label, 102, 70, 16, 50, 16, "秒消一对"},
    ControlLayout{"millisecondsBox", EditBox, 103, 128, 12, 56, 20, "1000"},
    ControlLayout{"millisecondsLabel", Label, 104, 192, 16, 64, 16, "毫秒消一对"},
    ControlLayout{"speedSlider", Slider, 105, 0, 40, 176, 24, ""},
    ControlLayout{"fastestButton", Button, 106, 184, 40, 64, 24, "秒杀"},
    ControlLayout{"stopWhenDoneBox", CheckBox, 107, 8, 64, 128, 24, "一局完自动停止消除"},
    ControlLayout{"makerLink", Hyperlink, 108, 144, 64, 104, 24, "访问Vintrel"},
    ControlLayout{"statusLine", Label, 109, 16, 96, 232, 16, "F4开始停止(要修改速度，请先停止再开始)"},
    ControlLayout{"hotkeyLabel", Label, 110, 448, 264, 56, 32, ""},
    ControlLayout{"captureButton", Button, 111, 976, 792, 112, 40, "抓图到文件"},
    ControlLayout{"analyzeButton", Button, 112, 976, 840, 112, 40, "分析图块方阵"},
    ControlLayout{"timerTestButton", Button, 113, 984, 888, 96, 32, "测试"},
    ControlLayout{"clickTimer", Timer, 114, 1040, 928, 40, 24, ""},
};

}  // namespace

std::span<const ControlLayout> controlLayouts() { return kLayouts; }

std::optional<ControlLayout> findControlLayout(std::string_view name) {
    const auto it = std::ranges::find(kLayouts, name, &ControlLayout::name);
    if (it == kLayouts.end()) return std::nullopt;
    return *it;
}

}  // namespace pelmora
