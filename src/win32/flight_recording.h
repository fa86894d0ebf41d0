#pragma once

#include <windows.h>

#include <string>

#include "platform/controls.h"
#include "run/flight_recorder.h"

namespace pelmora {

// The flight recorder's folders (docs/recording.md) and its menu item.

// "自动保存运行记录" in the system menu, ticked while a run that goes wrong
// leaves a recording by itself.
inline constexpr UINT kRecordingsCommand = 0x0140;
void addRecordingsToSystemMenu(HWND window);
void showRecordingsTicked(HWND window, bool ticked);
inline bool isRecordingsCommand(WPARAM command) { return (command & 0xFFF0) == kRecordingsCommand; }

// After a stop the recorder holds as a fault: writes the recording into a
// new folder beside the board reports, lets the oldest automatic ones go
// beyond kKeptRecordings (ui/recording_folders.h), and adds the folder to the stop's own words on
// the status line. Opens no window: the game stays as it is.
void saveRecordingAfterStop(const FlightRecorder& recorder, Controls& controls);

// "保存棋盘图片" also keeps the run's last moments, in the report's folder.
bool saveRecordingInto(const FlightRecorder& recorder, const std::wstring& folder);

}  // namespace pelmora
