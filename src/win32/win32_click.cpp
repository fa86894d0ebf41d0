#include "win32/click_guard.h"
#include "win32/win32_desktop_parts.h"

namespace pelmora::win32 {

namespace {

// Every event carries the absolute position: a button event without it is
// applied wherever the pointer is when the system processes it, and with
// clicks 10 ms apart that can still be the previous click's point.
constexpr DWORD kAbsoluteMove = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;

INPUT mouseInput(LONG x, LONG y, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    // Pelmora's own: its click guard judges these, and only these.
    input.mi.dwExtraInfo = kOwnInputTag;
    return input;
}

// The longest the button waits for the system to report the pointer at its
// point: the move is normally taken within a millisecond.
constexpr std::int64_t kPointerArrivalUs = 8'000;

bool pointerAt(int screenX, int screenY) {
    POINT now{};
    return GetCursorPos(&now) && now.x == screenX && now.y == screenY;
}

// Moves the pointer to the point and returns once the system reports it
// there, or after kPointerArrivalUs. Under Wine a button sent together with
// its move was at times applied where the pointer had been: after the
// pointer had rested for a while, and whenever two low-level mouse hooks
// (our click guard and any other program's) saw the events. The first
// click of a run then landed on the pointer's resting spot and each of the
// next ones on the previous click's point.
void movePointerFirst(int screenX, int screenY, LONG x, LONG y) {
    if (pointerAt(screenX, screenY)) return;
    INPUT move = mouseInput(x, y, kAbsoluteMove);
    if (SendInput(1, &move, sizeof(INPUT)) != 1) return;
    const std::int64_t end = counterMicroseconds() + kPointerArrivalUs;
    while (!pointerAt(screenX, screenY) && counterMicroseconds() < end) Sleep(0);
}

}  // namespace

// The system maps a normalised value n back to pixel origin + n * size / 65536
// rounded down; the smallest n that maps to the wanted pixel is the ceiling of
// offset * 65536 / size, which lands exactly on every pixel of the desktop.
LONG normalizedCoordinate(int screen, int virtualOrigin, int virtualSize) {
    if (virtualSize <= 0) return 0;
    const long long offset = static_cast<long long>(screen) - virtualOrigin;
    return static_cast<LONG>((offset * 65536 + virtualSize - 1) / virtualSize);
}

// The virtual desktop spans every monitor, so points on a second monitor or
// at negative coordinates are reached as well. The two button events carry
// the absolute point too, after the pointer's own move: each still lands
// there whatever the pointer did meanwhile.
VirtualScreen readVirtualScreen() {
    return VirtualScreen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void movePointerTo(int screenX, int screenY, const VirtualScreen& screen) {
    if (pointerAt(screenX, screenY)) return;
    INPUT move = mouseInput(normalizedCoordinate(screenX, screen.left, screen.width),
                            normalizedCoordinate(screenY, screen.top, screen.height), kAbsoluteMove);
    SendInput(1, &move, sizeof(INPUT));
}

bool leftClickAt(int screenX, int screenY, const VirtualScreen& screen, std::int64_t& pressedUs) {
    const LONG x = normalizedCoordinate(screenX, screen.left, screen.width);
    const LONG y = normalizedCoordinate(screenY, screen.top, screen.height);
    movePointerFirst(screenX, screenY, x, y);
    // Sent one at a time, so that the press is timed as soon as the system
    // has taken it (under Wine, once every low-level hook has seen it): the
    // next click's 10 ms run from there, while the release still goes
    // through the hooks.
    INPUT press = mouseInput(x, y, kAbsoluteMove | MOUSEEVENTF_LEFTDOWN);
    INPUT release = mouseInput(x, y, kAbsoluteMove | MOUSEEVENTF_LEFTUP);
    // Windows drops input meant for a program with more rights than ours
    // (user interface privilege isolation) and then takes fewer events.
    const bool pressed = SendInput(1, &press, sizeof(INPUT)) == 1;
    pressedUs = counterMicroseconds();
    // The release goes even after a refused press: a lone press would leave
    // the button down for the system.
    const bool released = SendInput(1, &release, sizeof(INPUT)) == 1;
    return pressed && released;
}

}  // namespace pelmora::win32
