/*
 * Runs isWebAddress over a table of addresses: http and https pass in any letter case, other
 * schemes and local paths do not.
 */
#include "ui/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

struct AddressCase {
    std::string address;
    bool opens;
};

TEST(WebAddress, OnlyHttpAndHttpsAddressesOpen) {
    const AddressCase cases[] = {
        {"https://vintrel.example/", true},
        {"http://vintrel.example/", true},
        {"HTTPS://Vintrel.example/", true},
        {"hTtP://x", true},
        {"https://", false},
        {"", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://vintrel.example/", false},
        {" https://vintrel.example/", false},
        {"httpsx://vintrel.example/", false},
    };
    // The quotes let a leading space show in the failure message.
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.address), c.opens) << '"' << c.address << '"';
}

}  // namespace
}  // namespace pelmora
