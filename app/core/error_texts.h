#pragma once

#include <cstdint>
#include <string>

namespace crk {

// The person the register application is working on; the wizard never sets it.
struct CurrentPerson {
    std::string rc1;
    std::string rc2;
    std::uint16_t idAdresa{0};
    bool isSet{false};
};

// The Slovak message for a database error number, as shown in the memo and the error box.
std::string databaseErrorText(std::uint32_t number, const CurrentPerson& person = {});

// The Slovak words for a failure of the operating system (an errno value).
std::string systemErrorText(int errorNumber);

} // namespace crk
