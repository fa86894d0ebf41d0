#include "run/prop_looks.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "board/picture_likeness.h"
#include "run/board_picture.h"
#include "run/brightness_change.h"

namespace pelmora {

namespace {

// A look's cells read through a prop are numbered apart from the types a
// fresh analysis hands out: each model type gets its own number.
constexpr std::int32_t kReadThroughTypes = 1 << 20;

// What the model expects each cell to show: the picture of its tile or of
// the pair on its way there, and that tile's type; none for an empty cell.
struct Expected {
    const TileBytes* picture = nullptr;
    std::int32_t type = 0;
};
using ExpectedCells = std::array<Expected, kCellCount + 1>;

ExpectedCells expectedCells(const Board& model, const ModelMemory& memory) {
    ExpectedCells expected{};
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (model.cell(i).typeId != 0)
            expected[static_cast<std::size_t>(i)] = {&model.cell(i).image, model.cell(i).typeId};
    }
    for (const PendingPair& pair : memory.pending) {
        for (std::size_t k = 0; k < 2; ++k)
            expected[static_cast<std::size_t>(pair.cells[k])] = {&pair.pictures[k], pair.typeId};
    }
    return expected;
}

void showExpected(Cell& cell, const Expected& expected) {
    cell.typeId = kReadThroughTypes + expected.type;
    cell.image = *expected.picture;
}

void showEmpty(Cell& cell) {
    cell.typeId = 0;
    cell.image.clear();
}

// Cells that show something other than the model expects there.
std::int32_t cellsOtherThanExpected(const ExpectedCells& expected, const Board& seen) {
    std::int32_t other = 0;
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        const Expected& e = expected[static_cast<std::size_t>(i)];
        const Cell& shown = seen.cell(i);
        if (e.picture == nullptr ? shown.typeId != 0 : (shown.typeId != 0 && shown.image != *e.picture)) ++other;
    }
    return other;
}

std::int32_t expectedTiles(const ExpectedCells& expected) {
    return static_cast<std::int32_t>(
        std::count_if(expected.begin(), expected.end(), [](const Expected& e) { return e.picture != nullptr; }));
}

// The picture most tiles of the look show, and on how many.
std::pair<std::int32_t, std::int32_t> commonestType(const Board& seen) {
    std::map<std::int32_t, std::int32_t> counts;
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        if (seen.cell(i).typeId != 0) ++counts[seen.cell(i).typeId];
    }
    std::pair<std::int32_t, std::int32_t> commonest{0, 0};
    for (const auto& [type, count] : counts) {
        if (count > commonest.second) commonest = {type, count};
    }
    return commonest;
}

std::optional<PropSeen> readFaceDown(const ExpectedCells& expected, const TileBytes& blankTile,
                                     const IsFlatPicture& isFlat, Board& seen) {
    const auto [backType, backs] = commonestType(seen);
    const std::int32_t tiles = tileCount(seen);
    if (backs < 3 || 2 * backs <= tiles) return std::nullopt;
    const TileBytes* back = nullptr;
    for (std::int32_t i = 1; i <= seen.cellCount() && back == nullptr; ++i) {
        if (seen.cell(i).typeId == backType) back = &seen.cell(i).image;
    }
    // A flat patch is a panel's; a picture the model holds is a tile's face.
    if (isFlat && isFlat(*back)) return std::nullopt;
    for (const Expected& e : expected) {
        if (e.picture != nullptr && *e.picture == *back) return std::nullopt;
    }
    constexpr std::int32_t kBack = 1;
    PictureReader reader;
    reader.add(kBack, *back);
    if (!blankTile.empty()) reader.add(0, blankTile);
    std::int32_t odd = 0;
    std::vector<std::int32_t> backCells;
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        const Cell& shown = seen.cell(i);
        if (shown.typeId == 0) continue;
        const std::optional<std::int32_t> read = shown.typeId == backType ? kBack : reader.read(shown.image);
        if (read == kBack) {
            backCells.push_back(i);
        } else if (!read) {
            ++odd;
        }
    }
    if (odd > fewUnpairedPictures(tiles)) return std::nullopt;
    const auto overEmpty =
        static_cast<std::int32_t>(std::count_if(backCells.begin(), backCells.end(), [&](std::int32_t i) {
            return expected[static_cast<std::size_t>(i)].picture == nullptr;
        }));
    // Backs where the model holds no tile: a few were dropped while the
    // tiles are down, and they show what they are once turned up. Backs
    // over a board of its own (a deal turned down) are no board to play.
    // A back covers every tile: pictures over empty cells alone (a path
    // line drawn through them) are no backs.
    const auto overTiles = static_cast<std::int32_t>(backCells.size()) - overEmpty;
    if (2 * overTiles < expectedTiles(expected)) return std::nullopt;
    PropSeen found{Prop::FaceDown, overEmpty == 0};
    if (overEmpty > fewUnpairedPictures(tiles) && odd > 0) return std::nullopt;
    if (!found.readThrough) return found;
    for (std::int32_t i : backCells) showExpected(seen.cell(i), expected[static_cast<std::size_t>(i)]);
    return found;
}

// The darkest a cell's pixels may be and still tell one picture from another.
constexpr std::uint8_t kDarkestReadable = 12;

bool darkPicture(const TileBytes& picture) {
    if (picture.size() != kTileExportSize) return false;
    for (std::size_t at = kTileHeaderSize; at + 4 <= picture.size(); at += 4) {
        if (picture[at] > kDarkestReadable || picture[at + 1] > kDarkestReadable || picture[at + 2] > kDarkestReadable)
            return false;
    }
    return true;
}

