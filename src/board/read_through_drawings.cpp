#include "board/read_through_drawings.h"

#include <map>

#include "board/picture_likeness.h"

namespace pelmora {

namespace {

struct TypeCells {
    std::vector<std::int32_t> cells;
};

std::map<std::int32_t, TypeCells> cellsByType(const Board& board) {
    std::map<std::int32_t, TypeCells> types;
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) {
        const std::int32_t type = board.cell(i).typeId;
        if (type != 0 && !isUnreadTile(type)) types[type].cells.push_back(i);
    }
    return types;
}

void retype(Board& board, std::int32_t cell, std::int32_t type, DrawingsRead& read) {
    board.cell(cell).typeId = type;
    read.drawnOver.push_back(cell);
}

}  // namespace

DrawingsRead readThroughDrawings(Board& board, const TileBytes& blankTile) {
    DrawingsRead read;
    const std::map<std::int32_t, TypeCells> types = cellsByType(board);
    PictureReader reader;
    if (!blankTile.empty()) reader.add(0, blankTile);
    std::vector<std::int32_t> lone;  // cells whose picture shows once
    for (const auto& [type, members] : types) {
        if (members.cells.size() >= 2) {
            reader.add(type, board.cell(members.cells.front()).image);
        } else {
            lone.push_back(members.cells.front());
        }
    }
    std::vector<std::int32_t> unmatched;
    for (std::int32_t cell : lone) {
        if (const std::optional<std::int32_t> type = reader.read(board.cell(cell).image)) {
            retype(board, cell, *type, read);
        } else {
            unmatched.push_back(cell);
        }
    }
    // Pictures shown once and close to each other: a type whose tiles are
    // all drawn over. Paired in board order, each with the first close one.
    const std::int32_t limit = reader.limit();
    std::vector<bool> taken(unmatched.size(), false);
    for (std::size_t i = 0; i < unmatched.size(); ++i) {
        if (taken[i]) continue;
        const TileBytes& picture = board.cell(unmatched[i]).image;
        for (std::size_t j = i + 1; j < unmatched.size(); ++j) {
            if (taken[j] || differingPixels(picture, board.cell(unmatched[j]).image, limit) >= limit) continue;
            taken[i] = taken[j] = true;
            read.drawnOver.push_back(unmatched[i]);
            retype(board, unmatched[j], board.cell(unmatched[i]).typeId, read);
            break;
        }
        if (!taken[i]) {
            board.cell(unmatched[i]).typeId = unreadTileType(unmatched[i]);
            read.unread.push_back(unmatched[i]);
        }
    }
    return read;
}

}  // namespace pelmora
