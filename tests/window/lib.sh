# shellcheck shell=bash
# What the window tests add to scripts/demo.sh: the caption's form, the knot and the
# pixels, the display systems the demo's SDL speaks, the demo alone on a display and its
# deadline there. Each test sources it; the environment names the demo (OMBRIVEL_BIN),
# the probe (XPROBE) and the X server's folder (XSERVER_DIR).
# shellcheck source=scripts/demo.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/demo.sh"

# shellcheck disable=SC2034 # for the tests that source this
CAPTION_RE='^Ombrivel 4K P,Q-torus knot \[([1-8]),([1-8])\] - [0-9]+\.[0-9]{2} fps$'

# settle SECONDS [MOST]: lets SECONDS of frames pass, stretched by TIME_SCALE, or by MOST
# where TIME_SCALE is larger.
settle() { sleep "$(calc "$1 * (${2:-$TIME_SCALE} < $TIME_SCALE ? ${2:-$TIME_SCALE} : $TIME_SCALE)")"; }

# knot_named: the [p,q] that the caption names.
knot_named() { caption | sed -n 's/.*\(\[[1-8],[1-8]\]\).*/\1/p'; }

# look: what the window shows now, every figure of one picture (see xprobe pixels).
look() { "$XPROBE" pixels "$window"; }

# pixel VALUE [LOOK]: one figure of what the window shows, or of LOOK's output.
pixel() { sed -n "s/^$1 //p" <<<"${2:-$(look)}"; }

# knot_in_view: whether the knot covers a visible share of the window.
knot_in_view() { num "1 - $(pixel corner_share) > 0.05"; }

# demo_multiarch: the multiarch name of the processor the demo under test is built for,
# from its ELF header's machine field.
demo_multiarch() {
    case $(elf_machine "$OMBRIVEL_BIN") in
    62) echo x86_64-linux-gnu ;;
    183) echo aarch64-linux-gnu ;;
    *) echo unknown ;;
    esac
}

# sdl_speaks_wayland: a prerequisite: whether the SDL 1.2 the demo loads (from
# LD_LIBRARY_PATH, else the system's) is the compatibility layer, which reaches Wayland
# through a later SDL it loads by name; SDL 1.2 itself speaks X only.
sdl_speaks_wayland() {
    local dir lib='' path=${LD_LIBRARY_PATH:-}
    for dir in ${path//:/ }; do
        [ -e "$dir/libSDL-1.2.so.0" ] && { lib=$dir/libSDL-1.2.so.0; break; }
    done
    # The system's library folder for the demo's processor: the loader's cache lists the
    # libraries of this machine's own processor only, and a cross-built demo has another.
    [ -n "$lib" ] || [ ! -e "/usr/lib/$(demo_multiarch)/libSDL-1.2.so.0" ] ||
        lib=/usr/lib/$(demo_multiarch)/libSDL-1.2.so.0
    [ -n "$lib" ] || lib=$(/sbin/ldconfig -p | awk '$1 == "libSDL-1.2.so.0" { print $NF; exit }')
    [ -n "$lib" ] || fail "no libSDL-1.2.so.0 to be found"
    grep -qa 'libSDL2-2\.0\.so' "$lib" || unmet "this SDL 1.2 speaks X only"
}

# A user's shell starts the demo with SIGINT handled; a script's background job would
# have it ignored (which the demo respects), so the signal tests start it this way.
# shellcheck disable=SC2034 # for the tests that source this
with_sigint=(env --default-signal=INT)

# start_alone STDERR VARIABLE=VALUE...: starts the demo detached (its process id in $!)
# with SIGINT at its default, on the display that the variables name alone: no other
# display named, SDL's driver left to SDL; its stderr in STDERR.
start_alone() {
    local stderr=$1
    shift
    detach env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "${with_sigint[@]}" \
        "$OMBRIVEL_BIN" 2>"$stderr"
}

# without_libdecor FILE: FILE's lines but the two that libdecor says where it has no
# plugin (SDL's decoration library, under a Wayland compositor).
without_libdecor() {
    grep -Fvx -e "Couldn't open plugin directory: No such file or directory" \
        -e 'No plugins found, falling back on no decorations' "$1" || true
}

# deadline_line KIND VARIABLE=NAME: the line the demo says where the KIND display that
# VARIABLE names did not open its window by the deadline.
deadline_line() {
    echo "ombrivel4k: the window did not open within 20 s on the $1 display \"${2#*=}\" that ${2%%=*} names"
}

# gave_up KIND VARIABLE=NAME STARTED STDERR: the demo, started at STARTED alone on the
# KIND display that VARIABLE names and ended since, gave up at its 20 s deadline (after
# 19.5 s, within 24 s) and said one line on STDERR, beside libdecor's, that names the
# display.
gave_up() {
    local took said
    took=$(since "$3")
    num "$took > 19.5 && $took < 24" || fail "$1: gave up after $took s"
    said=$(without_libdecor "$4")
    [ "$said" = "$(deadline_line "$1" "$2")" ] || fail "$1: stderr says '$said'"
    echo "$said (after $took s)"
}

# sh_quote WORD...: the words quoted in the one form every POSIX shell reads (single
# quotes), for script, which runs its command with the user's $SHELL.
sh_quote() { printf "'%s' " "${@//\'/\'\\\'\'}"; }

# makes_terminals: a prerequisite: whether script can make a pseudo-terminal here (a
# build sandbox may have no /dev/pts).
makes_terminals() {
    local why
    why=$(script -qec true /dev/null </dev/null 2>&1) || unmet "no pseudo-terminal can be made here (${why:-script failed})"
}

# on_terminal COMMAND...: runs COMMAND (a program, not a function) on a pseudo-terminal of
# its own, as its session leader, with its status; what reaches the terminal, stdout and
# stderr alike unless COMMAND sends them elsewhere, comes out on stdout. Where no
# pseudo-terminal can be made (makes_terminals), it runs as it is, its output on stdout.
on_terminal() {
    [ -n "${terminals:-}" ] || { terminals=no; makes_terminals && terminals=yes; }
    if [ "$terminals" = yes ]; then
        script -qec "$(sh_quote "$@")" /dev/null
    else
        "$@" 2>&1
    fi
}
