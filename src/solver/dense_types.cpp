#include "solver/dense_types.h"

namespace pelmora {

namespace {

// typeIds are any positive int32, so they are looked up in a small
// open-addressed table rather than used as indices.
class TypeNumbers {
public:
    std::uint8_t numberOf(std::int32_t type) {
        std::size_t at = (static_cast<std::uint32_t>(type) * 0x9E3779B1u) >> 23;
        while (slots_[at].type != type && slots_[at].type != 0) at = (at + 1) % kSlotCount;
        if (slots_[at].type == 0) {
            slots_[at].type = type;
            slots_[at].number = ++count_;
        }
        return slots_[at].number;
    }

private:
    struct Slot {
        std::int32_t type = 0;  // 0: a free slot
        std::uint8_t number = 0;
    };
    static constexpr std::size_t kSlotCount = 512;
    static_assert(kSlotCount >= 2 * kCellCount);

    std::array<Slot, kSlotCount> slots_{};
    std::uint8_t count_ = 0;
};

}  // namespace

DenseTypes denseTypesOf(const Board& board) {
    DenseTypes dense{};
    TypeNumbers numbers;
    for (std::int32_t index = 1; index <= kCellCount; ++index) {
        const std::int32_t type = board.cell(index).typeId;
        if (type != 0) dense[static_cast<std::size_t>(index)] = numbers.numberOf(type);
    }
    return dense;
}

bool samePartition(const DenseTypes& a, const DenseTypes& b) {
    // A type of a must meet one type of b only, and that type of b no other
    // type of a: the numbers then map one to one.
    std::array<std::uint8_t, 256> aToB{};
    std::array<std::uint8_t, 256> bToA{};
    for (std::size_t index = 1; index <= kCellCount; ++index) {
        const std::uint8_t typeA = a[index];
        const std::uint8_t typeB = b[index];
        if ((typeA == 0) != (typeB == 0)) return false;
        if (typeA == 0) continue;
        if (aToB[typeA] == 0 && bToA[typeB] == 0) {
            aToB[typeA] = typeB;
            bToA[typeB] = typeA;
        } else if (aToB[typeA] != typeB || bToA[typeB] != typeA) {
            return false;
        }
    }
    return true;
}

}  // namespace pelmora
