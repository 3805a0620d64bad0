/*
 * Runs pgBackRest with the dictionary's configuration and stanza and collects its exit status, its
 * output and one telling line of its errors. runBackrest does not throw on a failed status itself;
 * the caller passes the result to requireSuccess or looks at the status.
 */
#include "admin/backrest.h"

#include "admin/archive_texts.h"
#include "admin/tool_process.h"
#include "dbclient/error.h"

namespace crk::admin {

BackrestRun runBackrest(const ArchiveConfig& config, const std::vector<std::string>& arguments,
                        const std::string& password) {
    std::vector<std::string> argv{backrestProgram().string(), "--config=" + config.file.string(),
                                  "--stanza=" + config.stanza};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::pair<std::string, std::string>> environment;
    // Without a password PGPASSWORD is not added at all, rather than set to an empty value.
    if (!password.empty()) {
        environment.emplace_back("PGPASSWORD", password);
    }
    BackrestRun run;
    run.status = runTool(argv, environment,
                         {{},
                          [&](std::string_view piece) { run.output += piece; },
                          [&](const std::string& line) {
                              // An ERROR line replaces whatever is kept, while other lines do so
                              // until an ERROR line has been seen. From "WARN a", "ERROR b", "INFO
                              // c" the result is "ERROR b".
                              if (line.find("ERROR") != std::string::npos ||
                                  run.lastError.find("ERROR") == std::string::npos) {
                                  run.lastError = line;
                              }
                          }},
                         RunAs::ServerUser);
    return run;
}

void requireSuccess(const BackrestRun& run, std::string_view what) {
    if (run.status != 0) {
        throw dbclient::Error::other(archive_texts::backrestFailed(what, run.status, run.lastError));
    }
}

} // namespace crk::admin
