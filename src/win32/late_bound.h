#pragma once

// The Win32 functions that Windows 7 SP1 lacks, looked up at run time. A
// direct call to any of them would stop pelmora.exe from loading at all on an
// older system ("entry point not found"), so every such call goes through
// here, and each one has a fallback that does the right thing where the
// function is missing. Nothing else in the program may import them.
//
// PELMORA_PRETEND_OLD_WINDOWS=1 in the environment makes every function here
// report "missing", so the fallbacks can be run on a new system too.

#include <windows.h>

#include <optional>

namespace pelmora::late_bound {

// True while PELMORA_PRETEND_OLD_WINDOWS is 1 (read at every call, so a test
// can switch it inside one process).
bool pretendingOldWindows();

// Whether the system keeps a DPI per window (GetDpiForWindow and the DPI
// awareness contexts, Windows 10 1607 and later). Without it nothing can be
// learnt about another program's scaling.
bool knowsPerWindowDpi();

// The system DPI: the screen's logical pixels per inch (96 at 100 %).
UINT systemDpi();

// The DPI one of our own windows is drawn at. GetDpiForWindow where there is
// one; on Windows 8.1 our process is per-monitor aware (the manifest's
// "true/pm") and the window takes its monitor's DPI; on 7 and 8 the system DPI.
UINT dpiForWindow(HWND window);

// A monitor's effective DPI (GetDpiForMonitor, Windows 8.1; shcore.dll). None
// when the system cannot tell.
std::optional<UINT> effectiveMonitorDpi(HMONITOR monitor);

// AdjustWindowRectExForDpi (Windows 10 1607). The fallback takes the frame
// that AdjustWindowRectEx gives at the system DPI and scales it to dpi.
bool adjustWindowRectExForDpi(RECT& rect, DWORD style, bool hasMenu, DWORD extendedStyle, UINT dpi);

// Grows rect by frame (as AdjustWindowRectEx gives it for an empty rectangle:
// negative left and top, positive right and bottom) measured at fromDpi,
// scaled to toDpi. Split out so that the scaling can be checked on its own.
void addScaledFrame(RECT& rect, const RECT& frame, UINT fromDpi, UINT toDpi);

// GetWindowDpiAwarenessContext (Windows 10 1607): nullptr when missing.
DPI_AWARENESS_CONTEXT windowDpiAwarenessContext(HWND window);

// AreDpiAwarenessContextsEqual (Windows 10 1607): false when missing, as no
// context can be had to compare then.
bool dpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT first, DPI_AWARENESS_CONTEXT second);

// SetThreadDpiAwarenessContext (Windows 10 1607): returns the thread's
// previous context, or nullptr when missing or refused (nothing changed then:
// older systems keep one awareness per process).
DPI_AWARENESS_CONTEXT setThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context);

}  // namespace pelmora::late_bound
