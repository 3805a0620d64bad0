#pragma once

#include "dbclient/settings.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace crk::test {

// A register dictionary made by the real creation sequence in <folder>/reg/Obec.add, with the sample
// code-list dictionary where its link looks for it (<folder>/StatCis.add) when asked for.
struct Register {
    TempFolder dir;
    ScopedConfigDir config{dir / "cfg"};
    std::string path{(dir / "reg" / "Obec.add").string()};
    dbclient::Settings settings;
};

std::unique_ptr<Register> makeRegister(bool withCodeLists);

// crkorlan-admin with these arguments, its output caught in the register's folder.
Finished admin(const Register& reg, const std::vector<std::string>& args,
               const Environment& environment = {});

// psql on a connection string, the administrator's password in its environment only; -At output.
Finished psql(const Register& reg, const std::string& connection, const std::string& sql);

// Every table of the register, of its copy of the code lists and of its bookkeeping: its rows counted and
// summed up in one text. The record of the dictionary's place and of its links' targets belongs to the place;
// the principals are compared by name.
std::string tableChecksums(const std::string& path);

// A script run by the administrator on the dictionary at the path.
void administer(const std::string& path, const std::string& script);

// The first line of a text, without its line end.
std::string firstLine(const std::string& text);

} // namespace crk::test
