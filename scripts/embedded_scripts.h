#pragma once

#include <string_view>

// The SQL texts built into the programs; each is its folder's files joined in its manifest's order.
namespace crk::scripts {

std::string_view server();     // schema "system": installed into every dictionary when it is created
std::string_view tables();     // script 1: tables, indexes, properties, triggers, referential rules, link
std::string_view functions();  // script 2
std::string_view views();      // script 3
std::string_view procedures(); // script 4
std::string_view users();      // script 5: users, group and rights
std::string_view statcis();    // the code-list dictionary's tables

} // namespace crk::scripts
