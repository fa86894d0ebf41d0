// The field cases as far as Wine can show them: the game's own image, its
// scale and rights, and the restart with more rights. Wine scales nothing
// and keeps every process at one integrity level, so the decisions for a
// scaled or elevated game are checked through their rules.
#include "win32/win32_field_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "win32/late_bound.h"
#include "test_windows.h"

namespace pelmora {
namespace {

using win_test::kPatternHeight;
using win_test::kPatternWidth;
using win_test::patternColourAt;

void expectPattern(const std::vector<std::uint32_t>& pixels, const RECT& area) {
    const LONG width = area.right - area.left;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * (area.bottom - area.top)));
    int wrong = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            const std::uint32_t seen = pixels[static_cast<std::size_t>((y - area.top) * width + (x - area.left))];
            if (seen != patternColourAt(x, y) && ++wrong <= 3) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << seen << " instead of "
                              << patternColourAt(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

class OwnWindow : public ::testing::Test {
protected:
    void TearDown() override {
        if (window_) DestroyWindow(window_);
    }
    HWND window_ = nullptr;
};

// ---- the window's own image ----

using WindowImage = OwnWindow;

TEST_F(WindowImage, PrintableWindowGivesItsPatternOverAnyArea) {
    window_ = win_test::openPrintableWindow(100, 100);
    ASSERT_NE(window_, nullptr);
    const RECT areas[] = {
        {0, 0, kPatternWidth, kPatternHeight},  // the whole window
        {90, 50, 110, 70},                      // where the four quarters meet
        {99, 0, 101, 1},                        // two pixels, red and green
    };
    for (const RECT& area : areas) {
        SCOPED_TRACE(testing::Message() << area.left << "," << area.top);
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(copyWindowImage(window_, area, pixels));
        expectPattern(pixels, area);
    }
    // Inside one quarter the image is one colour, as a failed print is.
    std::vector<std::uint32_t> pixels{1, 2, 3};
    EXPECT_FALSE(copyWindowImage(window_, RECT{10, 10, 50, 50}, pixels));
    EXPECT_TRUE(pixels.empty());
}

TEST_F(WindowImage, WindowCoveredByAnotherStillGivesItsOwnImage) {
    window_ = win_test::openPrintableWindow(100, 100);
    const HWND cover = win_test::openPaintOnlyWindow(150, 130);  // topmost too, and newer: on top
    ASSERT_NE(cover, nullptr);
    const RECT whole{0, 0, kPatternWidth, kPatternHeight};
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(copyWindowImage(window_, whole, pixels));
    expectPattern(pixels, whole);
    DestroyWindow(cover);
}

TEST_F(WindowImage, WindowThatCannotBePrintedIsRefused) {
    window_ = win_test::openPaintOnlyWindow(100, 100);
    std::vector<std::uint32_t> pixels{1, 2, 3};
    EXPECT_FALSE(copyWindowImage(window_, RECT{0, 0, kPatternWidth, kPatternHeight}, pixels));
    EXPECT_TRUE(pixels.empty());
}

TEST_F(WindowImage, AreaOutsideTheImageOrNoWindowIsRefused) {
    window_ = win_test::openPrintableWindow(100, 100);
    const RECT outside[] = {
        {-1, 0, 10, 10},  {0, 0, kPatternWidth + 1, 10}, {0, 0, 10, kPatternHeight + 1}, {10, 10, 10, 20},  // empty
        {20, 10, 10, 20},  // upside down
    };
    for (const RECT& area : outside) {
        std::vector<std::uint32_t> pixels;
        EXPECT_FALSE(copyWindowImage(window_, area, pixels)) << area.left << "," << area.top << "," << area.right;
    }
    std::vector<std::uint32_t> pixels;
    EXPECT_FALSE(copyWindowImage(nullptr, RECT{0, 0, 10, 10}, pixels));
}

// The print runs at the window's awareness; the thread gets its own back.
TEST_F(WindowImage, ThreadAwarenessIsGivenBack) {
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    const auto threadContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetThreadDpiAwarenessContext")));
    ASSERT_NE(threadContext, nullptr);
    window_ = win_test::openPrintableWindow(100, 100);
    // The thread is made unaware, the window being aware, so that a change
    // left behind would show.
    ASSERT_FALSE(late_bound::dpiAwarenessContextsEqual(late_bound::windowDpiAwarenessContext(window_),
                                                       DPI_AWARENESS_CONTEXT_UNAWARE));
    const DPI_AWARENESS_CONTEXT previous = late_bound::setThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
    ASSERT_NE(previous, nullptr);
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(copyWindowImage(window_, RECT{0, 0, kPatternWidth, kPatternHeight}, pixels));
    EXPECT_TRUE(late_bound::dpiAwarenessContextsEqual(threadContext(), DPI_AWARENESS_CONTEXT_UNAWARE));
    late_bound::setThreadDpiAwarenessContext(previous);
}

TEST(ImageRule, OneColourOverTheAreaShowsNothing) {
    EXPECT_FALSE(field_rules::showsAnything({}));
    EXPECT_FALSE(field_rules::showsAnything(std::vector<std::uint32_t>(50, 0)));
    EXPECT_FALSE(field_rules::showsAnything(std::vector<std::uint32_t>(50, 0x00FFFFFF)));
    EXPECT_FALSE(field_rules::showsAnything(std::vector<std::uint32_t>{0x00123456, 0xFF123456}));  // alpha only
    EXPECT_TRUE(field_rules::showsAnything(std::vector<std::uint32_t>{0, 0, 0, 1}));
}

// ---- another process's window ----

class OtherProcessWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring commandLine = L"\"" + std::wstring(exe) + L"\" show-pattern";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &child_)) {
            return;
        }
        for (int waited = 0; waited < 20000 && !window_; waited += 50) {
            Sleep(50);
            window_ = FindWindowW(nullptr, L"PelmoraTestChild");
        }
    }
    static void TearDownTestSuite() {
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (child_.hProcess) {
            if (WaitForSingleObject(child_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(child_.hProcess, 1);
            CloseHandle(child_.hProcess);
            CloseHandle(child_.hThread);
        }
        window_ = nullptr;
        child_ = {};
    }
    void SetUp() override { ASSERT_NE(window_, nullptr) << "the pattern window of the other process did not come"; }

    static inline PROCESS_INFORMATION child_{};
    static inline HWND window_ = nullptr;
};

// Wine 8 does not pass WM_PRINT to another process (measured: the window
// never sees it), so the print stays black: the black image must be refused,
// not taken for the game. Windows prints across processes.
TEST_F(OtherProcessWindow, BlackPrintUnderWineIsRefused) {
    std::vector<std::uint32_t> pixels{1, 2, 3};
    EXPECT_FALSE(copyWindowImage(window_, RECT{40, 20, 160, 100}, pixels));
    EXPECT_TRUE(pixels.empty());
}

TEST_F(OtherProcessWindow, RunsWithOurRightsUnderWine) { EXPECT_FALSE(runsElevatedAboveUs(window_)); }

// Wine runs everything at 96 DPI, unscaled: what Windows 10 reports for an
// unscaled game too.
TEST_F(OtherProcessWindow, ScaleIsNoneAtNinetySixDpi) {
    const GameScale scale = readGameScale(window_);
    EXPECT_EQ(scale.windowDpi, 96);
    EXPECT_EQ(scale.monitorDpi, 96);
    EXPECT_FALSE(scale.gdiScaled);
}

TEST_F(OtherProcessWindow, ScaleIsNinetySixWhereTheSystemCannotTell) {
    SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", L"1");
    const GameScale scale = readGameScale(window_);
    SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", nullptr);
    EXPECT_EQ(scale.windowDpi, 96);
    EXPECT_EQ(scale.monitorDpi, 96);
    EXPECT_FALSE(scale.gdiScaled);
}

// A window takes the awareness its thread had when it was made: this is how
// a game of each kind looks to readGameScale.
HWND openWindowOfAwareness(DPI_AWARENESS_CONTEXT awareness) {
    const DPI_AWARENESS_CONTEXT previous = late_bound::setThreadDpiAwarenessContext(awareness);
    if (!previous) return nullptr;
    const HWND window = win_test::openPrintableWindow(100, 100);
    late_bound::setThreadDpiAwarenessContext(previous);
    return window;
}

// Wine refuses the GDI-scaled awareness (and per-monitor v2), so only those
// it has are shown: none may pass for GDI scaled.
TEST(GameScaleOf, UnawareAndAwareGamesAreNotGdiScaled) {
    const std::pair<const char*, DPI_AWARENESS_CONTEXT> awarenesses[] = {
        {"unaware", DPI_AWARENESS_CONTEXT_UNAWARE},
        {"system aware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE},
        {"per-monitor aware", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE},
    };
    for (const auto& [what, awareness] : awarenesses) {
        SCOPED_TRACE(what);
        const HWND window = openWindowOfAwareness(awareness);
        ASSERT_NE(window, nullptr);
        const GameScale scale = readGameScale(window);
        EXPECT_FALSE(scale.gdiScaled);
        EXPECT_EQ(scale.windowDpi, 96);  // Wine's screen is at 96 DPI: no scaling to see
        DestroyWindow(window);
    }
}

TEST(GameScaleOf, NoWindowIsUnscaledAndNotAbove) {
    const GameScale scale = readGameScale(nullptr);
    EXPECT_EQ(scale.windowDpi, 96);
    EXPECT_EQ(scale.monitorDpi, 96);
    EXPECT_FALSE(runsElevatedAboveUs(nullptr));
}

TEST(Elevation, OwnWindowIsNeverAboveUs) {
    const HWND window = win_test::openPrintableWindow(100, 100);
    EXPECT_FALSE(runsElevatedAboveUs(window));
    DestroyWindow(window);
}

struct StandingCase {
    const char* what = "";
    field_rules::ProcessStanding game{};
    DWORD ours = 0;
    bool above = false;
};

TEST(ElevationRule, GameAboveUsOnlyWithMoreRights) {
    using field_rules::kHighIntegrity;
    using field_rules::kMediumIntegrity;
    constexpr DWORD kSystemIntegrity = 0x4000;
    constexpr DWORD kLowIntegrity = 0x1000;
    const StandingCase cases[] = {
        {"both normal", {kMediumIntegrity, false}, kMediumIntegrity, false},
        {"game as administrator", {kHighIntegrity, false}, kMediumIntegrity, true},
        {"both as administrator", {kHighIntegrity, false}, kHighIntegrity, false},
        {"we as administrator", {kMediumIntegrity, false}, kHighIntegrity, false},
        {"we in a low box", {kMediumIntegrity, false}, kLowIntegrity, true},
        {"game as the system", {kSystemIntegrity, false}, kHighIntegrity, true},
        {"game closed to us, we normal", {std::nullopt, true}, kMediumIntegrity, true},
        {"game closed to us, we as administrator", {std::nullopt, true}, kHighIntegrity, false},
        {"game gone", {std::nullopt, false}, kMediumIntegrity, false},
    };
    for (const StandingCase& c : cases) EXPECT_EQ(field_rules::isAboveUs(c.game, c.ours), c.above) << c.what;
}

// ---- the restart with more rights ----

TEST(RestartRule, OnlyDigitsReachTheParameters) {
    EXPECT_EQ(field_rules::restartParameters(L"250"), std::wstring(L"--restarted --milliseconds 250"));
    EXPECT_EQ(field_rules::restartParameters(L"60000"), std::wstring(L"--restarted --milliseconds 60000"));
    // A speed typed through a Chinese input method goes on as plain digits.
    EXPECT_EQ(field_rules::restartParameters(L" \uFF12\uFF15\uFF10 "), std::wstring(L"--restarted --milliseconds 250"));
    for (const wchar_t* bad :
         {L"", L"0", L"60001", L"999999999", L"1234567890", L"2.5", L"-1", L"1 --x", L"1\" \"2", L"\u0665", L"5\n"}) {
        EXPECT_FALSE(field_rules::restartParameters(bad).has_value()) << static_cast<int>(bad[0]);
    }
}

class Restart : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"pel", 0, record_);
        DeleteFileW(record_);
        SetEnvironmentVariableW(L"PELMORA_RESTART_RECORD", record_);
    }
    void TearDown() override {
        DeleteFileW(record_);
        SetEnvironmentVariableW(L"PELMORA_RESTART_RECORD", nullptr);
    }
    bool recordAppears() {
        for (int waited = 0; waited < 20000; waited += 50) {
            if (GetFileAttributesW(record_) != INVALID_FILE_ATTRIBUTES) return true;
            Sleep(50);
        }
        return false;
    }
    std::string recordLine(int index) {
        std::ifstream file(record_);
        std::string line;
        for (int i = 0; i <= index; ++i) std::getline(file, line);
        return line;
    }
    wchar_t record_[MAX_PATH] = {};
};

TEST_F(Restart, InvalidSpeedStartsNothing) {
    for (const wchar_t* bad : {L"", L"fast", L"1 --x", L"1234567890"}) {
        SetLastError(0);
        EXPECT_FALSE(restartElevated(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    Sleep(500);
    EXPECT_EQ(GetFileAttributesW(record_), INVALID_FILE_ATTRIBUTES);
}

// Wine asks no one and starts the program as it is: what Windows does once
// the user agrees.
TEST_F(Restart, StartsThisProgramWithTheSpeedInOurFolder) {
    ASSERT_TRUE(restartElevated(L"250"));
    ASSERT_TRUE(recordAppears());
    Sleep(200);  // the child's last write
    EXPECT_EQ(recordLine(0), "250");
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    EXPECT_EQ(recordLine(1), folder);
}

}  // namespace
}  // namespace pelmora
