/*
 * Builds a throwaway dictionary with the creation sequence and returns a description of it. The
 * scratch folder comes first, because it points CRKORLAN_CONFIG_DIR, which is process-wide, at its
 * own subfolder before the creation runs. The new dictionary is then opened and described through
 * an administrator session. Leaving the function, by return or by exception, undoes the folder and
 * the variable.
 */
#include "admin/reference_dictionary.h"

#include "admin/admin_texts.h"
#include "admin/target.h"
#include "core/creation_sequence.h"
#include "dbclient/error.h"
#include "dbclient/local_instance.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace crk::admin {

namespace fs = std::filesystem;

namespace {

// The creation's report, kept only for the message of a failure.
class QuietObserver final : public CreationObserver {
public:
    void stepStarted(CreationStep, std::string_view) override {}
    void stepSucceeded(CreationStep) override {}
    void stepFailed(CreationStep) override {}
    // Each line replaces the one before, so a failure reports the last one sent, or an empty text
    // if none came.
    void memoLine(std::string_view text) override { lastLine = text; }
    void errorBox(std::string_view) override {}
    void setCursor(ScreenCursor) override {}

    std::string lastLine;
};

// A folder under /tmp that the server's OS user may enter, with the reference's own configuration
// folder (its alias "Pelta" must not move the user's); both go at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "crkorlan-reference-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw dbclient::Error::other(texts::referenceFailed("dočasný priečinok sa nedá vytvoriť"));
        }
        path_ = pattern;
        ::chmod(path_.c_str(), 0755);
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* previous = std::getenv("CRKORLAN_CONFIG_DIR")) {
            previousConfig_ = previous;
        }
        ::setenv("CRKORLAN_CONFIG_DIR", (path_ / "cfg").c_str(), 1);
    }
    ~ScratchFolder() {
        if (previousConfig_) {
            ::setenv("CRKORLAN_CONFIG_DIR", previousConfig_->c_str(), 1);
        } else {
            ::unsetenv("CRKORLAN_CONFIG_DIR");
        }
        // An exception leaving a destructor would end the program, so a failed removal is
        // swallowed and the folder is still deleted.
        try {
            dbclient::local::destroy(path_ / "Obec.pgdata");
        } catch (const std::exception&) {
        }
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    // Empty when the variable was unset, which differs from set to an empty text.
    std::optional<std::string> previousConfig_;
};

} // namespace

Description referenceDescription(const dbclient::Settings& settings) {
    // Declared first, so destroyed last: the session below is released before its instance and
    // folder go.
    ScratchFolder scratch;
    CreationRequest request;
    request.cesta = (scratch.path() / "Obec.add").string();
    request.settings = settings;
    QuietObserver observer;
    if (runCreation(request, observer) != CreationOutcome::Created) {
        throw dbclient::Error::other(texts::referenceFailed(observer.lastLine));
    }
    const auto reference = openTarget(request.cesta);
    Target withSettings = reference;
    withSettings.settings = settings;
    auto session = administratorSession(withSettings);
    return describeDictionary(session.get());
}

} // namespace crk::admin
