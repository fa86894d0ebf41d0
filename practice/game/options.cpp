#include "game/options.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "game/deal.h"
#include "game/marks.h"
#include "game/more_props_options.h"
#include "game/option_numbers.h"

namespace practice {

namespace {

constexpr int kMaxClickNumber = 1000000;
constexpr int kMaxRemoveDelayMs = 10000;
constexpr int kMaxRounds = 1000;
constexpr int kMaxInterludeMs = 60000;
constexpr int kMaxVanishFrames = 30;
constexpr int kMaxFreezeMs = 120000;
constexpr int kMaxRemovedPairs = 1000000;  // counted over the run's rounds
constexpr int kMaxPropMs = 120000;
constexpr int kMaxLieTiles = kColumns * kRows;
// A pitch less a pixel: past half a pitch the board lies beyond where
// Pelmora looks for it, as a real game with thick window frames may draw it.
constexpr int kMaxBoardOffsetX = 30;
constexpr int kMaxBoardOffsetY = 34;

// Reads into a local int, as parseInRange needs a plain one. out is filled only once the number
// has passed, so an empty out still means that no number was given.
std::optional<OptionsError> parseOptionalInRange(const std::string& name, const std::string& text, int low, int high,
                                                 std::optional<int>& out) {
    int value = 0;
    if (auto error = parseInRange(name, text, low, high, value)) return error;
    out = value;
    return std::nullopt;
}

std::optional<OptionsError> parsePosition(const std::string& text, Point& out) {
    // Splits at the first comma: "100,80" gives 100 and 80, while "1,2,3" leaves "2,3" for y,
    // which parseNumber refuses.
    const auto comma = text.find(',');
    const auto x =
        comma == std::string::npos ? std::nullopt : parseNumber<int>(std::string_view(text).substr(0, comma));
    // The test for npos is needed here: comma + 1 would wrap to 0, and y would be read from the
    // whole text.
    const auto y =
        comma == std::string::npos ? std::nullopt : parseNumber<int>(std::string_view(text).substr(comma + 1));
    if (!x || !y) return OptionsError{"--pos wants X,Y in whole screen pixels, not \"" + text + "\""};
    out = {*x, *y};
    return std::nullopt;
}

// Half a pitch each way: every place of the lattice within the window, and
// no tile of column 1 or row 1 is cut by more than its unread last pixel.
std::optional<OptionsError> parseBoardOffset(const std::string& text, Point& out) {
    const auto comma = text.find(',');
    const auto x =
        comma == std::string::npos ? std::nullopt : parseNumber<int>(std::string_view(text).substr(0, comma));
    const auto y =
        comma == std::string::npos ? std::nullopt : parseNumber<int>(std::string_view(text).substr(comma + 1));
    // The tests for a missing x or y must stay in front, as the later ones dereference both. The
    // limits themselves pass: "-30,34" is accepted, "31,0" is not.
    if (!x || !y || *x < -kMaxBoardOffsetX || *x > kMaxBoardOffsetX || *y < -kMaxBoardOffsetY || *y > kMaxBoardOffsetY)
        return OptionsError{"--board-offset wants DX,DY with DX from -" + std::to_string(kMaxBoardOffsetX) + " to " +
                            std::to_string(kMaxBoardOffsetX) + " and DY from -" + std::to_string(kMaxBoardOffsetY) +
                            " to " + std::to_string(kMaxBoardOffsetY) + ", not \"" + text + "\""};
    out = {*x, *y};
    return std::nullopt;
}

std::optional<OptionsError> parseSelectLook(const std::string& text, SelectLook& out) {
    if (text == "gap") out = SelectLook::Gap;
    else if (text == "tile") out = SelectLook::Tile;
    else return OptionsError{"--select-look wants gap or tile, not \"" + text + "\""};
    return std::nullopt;
}

using ValueParser = std::function<std::optional<OptionsError>(Options&, const std::string&)>;

const std::map<std::string, ValueParser, std::less<>>& valueOptions() {
    static const std::map<std::string, ValueParser, std::less<>> parsers{
        {"--seed",
         [](Options& o, const std::string& v) -> std::optional<OptionsError> {
             o.seed = parseNumber<std::uint64_t>(v);
             if (!o.seed)
                 return OptionsError{"--seed wants a whole number from 0 to 18446744073709551615, not \"" + v + "\""};
             return std::nullopt;
         }},
        {"--pairs", [](Options& o, const std::string& v) { return parseInRange("--pairs", v, 1, kMaxPairs, o.pairs); }},
        {"--types", [](Options& o, const std::string& v) { return parseInRange("--types", v, 1, kMaxTypes, o.types); }},
        {"--layout",
         [](Options& o, const std::string& v) {
             o.layoutPath = v;
             return std::optional<OptionsError>{};
         }},
        {"--save-bmp",
         [](Options& o, const std::string& v) {
             o.saveBmpPath = v;
             return std::optional<OptionsError>{};
         }},
        {"--log",
         [](Options& o, const std::string& v) {
             o.logPath = v;
             return std::optional<OptionsError>{};
         }},
        {"--pos", [](Options& o, const std::string& v) { return parsePosition(v, o.position); }},
        {"--shuffle-after",
         [](Options& o, const std::string& v) {
             return parseOptionalInRange("--shuffle-after", v, 1, kMaxPairs, o.shuffleAfter);
         }},
        {"--drop-click",
         [](Options& o, const std::string& v) {
             return parseOptionalInRange("--drop-click", v, 1, kMaxClickNumber, o.dropClick);
         }},
        {"--remove-delay",
         [](Options& o, const std::string& v) {
             return parseInRange("--remove-delay", v, 0, kMaxRemoveDelayMs, o.removeDelayMs);
         }},
        {"--rounds",
         [](Options& o, const std::string& v) { return parseInRange("--rounds", v, 1, kMaxRounds, o.rounds); }},
        {"--interlude",
         [](Options& o, const std::string& v) {
             return parseInRange("--interlude", v, 0, kMaxInterludeMs, o.interludeMs);
         }},
        {"--freeze-after",
         [](Options& o, const std::string& v) {
             return addOnce("--freeze-after", v, 1, kMaxClickNumber, o.freezeAfter);
         }},
        {"--freeze-ms",
         [](Options& o, const std::string& v) { return parseInRange("--freeze-ms", v, 0, kMaxFreezeMs, o.freezeMs); }},
        {"--face-down-after",
         [](Options& o, const std::string& v) {
             return addOnce("--face-down-after", v, 1, kMaxRemovedPairs, o.faceDownAfter);
         }},
        {"--face-down-ms",
         [](Options& o, const std::string& v) {
             return parseInRange("--face-down-ms", v, 0, kMaxPropMs, o.faceDownMs);
         }},
        {"--dim-after",
         [](Options& o, const std::string& v) { return addOnce("--dim-after", v, 1, kMaxRemovedPairs, o.dimAfter); }},
        {"--dim-ms",
         [](Options& o, const std::string& v) { return parseInRange("--dim-ms", v, 0, kMaxPropMs, o.dimMs); }},
        {"--dim-percent",
         [](Options& o, const std::string& v) { return parseInRange("--dim-percent", v, 1, 99, o.dimPercent); }},
        {"--add-after",
         [](Options& o, const std::string& v) { return addOnce("--add-after", v, 1, kMaxRemovedPairs, o.addAfter); }},
        {"--add-pairs",
         [](Options& o, const std::string& v) { return parseInRange("--add-pairs", v, 1, kMaxPairs, o.addPairs); }},
        {"--select-look", [](Options& o, const std::string& v) { return parseSelectLook(v, o.selectLook); }},
        {"--vanish-frames",
         [](Options& o, const std::string& v) {
             return parseInRange("--vanish-frames", v, 1, kMaxVanishFrames, o.vanishFrames);
         }},
        {"--marks", [](Options& o, const std::string& v) { return parseInRange("--marks", v, 0, kMaxMarks, o.marks); }},
        {"--board-offset", [](Options& o, const std::string& v) { return parseBoardOffset(v, o.boardOffset); }},
    };
    return parsers;
}

// The lies: each -after from 0 (the window's opening until the first click
// and its time), each -tiles at most the whole board.
const std::map<std::string, ValueParser, std::less<>>& lieOptions() {
    using Parse = std::optional<OptionsError>;
    static const std::map<std::string, ValueParser, std::less<>> parsers{
        {"--blank-after",
         [](Options& o, const std::string& v) -> Parse {
             return addOnce("--blank-after", v, 0, kMaxRemovedPairs, o.lies.blankAfter);
         }},
        {"--blank-ms",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--blank-ms", v, 0, kMaxPropMs, o.lies.blankMs);
         }},
        {"--hide-after",
         [](Options& o, const std::string& v) -> Parse {
             return addOnce("--hide-after", v, 0, kMaxRemovedPairs, o.lies.hideAfter);
         }},
        {"--hide-tiles",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--hide-tiles", v, 1, kMaxLieTiles, o.lies.hideTiles);
         }},
        {"--hide-ms",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--hide-ms", v, 0, kMaxPropMs, o.lies.hideMs);
         }},
        {"--ghost-after",
         [](Options& o, const std::string& v) -> Parse {
             return addOnce("--ghost-after", v, 0, kMaxRemovedPairs, o.lies.ghostAfter);
         }},
        {"--ghost-tiles",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--ghost-tiles", v, 1, kMaxLieTiles, o.lies.ghostTiles);
         }},
        {"--ghost-ms",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--ghost-ms", v, 0, kMaxPropMs, o.lies.ghostMs);
         }},
        {"--stale-after",
         [](Options& o, const std::string& v) -> Parse {
             return addOnce("--stale-after", v, 0, kMaxRemovedPairs, o.lies.staleAfter);
         }},
        {"--stale-ms",
         [](Options& o, const std::string& v) -> Parse {
             return parseInRange("--stale-ms", v, 0, kMaxPropMs, o.lies.staleMs);
         }},
    };
    return parsers;
}

