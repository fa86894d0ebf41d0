#pragma once

#include <string>

// Driver commands that act as a player would on the running pelmora.exe's
// remembered settings and board report; each prints what a script checks.

namespace pelmora::win_test {

// Prints "milliseconds=M seconds=S stopWhenDone=0|1 place=LEFT,TOP".
int printSettings();

// Types milliseconds into its box, ticks the stop box and drags the window
// so its top-left corner is at left, top.
int changeSettings(const char* milliseconds, int left, int top);

// Chooses "保存棋盘图片" in the system menu and prints the status line that
// follows, UTF-8, then "running" or "stopped" as the timer is afterwards.
int chooseBoardReport();

// Waits up to timeoutMs for a window whose title names a report folder
// ("Pelmora 棋盘"), the one Explorer opens, prints its title, UTF-8, and
// closes it. Prints nothing, and fails, when none came.
int closeReportFolderWindow(int timeoutMs);

// Chooses "保存棋盘图片" count times, spread evenly over spreadMs, without
// waiting for any of them (a player clicking as fast as the menu lets
// them); once all are handled, prints the status line and "running" or
// "stopped" as choose does.
int chooseBoardReportOften(int count, int spreadMs);

// Prints the status line, UTF-8.
int printStatus();

// Types text (given UTF-16, so full-width digits and ideographic spaces
// arrive as such) into the milliseconds box.
int typeSpeed(const std::wstring& text);

// Presses F4 and prints "running" once the timer runs (or "stopped").
int startWithF4();

}  // namespace pelmora::win_test
