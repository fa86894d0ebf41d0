// Deals many boards and plays each to its end twice: with the row-order rule
// alone (findRemovablePair, the way Pelmora played before the planner) and
// with the Planner. Prints how many each clears and what the planner's first
// plan of a board costs (the plan Pelmora makes right after F4), in processor
// time of the measuring thread (wall-clock time in the Windows build).
//   practice_planner_clear [count] [node-budget]
// Three sets: the practice game's default deals (seeds 1..count, 104 pairs of
// 35 types), its deals with 20 to 40 types, all clearable by construction;
// and random fillings (104 pairs of 20 to 40 types put on random cells),
// clearable or not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <ctime>

#include "board/board.h"
#include "game/deal.h"
#include "solver/connect.h"
#include "solver/pair_search.h"
#include "solver/planner.h"

namespace {

using pelmora::Board;

Board boardOf(const practice::Grid& grid) {
    Board board;
    practice::forEachCell([&](practice::Cell c) { board.at({c.x, c.y}).typeId = grid.at(c); });
    return board;
}

std::int32_t tileCount(const Board& board) {
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= pelmora::kCellCount; ++i) count += board.cell(i).typeId != 0;
    return count;
}

void removePair(Board& board, const pelmora::RemovablePair& pair) {
    board.at(pair.first).typeId = 0;
    board.at(pair.partner).typeId = 0;
}

bool rowOrderClears(Board board) {
    while (const auto pair = pelmora::findRemovablePair(board)) removePair(board, *pair);
    return tileCount(board) == 0;
}

#ifdef _WIN32
// Under Wine the thread's processor time is not kept finely enough: wall-clock
// time, which other programs on the machine stretch.
double threadMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
#else
// The thread's own processor time: other programs sharing the machine stretch
// wall-clock times, not this.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
#endif

struct Figures {
    int boards = 0;
    int rowOrderCleared = 0;
    int plannerCleared = 0;
    int firstPlanFound = 0;
    int firstPlanBudgetHit = 0;
    int firstPlanProvenStuck = 0;
    std::vector<double> firstPlanMs;
    std::vector<std::int64_t> firstPlanNodes;
    double slowestLaterCallMs = 0;
    int laterPlans = 0;
    std::vector<double> reusedCallMs;
};

// The first plan timed three times (a plan is the same each time); the least
// is the board's figure, which leaves out what other programs on the machine
// cost it.
void timeFirstPlan(const Board& board, std::int64_t budget, Figures& figures) {
    pelmora::Planner planner(budget);
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        planner.forget();
        const double start = threadMs();
        planner.nextPair(board);
        best = std::min(best, threadMs() - start);
    }
    const pelmora::Planner::LastCall& call = planner.lastCall();
    figures.firstPlanMs.push_back(best);
    figures.firstPlanNodes.push_back(call.nodes);
    if (call.budgetHit) ++figures.firstPlanBudgetHit;
    else if (call.fellBack) ++figures.firstPlanProvenStuck;
    else ++figures.firstPlanFound;
}

