#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "run/flight_recorder.h"
#include "run/recording_desktop.h"
#include "ui/program_state.h"
#include "ui/settings_file.h"
#include "win32/win32_desktop.h"
#include "win32/win32_controls.h"
#include "win32/window_created.h"

namespace pelmora {

// The control window's class name: how another start of pelmora.exe finds
// the running one, and how the window tests find it whatever its title.
inline constexpr const wchar_t* kControlWindowClass = L"PelmoraControlWindow";

// The tool's only window: builds itself from the layout and turns the
// window messages into the events of its controls, each bound to its handler.
class ControlWindow {
public:
    ControlWindow(ProgramState& state, Win32Desktop& desktop) : state_(state), desktop_(desktop) {}
    ~ControlWindow();
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    // Creates the window with its controls and shows it. The created event
    // follows through the message loop. False when the window cannot be made.
    bool create(HINSTANCE instance);

    HWND handle() const { return window_; }

    // Puts the saved settings into the controls (remembered_settings.h) and
    // returns what was read, for the choices that are no control (the key).
    PlayerSettings restoreSettings();
    // The key to take once the window is there (before the message loop
    // runs): F4 unless the player chose another. notice, when not empty, is
    // said on the status line once the key is taken: why the key named in
    // the file or on the command line is not the one used.
    void useHotKey(const HotKey& key, const std::string& notice = "") {
        hotkey_.key = key;
        hotKeyNotice_ = notice;
    }
    // Hint mode on or off, as saved.
    void useHintMode(bool on);
    // Automatic recordings on or off, as saved.
    void useRecordings(bool on);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool buildContents();
    void applyDpi(UINT dpi);
    void onCommand(int controlId, int notification);
    void onSliderScrolled(HWND slider);
    void onNotify(const NMHDR& header);
    void onFeedback(HWND label, WPARAM first, LPARAM second);
    void onRestartElevated(std::wstring* millisecondsText);
    void onSystemCommand(WPARAM command);
    void takeKey(const HotKey& key);
    void tellHotKeyNotice();
    void chooseKey();
    void toggleHintMode();
    void toggleRecordings();
    // A run step is over: a stop the recorder holds as a fault leaves its
    // recording.
    void afterRunStep();
    void onDestroy();
    void keepSettings();

    ProgramState& state_;
    Win32Desktop& desktop_;
    // The run's last moments (run/flight_recorder.h): the run is given the
    // desktop through it; the board report's own capture is not.
    FlightRecorder recorder_;
    RecordingDesktop runDesktop_{desktop_, recorder_};
    bool recordings_ = true;
    HWND window_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HFONT font_ = nullptr;
    ControlWindowState windowState_;
    std::optional<Win32Controls> controls_;
    HotkeyRoute hotkey_;
    bool settingsLossTold_ = false;  // the player knows the settings cannot be kept
    std::string hotKeyNotice_;       // said once the key is taken (useHotKey)
};

}  // namespace pelmora
