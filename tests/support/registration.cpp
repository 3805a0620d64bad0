#include "support/registration.h"

namespace crk::test {

std::string permanentRegistration(const std::string& rc1, const std::string& rc2, const std::string& surname,
                                  const std::string& address) {
    // The birth number and names, ObcanSR (the 16th), the residence at the address registered in 2032
    // with SetPorCis, the stored birth number.
    std::string call = "CALL sp_RA_TP('" + rc1 + "', '" + rc2 + "', '" + surname + "', 'Ján'";
    for (int i = 5; i <= 46; ++i) {
        call += i == 16 ? ", TRUE" : ", NULL";
    }
    call += ", FALSE, " + address + ", NULL, '2032-05-01'";
    for (int i = 0; i < 15; ++i) { // PrveTP .. Dovod
        call += ", NULL";
    }
    return call + ", TRUE, NULL, FALSE, NULL, NULL, NULL, NULL, '" + rc1 + "', '" + rc2 + "')";
}

} // namespace crk::test
