/*
 * Mirrors a picture in a 32-bit DIB section, whose memory update writes directly and copyTo blits
 * from through a memory device context. The constructor fills it by calling update once.
 */
#include "picture_surface.h"

#include <algorithm>

namespace practice {

PictureSurface::PictureSurface(const Picture& picture) : width_(picture.width), height_(picture.height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // rows from the top, as the picture holds them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<Colour*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    update(picture, {0, 0, width_, height_});
}

PictureSurface::~PictureSurface() {
    // GDI does not delete a bitmap that is still selected into a device context, so the earlier
    // one goes back first.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void PictureSurface::update(const Picture& picture, Rect area) {
    if (!pixels_) return;
    // Both buffers are indexed with width_, so picture must keep the size it had at construction.
    const Rect r = intersection(area, {0, 0, width_, height_});
    GdiFlush();  // GDI may still be reading the bitmap
    for (int y = r.top; y < r.bottom(); ++y)
        std::copy_n(picture.pixels.begin() + y * width_ + r.left, r.width, pixels_ + y * width_ + r.left);
}

void PictureSurface::copyTo(HDC target, const RECT& area) const {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_, area.left, area.top,
           SRCCOPY);
}

}  // namespace practice
