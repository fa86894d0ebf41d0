#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "game/grid.h"

namespace practice {

struct LayoutError {
    std::string message;  // one line, names the line of the text at fault
};

// Reads a board from 11 lines of 19 whitespace-separated numbers, 0 for an
// empty cell and 1..40 for a tile type; every type must appear an even number
// of times. A UTF-8 byte-order mark at the start, blank lines at the end and
// CR line ends are accepted. Error messages show the file's bytes escaped, so
// they stay one printable line whatever the file holds.
std::variant<Grid, LayoutError> parseLayout(std::string_view text);

// The grid in the form parseLayout reads: 11 lines of 19 right-aligned numbers.
std::string formatLayout(const Grid& grid);

}  // namespace practice
