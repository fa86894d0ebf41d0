#pragma once

#include <string>

#include "board/board_geometry.h"
#include "platform/status.h"

namespace pelmora {

// The words the status line shows for each status.
const char* statusText(Status status);

// The words for what a board took, e.g. "第2局完成：消除72对，用时18.4秒";
// "本局" when the run plays one board, and "，已停止" after it when the run
// stopped with it.
std::string boardSummaryText(const BoardSummary& summary);

// Said when a run starts on a board found away from where it is expected,
// e.g. "棋盘位置偏移(5,0)像素，已按实际位置读取和点击" (hinting: "…已按实际位置框出，
// 请点框出的两块").
std::string boardOffsetText(BoardOffset offset, bool hinting);

// Shown in a message box when the game is stretched by display scaling: the
// status line has no room for the two ways out.
inline constexpr const char* kScalingAdvice =
    "游戏窗口被Windows按显示缩放拉伸了，Pelmora无法逐像素识别棋盘。\n"
    "请任选一种办法后再按F4：\n"
    "1. 右键游戏程序 → 属性 → 兼容性 → "
    "更改高DPI设置，勾选“替代高DPI缩放行为”，缩放执行选“应用程序”，然后重新打开游戏；\n"
    "2. 把Windows的显示缩放设为100%。";

// Asked when the game runs with administrator rights: Windows drops the
// clicks of a program with fewer rights.
inline constexpr const char* kElevationQuestion =
    "游戏以管理员身份运行，Windows会拦截本工具的点击。\n是否以管理员身份重新启动Pelmora？（速度设置会保留）";

// Said to whoever started a second copy with "--milliseconds N" when the
// running copy did not take the speed.
inline constexpr const char* kSpeedRefusedByRunningCopy =
    "Pelmora已在运行并正在自动点击，命令行给的速度未采用（速度只能在停止时修改）";
inline constexpr const char* kSpeedNotAnsweredByRunningCopy = "Pelmora已在运行但没有应答，命令行给的速度未采用";

}  // namespace pelmora
