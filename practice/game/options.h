#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/geometry.h"
#include "game/lies.h"
#include "game/more_props.h"
#include "game/option_numbers.h"
#include "game/render.h"

namespace practice {

struct Options {
    std::optional<std::uint64_t> seed;  // none: the program picks one
    int pairs = 104;
    int types = 35;
    std::optional<std::string> layoutPath;  // UTF-8
    bool printLayout = false;
    std::optional<std::string> saveBmpPath;
    std::optional<std::string> logPath;
    bool exitWhenCleared = false;
    bool border = false;
    Point position{100, 80};
    bool help = false;
    // Disturbances that the real game shows too.
    std::optional<int> shuffleAfter;  // rearrange the tiles right after this many removed pairs
    std::optional<int> dropClick;     // ignore this left click, counting from 1
    int removeDelayMs = 0;            // a removed pair stays drawn this long
    std::vector<int> freezeAfter;     // after each of these left clicks the game answers nothing for freezeMs
    int freezeMs = 1000;
    // The contest's props, each after these many removed pairs of the run.
    std::vector<int> faceDownAfter;  // every tile shows its back for faceDownMs
    int faceDownMs = 2000;
    std::vector<int> dimAfter;  // the board area drawn at dimPercent brightness for dimMs
    int dimMs = 2000;
    int dimPercent = 60;
    std::vector<int> addAfter;  // addPairs new pairs on empty cells
    int addPairs = 1;
    MoreProps more;  // the mirror, the bomb, the fog and the wash
    // How the real game draws over its tiles.
    SelectLook selectLook = SelectLook::Gap;
    bool hover = false;    // the tile under the pointer is drawn lighter
    int vanishFrames = 1;  // pictures a removed pair goes through over removeDelayMs
    int marks = 0;         // tiles of each board that carry a badge
    Point boardOffset{};   // the board drawn this far right and down of its usual place
    LieOptions lies;       // pictures of the board that are not the board
    // Boards played one after another in the window, with a panel between them.
    int rounds = 1;
    int interludeMs = 1500;  // how long the panel between two boards shows
};

// args excludes the program name; every text is UTF-8.
std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& args);

// The text --help prints.
const char* usageText();

}  // namespace practice
