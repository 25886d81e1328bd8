#!/usr/bin/env bash
# Installs what is missing, then builds and runs the test suite: everything but the soak
# test in the Release build, the window tests a second time on the other SDL 1.2 package
# where the archive has one (unpacked beside the build, see other-sdl.sh), then, where it
# runs natively, the unit tests and a short real-window run in an AddressSanitizer and
# UndefinedBehaviorSanitizer build.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"
private_tmpdir
scripts/install-deps.sh build test package
other=$(scripts/other-sdl.sh)
read -r other_sdl other_sdl_dir <<<"$other"
if [ "$other_sdl" = none: ]; then
    echo "test: the window tests run on the system's SDL 1.2 only: $other_sdl_dir"
    other_sdl='' other_sdl_dir=''
fi
jobs=$(nproc)

cmake --preset release -DOMBRIVEL_OTHER_SDL="${other_sdl:+$other_sdl;$other_sdl_dir}" >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The checks that could not run here, and why (the tests print them as they pass).
grep -h '^SKIPPED' build/release/Testing/Temporary/LastTest.log || true

# The sanitizer build runs where this shell runs natively only. Under a user-mode
# processor emulator (qemu-user) it cannot: there is no ptrace for LeakSanitizer, which
# stops the threads through it, and a sanitized program maps terabytes of shadow memory,
# for which the emulator keeps records page by page until the machine runs out of memory.
# There it says so and is left out.
native() { ! emulated "$BASH" || unmet "no ptrace and no room for its shadow memory under the processor emulator that runs this shell"; }
if check_can "the sanitizer build" native; then
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j "$jobs"
    ctest --preset sanitize -j "$jobs" -L 'unit|smoke'
fi