const ValueParser* valueOption(std::string_view name) {
    for (const auto* options : {&valueOptions(), &lieOptions()})
        if (const auto found = options->find(name); found != options->end()) return &found->second;
    return nullptr;
}

// The options without a value, each tied to the bool member it sets. The pointers to members let
// parseOptions set any of them with one statement; no argument switches one off again.
const std::map<std::string, bool Options::*, std::less<>>& switches() {
    static const std::map<std::string, bool Options::*, std::less<>> flags{
        {"--print-layout", &Options::printLayout},
        {"--exit-when-cleared", &Options::exitWhenCleared},
        {"--border", &Options::border},
        {"--help", &Options::help},
        {"--hover", &Options::hover},
    };
    return flags;
}

}  // namespace

std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& args) {
    Options options;
    bool dealOptionSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (const auto flag = switches().find(name); flag != switches().end()) {
            options.*(flag->second) = true;
            continue;
        }
        const ValueParser* parser = valueOption(name);
        const bool moreProp = !parser && isMorePropsOption(name);
        if (!parser && !moreProp) return OptionsError{"unknown option \"" + name + "\" (try --help)"};
        if (i + 1 == args.size()) return OptionsError{name + " needs a value"};
        const std::string& value = args[++i];
        if (auto error = moreProp ? parseMorePropsOption(options.more, name, value) : (*parser)(options, value))
            return *error;
        dealOptionSeen = dealOptionSeen || name == "--seed" || name == "--pairs" || name == "--types";
    }
    if (options.layoutPath && dealOptionSeen)
        return OptionsError{"--layout cannot be combined with --seed, --pairs or --types"};
    return options;
}

