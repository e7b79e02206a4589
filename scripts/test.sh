#!/usr/bin/env bash
# Sets up a Debian machine, builds Velmora with warnings as errors and runs every test, which
# builds the .deb from that tree, lints it, installs it on this machine and removes it again;
# runs the core's tests in a build without the window; then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the tests there (all but the package's); then with
# Clang, its tests and clang-tidy, and fuzzes each fuzz target for a minute. Then the first
# build and its tests once more on Debian 13, in a fresh system made for them. Each build is a
# preset of CMakePresets.json, in build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
source scripts/lib.sh

jobs=$(nproc)

velmora_test_release

# velmora-cli alone, as the Windows build without a cached Qt makes it: the core's tests need
# Qt Core and Qt Test only, and run there too.
cmake --preset cli-only
cmake --build --preset cli-only --parallel "$jobs"
ctest --preset cli-only

cmake --preset sanitize
cmake --build --preset sanitize --parallel "$jobs"
ctest --preset sanitize

# Clang (Debian's clang 14), warnings as errors, a Release build for time. Its tests are all
# but the package's build and install, which build the .deb with GCC as Debian does. The real
# window in an X server and in weston runs here too (about a minute more): the Clang build is
# where the save dialog's name completion list was first seen outliving the dialog.
cmake --preset clang
cmake --build --preset clang --parallel "$jobs"
ctest --preset clang
# Static analysis of src/ (.clang-tidy): any finding fails.
cmake --build --preset clang --target clang-tidy

# Fuzzing: velmora-cli's code alone, built for libFuzzer under the sanitizers, each target for
# a minute from its corpus (every build above ran the corpus once, as tests).
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs"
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
