#pragma once

#include <string>

namespace crk::test {

// A CALL of sp_RA_TP that registers a new citizen (first name Ján, the given surname) for permanent
// residence at the address identifier on 1 May 2032 with the report numbered (SetPorCis): its 74
// arguments, everything the registration does not need empty. The values are the test's own, written
// into the text as literals.
std::string permanentRegistration(const std::string& rc1, const std::string& rc2, const std::string& surname,
                                  const std::string& address);

} // namespace crk::test
