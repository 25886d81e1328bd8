#!/usr/bin/env bash
# Installs what is missing, then builds and runs the test suite: everything but the soak
# test in the Release build, the window tests a second time on the other SDL 1.2 package
# where the archive has one (unpacked beside the build, see other-sdl.sh), then the unit
# tests and a short real-window run in an AddressSanitizer and UndefinedBehaviorSanitizer
# build.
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

# A user-mode processor emulator (qemu-user) has no ptrace at all: LeakSanitizer, which
# stops the threads through it, cannot run under one, nor does the sanitized demo keep its
# window. Where one runs this shell, it runs what this system's compiler builds too, the
# build's own test listing among them: there the sanitizer build runs its unit tests
# alone, without the leak check, and says so.
sanitized='unit|smoke'
if emulated "$BASH"; then
    echo "SKIPPED: the sanitizer build's leak check and real-window run: no ptrace under the processor emulator that runs them"
    export ASAN_OPTIONS=detect_leaks=0
    sanitized=unit
fi
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -L "$sanitized"
