# shellcheck shell=bash
# Sourced by the packed demo's tests that look at its system calls, which a user-mode
# emulator (an executable for another processor, run through binfmt_misc) changes.

# emulated FILE: whether FILE is an executable for another processor than this machine's.
emulated() {
    local machine
    machine=$(od -An -tu2 -j18 -N2 "$1" | tr -d ' ')
    case $(uname -m):$machine in
    x86_64:62 | aarch64:183) return 1 ;;
    *) return 0 ;;
    esac
}
