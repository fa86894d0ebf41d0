#include "game/more_props_options.h"

#include <functional>
#include <map>

namespace practice {

namespace {

constexpr int kMaxRemovedPairs = 1000000;  // counted over the run's rounds
constexpr int kMaxPropMs = 120000;

// Six hex digits, as a web colour without its #.
std::optional<OptionsError> parseColour(const std::string& text, Colour& out) {
    const auto value = text.size() == 6 ? parseNumber<std::uint32_t>(text, 16) : std::nullopt;
    if (!value) return OptionsError{"--tint-colour wants six hex digits RRGGBB, not \"" + text + "\""};
    out = *value;
    return std::nullopt;
}

template <typename Choice>
std::optional<OptionsError> parseChoice(const std::string& name, const std::string& text, const char* choices,
                                        std::optional<Choice> (*named)(std::string_view), Choice& out) {
    const auto choice = named(text);
    if (!choice) return OptionsError{name + " wants " + choices + ", not \"" + text + "\""};
    out = *choice;
    return std::nullopt;
}

using Parser = std::function<std::optional<OptionsError>(MoreProps&, const std::string&)>;

const std::map<std::string, Parser, std::less<>>& parsers() {
    static const std::map<std::string, Parser, std::less<>> byName{
        {"--mirror-after",
         [](MoreProps& p, const std::string& v) {
             return addOnce("--mirror-after", v, 1, kMaxRemovedPairs, p.mirrorAfter);
         }},
        {"--mirror-ms",
         [](MoreProps& p, const std::string& v) { return parseInRange("--mirror-ms", v, 0, kMaxPropMs, p.mirrorMs); }},
        {"--bomb-after",
         [](MoreProps& p, const std::string& v) {
             return addOnce("--bomb-after", v, 1, kMaxRemovedPairs, p.bombAfter);
         }},
        {"--bomb-pick",
         [](MoreProps& p, const std::string& v) {
             return parseChoice("--bomb-pick", v, "any or selected", bombPickNamed, p.bombPick);
         }},
        {"--fog-after",
         [](MoreProps& p, const std::string& v) { return addOnce("--fog-after", v, 1, kMaxRemovedPairs, p.fogAfter); }},
        {"--fog-ms",
         [](MoreProps& p, const std::string& v) { return parseInRange("--fog-ms", v, 0, kMaxPropMs, p.fogMs); }},
        {"--fog-percent",
         [](MoreProps& p, const std::string& v) { return parseInRange("--fog-percent", v, 1, 99, p.fogPercent); }},
        {"--fog-part",
         [](MoreProps& p, const std::string& v) {
             return parseChoice("--fog-part", v, "left, right, top or bottom", fogPartNamed, p.fogPart);
         }},
        {"--tint-after",
         [](MoreProps& p, const std::string& v) {
             return addOnce("--tint-after", v, 1, kMaxRemovedPairs, p.tintAfter);
         }},
        {"--tint-ms",
         [](MoreProps& p, const std::string& v) { return parseInRange("--tint-ms", v, 0, kMaxPropMs, p.tintMs); }},
        {"--tint-percent",
         [](MoreProps& p, const std::string& v) { return parseInRange("--tint-percent", v, 1, 99, p.tintPercent); }},
        {"--tint-colour", [](MoreProps& p, const std::string& v) { return parseColour(v, p.tintColour); }},
    };
    return byName;
}

}  // namespace

bool isMorePropsOption(const std::string& name) { return parsers().contains(name); }

std::optional<OptionsError> parseMorePropsOption(MoreProps& props, const std::string& name, const std::string& value) {
    return parsers().at(name)(props, value);
}

}  // namespace practice
