#pragma once

#include <windows.h>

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

// Brings the running copy's control window to the front, restored if it is
// minimised, waiting up to waitMilliseconds for that copy to create it.
// False when no such window appeared.
bool bringRunningCopyForward(DWORD waitMilliseconds);

}  // namespace pelmora
