#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace pelmora {

// One Pelmora per session's desktop. Two copies would both take F4 (the second
// through its keyboard hook) and both click the one game, so a second start
// only brings the running copy's window forward and ends.

// The session's one copy, claimed by its named mutex for as long as this
// object lives (created before the control window, released after it).
class OneCopy {
public:
    // Claims it. waitMilliseconds is how long to wait for a running copy to
    // end first: the restart with more rights starts while the run that
    // started it is still closing.
    explicit OneCopy(DWORD waitMilliseconds);
    ~OneCopy();
    OneCopy(const OneCopy&) = delete;
    OneCopy& operator=(const OneCopy&) = delete;

    // False when another copy runs in this session.
    bool ours() const { return ours_; }

private:
    HANDLE mutex_ = nullptr;
    bool ours_ = false;
};

// How a second start's command-line speed fared with the running copy.
enum class SpeedHandOver {
    NoSpeed,   // none was given
    Taken,     // the running copy put it in its milliseconds box
    Refused,   // the running copy is clicking: its speed cannot change now
    NoAnswer,  // the running copy did not answer in time (hung)
    NoWindow,  // no running copy's window appeared
};

// Marks a WM_COPYDATA that carries a speed (the text "PSPD"), and the answer
// of a copy that took it.
inline constexpr ULONG_PTR kSpeedHandOverTag = 0x44505350;
inline constexpr LRESULT kSpeedTaken = 1;

// Hands the speed, when given, to the running copy and brings its control
// window to the front, restored if it is minimised, waiting up to
// waitMilliseconds for that copy to create the window. Never waits on the
// running copy itself for more than a moment, so a hung copy cannot hold
// the second start.
SpeedHandOver handOverToRunningCopy(DWORD waitMilliseconds, const std::optional<std::wstring>& milliseconds);

// The running copy's side: puts a handed-over speed into the milliseconds
// box, as if typed, when it is a speed and the copy is not clicking. True
// when it did (the answer is then kSpeedTaken).
bool putHandedOverSpeed(HWND controlWindow, int millisecondsBoxId, bool running, const COPYDATASTRUCT& data);

}  // namespace pelmora
