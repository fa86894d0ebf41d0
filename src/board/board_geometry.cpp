#include "board/board_geometry.h"

namespace pelmora {

namespace {

// Ratios are taken on 64 bits: offsets of a few thousand pixels times DPIs
// of a few hundred fit many times over.
std::int32_t scaledDown(std::int64_t numerator, std::int64_t denominator) {
    // floor for any sign, so areas left of or above the primary monitor map alike
    const std::int64_t quotient = numerator / denominator;
    return static_cast<std::int32_t>(numerator % denominator != 0 && (numerator < 0) != (denominator < 0) ? quotient - 1
                                                                                                          : quotient);
}

std::int32_t scaledUp(std::int64_t numerator, std::int64_t denominator) { return -scaledDown(-numerator, denominator); }

}  // namespace

ImageScale imageScaleOf(const WindowView& view) {
    if (view.monitorDpi <= 0 || view.windowDpi <= 0) return {};
    return {view.monitorDpi, view.windowDpi};
}

std::int32_t screenOffset(std::int32_t imageOffset, ImageScale scale) {
    if (scale.isOne()) return imageOffset;
    // Image pixel k covers screen offsets k*s up to (k+1)*s; its centre is
    // (2k+1)*s/2, and the screen pixel holding that centre is its floor.
    return scaledDown((2 * static_cast<std::int64_t>(imageOffset) + 1) * scale.screenDpi,
                      2 * static_cast<std::int64_t>(scale.windowDpi));
}

WindowRect boardAreaAt(BoardOffset offset) {
    const std::int32_t left = kBoardArea.left + offset.dx;
    return {left < 0 ? 0 : left, kBoardArea.top + offset.dy, kBoardArea.right + offset.dx,
            kBoardArea.bottom + offset.dy};
}

ScreenPoint clickPointOf(GridPoint p, const WindowView& view, BoardOffset offset) {
    const ImageScale scale = imageScaleOf(view);
    const GridPoint inImage = clickOffset(p, offset);
    return {view.rect.left + screenOffset(inImage.x, scale), view.rect.top + screenOffset(inImage.y, scale)};
}

WindowRect screenAreaOf(const WindowRect& imageArea, const WindowView& view) {
    const ImageScale scale = imageScaleOf(view);
    const auto down = [&](std::int32_t v) {
        return scaledDown(static_cast<std::int64_t>(v) * scale.screenDpi, scale.windowDpi);
    };
    const auto up = [&](std::int32_t v) {
        return scaledUp(static_cast<std::int64_t>(v) * scale.screenDpi, scale.windowDpi);
    };
    return {view.rect.left + down(imageArea.left), view.rect.top + down(imageArea.top),
            view.rect.left + up(imageArea.right), view.rect.top + up(imageArea.bottom)};
}

}  // namespace pelmora
