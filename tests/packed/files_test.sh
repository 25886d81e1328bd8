#!/usr/bin/env bash
# The packed demo writes nothing to disk:
# - traced, its unpacker makes one file call, for the memory file it executes the demo
#   from, and the demo then writes no file that the regular build (OMBRIVEL_REGULAR)
#   does not: the GL driver keeps its shader cache for every GL program alike;
# - it runs in a private mount namespace whose /tmp and /dev/shm are mounted noexec;
# - killed with SIGKILL, it leaves no file behind.
source "$(dirname "$0")/../window/lib.sh"

run_until_measured() {
    measured() { [[ $(caption) != *" 0.00 fps" ]]; }
    wait_until 60 measured || fail "the caption never showed a measured rate"
    key Escape
    expect_exit 0 20
}

# written LOG: the files a traced run created, opened for writing, renamed or removed.
written() {
    grep -E '^[0-9]+ +(open|openat|creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' "$1" |
        grep -vE '= -1 ' |
        grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' |
        sed -E 's/^[0-9]+ +[a-z0-9]+\((AT_FDCWD, )?"([^"]*)".*/\2/' | sort -u
}

trace_run() {
    launch strace -f -qq -o "$WORK/$1.log" -e trace=%file,memfd_create,execveat "$2"
    run_until_measured
    written "$WORK/$1.log" >"$WORK/$1.written"
}
trace_run regular "$OMBRIVEL_REGULAR"
trace_run packed "$OMBRIVEL_BIN"

# The unpacker: the traced process up to its execveat.
unpacker=$(head -1 "$WORK/packed.log" | cut -d' ' -f1)
grep "^$unpacker " "$WORK/packed.log" | sed -n '1,/execveat(/p' >"$WORK/unpacker.calls"
echo "the unpacker's file calls:"
cat "$WORK/unpacker.calls"
[ "$(wc -l <"$WORK/unpacker.calls")" -eq 3 ] || fail "the unpacker made other file calls"
grep -Eq '^[0-9]+ +execve\(' <(sed -n 1p "$WORK/unpacker.calls") || fail "the trace does not start with the packed file"
fd=$(sed -En '2s/^[0-9]+ +memfd_create\("[^"]*", MFD_CLOEXEC\) += ([0-9]+)$/\1/p' "$WORK/unpacker.calls")
[ -n "$fd" ] || fail "the unpacker's first call is not memfd_create"
grep -Eq "^[0-9]+ +execveat\($fd, \"\", .*AT_EMPTY_PATH\) = 0$" <(sed -n 3p "$WORK/unpacker.calls") ||
    fail "the unpacker did not execute the memory file"
echo "written by the regular demo: $(tr '\n' ' ' <"$WORK/regular.written")"
echo "written by the packed demo: $(tr '\n' ' ' <"$WORK/packed.written")"
extra=$(comm -13 "$WORK/regular.written" "$WORK/packed.written")
[ -z "$extra" ] || fail "the packed demo wrote what the regular one does not: $extra"

# A private mount namespace whose /tmp and /dev/shm are new, empty and noexec. A checkout
# or a build under /tmp is bound back at its place from the old /tmp, which stays
# reachable at /var/tmp inside the namespace only. The X server is still reached through
# its abstract socket.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
if ! why=$(unshare --mount "${as_root[@]}" -- true 2>&1); then
    # A chroot, say, whose root is no mount point: say so rather than fail or guess.
    echo "SKIPPED the noexec /tmp run: no private mount namespace here ($why)"
elif ! unshare --mount "${as_root[@]}" -- bash -c '
    set -e
    mount --make-rprivate /
    mount --bind /tmp /var/tmp
    mount -t tmpfs -o noexec,nosuid,nodev tmpfs /tmp
    mount -t tmpfs -o noexec,nosuid,nodev tmpfs /dev/shm
    for dir in "$OMBRIVEL_SOURCE_DIR" "$OMBRIVEL_BUILD_DIR"; do
        case $dir in /tmp/*)
            mkdir -p "$dir"
            mount --bind "/var/tmp/${dir#/tmp/}" "$dir" ;;
        esac
    done
    findmnt -no OPTIONS /tmp | grep -q noexec
    exec bash "$1"' - "$OMBRIVEL_SOURCE_DIR/tests/window/smoke_test.sh"; then
    fail "the packed demo did not run where /tmp is noexec"
else
    echo "ran where /tmp and /dev/shm are noexec"
fi

# SIGKILL: nothing left behind in the places a program could leave a file.
places=(/tmp /dev/shm "$PWD" "$HOME")
[ -z "${XDG_RUNTIME_DIR:-}" ] || places+=("$XDG_RUNTIME_DIR")
snapshot() {
    find "${places[@]}" -xdev \( -path "$WORK" -o -path "$HOME/.cache/mesa_shader_cache" \) -prune -o -print 2>/dev/null | sort
}
snapshot >"$WORK/before"
launch "$OMBRIVEL_BIN"
pid=$(pgrep -s "$demo_pid" -x ombrivel4k) || fail "no process is named ombrivel4k"
grep -q '/memfd: (deleted)' "/proc/$pid/maps" || fail "the demo does not run from a memory file"
kill -KILL "$pid"
wait "$demo_pid" 2>/dev/null || true
demo_pid=
[ ! -e "/proc/$pid" ] || fail "the demo outlived SIGKILL"
snapshot >"$WORK/after"
left=$(comm -13 "$WORK/before" "$WORK/after")
[ -z "$left" ] || fail "left behind after SIGKILL: $left"
echo "nothing left after SIGKILL"
