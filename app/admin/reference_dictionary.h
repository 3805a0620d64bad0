#pragma once

#include "admin/catalog_description.h"
#include "dbclient/settings.h"

#include <ostream>

namespace crk::admin {

// What the program's own scripts make: a dictionary created in a temporary folder by the very creation
// sequence (on a local instance of its own, with its own alias file), described and removed again.
Description referenceDescription(const dbclient::Settings& settings);

} // namespace crk::admin
