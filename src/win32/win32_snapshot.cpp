// The game window's capture is a copy of the screen under the board, so
// capture pixel (x, y) is screen point (left + x, top + y) by construction:
// the same corner the clicks are placed from. Only the board's area is
// copied, into a DIB kept between captures, and handed on as rows: nothing
// is encoded or decoded on the way.
#include "win32/win32_desktop_parts.h"

namespace pelmora::win32 {

PixelBuffer::~PixelBuffer() { release(); }

void PixelBuffer::release() {
    if (memory_ != nullptr && previous_ != nullptr) SelectObject(memory_, previous_);
    if (dib_ != nullptr) DeleteObject(dib_);
    if (memory_ != nullptr) DeleteDC(memory_);
    memory_ = nullptr;
    dib_ = nullptr;
    previous_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

HDC PixelBuffer::prepare(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (memory_ != nullptr && width == width_ && height <= height_) return memory_;
    release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    memory_ = CreateCompatibleDC(screen);
    void* bits = nullptr;
    dib_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (memory_ == nullptr || dib_ == nullptr) {
        release();
        return nullptr;
    }
    previous_ = SelectObject(memory_, dib_);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return memory_;
}

bool copyScreenArea(HWND window, const WindowRect& area, PixelBuffer& buffer, CapturedArea& out) {
    RECT rect;
    if (window == nullptr || !GetWindowRect(window, &rect)) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC memory = buffer.prepare(width, height);
    if (memory == nullptr) return false;
    HDC screen = GetDC(nullptr);
    const bool copied =
        BitBlt(memory, 0, 0, width, height, screen, rect.left + area.left, rect.top + area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
    if (!copied) return false;
    out = CapturedArea{area.left, area.top, width, height, buffer.stride(), buffer.pixels()};
    return true;
}

void warmUpScreenCopy(PixelBuffer& buffer, int width, int height) {
    HDC memory = buffer.prepare(width, height);
    if (memory == nullptr) return;
    HDC screen = GetDC(nullptr);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
}

}  // namespace pelmora::win32
