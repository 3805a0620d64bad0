// verify: the dictionary against a reference that the program's own scripts make now. Every
// difference is one line on standard output; exit 0 when there is none.
#include "admin/admin_texts.h"
#include "admin/description_diff.h"
#include "admin/reference_dictionary.h"
#include "admin/target.h"
#include "admin/verbs.h"
#include "core/exit_codes.h"
#include "dbclient/local_instance.h"

namespace crk::admin {

int verify(const Command& command, std::ostream& out, std::ostream& err) {
    const auto target = openTarget(command.paths[0]);
    Description found;
    {
        std::shared_ptr<dbclient::local::Lease> lease;
        if (target.isLocal()) {
            lease = target.instance();
        }
        auto session = administratorSession(target);
        found = describeDictionary(session.get());
        if (lease) {
            // Parked, so that the instance this process started stops at its end when nobody else is there.
            lease->park(session.release());
        }
    }
    err << texts::buildingReference << '\n';
    const auto [lines, addedPrincipals] = differences(referenceDescription(target.settings), found);
    if (!addedPrincipals.empty()) {
        out << texts::addedPrincipalsLine << '\n';
        for (const auto& line : addedPrincipals) {
            out << "  " << line << '\n';
        }
    }
    for (const auto& line : lines) {
        out << line << '\n';
    }
    if (lines.empty()) {
        out << texts::wholeLine(target.file.string()) << '\n';
        return exitDone;
    }
    out << texts::brokenLine(target.file.string(), lines.size()) << '\n';
    return exitFailed;
}

} // namespace crk::admin
