/*
 * Draws two rectangular outlines on the screen with one popup window whose region is cut to their
 * shape. show takes the box around both rectangles, moves the window there, sets the new region
 * and paints it before returning. hide keeps the window for the next show, and the destructor
 * destroys it. The shown flag and the last two rectangles let a call that changes nothing return
 * early, without window work or a log line.
 */
#include "win32/hint_frames.h"

#include <algorithm>
#include <cstdlib>

#include "win32/win32_desktop_parts.h"

namespace pelmora::win32 {

namespace {

constexpr const wchar_t* kClassName = L"PelmoraHintFrames";
constexpr int kFrameWidth = 2;
// A warm red that the game's art around the tiles does not use, drawn in
// the gaps between tiles as the game draws its own selection.
constexpr COLORREF kFrameColour = RGB(255, 48, 0);

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            // Only the region's frames show: the whole window is frame colour.
            const HBRUSH brush = CreateSolidBrush(kFrameColour);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        // HTTRANSPARENT passes the mouse on only to windows of the same thread; for other
        // programs' windows the layered and transparent styles set in create do it.
        case WM_NCHITTEST: return HTTRANSPARENT;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The outline of rect, kFrameWidth wide along its inside, moved by offset.
void addOutline(HRGN region, const RECT& rect, POINT offset) {
    // A window region counts from the window's own corner, not the screen's. With the corner at
    // (100, 200), a rectangle (180, 200, 220, 240) becomes (80, 0, 120, 40), and its hole is (82,
    // 2, 118, 38).
    const RECT r{rect.left - offset.x, rect.top - offset.y, rect.right - offset.x, rect.bottom - offset.y};
    const HRGN outer = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    const HRGN inner =
        CreateRectRgn(r.left + kFrameWidth, r.top + kFrameWidth, r.right - kFrameWidth, r.bottom - kFrameWidth);
    CombineRgn(outer, outer, inner, RGN_DIFF);
    // CombineRgn copies the shapes into region, so both helper regions are still ours to delete.
    CombineRgn(region, region, outer, RGN_OR);
    DeleteObject(inner);
    DeleteObject(outer);
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

HintFrames::HintFrames() {
    const char* path = std::getenv("PELMORA_TEST_HINT_LOG");
    // An empty value counts as unset. Append mode keeps the lines of earlier runs.
    if (path && *path) testLog_ = std::fopen(path, "a");
}

HintFrames::~HintFrames() {
    // DestroyWindow works only on the thread that made the window, so this object must end on that
    // thread.
    if (window_) DestroyWindow(window_);
    if (testLog_) std::fclose(testLog_);
}

bool HintFrames::create() {
    if (window_) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = frameProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // The class stays registered after a window is gone, so a later HintFrames object finds it
    // there; that is no failure.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // A layered window stays invisible until its attributes are set, even once shown, hence the
    // call after creation.
    constexpr DWORD kExtended = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT;
    window_ = CreateWindowExW(kExtended, kClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance,
                              nullptr);
    if (!window_) return false;
    // Opaque: the region alone gives the frames their shape.
    SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
    return true;
}

void HintFrames::show(const RECT& first, const RECT& second) {
    if (shown_ && sameRect(first, first_) && sameRect(second, second_)) return;
    // If the window cannot be made, shown_ stays false and the next show tries again.
    if (!window_ && !create()) return;
    const RECT bounds{std::min(first.left, second.left), std::min(first.top, second.top),
                      std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
    const POINT corner{bounds.left, bounds.top};
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    addOutline(region, first, corner);
    addOutline(region, second, corner);
    SetWindowPos(window_, HWND_TOPMOST, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetWindowRgn(window_, region, TRUE);  // the system owns the region now
    InvalidateRect(window_, nullptr, TRUE);
    // Paints now instead of when the message queue runs empty, so the log's time is taken after
    // the painting.
    UpdateWindow(window_);
    shown_ = true;
    first_ = first;
    second_ = second;
    writeTestLog("show", &first, &second);
}

void HintFrames::hide() {
    if (!shown_) return;
    ShowWindow(window_, SW_HIDE);
    shown_ = false;
    writeTestLog("hide", nullptr, nullptr);
}

void HintFrames::writeTestLog(const char* what, const RECT* first, const RECT* second) {
    if (!testLog_) return;
    // Microseconds become milliseconds with three decimals: 1234567 is written as 1234.567.
    std::fprintf(testLog_, "%.3f %s", static_cast<double>(counterMicroseconds()) / 1000.0, what);
    for (const RECT* r : {first, second}) {
        if (r) std::fprintf(testLog_, " %ld %ld %ld %ld", r->left, r->top, r->right, r->bottom);
    }
    std::fprintf(testLog_, "\n");
    // Flushed line by line, so that a reader sees each change while the program still runs.
    std::fflush(testLog_);
}

}  // namespace pelmora::win32
