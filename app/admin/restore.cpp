#include "admin/verbs.h"
#include "core/exit_codes.h"

namespace crk::admin {
int restore(const Command&, std::ostream&, std::ostream&) {
    return exitFailed;
}
} // namespace crk::admin
