#pragma once

// Reaches the running pelmora.exe from another process, as a user's input
// would: by window title, by control identifier, and by the messages the
// controls themselves send when typed into, moved or clicked.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora::win_test {

// The control window found at the start of the run ("Pelmora" by title).
HWND controlWindow();
void setControlWindow(HWND window);

HWND control(std::string_view layoutName);

std::wstring textOf(HWND window);
void type(std::string_view layoutName, const std::wstring& text);      // WM_SETTEXT, raising EN_CHANGE
void typeKeys(std::string_view layoutName, const std::wstring& text);  // all selected, then WM_CHAR by WM_CHAR
std::int32_t caretOf(std::string_view layoutName);                     // the edit box's caret position
void click(std::string_view layoutName);                               // BM_CLICK
void moveSliderTo(std::int32_t position);                              // a thumb drag to position
void pressKeyOnSlider(UINT virtualKey);                                // an arrow or page key
std::int32_t sliderPosition();
bool isEnabled(std::string_view layoutName);
bool isChecked(std::string_view layoutName);

// F4 pressed and let go on the keyboard, as far as any program can tell.
void pressF4();

// The timer period that the window publishes as a read-only property.
std::int32_t timerPeriod();

// Control rectangle relative to the window's client-area origin.
RECT clientRectOf(std::string_view layoutName);

// Waits up to timeoutMs for the condition, checking every 50 ms.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

}  // namespace pelmora::win_test
