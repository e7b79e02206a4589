#!/usr/bin/env bash
# Sets up a Debian machine, builds Velmora with warnings as errors and runs every test, which
# builds the .deb from that tree, lints it, installs it on this machine and removes it again;
# runs the core's tests in a build without the window; then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the tests there (all but the package's); then with
# Clang, its tests and clang-tidy, and fuzzes each fuzz target for a minute. Then the first
# build and its tests once more on Debian 13, in a fresh system made for them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh test

jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
cmake --build build/release --parallel "$jobs"
cmake --build build/release --target check-format
ctest --test-dir build/release --output-on-failure --timeout 600

# velmora-cli alone, as the Windows build without a cached Qt makes it: the core's tests need
# Qt Core and Qt Test only, and run there too.
cmake -S . -B build/cli-only -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
    -DVELMORA_WITH_WINDOW=OFF
cmake --build build/cli-only --parallel "$jobs"
ctest --test-dir build/cli-only --output-on-failure --timeout 600 -L core

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON \
    -DVELMORA_SANITIZE=ON
cmake --build build/sanitize --parallel "$jobs"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    ctest --test-dir build/sanitize --output-on-failure --timeout 900

# Clang (Debian's clang 14), warnings as errors, a Release build for time. Its tests are all
# but the package's build and install, which build the .deb with GCC as Debian does. The real
# window in an X server and in weston runs here too (about a minute more): the Clang build is
# where the save dialog's name completion list was first seen outliving the dialog.
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_WERROR=ON
cmake --build build/clang --parallel "$jobs"
ctest --test-dir build/clang --output-on-failure --timeout 600 \
    -E '^(package_build|package_contents|package_install)$'
# Static analysis of src/ (.clang-tidy): any finding fails.
cmake --build build/clang --target clang-tidy

# Fuzzing: velmora-cli's code alone, built for libFuzzer under the sanitizers, each target for
# a minute from its corpus (every build above ran the corpus once, as tests).
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_WERROR=ON -DVELMORA_WITH_WINDOW=OFF -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON
cmake --build build/fuzz --parallel "$jobs" \
    --target fuzz_rules_parser fuzz_rules_draw fuzz_wordlist fuzz_cli
tests/fuzz/run-fuzzers.sh build/fuzz 60

# Windows: velmora-cli.exe always, cross-built and tested under Wine; the window too when the
# static Qt for Windows is already cached (scripts/build-windows.sh builds it, once).
scripts/build-windows.sh --cached-qt

# Every published file built twice, under different conditions, and compared: the Linux
# programs and package always, the Windows files as far as the build above could make them.
scripts/check-reproducible.sh

# Debian 13 as well (where this machine runs another release): the first build and its tests
# in a fresh trixie system.
scripts/check-debian13.sh
