// Placeholder desktop that does nothing; replaced by the real one.
#include "platform/win32/win32_desktop.h"

namespace pelmora {

namespace {
class NullDesktop final : public Desktop {
public:
    WindowHandle findWindow(std::string_view) override { return 0; }
    std::vector<std::uint8_t> snapshotWindow(WindowHandle) override { return {}; }
    bool windowRect(WindowHandle, WindowRect&) override { return false; }
    void click(std::int32_t, std::int32_t, std::int32_t) override {}
    void wait(std::int32_t) override {}
};
}  // namespace

std::unique_ptr<Desktop> makeWin32Desktop() { return std::make_unique<NullDesktop>(); }

}  // namespace pelmora
