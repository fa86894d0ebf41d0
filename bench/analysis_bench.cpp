// Board analysis on a full synthetic 800 x 600 capture, beside a floor that
// only reads, hashes and types the pixels analysis samples; the ratio of the
// two shows how much writing the exports and confirming equal tiles byte for
// byte cost on top of that.

#include <benchmark/benchmark.h>

#include <array>

#include <emmintrin.h>

#include "../tests/support/synthetic_capture.h"
#include "board/analysis.h"
#include "ui/program_state.h"

namespace pelmora {
namespace {

ProgramState capturedState(const testing::CellLayout& layout = testing::fullLayout()) {
    ProgramState state;
    state.screenImage = testing::makeCapture(layout);
    state.screenCaptured = true;
    return state;
}

// Every later capture of a run: the blank tile is known, nothing is compressed.
void BM_AnalyzeBoard(benchmark::State& run) {
    ProgramState state = capturedState();
    analyzeBoard(state);
    for (auto _ : run) {
        state.typeCounter = 0;
        analyzeBoard(state);
        benchmark::DoNotOptimize(state.board.cell(kCellCount).typeId);
    }
}
BENCHMARK(BM_AnalyzeBoard)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A first capture: no blank tile known, so tiles are compressed until the
// first empty cell is met.
void analyzeAsFirstCapture(benchmark::State& run, ProgramState& state) {
    for (auto _ : run) {
        state.blankTile.clear();
        state.typeCounter = 0;
        analyzeBoard(state);
        benchmark::DoNotOptimize(state.board.cell(kCellCount).typeId);
    }
}

// The first empty cell is cell 23.
void BM_AnalyzeBoardLearningTheBlank(benchmark::State& run) {
    ProgramState state = capturedState();
    analyzeAsFirstCapture(run, state);
}
BENCHMARK(BM_AnalyzeBoardLearningTheBlank)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A fresh deal: every cell holds a tile but the last, so all 209 tiles are
// compressed before the blank tile is learnt.
void BM_AnalyzeBoardBlankLast(benchmark::State& run) {
    testing::CellLayout layout{};
    for (std::int32_t i = 0; i + 1 < kCellCount; ++i) layout[static_cast<std::size_t>(i)] = 1 + i % 35;
    ProgramState state = capturedState(layout);
    analyzeAsFirstCapture(run, state);
}
BENCHMARK(BM_AnalyzeBoardBlankLast)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The floor: what any analysis must do at the least. Read each pixel that
// analysis keeps (26 x 30 per tile, 209 tiles), hash it, and type the tile
// from the hash alone, in place: no export written, no bytes compared. Typing
// by the hash alone needs every pixel hashed; it uses the NH sum analysis uses
// on its hashed rows, over all rows. Its typeIds are checked against
// analyzeBoard's.
std::uint64_t hashEveryPixel(const Bitmap& screen, GridPoint topLeft) {
    // Seven 4-pixel runs per row, the last one only half full.
    static const std::array<std::uint64_t, 14 * kTileHeight> keys = [] {
        std::array<std::uint64_t, 14 * kTileHeight> made{};
        std::uint64_t state = 1;
        for (std::uint64_t& key : made) key = (state = state * 6364136223846793005ull + 1442695040888963407ull);
        return made;
    }();
    __m128i sum = _mm_setzero_si128();
    const std::uint64_t* key = keys.data();
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        const std::uint32_t* row = screen.row(topLeft.y + y).data() + topLeft.x;
        for (std::int32_t x = 0; x < kTileWidth; x += 4, key += 2) {
            const __m128i pixels = x + 4 <= kTileWidth ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x))
                                                       : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x));
            const __m128i halves = _mm_add_epi32(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(key)));
            sum = _mm_add_epi64(sum, _mm_mul_epu32(halves, _mm_srli_epi64(halves, 32)));
        }
    }
    std::uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sum);
    const std::uint64_t total = lanes[0] + lanes[1];
    return (total ^ (total >> 29)) * 0xBF58476D1CE4E5B9ull;
}

class TypesByHash {
public:
    // The typeId for a tile of this hash: 0 for the blank, else the number of
    // the first tile of this pass with the same hash, or the next new one.
    std::int32_t typeOf(std::uint64_t hash) {
        if (hash == blankHash_) return 0;
        std::size_t at = static_cast<std::size_t>(hash) % kSlots;
        while (slots_[at].typeId != 0 && slots_[at].hash != hash) at = (at + 1) % kSlots;
        if (slots_[at].typeId == 0) slots_[at] = {hash, ++typeCounter_};
        return slots_[at].typeId;
    }
    void startPass(std::uint64_t blankHash) {
        blankHash_ = blankHash;
        typeCounter_ = 0;
        slots_.fill({});
    }

private:
    static constexpr std::size_t kSlots = 512;
    struct Slot {
        std::uint64_t hash = 0;
        std::int32_t typeId = 0;  // 0: free
    };
    std::array<Slot, kSlots> slots_{};
    std::uint64_t blankHash_ = 0;
    std::int32_t typeCounter_ = 0;
};

void readHashAndType(const Bitmap& screen, std::uint64_t blankHash, TypesByHash& types,
                     std::array<std::int32_t, kCellCount>& typeIds) {
    types.startPass(blankHash);
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            typeIds[static_cast<std::size_t>(cellIndex(x, y) - 1)] =
                types.typeOf(hashEveryPixel(screen, tileOrigin(x, y)));
        }
    }
}

void BM_AnalysisFloorReadHashType(benchmark::State& run) {
    ProgramState state = capturedState();
    analyzeBoard(state);
    // The blank's picture fills cell 23 of this layout.
    const std::uint64_t blankHash = hashEveryPixel(state.screenImage, tileOrigin(4, 2));
    if (state.board.cell(cellIndex(4, 2)).typeId != 0) {
        run.SkipWithError("cell 23 is not empty");
        return;
    }
    TypesByHash types;
    std::array<std::int32_t, kCellCount> typeIds{};
    readHashAndType(state.screenImage, blankHash, types, typeIds);
    state.typeCounter = 0;
    analyzeBoard(state);
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        if (typeIds[static_cast<std::size_t>(i - 1)] != state.board.cell(i).typeId) {
            run.SkipWithError("the floor types a cell differently from analyzeBoard");
            return;
        }
    }
    for (auto _ : run) {
        readHashAndType(state.screenImage, blankHash, types, typeIds);
        benchmark::DoNotOptimize(typeIds.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnalysisFloorReadHashType)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pelmora
