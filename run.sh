#!/usr/bin/env bash
# Installs what is missing, builds Kestrune and starts it: ./run.sh [file.kvr]
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
. "$root/cmake/setup.sh"
kst_install_packages
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)"
exec "$root/build/kestrune/kestrune" "$@"
