// crkorlan-statcis <dictionary> <type> [csv-folder]: creates the code-list dictionary (for example
// StatCis.add beside the folders of the registers' dictionaries) on the local (0) or remote (1) server,
// filled from the CSV files of the folder, or with the sample code lists when no folder is given.
// Exit codes: 0 created, 1 failed, 2 arguments refused, 3 a complete dictionary is already there.
#include "dbclient/settings.h"
#include "statcis/statcis_creation.h"

#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view type = argc >= 3 ? argv[2] : "";
    if (argc < 3 || argc > 4 || std::string_view(argv[1]).empty() || (type != "0" && type != "1")) {
        std::cerr << "Použitie: crkorlan-statcis <databáza> <0|1> [priečinok s CSV súbormi]\n";
        return 2;
    }
    try {
        crk::statcis::StatcisRequest request;
        request.dictionaryPath = std::filesystem::absolute(argv[1]).lexically_normal().string();
        request.serverType =
            type == "1" ? crk::dbclient::ServerType::Remote : crk::dbclient::ServerType::Local;
        if (argc == 4) {
            request.csvFolder = std::filesystem::path(argv[3]);
        }
        request.settings = crk::dbclient::loadSettings(crk::dbclient::configDirectory());
        switch (crk::statcis::createCodeListDictionary(request, std::cout, std::cerr)) {
        case crk::statcis::StatcisOutcome::Created:
            return 0;
        case crk::statcis::StatcisOutcome::AlreadyExists:
            return 3;
        case crk::statcis::StatcisOutcome::Failed:
            return 1;
        }
    } catch (const std::exception& failure) {
        std::cerr << "Chyba: " << failure.what() << '\n';
    }
    return 1;
}
