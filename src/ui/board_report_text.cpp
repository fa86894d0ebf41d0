/*
 * Turns the facts of a report and a dry play into a folder name and one text. The facts and then
 * the dry play go into a single stream, and line ends are converted once over the whole, so the
 * writers here can use a bare LF.
 */
#include "ui/board_report_text.h"

#include <cstdio>
#include <sstream>

#include "board/board_geometry.h"
#include "ui/dry_play_text.h"

namespace pelmora {

namespace {

// Pads to at least two digits, so 7 gives 07; a longer value is kept whole, and 16 bytes hold any
// int32.
std::string twoDigits(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

std::string dateOf(const LocalTime& time) {
    return std::to_string(time.year) + "-" + twoDigits(time.month) + "-" + twoDigits(time.day);
}

std::string scaleOf(const WindowView& view) {
    std::string text =
        "显示器 " + std::to_string(view.monitorDpi) + " DPI，游戏窗口 " + std::to_string(view.windowDpi) + " DPI";
    // Tested first, so a view at scale one is reported as unstretched even when gdiScaled is set.
    if (imageScaleOf(view).isOne()) return text + "（未拉伸）";
    return text + (view.gdiScaled ? "（被Windows按显示器DPI重绘）" : "（被Windows拉伸）");
}

void writeFacts(std::ostream& out, const BoardReportFacts& facts) {
    const WindowRect& rect = facts.gameView.rect;
    const LocalTime& time = facts.takenAt;
    out << "Pelmora 棋盘报告\n";
    out << "时间：" << dateOf(time) << ' ' << twoDigits(time.hour) << ':' << twoDigits(time.minute) << ':'
        << twoDigits(time.second) << '\n';
    out << "Pelmora 版本：" << facts.pelmoraVersion << '\n';
    out << "系统：" << facts.windowsVersion << '\n';
    out << "游戏窗口：左 " << rect.left << "，上 " << rect.top << "，右 " << rect.right << "，下 " << rect.bottom
        << "（" << rect.right - rect.left << " × " << rect.bottom - rect.top << "）\n";
    out << "缩放：" << scaleOf(facts.gameView) << '\n';
    out << "空格的样子：" << (facts.blankKnown ? "本次运行已学到" : "从这张图学到") << '\n';
    out << "当时状态：" << (facts.running ? "正在自动点击" : "已停止") << '\n';
    out << "图片：" << kBoardReportPictureName << "（与 pelmora-inspect 读取的格式相同）\n\n";
}

// Notepad before Windows 10 1809 shows a bare LF file as one long line.
std::string withWindowsLineEnds(const std::string& text) {
    std::string windows;
    windows.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Looks at the last character written, so an existing CR LF gains no second CR, while two
        // LFs in a row become two CR LF pairs.
        if (c == '\n' && (windows.empty() || windows.back() != '\r')) windows += '\r';
        windows += c;
    }
    return windows;
}

}  // namespace

// The time goes in without colons, which Windows forbids in file names: 9:05:07 gives 090507.
std::string boardReportFolderName(const LocalTime& time) {
    return "Pelmora 棋盘 " + dateOf(time) + " " + twoDigits(time.hour) + twoDigits(time.minute) +
           twoDigits(time.second);
}

std::string boardReportText(const BoardReportFacts& facts, const DryPlay& play) {
    std::ostringstream out;
    writeFacts(out, facts);
    writeDryPlayText(out, play);
    return withWindowsLineEnds(out.str());
}

}  // namespace pelmora
