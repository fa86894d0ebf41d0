#include "run_practice.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "event_log.h"
#include "game/bmp.h"
#include "game/layout.h"
#include "game/log_line.h"
#include "game/marks.h"
#include "game/options.h"
#include "game/round_board.h"
#include "practice_window.h"
#include "wide_files.h"

using namespace practice;

namespace {

// Distinct from the 1 that runPracticeWindow returns when no window opens, so a caller can tell
// the two apart.
constexpr int kBadInput = 2;

// Written by length: a message is one line, and no byte in it may end it early.
int fail(const std::string& message) {
    const std::string line = "pelmora-practice: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kBadInput;
}

// Returns the error message, or an empty string when the board is ready.
std::string loadBoard(const Options& options, Board& board) {
    if (options.layoutPath) {
        const auto text = readWholeFile(*options.layoutPath);
        if (!text) return "cannot read the layout file \"" + *options.layoutPath + "\"";
        const auto parsed = parseLayout(*text);
        if (const auto* error = std::get_if<LayoutError>(&parsed))
            return "layout file \"" + *options.layoutPath + "\": " + error->message;
        board = layoutBoard(std::get<Grid>(parsed), *options.layoutPath);
        return {};
    }
    // Without --seed every run deals afresh; the log's deal line names the seed.
    const std::uint64_t seed =
        options.seed
            ? *options.seed
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000u;
    // A clock seed stays below 1000000000: a count of 12345678901 gives 345678901. A seed from the
    // options is taken unreduced.
    board = seededBoard(seed, options.pairs, options.types);
    return {};
}

}  // namespace

int practice::runPractice(const std::vector<std::string>& args) {
    const PerformanceClock clock;
    const auto parsed = parseOptions(args);
    if (const auto* error = std::get_if<OptionsError>(&parsed)) return fail(error->message);
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    Board board;
    if (const auto error = loadBoard(options, board); !error.empty()) return fail(error);
    if (options.printLayout) std::fputs(formatLayout(board.grid).c_str(), stdout);
    // The picture before any click: of the looks over the tiles only the marks show.
    const Scene before{board.grid,
                       std::nullopt,
                       {},
                       {},
                       options.selectLook,
                       std::nullopt,
                       chooseMarks(board.grid, board.seed, options.marks),
                       options.boardOffset};
    if (options.saveBmpPath && !writeWholeFile(*options.saveBmpPath, encodeBmp(renderWindow(before))))
        return fail("cannot write \"" + *options.saveBmpPath + "\"");
    if (options.printLayout || options.saveBmpPath) return 0;

    std::FILE* logFile = nullptr;
    if (options.logPath && !(logFile = openForAppend(*options.logPath)))
        return fail("cannot open the log file \"" + *options.logPath + "\"");
    EventLog log(logFile);
    log.write(dealLine(clock.elapsedMs(), board.pairs, board.types, board.source));

    Disturbances disturbances;
    disturbances.shuffleAfter = options.shuffleAfter;
    disturbances.boardSeed = board.seed;
    disturbances.dropClick = options.dropClick;
    disturbances.removeDelayMs = options.removeDelayMs;
    disturbances.freezeAfter = options.freezeAfter;
    disturbances.freezeMs = options.freezeMs;
    disturbances.faceDownAfter = options.faceDownAfter;
    disturbances.faceDownMs = options.faceDownMs;
    disturbances.dimAfter = options.dimAfter;
    disturbances.dimMs = options.dimMs;
    disturbances.dimPercent = options.dimPercent;
    disturbances.addAfter = options.addAfter;
    disturbances.addPairs = options.addPairs;
    disturbances.more = options.more;
    disturbances.selectLook = options.selectLook;
    disturbances.hover = options.hover;
    disturbances.vanishFrames = options.vanishFrames;
    disturbances.marks = options.marks;
    disturbances.boardOffset = options.boardOffset;
    disturbances.lies = options.lies;
    RoundPlan plan{options.rounds, options.interludeMs, [board](int round) { return roundBoard(board, round); }};
    Table table(Game(board.grid, options.border ? Edge::Around : Edge::Inside), disturbances, std::move(plan), log,
                clock);
    const bool timeClicks = _wgetenv(L"PELMORA_PRACTICE_TIMING") != nullptr;
    return runPracticeWindow(
        table, {options.position, options.exitWhenCleared, timeClicks, options.hover, !options.freezeAfter.empty()},
        log, clock);
}
