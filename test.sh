#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds
# Kestrune and runs the whole test suite: the normal build (every label),
# then the Qt-free tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
. cmake/setup.sh
kst_install_packages

# The layout of every tracked C++ source (.clang-format): checked before
# the build and reported at the end, so a badly formatted file fails the
# run as a failing test does and the tests still run.
format_ok=true
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror || format_ok=false
else
    find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 \
        | xargs -0 clang-format --dry-run -Werror || format_ok=false
fi

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKST_SANITIZE=ON -DKST_BUILD_UI=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" -L core --timeout 900)

# The Qt-free tests once more under ThreadSanitizer: the iterators' worker
# threads, and everything they reach, must show no data race.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKST_TSAN=ON -DKST_BUILD_UI=OFF >/dev/null
cmake --build build-tsan -j "$jobs"
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --output-on-failure -j "$jobs" -L core --timeout 900)

if ! $format_ok; then
    echo "Sources differ from .clang-format (clang-format -i <file> lays them out)." >&2
    exit 1
fi
