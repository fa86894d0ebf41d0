#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/controls.h"

namespace pelmora {

// What the window keeps about two controls that have no native property of
// their own for it.
struct ControlWindowState {
    // clickTimer is a SetTimer timer on the window; this is its period (0 = stopped).
    std::int32_t timerPeriod = 0;
    // The slider's position as the program last saw or set it, so that only a
    // real move counts as "position changed".
    std::int32_t sliderPosition = 0;
    // Whether this window holds the system timer at 1 ms resolution.
    bool fineTimerResolution = false;
    // The hot key's name: the texts written for F4 name it instead.
    std::string hotKeyName = "F4";
};

// Windows delivers timer ticks on its clock interrupt, every 15.6 ms by
// default, so at the fastest speeds each pair would wait for the next
// interrupt. While clickTimer runs, the window asks for 1 ms resolution, and gives
// it back when the timer stops or the window goes. (Wine's timers are precise
// already; this matters on Windows.)
void holdFineTimerResolution(ControlWindowState& state, bool hold);

// The control window's properties through the native controls, found by their
// layout identifiers among the window's children.
class Win32Controls final : public Controls {
public:
    Win32Controls(HWND window, ControlWindowState& windowState) : window_(window), state_(windowState) {}

    std::string content(ControlId control) override;
    void setContent(ControlId control, std::string_view text) override;
    bool disabled(ControlId control) override;
    void setDisabled(ControlId control, bool disabled) override;
    bool checked(ControlId control) override;
    std::int32_t position(ControlId control) override;
    void setPosition(ControlId control, std::int32_t position) override;
    std::int32_t period(ControlId control) override;
    void setPeriod(ControlId control, std::int32_t milliseconds) override;
    std::string title() override;
    void showStatus(Status status) override;
    void showBoardSummary(const BoardSummary& summary) override;
    void setTitle(std::string_view text) override;
    void tell(std::string_view text) override;
    bool ask(std::string_view text) override;

private:
    HWND handleOf(ControlId control) const;

    HWND window_;
    ControlWindowState& state_;
};

// Name of the window property that mirrors the timer's period. It is read
// only, invisible to the user, and lets the window tests see the running state.
inline constexpr const wchar_t* kPeriodPropertyName = L"PelmoraPeriod";

}  // namespace pelmora
