/*
 * Asks the player for a hot key in a modal dialog built in memory instead of from a resource.
 * chooseHotKey keeps a DialogContext on its stack and hands its address to WM_INITDIALOG, which
 * stores it in the dialog for the later messages. The controls are then made and filled with the
 * current key. OK reads the key back, and only one that passes hotKeyRefusal is stored as chosen
 * and closes the dialog.
 */
#include "win32/hot_key_dialog.h"

#include <commctrl.h>

#include <vector>

#include "win32/late_bound.h"
#include "win32/ui_font.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

// Sizes at 96 DPI, in pixels.
constexpr int kWidth = 340;
constexpr int kHeight = 250;
constexpr int kMargin = 12;

// Valid for the length of the modal call. buildDialog makes the font and chooseHotKey deletes it.
struct DialogContext {
    HotKey current;
    HotKey chosen;
    HFONT font = nullptr;
};

// A dialog template without controls: they are made in WM_INITDIALOG with
// the control window's font, which shows the Chinese texts.
std::vector<WORD> emptyTemplate() {
    // DLGTEMPLATE takes 18 bytes, so this is 9 + 3 = 12 words. The zeros also set its control
    // count to none.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // no menu, default class, no title
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    // Placeholder size in dialog units; buildDialog sets the real one in pixels once the DPI is
    // known.
    dialog->cx = 10;
    dialog->cy = 10;
    return words;
}

// MulDiv rounds to the nearest pixel: 340 at 144 DPI gives 510.
int scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// place holds left, top, right and bottom edges at 96 DPI, not a width and height; scaling happens
// here.
HWND addControl(HWND dialog, const wchar_t* className, const std::wstring& text, DWORD style, int id, RECT place,
                UINT dpi, HFONT font) {
    const HWND control = CreateWindowExW(
        0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, scaled(place.left, dpi), scaled(place.top, dpi),
        scaled(place.right - place.left, dpi), scaled(place.bottom - place.top, dpi), dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The control uses the font without owning it, so the font must outlive the dialog.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

// The hot key control's value: virtual key in the low byte, HOTKEYF_* flags
// in the high one.
WORD controlValueOf(const HotKey& key) {
    // Ctrl+Alt+P has the flags 2 | 4 = 6 and the virtual key 0x50, which makes 0x0650.
    const BYTE flags = static_cast<BYTE>((key.ctrl ? HOTKEYF_CONTROL : 0) | (key.alt ? HOTKEYF_ALT : 0) |
                                         (key.shift ? HOTKEYF_SHIFT : 0));
    return MAKEWORD(static_cast<BYTE>(key.virtualKey), flags);
}

// The reverse of controlValueOf. The control's extended-key flag, HOTKEYF_EXT, is not carried
// over.
HotKey keyOf(WORD value) {
    const BYTE flags = HIBYTE(value);
    return HotKey{LOBYTE(value), (flags & HOTKEYF_CONTROL) != 0, (flags & HOTKEYF_ALT) != 0,
                  (flags & HOTKEYF_SHIFT) != 0};
}

void buildDialog(HWND dialog, DialogContext& context) {
    const UINT dpi = late_bound::dpiForWindow(dialog);
    context.font = createUiFont(dpi);
    RECT outer{0, 0, scaled(kWidth, dpi), scaled(kHeight, dpi)};
    // This is the size of the whole window, so the title bar and borders take their part of
    // kHeight.
    SetWindowPos(dialog, nullptr, 0, 0, outer.right, outer.bottom, SWP_NOMOVE | SWP_NOZORDER);
    // 340 - 24 - 8 = 308, so the full-width controls run from 12 to 320.
    const int inner = kWidth - 2 * kMargin - 8;
    const std::wstring explanation =
        toWide("请按下要用的键：F1到F24可单独使用，其他键须与Ctrl、Alt、Shift中的两个同按。当前热键：" +
               hotKeyName(context.current));
    addControl(dialog, WC_STATICW, explanation, 0, -1, {kMargin, kMargin, kMargin + inner, kMargin + 54}, dpi,
               context.font);
    const HWND keyControl = addControl(dialog, HOTKEY_CLASSW, L"", WS_BORDER | WS_TABSTOP, kHotKeyControlId,
                                       {kMargin, 72, kMargin + inner, 96}, dpi, context.font);
    SendMessageW(keyControl, HKM_SETHOTKEY, controlValueOf(context.current), 0);
    // Three lines each: the longest texts take them.
    addControl(dialog, WC_STATICW, L"", 0, kHotKeyReasonId, {kMargin, 102, kMargin + inner, 154}, dpi, context.font);
    addControl(dialog, WC_BUTTONW, L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, {kWidth - 190, 162, kWidth - 110, 188},
               dpi, context.font);
    addControl(dialog, WC_BUTTONW, L"取消", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, {kWidth - 102, 162, kWidth - 22, 188},
               dpi, context.font);
    // The template has no controls for the system to focus, so the focus is set by hand;
    // WM_INITDIALOG then returns FALSE to keep it.
    SetFocus(keyControl);
    // Last: the title is how the window tests find a dialog that is ready.
    SetWindowTextW(dialog, kHotKeyDialogTitle);
}

void onOk(HWND dialog, DialogContext& context) {
    const HotKey key = keyOf(static_cast<WORD>(SendDlgItemMessageW(dialog, kHotKeyControlId, HKM_GETHOTKEY, 0, 0)));
    const HotKeyRefusal refusal = hotKeyRefusal(key);
    // A refused key leaves chosen untouched, and each new refusal replaces the reason shown
    // before.
    if (refusal != HotKeyRefusal::None) {
        SetDlgItemTextW(dialog, kHotKeyReasonId, toWide(hotKeyRefusalText(refusal)).c_str());
        SetFocus(GetDlgItem(dialog, kHotKeyControlId));
        return;
    }
    context.chosen = key;
    // EndDialog only marks the dialog for closing; it goes away after the procedure returns.
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for the messages that arrive before WM_INITDIALOG has stored the pointer.
    auto* context = reinterpret_cast<DialogContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            context = reinterpret_cast<DialogContext*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            buildDialog(dialog, *context);
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (!context) return FALSE;
            if (LOWORD(wParam) == IDOK) onOk(dialog, *context);
            // Esc and the title bar's close button arrive here as IDCANCEL too.
            if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<HotKey> chooseHotKey(HWND owner, const HotKey& current) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_HOTKEY_CLASS};
    // Registers the hot key control's class; without it that control could not be created.
    InitCommonControlsEx(&classes);
    DialogContext context{current, current, nullptr};
    std::vector<WORD> words = emptyTemplate();
    // Blocks until the dialog ends, which keeps context and words alive for it. A dialog that
    // cannot be made returns 0 or -1, not IDOK, and so counts as cancelled.
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(words.data()), owner,
                                dialogProcedure, reinterpret_cast<LPARAM>(&context));
    // The controls are gone by now, so nothing uses the font any more. It is still null if
    // buildDialog never ran.
    if (context.font) DeleteObject(context.font);
    if (answer != IDOK) return std::nullopt;
    return context.chosen;
}

}  // namespace pelmora
