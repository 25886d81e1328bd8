#!/usr/bin/env bash
# left_after_kill.sh COMMAND...: run by file_checks.sh's left_after_kill in a private
# mount namespace, where nothing but COMMAND writes to /tmp, /dev/shm and the home folder.
# Starts COMMAND as the demo under test, kills the demo's process with SIGKILL once its
# window is up, and prints the files and folders that have appeared there since. The GL
# driver's shader cache is left out (mesa_shader_cache, or mesa_shader_cache_db where its
# cache is a database): the driver keeps it for every GL program alike.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/../window/lib.sh"
places=(/tmp /dev/shm "$HOME")
[ -z "${XDG_RUNTIME_DIR:-}" ] || places+=("$XDG_RUNTIME_DIR")
snapshot() {
    find "${places[@]}" -xdev \( -path "$WORK" -o -path "$HOME/.cache/mesa_shader_cache*" \) -prune -o -print | sort
}
mkdir -p "$HOME/.cache" # where a desktop user's programs keep their caches
snapshot >"$WORK/before"
launch "$@"
pid=$(pgrep -s "$demo_pid" -x ombrivel4k) || fail "no process is named ombrivel4k"
kill -KILL "$pid"
wait "$demo_pid" 2>/dev/null || true
demo_pid=
[ ! -e "/proc/$pid" ] || fail "the demo outlived SIGKILL"
snapshot | comm -13 "$WORK/before" -
