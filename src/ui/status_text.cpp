#include "ui/status_text.h"

#include <cstdio>

namespace pelmora {

const char* statusText(Status status) {
    switch (status) {
        case Status::PressToStart: return "F4开始停止(要修改速度，请先停止再开始)";
        case Status::NoGame: return "找不到游戏窗口，请先打开游戏再按F4";
        case Status::GameMinimized: return "游戏窗口已最小化，请还原后再按F4";
        case Status::BoardOffScreen: return "棋盘不全在屏幕上，请移回后再按F4";
        case Status::BoardCovered: return "棋盘被其他窗口挡住，请移开后再按F4";
        case Status::BoardNotShown: return "看不到棋盘画面，请让游戏显示出来再按F4";
        case Status::OwnWindowCovers: return "本窗口挡住了棋盘，请移开后再按F4";
        case Status::SpeedNotValid: return "速度无效，毫秒数须为1到60000的整数";
        case Status::GameClosedWhileClicking: return "游戏窗口已关闭，已停止自动点击";
        case Status::GameMinimizedWhileClicking: return "游戏窗口被最小化，已停止自动点击";
        case Status::CoveredWhileClicking: return "棋盘被遮挡或移出屏幕，已停止点击";
        case Status::WaitingForBoard: return "棋盘被遮挡或移出屏幕，等待棋盘重新出现后继续";
        case Status::NoPairLeft: return "没有可消除的对子了，已停止";
        case Status::GameElevated: return "游戏以管理员身份运行，请同样运行本工具";
        case Status::GameScaled: return "显示缩放使游戏被拉伸，无法识别，见说明";
        case Status::NotABoard: return "游戏画面不是棋盘，请在棋盘出现后再按F4";
        case Status::BoardOutOfReach:
            return "棋盘离通常位置超过半格，无法读取：请换用Windows默认主题（标准边框和标题栏）后再按F4，见说明";
        case Status::BoardNotReadable: return "游戏画面不再是棋盘，已停止点击";
        case Status::ClicksNotTaken: return "游戏没有响应点击，已停止";
        case Status::BoardReportSaved: return "棋盘图片已保存到：";
        case Status::BoardReportNotSaved: return "无法保存棋盘图片：图片和文档文件夹都不能写入";
        case Status::SettingsElsewhere: return "程序旁的pelmora.ini无法写入，设置改存到：";
        case Status::SettingsFileTooLarge: return "程序旁的pelmora.ini过大，不是设置文件，未读取也未改动；设置改存到：";
        case Status::SettingsNotSaved: return "无法保存设置：程序文件夹和AppData都不能写入，关闭后设置不会保留";
        case Status::Hinting: return "只提示不点击：请点框出的两块，F4停止";
        case Status::TilesFaceDown: return "棋子被道具翻面，凭记忆继续，看不准时等翻回";
        case Status::BoardDimmed: return "棋盘被道具调暗，照常继续";
        case Status::TilesMovedUnderBacks: return "背面下的棋子被重排了，等翻回后重新看棋盘";
        case Status::BoardTooDark: return "棋盘被调得太暗看不清，等亮一些再继续";
        case Status::RecordingSaved: return "；运行记录已保存到：";
    }
    return "";
}

}  // namespace pelmora

namespace pelmora {

std::string boardOffsetText(BoardOffset offset, bool hinting) {
    // The offsets keep their sign: dx -3 and dy 0 read "(-3,0)".
    const std::string moved = "棋盘位置偏移(" + std::to_string(offset.dx) + "," + std::to_string(offset.dy) + ")像素，";
    return moved + (hinting ? "已按实际位置框出，请点框出的两块" : "已按实际位置读取和点击");
}

std::string boardSummaryText(const BoardSummary& summary) {
    // Tenths of a second, rounded half up: a player times a board in seconds.
    const std::int64_t tenths = (summary.milliseconds + 50) / 100;
    char time[32];
    // Rounding came before this split, so a carry reaches the seconds: 59960 ms gives 600 tenths
    // and "60.0", while 18449 ms gives 184 and "18.4". Minutes are not split off. The buffer has
    // room for any 64-bit value.
    std::snprintf(time, sizeof time, "%lld.%lld", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    const std::string board = summary.round > 0 ? "第" + std::to_string(summary.round) + "局" : std::string("本局");
    return board + "完成：消除" + std::to_string(summary.pairs) + "对，用时" + time + "秒" +
           (summary.stopped ? "，已停止" : "");
}

}  // namespace pelmora
