#pragma once

#include <windows.h>

#include "game/render.h"

namespace practice {

// The window picture held as a GDI bitmap in a memory device context, so
// that painting copies only the pixels it is asked for, onto the window or
// any other device context.
class PictureSurface {
public:
    explicit PictureSurface(const Picture& picture);
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    // Takes over the pixels of area (cut to the picture) from picture.
    void update(const Picture& picture, Rect area);
    // Copies area of the picture to the same place in target.
    void copyTo(HDC target, const RECT& area) const;

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    Colour* pixels_ = nullptr;
};

}  // namespace practice
