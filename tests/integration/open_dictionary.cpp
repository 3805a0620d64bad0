// crk_open_dictionary <dictionary>: a second process for the shared-instance test. Opens the
// dictionary as its administrator and prints when the instance it reached was started.
#include "dbclient/connection.h"
#include "support/dictionary_suite.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: crk_open_dictionary <dictionary>\n";
        return 2;
    }
    try {
        crk::dbclient::Connection conn(crk::test::administrator(argv[1]));
        conn.connect();
        std::cout << *conn.query("SELECT pg_postmaster_start_time()::text")[0][0] << '\n';
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
