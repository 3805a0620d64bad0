/*
 * Gives a test a folder of its own under /tmp, and a config folder setting that lasts as long as
 * an object. TempFolder's destructor calls destroyInstancesBelow() before it deletes the files, so
 * that database instances are dealt with while their folders still exist.
 */
#include "support/temp_folder.h"

#include "dbclient/local_instance.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace crk::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = "/tmp/crk-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    // mkdtemp has written the chosen name over the X's. It opens the folder to its owner alone;
    // the mode set next lets other OS users enter.
    path_ = pattern;
    ::chmod(path_.c_str(), 0755);
}

TempFolder::~TempFolder() {
    // An exception leaving a destructor would end the test program, so this one is swallowed and
    // remove_all reports through ec.
    try {
        destroyInstancesBelow(path_);
    } catch (const std::exception&) {
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<std::string> entriesBelow(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The link is asked about first, since the other two questions follow it to its target and
        // file_size would throw for a link to nothing.
        entries.push_back(entry.path().string() + (entry.is_symlink() ? " link"
                                                   : entry.is_directory()
                                                       ? " folder"
                                                       : " " + std::to_string(entry.file_size())));
    }
    // The iterator's order is unspecified; sorted, two listings can be compared.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void destroyInstancesBelow(const fs::path& folder) {
    std::vector<fs::path> instances;
    std::error_code ec;
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory() && it->path().extension() == ".pgdata") {
            instances.push_back(it->path());
            // Nothing inside an instance is walked, and destroying waits until the walk is over,
            // so no folder vanishes under the iterator.
            it.disable_recursion_pending();
        }
    }
    for (const auto& instance : instances) {
        dbclient::local::destroy(instance);
    }
}

ScopedConfigDir::ScopedConfigDir(const fs::path& dir) {
    const char* previous = std::getenv("CRKORLAN_CONFIG_DIR");
    // Kept apart from the value, so that a variable set to an empty text is restored as empty and
    // not removed.
    hadPrevious_ = previous != nullptr;
    previous_ = previous ? previous : "";
    ::setenv("CRKORLAN_CONFIG_DIR", dir.c_str(), 1);
}

ScopedConfigDir::~ScopedConfigDir() {
    if (hadPrevious_) {
        ::setenv("CRKORLAN_CONFIG_DIR", previous_.c_str(), 1);
    } else {
        ::unsetenv("CRKORLAN_CONFIG_DIR");
    }
}

} // namespace crk::test
