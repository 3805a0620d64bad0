#pragma once

#include "admin/catalog_description.h"

#include <string>
#include <vector>

namespace crk::admin {

// One line per difference, in the order of the description: what is missing, what is there besides,
// and what is there otherwise than expected (for a long or many-lined value, its first differing line).
std::vector<std::string> differences(const Description& expected, const Description& found);

} // namespace crk::admin