// A board darkened past reading (no tile left to fit the change on): most of
// the cells the model holds tiles on show next to black. It is the board
// still, and is waited for; nothing is read from it.
std::optional<PropSeen> darkPastReading(const ExpectedCells& expected, const Board& seen) {
    std::int32_t dark = 0;
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        const Cell& shown = seen.cell(i);
        if (expected[static_cast<std::size_t>(i)].picture != nullptr && shown.typeId != 0 && darkPicture(shown.image))
            ++dark;
    }
    if (dark == 0 || 2 * dark <= expectedTiles(expected)) return std::nullopt;
    return PropSeen{Prop::TooDark, false};
}

std::optional<PropSeen> readDimmed(const ExpectedCells& expected, const TileBytes& blankTile, std::int32_t heldCell,
                                   Board& seen) {
    std::vector<std::pair<const TileBytes*, const TileBytes*>> pairs;
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        // The tile just clicked is drawn selected: no mere change of brightness.
        if (i == heldCell) continue;
        const Expected& e = expected[static_cast<std::size_t>(i)];
        const Cell& shown = seen.cell(i);
        if (shown.typeId == 0) continue;
        // The empty cell is flat: only tiles tell the change.
        if (e.picture != nullptr && shown.image != *e.picture) pairs.emplace_back(e.picture, &shown.image);
    }
    // A few dozen tiles spread over the board fit the change as well as all.
    constexpr std::size_t kFittedTiles = 32;
    if (pairs.size() > kFittedTiles) {
        std::vector<std::pair<const TileBytes*, const TileBytes*>> spread;
        for (std::size_t k = 0; k < kFittedTiles; ++k) spread.push_back(pairs[k * pairs.size() / kFittedTiles]);
        pairs.swap(spread);
    }
    const std::optional<BrightnessChange> change = BrightnessChange::fit(pairs);
    if (!change) return darkPastReading(expected, seen);
    if (change->none()) return std::nullopt;
    // Each cell as the picture it is turned from: the model's there, the
    // empty cell, or another of the model's (a reshuffle under the dark).
    std::map<std::int32_t, Expected> plainOfType;
    for (const Expected& e : expected) {
        if (e.picture != nullptr && !isUnreadTile(e.type)) plainOfType.try_emplace(e.type, e);
    }
    std::vector<std::pair<std::int32_t, Expected>> tiles;
    std::vector<std::int32_t> empties;
    std::int32_t unread = 0;
    std::int32_t shownTiles = 0;
    std::int32_t turned = 0;  // cells read through the change itself
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        const Cell& shown = seen.cell(i);
        if (shown.typeId == 0) continue;
        ++shownTiles;
        const Expected& e = expected[static_cast<std::size_t>(i)];
        // A part of the board left as it was (a fog over the other part)
        // shows the model's pictures plainly; a tile on the fog's edge, in
        // part each. The order is the rule: a tile turned in part counts only
        // once the empty cell turned whole is ruled out.
        if (e.picture != nullptr && shown.image == *e.picture) {
            tiles.emplace_back(i, e);
            continue;
        }
        if (e.picture != nullptr && change->turns(*e.picture, shown.image)) {
            tiles.emplace_back(i, e);
            ++turned;
        } else if (!blankTile.empty() && change->turns(blankTile, shown.image)) {
            empties.push_back(i);
            ++turned;
        } else if (e.picture != nullptr && change->turnsInPart(*e.picture, shown.image)) {
            tiles.emplace_back(i, e);
        } else if (!blankTile.empty() && change->turnsInPart(blankTile, shown.image)) {
            empties.push_back(i);
        } else {
            const auto other = std::find_if(plainOfType.begin(), plainOfType.end(), [&](const auto& entry) {
                return change->turns(*entry.second.picture, shown.image);
            });
            if (other == plainOfType.end()) {
                ++unread;
            } else {
                tiles.emplace_back(i, other->second);
            }
        }
    }
    // Most of the look must be the board turned darker, or it is something
    // else (a panel, a new deal, a picture half drawn).
    // A dim darkens a good part of the board at least (a fog half of it);
    // a few pictures that happen to fit a change (paths drawn over tiles)
    // are no dim.
    if (2 * unread >= shownTiles || 4 * turned < shownTiles) return std::nullopt;
    PropSeen found{Prop::Dimmed, unread <= fewUnpairedPictures(expectedTiles(expected))};
    if (!found.readThrough) return found;
    for (const auto& [i, e] : tiles) showExpected(seen.cell(i), e);
    for (std::int32_t i : empties) showEmpty(seen.cell(i));
    return found;
}

}  // namespace

PropSeen seeThroughProps(const Board& model, const ModelMemory& memory, const TileBytes& blankTile,
                         const IsFlatPicture& isFlat, std::int32_t heldCell, Board& seen) {
    const ExpectedCells expected = expectedCells(model, memory);
    // The usual look: the board as the model holds it, a few cells aside
    // (a few tiles left may all be turned down, though).
    const std::int32_t other = cellsOtherThanExpected(expected, seen);
    if (other < 3) return {};
    if (const std::optional<PropSeen> faceDown = readFaceDown(expected, blankTile, isFlat, seen)) return *faceDown;
    if (other <= fewUnpairedPictures(expectedTiles(expected))) return {};
    if (const std::optional<PropSeen> dimmed = readDimmed(expected, blankTile, heldCell, seen)) return *dimmed;
    return {};
}

std::optional<Status> propStatus(Prop prop) {
    switch (prop) {
        case Prop::None: break;
        case Prop::FaceDown: return Status::TilesFaceDown;
        case Prop::Dimmed: return Status::BoardDimmed;
        case Prop::TooDark: return Status::BoardTooDark;
    }
    return std::nullopt;
}

bool allFaceDown(const Board& typed) {
    const auto [type, count] = commonestType(typed);
    return count > 2 && count == tileCount(typed);
}

}  // namespace pelmora