const char* usageText() {
    return "usage: pelmora-practice [options]\n"
           "  --seed N             deal from seed N (default: a seed taken from the clock)\n"
           "  --pairs P            number of pairs to deal, 1 to 104 (default 104)\n"
           "  --types K            number of tile types, 1 to 40 (default 35)\n"
           "  --layout FILE        load the board from 11 lines of 19 numbers (0 = empty)\n"
           "  --print-layout       print the board in --layout form and exit\n"
           "  --save-bmp FILE      write the window picture as an 800 x 600 BMP and exit\n"
           "  --log FILE           append one line per event to FILE\n"
           "  --exit-when-cleared  close the window when the last tile goes\n"
           "  --border             let paths also run around the board\n"
           "  --pos X,Y            window position on the screen (default 100,80)\n"
           "  --shuffle-after N    rearrange the remaining tiles right after the N-th removed pair\n"
           "  --drop-click K       ignore the K-th left click, as a busy game does\n"
           "  --remove-delay MS    keep a removed pair drawn, with its path, for MS ms (0 to 10000)\n"
           "  --rounds N           play N boards in turn, 1 to 1000 (default 1)\n"
           "  --interlude MS       show a panel for MS ms between two boards, 0 to 60000 (default 1500)\n"
           "  --freeze-after N     after the N-th left click answer nothing for --freeze-ms, then handle\n"
           "                       the clicks that queued; may be given several times\n"
           "  --freeze-ms MS       how long each freeze lasts, 0 to 120000 (default 1000)\n"
           "  --face-down-after N  right after the N-th removed pair of the run show every tile's back\n"
           "                       for --face-down-ms; may be given several times\n"
           "  --face-down-ms MS    how long the tiles show their backs, 0 to 120000 (default 2000)\n"
           "  --dim-after N        right after the N-th removed pair of the run draw the board darker\n"
           "                       for --dim-ms; may be given several times\n"
           "  --dim-ms MS          how long the board stays dark, 0 to 120000 (default 2000)\n"
           "  --dim-percent P      the dark board's brightness, 1 to 99 percent (default 60)\n"
           "  --add-after N        right after the N-th removed pair of the run put --add-pairs new\n"
           "                       pairs on empty cells; may be given several times\n"
           "  --add-pairs K        how many pairs each --add-after puts, 1 to 104 (default 1)\n"
           "  --select-look LOOK   gap: the selection frame in the gaps (default); tile: a frame and a\n"
           "                       light band drawn over the selected tile itself\n"
           "  --hover              draw the tile under the mouse pointer lighter\n"
           "  --vanish-frames N    a removed pair shrinks and fades through N pictures over its\n"
           "                       --remove-delay, 1 to 30 (default 1: drawn whole until it goes)\n"
           "  --marks K            K tiles of each board, chosen from its seed, carry a badge; their\n"
           "                       removal is logged item, 0 to 208 (default 0)\n"
           "  --board-offset DX,DY draw the board DX pixels right and DY down of its usual place\n"
           "                       (negative: left, up), DX -30 to 30, DY -34 to 34 (default 0,0)\n"
           "  --mirror-after N     right after the N-th removed pair of the run draw the board mirrored\n"
           "                       left to right for --mirror-ms, a click taking the tile drawn at its\n"
           "                       point; may be given several times\n"
           "  --mirror-ms MS       how long the board shows mirrored, 0 to 120000 (default 2000)\n"
           "  --bomb-after N       right after the N-th removed pair of the run the game removes a pair\n"
           "                       by itself (logged bomb); may be given several times\n"
           "  --bomb-pick PICK     any: a removable pair drawn from the seed (default); selected: the\n"
           "                       pair of the next tile selected\n"
           "  --fog-after N        right after the N-th removed pair of the run darken half the board\n"
           "                       for --fog-ms; may be given several times\n"
           "  --fog-ms MS          how long the fog lasts, 0 to 120000 (default 2000)\n"
           "  --fog-percent P      the fogged half's brightness, 1 to 99 percent (default 30)\n"
           "  --fog-part PART      left (default), right, top or bottom half of the board\n"
           "  --tint-after N       right after the N-th removed pair of the run wash the board in\n"
           "                       --tint-colour for --tint-ms; may be given several times\n"
           "  --tint-ms MS         how long the wash lasts, 0 to 120000 (default 2000)\n"
           "  --tint-percent P     how much of the colour, 1 to 99 percent (default 40)\n"
           "  --tint-colour RRGGBB the wash's colour, six hex digits (default FF0000)\n"
           "  --blank-after N      right after the N-th removed pair of the run (0: from the window's\n"
           "                       opening until --blank-ms after the first click) draw every cell\n"
           "                       as the empty cell for --blank-ms; may be given several times\n"
           "  --blank-ms MS        how long the board shows blank, 0 to 120000 (default 100)\n"
           "  --hide-after N       the same for --hide-tiles tiles drawn as empty cells\n"
           "  --hide-tiles K       how many tiles, 1 to 209 (default 4)\n"
           "  --hide-ms MS         for how long, 0 to 120000 (default 2000)\n"
           "  --ghost-after N      the same for --ghost-tiles empty cells drawn with tiles in play\n"
           "  --ghost-tiles K      how many cells, 1 to 209 (default 4)\n"
           "  --ghost-ms MS        for how long, 0 to 120000 (default 2000)\n"
           "  --stale-after N      the same for the picture from before the N-th pair's clicks\n"
           "                       (0: the opening picture), kept while clicks go on\n"
           "  --stale-ms MS        for how long, 0 to 120000 (default 1000)\n"
           "  --help               show this text\n";
}

}  // namespace practice
