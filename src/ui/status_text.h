#pragma once

namespace pelmora {

// What the status line under the controls says. Hint is the usual F4 hint;
// every other status tells the player what went wrong and what to do.
enum class Status {
    Hint,
    NoGame,
    GameMinimized,
    BoardOffScreen,
    BoardCovered,
    BoardNotShown,
    OwnWindowCovers,
    SpeedNotValid,
    GameClosedWhileClicking,
    GameMinimizedWhileClicking,
    CoveredWhileClicking,
    NoPairLeft,
    GameElevated,
    GameScaled,
    BoardReportSaved,     // followed by the folder it went into
    BoardReportNotSaved,
};

const char* statusText(Status status);

// Shown in a message box when the game is stretched by display scaling: the
// status line has no room for the two ways out.
inline constexpr const char* kScalingAdvice =
    "游戏窗口被Windows按显示缩放拉伸了，Pelmora无法逐像素识别棋盘。\n"
    "请任选一种办法后再按F4：\n"
    "1. 右键游戏程序 → 属性 → 兼容性 → 更改高DPI设置，勾选“替代高DPI缩放行为”，缩放执行选“应用程序”，然后重新打开游戏；\n"
    "2. 把Windows的显示缩放设为100%。";

// Asked when the game runs with administrator rights: Windows drops the
// clicks of a program with fewer rights.
inline constexpr const char* kElevationQuestion =
    "游戏以管理员身份运行，Windows会拦截本工具的点击。\n是否以管理员身份重新启动Pelmora？（速度设置会保留）";

}  // namespace pelmora
