#pragma once

#include "dbclient/connection.h"
#include "load_workload.h"

#include <string>
#include <vector>

namespace crk::bench {

// What the whole register keeps whatever was done to it, one line per violation (at most 50): every
// person has a residence and its four flags say which; no residence without its person or address;
// each address identifier once; each migration-report number of the load's years once.
std::vector<std::string> registerInvariants(dbclient::Connection& conn);

// The rows of the archives and the voter cards, all together.
long archiveRows(dbclient::Connection& conn);

// Each person of the workloads holds what its acknowledged operations left; for an operation left
// undecided, all its persons hold what was there before it or all what it leaves. The archives grew
// by exactly the rows of these persons: none appeared that no operation accounts for.
// archivedBefore: archiveRows() before the load; personsArchivedBefore: of these, the persons' own.
std::vector<std::string> compareWithModel(dbclient::Connection& conn,
                                          const std::vector<const Workload*>& workloads, long archivedBefore,
                                          long personsArchivedBefore);

// The archive and card rows of one record.
long archivedOf(const PersonRecord& record);

} // namespace crk::bench
