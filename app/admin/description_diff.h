#pragma once

#include "admin/catalog_description.h"

#include <string>
#include <vector>

namespace crk::admin {

struct Differences {
    // One line per difference, in the order of the description: what is missing, what is there besides,
    // and what is there otherwise than expected (for a long or many-lined value, its first differing line).
    std::vector<std::string> lines;
    // Users and groups that the dictionary's administrators added (through the dictionary's own
    // procedures: their ordinary work, no damage), with their rights and memberships: one line each.
    std::vector<std::string> addedPrincipals;
};

Differences differences(const Description& expected, const Description& found);

} // namespace crk::admin
