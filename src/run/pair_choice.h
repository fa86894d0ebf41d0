#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"
#include "run/model_update.h"
#include "solver/pair_search.h"

namespace pelmora {

// The choice of the pair to play, hint mode's and the clicking run's alike,
// and the views of the model it is judged on. now is the time of the choice.
struct PairChoiceView {
    const Board& model;
    const Board& seen;  // the last look, typed
    const ModelMemory& memory;
    std::int64_t nowUs = 0;
};

// Two tiles the player removed are drawn going for as long as the game
// draws a removal, which it may not have shown the run yet: they are left
// alone while they stay so, this long at most.
inline constexpr std::int64_t kPairDrawnGoingUs = 10'000'000;

// Two tiles a cell marked unanswered never joins: of one type, joined by a
// path, on this board.
bool joinsOn(const Board& board, GridPoint a, GridPoint b);

// A tile, on the model or a cautious board: not empty, not unanswered.
bool isTile(const Board& board, GridPoint p);

// The first tile, in cell order, that `a` joins on this board.
std::optional<GridPoint> tileJoining(const Board& board, GridPoint a);

// The model's tiles left alone for now: drawn over lately, or drawn going with their partner.
std::vector<std::int32_t> keptFromPlay(const PairChoiceView& view);

// The model's types for choosing pairs: tiles drawn over lately are
// kept out of play (still tiles for the paths).
Board playableBoard(const PairChoiceView& view);

// The playable board with the cells of pairs the game should have answered
// by now, and has not, counted as tiles of no type.
Board cautiousBoard(const PairChoiceView& view, bool clicksWentLost);

// The partner the first tile, selected in the game, is clicked with after a
// look: the planned one while it still joins, else any tile it joins, else
// the first tile itself (a take-back).
GridPoint partnerAfterLook(const PairChoiceView& view, const RemovablePair& pair, bool clicksWentLost);

// A pair that finishes the tile left selected in the game, if any joins it.
std::optional<RemovablePair> pairFinishingSelection(const PairChoiceView& view, std::int32_t selected,
                                                    bool clicksWentLost);

// A pair taken back is not begun again until a look shows the board change,
// or for as long as a drawing may keep a tile out of play: such a drawing
// can go without any verdict changing.
bool wasTakenBack(const PairChoiceView& view, const RemovablePair& pair, const std::array<std::int32_t, 2>& takenBack,
                  std::int64_t takenBackUs);

// Whether the pair's first click paired its partner, a tile of a pair
// whose click was lost and that the game kept selected: the look shows
// the partner going.
bool firstClickPairedLostOne(const PairChoiceView& view, const RemovablePair& pair);

// Pairs on their way the game has not been seen to answer.
std::int32_t unansweredPairs(const ModelMemory& memory);

}  // namespace pelmora
