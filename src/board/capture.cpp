#include "board/capture.h"

namespace pelmora {

namespace {
// The game's own window title, matched exactly. The desktop takes UTF-8 and
// looks it up as UTF-16, so it is found whatever the system's code page is.
constexpr const char* kGameWindowTitle = "QQ游戏 - 连连看角色版";
constexpr std::int32_t kCaptureWidth = 800;
constexpr std::int32_t kCaptureHeight = 600;
}  // namespace

void captureGameWindow(ProgramState& state, Desktop& desktop) {
    state.gameWindow = desktop.findWindow(kGameWindowTitle);
    const std::vector<std::uint8_t> snapshot = desktop.snapshotWindow(state.gameWindow);

    // The depth is read before create, so a capture keeps the depth the
    // previous one left (a fresh Bitmap's on the first capture).
    const std::int16_t depth = state.screenImage.bitDepth();
    state.screenImage.create(kCaptureWidth, kCaptureHeight, depth);
    const bool loaded = state.screenImage.loadFromBytes(snapshot);

    // Without a game window the image shows no board: analysis must not learn
    // a blank tile from it, or the real game's empty cells would later count
    // as a tile type for the rest of the run.
    state.screenCaptured = state.gameWindow != 0 && loaded;
    state.typeCounter = 0;
}

}  // namespace pelmora
