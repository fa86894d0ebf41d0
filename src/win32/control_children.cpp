/*
 * Builds the control window's children from the layout table and fits them to a DPI.
 * createControls must run first and uses unscaled layout pixels; placeControls then finds each
 * child by its identifier and sets its scaled place and font. outerWindowSize works out the window
 * size that goes with them. All three rest on the same 96 DPI layout numbers.
 */
#include "win32/control_children.h"

#include <commctrl.h>

#include <string>

#include "win32/late_bound.h"
#include "win32/wide_text.h"
#include "ui/control_layout.h"

namespace pelmora {

namespace {

constexpr UINT kLayoutDpi = 96;

struct NativeKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

NativeKind nativeKindOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::EditBox: return {WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Label: return {WC_STATICW, SS_LEFT, 0};
        case ControlKind::Slider: return {TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 0};
        case ControlKind::Button: return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::CheckBox: return {WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::Hyperlink: return {WC_LINK, WS_TABSTOP, 0};
        case ControlKind::Timer: break;
    }
    // A null class name tells createControls that this kind has no child window.
    return {nullptr, 0, 0};
}

bool isInsideClientArea(const ControlLayout& control) {
    // The hidden controls lie far outside the window; Tab must not reach them.
    return control.left + control.width <= kControlWindow.outerWidth &&
           control.top + control.height <= kControlWindow.outerHeight;
}

std::wstring startTextOf(const ControlLayout& control) {
    const std::wstring text = toWide(control.startText);
    // A SysLink control makes clickable only what stands between the anchor tags.
    return control.kind == ControlKind::Hyperlink ? L"<a>" + text + L"</a>" : text;
}

void setUpSlider(HWND slider) {
    // The range goes in before the position, since a trackbar forces a position into the range it
    // has at that moment.
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, kSpeedSlider.minimum);
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, kSpeedSlider.maximum);
    SendMessageW(slider, TBM_SETLINESIZE, 0, kSpeedSlider.lineStep);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, kSpeedSlider.pageStep);
    SendMessageW(slider, TBM_SETPOS, TRUE, kSpeedSlider.start);
}

// MulDiv rounds to the nearest pixel: 15 at 120 DPI is 18.75 and becomes 19.
int scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), kLayoutDpi); }

}  // namespace

bool createControls(HWND window, HINSTANCE instance) {
    for (const ControlLayout& control : controlLayouts()) {
        const NativeKind native = nativeKindOf(control.kind);
        if (!native.className) continue;
        DWORD style = WS_CHILD | WS_VISIBLE | native.style;
        // Such a control is still created like the others, so it can be found by its identifier;
        // it only loses its Tab stop.
        if (!isInsideClientArea(control)) style &= ~static_cast<DWORD>(WS_TABSTOP);
        const HWND child =
            CreateWindowExW(native.extendedStyle, native.className, startTextOf(control).c_str(), style, control.left,
                            control.top, control.width, control.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
        // Children made so far are left in place: WM_CREATE then answers -1, and they go with
        // their parent.
        if (!child) return false;
        if (control.kind == ControlKind::Slider) setUpSlider(child);
    }
    return true;
}

void placeControls(HWND window, UINT dpi, HFONT font) {
    for (const ControlLayout& control : controlLayouts()) {
        const HWND child = GetDlgItem(window, control.id);
        // The timer has a layout entry but no child, so it is passed over here.
        if (!child) continue;
        SetWindowPos(child, nullptr, scaled(control.left, dpi), scaled(control.top, dpi), scaled(control.width, dpi),
                     scaled(control.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        // The control does not own the font, so the caller must keep it alive until another is
        // set; applyDpi deletes the old one only after this loop.
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

SIZE outerWindowSize(HWND window, UINT dpi) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT frame{};
    // Growing an empty rectangle yields the frame alone. With an outer width of 300 and a frame of
    // 6, the client is 294; at 144 DPI that becomes 441, and the frame for 144 DPI is added
    // afterwards, as frames need not scale in proportion.
    late_bound::adjustWindowRectExForDpi(frame, style, false, extendedStyle, kLayoutDpi);
    const int clientWidth = kControlWindow.outerWidth - (frame.right - frame.left);
    const int clientHeight = kControlWindow.outerHeight - (frame.bottom - frame.top);
    RECT outer{0, 0, scaled(clientWidth, dpi), scaled(clientHeight, dpi)};
    late_bound::adjustWindowRectExForDpi(outer, style, false, extendedStyle, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace pelmora
