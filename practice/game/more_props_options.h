#pragma once

#include <optional>
#include <string>

#include "game/more_props.h"
#include "game/option_numbers.h"

namespace practice {

// The options of the mirror, the bomb, the fog and the wash; each takes a
// value.
bool isMorePropsOption(const std::string& name);
std::optional<OptionsError> parseMorePropsOption(MoreProps& props, const std::string& name, const std::string& value);

}  // namespace practice
