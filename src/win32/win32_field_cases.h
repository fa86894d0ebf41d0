#pragma once

// What the tool meets on real machines besides the plain case: a game drawn
// at another scale than the screen's, a game run as administrator, and the
// game's own image when the screen cannot be trusted to show it. Each works
// from Windows 7 SP1 on: the newer functions come through late_bound.h.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// How the system scales the game's window. An unaware game on a 150 % monitor
// has windowDpi 96 and monitorDpi 144: the system stretches its pixels on the
// screen, so a screen copy is not the game's own image and a tile is 1.5
// times as wide there as the game drew it.
struct GameScale {
    int monitorDpi = 96;     // effective DPI of the monitor the window is on
    int windowDpi = 96;      // the DPI the game draws at (96 when unaware)
    bool gdiScaled = false;  // DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED: text drawn sharp, pictures stretched
};

// The game window's scale. Where the system cannot tell (Windows 7 to 8.1 keep
// no DPI per window, or PELMORA_PRETEND_OLD_WINDOWS) the result is 96 and 96:
// there the screen copy is the image to keep.
GameScale readGameScale(HWND game);

// Whether the game's process runs with more rights than ours, so that the
// system drops the clicks we send it (User Interface Privilege Isolation).
bool runsElevatedAboveUs(HWND game);

// The window's own image at its own (logical) size, whatever lies on top of
// it on the screen and however the system scales it: PrintWindow with
// PW_RENDERFULLCONTENT, run with the thread at the window's DPI awareness,
// then PrintWindow asking the window to paint itself (WM_PRINT and
// WM_PRINTCLIENT). area is in pixels of that image, from its top-left corner
// (the image includes the window's frame; a borderless popup has none).
// pixels gets area's width * height colours as 0x00RRGGBB, rows from the top.
// False, with pixels empty, when area does not lie inside the image or no
// way gave more than one colour over area (an all-black image is what a
// window that cannot be printed gives). May wait for the window's thread to
// paint, so a hung game holds the caller as long.
bool copyWindowImage(HWND window, RECT area, std::vector<std::uint32_t>& pixels);

// Starts pelmora.exe again with administrator rights ("runas": the system
// asks the user), with "--milliseconds <text>" so that the new run keeps the
// speed. text must be a speed the milliseconds box accepts (ui/speed_text.h),
// which goes on as plain digits; anything else is refused without starting. owner, when given, is the window
// the system's question belongs to. False when nothing was started;
// GetLastError() is then ERROR_CANCELLED if the user declined.
// The caller releases F4 (releaseHotkey) before calling, so that the new run
// can register it, takes it again (takeHotkey) if this fails, and closes this
// run when it succeeds.
bool restartElevated(std::wstring_view millisecondsText, HWND owner = nullptr);

// The decisions behind the functions above, apart from the system calls so
// that they can be checked on their own.
namespace field_rules {

// Integrity levels as the RID of a token's mandatory label.
constexpr DWORD kMediumIntegrity = 0x2000;  // SECURITY_MANDATORY_MEDIUM_RID: a normal start
constexpr DWORD kHighIntegrity = 0x3000;    // SECURITY_MANDATORY_HIGH_RID: run as administrator

// What could be learnt of a process's token.
struct ProcessStanding {
    std::optional<DWORD> integrity;  // none when it could not be read
    bool accessDenied = false;       // why not: for want of rights (rather than a process gone)
};

bool isAboveUs(const ProcessStanding& game, DWORD ourIntegrity);

// True when the pixels hold more than one colour (alpha ignored).
bool showsAnything(std::span<const std::uint32_t> pixels);

// The restart's parameters, "--milliseconds <text>", when text is valid.
std::optional<std::wstring> restartParameters(std::wstring_view millisecondsText);

}  // namespace field_rules

}  // namespace pelmora
