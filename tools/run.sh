#!/usr/bin/env bash
# Sets up the machine, builds the programs and creates a register dictionary, with the sample code-list
# dictionary where the register's link looks for it (StatCis.add in the folder above the dictionary's
# folder) when none is there yet; ends by saying how to open the new register.
# Usage: tools/run.sh <dictionary path> [connection type, default 0 = local server]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: tools/run.sh <dictionary path> [0|1]" >&2; exit 2; }
build="${CRKORLAN_BUILD_DIR:-build}"
type="${2:-0}"
bash tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target crkorlan-cli crkorlan-statcis crkorlan-admin >/dev/null

# The dictionary path is the text before the first ";"; "\" separates folders as "/" does.
dictionary="${1%%;*}"
dictionary="$(realpath -m -- "${dictionary//\\//}")"
code_lists="$(dirname -- "$(dirname -- "$dictionary")")/StatCis.add"
if ! grep -qsx 'Complete=true' -- "$code_lists"; then
  "$build/app/statcis/crkorlan-statcis" "$code_lists" "$type"
fi

status=0
"$build/app/crkorlan-cli" "$1" "$type" || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 3 ]; then
  admin="$(realpath -- "$build/app/admin/crkorlan-admin")"
  echo
  echo "Register otvoríte takto (server beží, kým ho nezastavíte príkazom stop; heslo DbSys je"
  echo "AdministratorPassword v settings.ini):"
  printf '  %q start %q\n' "$admin" "$dictionary"
  printf '  psql "$(%q start %q)"\n' "$admin" "$dictionary"
fi
exit "$status"