// Plays the board to its end with the planner, checking every pair against
// the connection rule; false when a pair breaks it.
bool plannerPlays(Board board, std::int64_t budget, Figures& figures, bool& cleared) {
    pelmora::Planner planner(budget);
    for (int call = 0;; ++call) {
        const double start = threadMs();
        const auto pair = planner.nextPair(board);
        const double ms = threadMs() - start;
        if (call > 0) {
            figures.slowestLaterCallMs = std::max(figures.slowestLaterCallMs, ms);
            figures.laterPlans += planner.lastCall().planned;
            if (planner.lastCall().reused && !planner.lastCall().fellBack) figures.reusedCallMs.push_back(ms);
        }
        if (!pair) break;
        const std::int32_t type = board.at(pair->first).typeId;
        if (type == 0 || board.at(pair->partner).typeId != type ||
            !pelmora::canConnect(board, pair->first, pair->partner)) {
            std::printf("planner gave a pair the rules do not allow: (%d,%d)-(%d,%d)\n", pair->first.x, pair->first.y,
                        pair->partner.x, pair->partner.y);
            return false;
        }
        removePair(board, *pair);
    }
    cleared = tileCount(board) == 0;
    return true;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

bool measure(const std::vector<Board>& boards, std::int64_t budget, const std::string& what) {
    Figures figures;
    for (const Board& board : boards) {
        ++figures.boards;
        figures.rowOrderCleared += rowOrderClears(board);
        timeFirstPlan(board, budget, figures);
        bool cleared = false;
        if (!plannerPlays(board, budget, figures, cleared)) return false;
        figures.plannerCleared += cleared;
    }
    const auto nodes = figures.firstPlanNodes;
    std::printf("%s: %d boards\n", what.c_str(), figures.boards);
    std::printf("  cleared by row order %d (%.1f %%), by the planner %d (%.1f %%)\n", figures.rowOrderCleared,
                100.0 * figures.rowOrderCleared / figures.boards, figures.plannerCleared,
                100.0 * figures.plannerCleared / figures.boards);
    std::printf("  first plan: clearing order found %d, proven stuck %d, budget hit %d\n", figures.firstPlanFound,
                figures.firstPlanProvenStuck, figures.firstPlanBudgetHit);
    std::printf(
        "  first plan time: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms; nodes median %lld, worst %lld\n",
        percentile(figures.firstPlanMs, 0.5), percentile(figures.firstPlanMs, 0.99),
        percentile(figures.firstPlanMs, 1.0), static_cast<long long>(nodes[nodes.size() / 2]),
        static_cast<long long>(*std::max_element(nodes.begin(), nodes.end())));
    std::printf("  later calls: %d searches, slowest call %.3f ms\n", figures.laterPlans, figures.slowestLaterCallMs);
    std::printf("  a plan's next pair (%zu calls): median %.2f us, 99.9th percentile %.2f us, worst %.2f us\n",
                figures.reusedCallMs.size(), 1000 * percentile(figures.reusedCallMs, 0.5),
                1000 * percentile(figures.reusedCallMs, 0.999), 1000 * percentile(figures.reusedCallMs, 1.0));
    return true;
}

// 104 pairs of `types` types, as even as the count allows, on random cells.
Board randomFilling(std::mt19937& random, int types) {
    std::vector<std::int32_t> tiles(pelmora::kCellCount, 0);
    for (int pair = 0; pair < practice::kMaxPairs; ++pair) tiles[2 * pair] = tiles[2 * pair + 1] = pair % types + 1;
    std::shuffle(tiles.begin(), tiles.end(), random);
    Board board;
    for (std::int32_t i = 1; i <= pelmora::kCellCount; ++i)
        board.cell(i).typeId = tiles[static_cast<std::size_t>(i - 1)];
    return board;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::int64_t budget = argc > 2 ? std::atoll(argv[2]) : pelmora::Planner::kDefaultNodeBudget;
    std::printf("node budget %lld\n", static_cast<long long>(budget));

    std::vector<Board> deals;
    for (int seed = 1; seed <= count; ++seed)
        deals.push_back(boardOf(practice::dealBoard(static_cast<std::uint64_t>(seed), 104, 35).grid));
    if (!measure(deals, budget, "practice deals, seeds 1.." + std::to_string(count) + ", 104 pairs, 35 types"))
        return 1;

    std::vector<Board> typed;
    for (int seed = 1; seed <= count / 2; ++seed) {
        typed.push_back(
            boardOf(practice::dealBoard(static_cast<std::uint64_t>(100000 + seed), 104, 20 + seed % 21).grid));
    }
    if (!measure(typed, budget,
                 "practice deals, seeds 100001.." + std::to_string(100000 + count / 2) + ", 104 pairs, 20 to 40 types"))
        return 1;

    std::mt19937 random(2026);
    std::vector<Board> filled;
    filled.reserve(static_cast<std::size_t>(count / 2));
    for (int i = 0; i < count / 2; ++i) filled.push_back(randomFilling(random, 20 + i % 21));
    if (!measure(filled, budget, "random fillings, 104 pairs, 20 to 40 types")) return 1;
    return 0;
}
