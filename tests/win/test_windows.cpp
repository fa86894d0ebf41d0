/*
 * Opens topmost popups filled with a four-colour pattern, drawn from the same table that
 * patternColourAt answers from, so expected and painted colours stay in step. Both window classes
 * share one procedure and differ in its printable flag. The windows belong to the thread that
 * opens them, which must keep handling messages, for example with pumpMessages, for them to
 * repaint.
 */
#include "test_windows.h"

namespace pelmora::win_test {

namespace {

constexpr const wchar_t* kPrintableClass = L"PelmoraTestPrintable";
constexpr const wchar_t* kPaintOnlyClass = L"PelmoraTestPaintOnly";

constexpr COLORREF kQuarters[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), RGB(128, 128, 128)}};

void paintPattern(HDC dc) {
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // FillRect leaves out the right and bottom edges, so the quarters meet without gap or
            // overlap: column 0 covers x 0 to 99, column 1 covers 100 to 199.
            const RECT quarter{column * kPatternWidth / 2, row * kPatternHeight / 2, (column + 1) * kPatternWidth / 2,
                               (row + 1) * kPatternHeight / 2};
            const HBRUSH brush = CreateSolidBrush(kQuarters[row][column]);
            FillRect(dc, &quarter, brush);
            DeleteObject(brush);
        }
    }
}

LRESULT CALLBACK patternProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool printable) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
            paintPattern(BeginPaint(window, &paint));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            // DefWindowProcW draws no pattern here, so a print of the paint-only window keeps just
            // the white class background.
            if (!printable) break;
            paintPattern(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            if (printable) return 1;  // the pattern covers everything
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK printableProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return patternProcedure(window, message, wParam, lParam, true);
}

LRESULT CALLBACK paintOnlyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return patternProcedure(window, message, wParam, lParam, false);
}

HWND openPatternWindow(const wchar_t* className, WNDPROC procedure, int left, int top) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    // Fails when the class is already registered, as on a second window of the same kind; the
    // existing class then serves, so the result is not checked.
    RegisterClassExW(&windowClass);
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST, className, className, WS_POPUP | WS_VISIBLE, left, top, kPatternWidth,
                        kPatternHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Sends WM_PAINT at once, so the pattern is drawn before the handle is returned.
    if (window) UpdateWindow(window);
    return window;
}

}  // namespace

std::uint32_t patternColourAt(int x, int y) {
    const COLORREF colour = kQuarters[y < kPatternHeight / 2 ? 0 : 1][x < kPatternWidth / 2 ? 0 : 1];
    // COLORREF keeps red in its lowest byte, so the channels are swapped: the top left quarter,
    // 0x000000FF, becomes 0x00FF0000.
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

HWND openPrintableWindow(int left, int top) {
    return openPatternWindow(kPrintableClass, printableProcedure, left, top);
}

HWND openPaintOnlyWindow(int left, int top) {
    return openPatternWindow(kPaintOnlyClass, paintOnlyProcedure, left, top);
}

void pumpMessages(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    // Runs at least once, so even 0 milliseconds handles what is already queued.
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Sleeps until a message comes or 10 ms pass, so the loop neither spins nor runs far past
        // its end.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

}  // namespace pelmora::win_test
