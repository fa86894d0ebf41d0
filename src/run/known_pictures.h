#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/picture_likeness.h"
#include "run/model_memory.h"

namespace pelmora {

using CellTypes = std::array<std::int32_t, kCellCount + 1>;  // by cellIndex; [0] unused

// The model's type of each picture it holds, tiles and pending pairs alike,
// and a reader of pictures drawn over. A tile seen drawn over does not stand
// for its type while a plain picture of the type is known.
class KnownPictures {
public:
    KnownPictures(const Board& model, const ModelMemory& memory, const TileBytes* blankTile) {
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
            if (!memory.drawnOver.isDrawnOver(i)) add(model.cell(i));
        }
        for (const PendingPair& pair : memory.pending) pictures_.try_emplace(pair.typeId, pair.pictures.data());
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) add(model.cell(i));
        if (blankTile != nullptr && !blankTile->empty()) reader_.add(0, *blankTile);
        for (const auto& [type, picture] : pictures_) reader_.add(type, *picture);
        // Every picture a tile of the model shows, badges and all: a tile
        // moved by a reshuffle shows one of them exactly.
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) addVariant(model.cell(i).typeId, model.cell(i).image);
        for (const PendingPair& pair : memory.pending) {
            for (const TileBytes& picture : pair.pictures) addVariant(pair.typeId, picture);
        }
    }

    // The model type showing exactly this picture, or 0 when the model knows none.
    std::int32_t typeOf(const TileBytes& picture) const {
        for (const auto& [type, known] : variants_) {
            if (*known == picture) return type;
        }
        return 0;
    }

    // The type (0: the empty cell) this picture is close to, through a drawing.
    std::optional<std::int32_t> readThrough(const TileBytes& picture) const { return reader_.read(picture); }
    // Whether a picture is close to the given one of a type's, through a drawing.
    bool close(const TileBytes& picture, const TileBytes& known) const {
        return differingPixels(picture, known, reader_.limit()) < reader_.limit();
    }

private:
    void add(const Cell& cell) {
        if (cell.typeId != 0 && !isUnreadTile(cell.typeId)) pictures_.try_emplace(cell.typeId, &cell.image);
    }
    void addVariant(std::int32_t type, const TileBytes& picture) {
        if (type == 0 || isUnreadTile(type)) return;
        for (const auto& [known, variant] : variants_) {
            if (known == type && *variant == picture) return;
        }
        variants_.emplace_back(type, &picture);
    }
    std::map<std::int32_t, const TileBytes*> pictures_;                // a plain picture of each type
    std::vector<std::pair<std::int32_t, const TileBytes*>> variants_;  // every picture of each type
    PictureReader reader_;
};

// A look numbers its types afresh, each picture exactly; each is matched to
// the model's once.
class SeenTypes {
public:
    explicit SeenTypes(const KnownPictures& known) : known_(known) {}

    std::int32_t modelTypeOf(const Cell& seen) {
        auto [it, added] = map_.try_emplace(seen.typeId, 0);
        if (added) it->second = known_.typeOf(seen.image);
        return it->second;
    }

private:
    const KnownPictures& known_;
    std::unordered_map<std::int32_t, std::int32_t> map_;
};

}  // namespace pelmora
