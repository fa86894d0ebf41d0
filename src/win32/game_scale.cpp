#include "win32/late_bound.h"
#include "win32/win32_field_cases.h"

namespace pelmora {

GameScale readGameScale(HWND game) {
    GameScale scale;
    if (!IsWindow(game) || !late_bound::knowsPerWindowDpi()) return scale;
    // GetDpiForWindow answers by the game window's own awareness: 96 for an
    // unaware window wherever it is, the monitor's DPI for a per-monitor one.
    scale.windowDpi = static_cast<int>(late_bound::dpiForWindow(game));
    // Asked from our per-monitor-aware thread, the monitor's true DPI.
    const auto monitorDpi = late_bound::effectiveMonitorDpi(MonitorFromWindow(game, MONITOR_DEFAULTTONEAREST));
    scale.monitorDpi = static_cast<int>(monitorDpi.value_or(USER_DEFAULT_SCREEN_DPI));
    scale.gdiScaled = late_bound::dpiAwarenessContextsEqual(late_bound::windowDpiAwarenessContext(game),
                                                            DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED);
    return scale;
}

}  // namespace pelmora
