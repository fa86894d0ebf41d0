// The game window's snapshot is a copy of the screen under its rectangle, so
// capture pixel (x, y) is screen point (left + x, top + y) by construction:
// the same corner the clicks are placed from. PrintWindow is not used: under
// Wine it gives an all-black image, and on Windows its frame alignment differs.
#include "platform/win32/win32_desktop_parts.h"

#include <cstring>

namespace pelmora::win32 {

namespace {

constexpr WORD kBitsPerPixel = 32;

void append(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// A BMP file: file header, the DIB's own info header (negative height: rows
// from the top), then the pixels as the DIB section holds them.
std::vector<std::uint8_t> encodeBmp(const BITMAPINFOHEADER& info, const void* pixels, std::size_t pixelBytes) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixelBytes);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(file.bfSize);
    append(bytes, &file, sizeof file);
    append(bytes, &info, sizeof info);
    append(bytes, pixels, pixelBytes);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> snapshotScreenArea(HWND window) {
    RECT rect;
    if (window == nullptr || !GetWindowRect(window, &rect)) return {};
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(pixelBytes);

    std::vector<std::uint8_t> bytes;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* pixels = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (memory != nullptr && dib != nullptr) {
        HGDIOBJ previous = SelectObject(memory, dib);
        const bool copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        if (copied) bytes = encodeBmp(info.bmiHeader, pixels, pixelBytes);
        SelectObject(memory, previous);
    }
    if (dib != nullptr) DeleteObject(dib);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bytes;
}

void warmUpScreenCopy() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ previous = SelectObject(memory, pixel);
    BitBlt(memory, 0, 0, 1, 1, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(pixel);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace pelmora::win32
