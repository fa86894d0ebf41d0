#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/path.h"

namespace practice {

// Which pair the bomb prop takes: any removable pair, or the pair of the
// tile the player has just selected.
enum class BombPick { Any, Selected };

std::optional<BombPick> bombPickNamed(std::string_view name);  // "any", "selected"

// The pair the game removes by itself, as the path that joins it (its first
// and last cells are the two tiles). With a selected tile that a path joins
// to a twin, the selected tile and the first such twin in row order; else
// one of the board's removable pairs, drawn from seed. Nothing when no pair
// is removable.
std::optional<std::vector<Cell>> chooseBombPair(const Grid& grid, Edge edge, std::optional<Cell> selected,
                                                std::uint64_t seed);

}  // namespace practice
