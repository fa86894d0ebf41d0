#include "ui/web_address.h"

#include <algorithm>

namespace pelmora {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is lowered, so prefix must be lower case already.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return p == lowerAscii(t); });
}

}  // namespace

bool isWebAddress(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        // A bare scheme names no site.
        if (startsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) return true;
    }
    return false;
}

}  // namespace pelmora
