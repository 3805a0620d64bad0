#!/usr/bin/env bash
# Installs, on Debian 12, every package that the build, the programs and the tests need.
# Quick when everything is present already; run as root (or through sudo).
set -euo pipefail

packages=(
  build-essential cmake clang-format
  libssl-dev # libcrypto: MD5 of socket folders, PBKDF2 and HMAC-SHA256 of backup seals
  pgbackrest # the continuous archive of a local dictionary (crkorlan-admin archive, recover)
  nlohmann-json3-dev # reads pgBackRest's `info --output=json` for crkorlan-admin status
  libpq-dev postgresql-15 postgresql-contrib postgresql-15-pgtap libtap-parser-sourcehandler-pgtap-perl
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth
  qt6-svg-dev # the wizard draws its pictures from the SVG files in resources/pictures
  fonts-dejavu-core # a sans face for the window where Tahoma is not installed
  # the register application's drivers, tested for real: unixODBC with the PostgreSQL ODBC driver,
  # the PostgreSQL JDBC driver and a JDK that compiles the guide's Java example
  unixodbc unixodbc-dev odbc-postgresql libpostgresql-jdbc-java default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  # Installing the server package must not start Debian's own cluster service: the program runs
  # its own instances.
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
