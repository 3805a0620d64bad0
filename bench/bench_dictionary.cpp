/*
 * Builds real dictionaries on disk for the benchmarks and hands out the connection parameters for
 * them. All the work is done in the constructor; the accessors derive their results from the
 * folder, path and settings it leaves behind.
 */
#include "bench_dictionary.h"

#include "core/creation_sequence.h"
#include "dbclient/descriptor.h"
#include "statcis/statcis_creation.h"
#include "support/dictionary_suite.h"
#include "support/recording_observer.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace crk::bench {

// config_ needs dir_ to exist already, which holds because dir_ is declared first; it is also
// destroyed last.
BenchDictionary::BenchDictionary(CodeLists codeLists) : config_(dir_ / "cfg") {
    if (codeLists == CodeLists::Sample) {
        statcis::StatcisRequest request;
        request.dictionaryPath = (dir_ / "StatCis.add").string();
        std::ostringstream ignored;
        // The normal output is discarded, but errors go to stderr because the exception below
        // carries only a fixed text.
        if (statcis::createCodeListDictionary(request, ignored, std::cerr) !=
            statcis::StatcisOutcome::Created) {
            throw std::runtime_error("the code-list dictionary could not be created");
        }
    }
    std::filesystem::create_directories(dir_ / "reg");
    CreationRequest request;
    request.cesta = (dir_ / "reg" / "Obec.add").string();
    test::RecordingObserver page;
    if (runCreation(request, page) != CreationOutcome::Created) {
        throw std::runtime_error(page.memo.empty() ? "creation failed" : page.memo.front());
    }
    path_ = request.cesta;
    // Kept so that later connections use the same settings as the creation.
    settings_ = request.settings;
}

dbclient::ConnectionParams BenchDictionary::administrator() const {
    return test::administrator(path_, settings_);
}

dbclient::ConnectionParams BenchDictionary::codeListAdministrator() const {
    return test::administrator((dir_ / "StatCis.add").string(), settings_);
}

std::filesystem::path BenchDictionary::instanceFolder() const {
    const auto file = dbclient::toFilesystemPath(path_);
    return file.parent_path() / dbclient::instanceFolderFor(file);
}

} // namespace crk::bench
