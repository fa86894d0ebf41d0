#pragma once

namespace pelmora {

// Opens the maker's web site (the build setting PELMORA_MAKER_URL) in the
// default browser, only when it is an http or https address.
void openMakerSite();

}  // namespace pelmora
