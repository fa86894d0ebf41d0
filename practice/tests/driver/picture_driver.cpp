// Test driver: compares what the practice window shows, and what it paints
// when PrintWindow asks it to, with BMP files that --save-bmp wrote, between
// clicks.
//   picture_driver LOG STEP... [--host PRACTICE_OPTION...]
// With --host the driver runs the game itself, with the options that follow,
// on a thread of its own process, and waits for its window to close at the
// end. PrintWindow needs that under Wine: Wine cannot carry WM_PRINT to a
// window of another process (it logs "pack_message msg 317 (WM_PRINT) not
// supported yet" and PrintWindow gives nothing), so only a caller in the
// window's own process sees the window answer it.
// Steps, run in order:
//   click X Y            click the window point, wait until the game logged it
//   print FILE           PrintWindow(window, dc, 0) gives exactly FILE's picture
//   screen FILE          the window's pixels on the screen are exactly FILE's
//   screen-not FILE      they differ from FILE somewhere on the board
//   screen-within MS FILE  they become exactly FILE's within MS milliseconds
// Exit code 0 when every step held, 1 at the first that did not.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "run_practice.h"
#include "wide_files.h"
#include "window_input.h"

using namespace practice_driver;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The board: the tiles of all 19 x 11 cells and the gaps between them.
constexpr RECT kBoard{14, 185, 600, 567};

using Pixels = std::vector<std::uint32_t>;  // 0x00RRGGBB, rows from the top

// An 800 x 600, 32-bit, bottom-up BMP as --save-bmp writes it.
std::optional<Pixels> readBmp(const wchar_t* path) {
    std::FILE* file = _wfopen(path, L"rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(54 + kWidth * kHeight * 4);
    const bool complete = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!complete || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    Pixels pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = &bytes[54 + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
            pixels[static_cast<std::size_t>(y * kWidth + x)] = p[0] | p[1] << 8 | p[2] << 16;
        }
    return pixels;
}

// Lets fill draw into a fresh 32-bit DIB and returns its pixels.
template <typename Fill>
Pixels capture(Fill fill) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
    fill(dc);
    GdiFlush();
    const auto* begin = static_cast<const std::uint32_t*>(bits);
    Pixels pixels(begin, begin + kWidth * kHeight);
    for (auto& p : pixels) p &= 0x00FFFFFF;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

Pixels printWindow(HWND window) {
    return capture([&](HDC dc) { PrintWindow(window, dc, 0); });
}

Pixels fromScreen(HWND window) {
    return capture([&](HDC dc) {
        HDC windowDc = GetDC(window);
        BitBlt(dc, 0, 0, kWidth, kHeight, windowDc, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
    });
}

// How many pixels of area differ, and where the first one is.
struct Difference {
    int count = 0;
    int x = 0, y = 0;
    std::uint32_t got = 0, want = 0;
};

Difference compare(const Pixels& got, const Pixels& want, RECT area) {
    Difference d;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const auto i = static_cast<std::size_t>(y * kWidth + x);
            if (got[i] == want[i]) continue;
            if (d.count++ == 0) d.x = x, d.y = y, d.got = got[i], d.want = want[i];
        }
    return d;
}

bool report(const char* step, const wchar_t* file, const Difference& d) {
    if (d.count == 0) return true;
    std::fprintf(stderr, "picture_driver: %s %ls: %d pixels differ, first at %d,%d: 0x%06X instead of 0x%06X\n", step,
                 file, d.count, d.x, d.y, static_cast<unsigned>(d.got), static_cast<unsigned>(d.want));
    return false;
}

int failWith(const std::string& message) {
    std::fprintf(stderr, "picture_driver: %s\n", message.c_str());
    return 1;
}

constexpr RECT kWhole{0, 0, kWidth, kHeight};

// The game run inside this process, on a thread of its own.
class HostedGame {
public:
    explicit HostedGame(std::vector<std::string> args)
        : thread_([this, args = std::move(args)] {
              exitCode_ = practice::runPractice(args);
              done_ = true;
          }) {}
    ~HostedGame() {
        if (thread_.joinable()) thread_.detach();  // a failed run ends with the process
    }

    // Waits for the game to end by itself; its exit code, or nothing.
    std::optional<int> finish() {
        if (!waitFor([&] { return done_.load(); }, 10000)) return std::nullopt;
        thread_.join();
        return exitCode_;
    }

private:
    std::atomic<bool> done_{false};
    int exitCode_ = 0;
    std::thread thread_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int stepsEnd = 1;
    while (stepsEnd < argc && std::wstring(argv[stepsEnd]) != L"--host") ++stepsEnd;
    if (stepsEnd < 3) return failWith("usage: picture_driver LOG STEP... [--host PRACTICE_OPTION...]");
    std::optional<HostedGame> hosted;
    if (stepsEnd < argc) {
        std::vector<std::string> args;
        for (int k = stepsEnd + 1; k < argc; ++k) args.push_back(practice::toUtf8(argv[k]));
        hosted.emplace(std::move(args));
    }
    argc = stepsEnd;
    const wchar_t* logPath = argv[1];
    HWND window = waitForPracticeWindow(logPath);
    if (!window) return failWith("no visible practice window that logged its place");
    int i = 2;
    auto next = [&]() -> const wchar_t* { return i < argc ? argv[i++] : L""; };
    auto picture = [&](const wchar_t* path) {
        auto pixels = readBmp(path);
        if (!pixels) std::fprintf(stderr, "picture_driver: cannot read %ls as an 800 x 600 32-bit BMP\n", path);
        return pixels;
    };
    while (i < argc) {
        const std::wstring step = next();
        if (step == L"click") {
            const int x = _wtoi(next()), y = _wtoi(next());
            if (const char* error = clickAndWait(window, logPath, {x, y})) return failWith(error);
        } else if (step == L"print" || step == L"screen" || step == L"screen-not") {
            const wchar_t* path = next();
            const auto want = picture(path);
            if (!want) return 1;
            const Pixels got = step == L"print" ? printWindow(window) : fromScreen(window);
            if (step == L"screen-not") {
                if (compare(got, *want, kBoard).count == 0)
                    return failWith("the window already shows the picture it should not");
            } else if (!report(step == L"print" ? "print" : "screen", path, compare(got, *want, kWhole))) {
                return 1;
            }
        } else if (step == L"screen-within") {
            const DWORD ms = static_cast<DWORD>(_wtoi(next()));
            const wchar_t* path = next();
            const auto want = picture(path);
            if (!want) return 1;
            if (!waitFor([&] { return compare(fromScreen(window), *want, kWhole).count == 0; }, ms))
                return report("screen-within", path, compare(fromScreen(window), *want, kWhole)), 1;
        } else {
            return failWith("unknown step");
        }
    }
    if (hosted) {
        const auto exitCode = hosted->finish();
        if (!exitCode) return failWith("the hosted game did not end");
        if (*exitCode != 0) return failWith("the hosted game ended with exit code " + std::to_string(*exitCode));
    }
    std::printf("picture_driver: every step held\n");
    return 0;
}
