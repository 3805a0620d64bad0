#pragma once

#include "dbclient/connection.h"
#include "dbclient/settings.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <string>

namespace crk::bench {

// A register dictionary that a benchmark works on, made by the real creation sequence in a temporary
// folder of its own (with its own settings): <folder>/reg/Obec.add and, when asked for, the sample
// code-list dictionary at <folder>/StatCis.add, where the register's link looks for it. Throws with
// the creation's message when it fails; everything goes with the object.
class BenchDictionary {
public:
    enum class CodeLists { None, Sample };
    explicit BenchDictionary(CodeLists codeLists = CodeLists::None);

    const std::string& path() const { return path_; }
    // How the administrator "DbSys" opens it.
    dbclient::ConnectionParams administrator() const;
    // How the administrator opens the code-list dictionary (CodeLists::Sample).
    dbclient::ConnectionParams codeListAdministrator() const;
    // The folder of its local instance.
    std::filesystem::path instanceFolder() const;

private:
    test::TempFolder dir_;
    test::ScopedConfigDir config_;
    std::string path_;
    dbclient::Settings settings_;
};

} // namespace crk::bench
