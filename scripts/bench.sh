#!/usr/bin/env bash
# Installs what is missing, builds the Release demo with its benchmarks and the packed
# demo, and prints one table: the geometry cost of a frame (time and instructions), the
# frame rates of the demo, the pipeline's floor and the packed demo on the same private
# X server, the time to the first frame of the demo and the packed demo, the packed demo's
# decoding time and memory, and the sizes.
# BENCH_ROUNDS sets how many rounds the three programs take turns over (default 5);
# BENCH_DEMO names another build of the demo to measure against this floor (its
# geometry figures are still this build's).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"
scripts/install-deps.sh build test bench
cmake --preset bench >/dev/null
bin=build/bench
# Where packed/ has no parts for this machine, the packed demo's rows say so.
packed_missing=$(sed -n 's/^OMBRIVEL_PACKED_MISSING:INTERNAL=//p' "$bin/CMakeCache.txt")
targets=(ombrivel4k ombrivel4k_floor tube_bench tube_frames pin_time xprobe)
[ -n "$packed_missing" ] || targets+=(packed)
cmake --build "$bin" -j "$(nproc)" --target "${targets[@]}" >/dev/null
rounds=${BENCH_ROUNDS:-5}
demo_bin=${BENCH_DEMO:-$PWD/$bin/ombrivel4k}
packed_bin=$PWD/$bin/packed/ombrivel4k

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Geometry: the tube of one frame into a null sink.
geometry_us=$("$bin/bench/tube_bench" --benchmark_filter='BM_TubeFrame/1' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $2 }')
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/bench/tube_frames" "$1" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_frame_ir=$(($(( $(instructions 11) - $(instructions 1) )) / 10))

# The real programs on a private X server.
XPROBE=$PWD/$bin/tests/xprobe
export XPROBE
private_display
# shellcheck source=scripts/demo.sh
source scripts/demo.sh

# rates PROGRAM: the frame rates its caption shows for the seconds 1-2, 2-3 and 3-4 of
# its first knot's rest. Both programs are pinned to one calendar second: one knot.
rates() {
    launch env LD_PRELOAD="$PWD/$bin/bench/libpin_time.so" PIN_TIME=1767225660 "$1"
    for moment in 2.5 3.5 4.5; do
        rest_until "$moment"
        caption | sed 's/.* - \([0-9.]*\) fps$/\1/'
    done
    key Escape
    expect_exit 0 10
}
: >"$WORK/demo" && : >"$WORK/floor" && : >"$WORK/packed"
for _ in $(seq "$rounds"); do
    rates "$demo_bin" >>"$WORK/demo"
    rates "$PWD/$bin/bench/ombrivel4k_floor" >>"$WORK/floor"
    [ -n "$packed_missing" ] || rates "$packed_bin" >>"$WORK/packed"
done
demo_fps=$(median <"$WORK/demo")
floor_fps=$(median <"$WORK/floor")

# first_frame PROGRAM: ms from launch until the window shows its backdrop.
first_frame() {
    "$XPROBE" first-frame 30 >"$WORK/seen" &
    probe=$!
    sleep 0.2
    launched=$(now)
    launch "$1"
    wait "$probe"
    calc "($(cat "$WORK/seen") - $launched) * 1000"
    key Escape
    expect_exit 0 10
}
: >"$WORK/first" && : >"$WORK/first_packed"
for _ in $(seq $((rounds * 2 + 1))); do
    first_frame "$demo_bin" >>"$WORK/first"
    [ -n "$packed_missing" ] || first_frame "$packed_bin" >>"$WORK/first_packed"
done
first_ms=$(median <"$WORK/first")

# decoding_ms: ms from launch until the packed demo ends, run with no descriptor to
# spare: it decodes, then cannot make its memory file, says so and exits.
decoding_ms() {
    local started
    started=$(now)
    prlimit --nofile=0:0 "$packed_bin" 2>/dev/null || true
    calc "$(since "$started") * 1000"
}
decodings=21
: >"$WORK/decoding"
if [ -z "$packed_missing" ]; then
    for _ in $(seq "$decodings"); do decoding_ms >>"$WORK/decoding"; done
fi

strip -o "$WORK/stripped" "$demo_bin"

row() { echo "| $1 | $2 |"; }
# packed_row rate|first|memory|size: the packed demo's rows of the table; where there is no
# packed demo, one row that says why, in the place of its rate.
packed_row() {
    if [ -n "$packed_missing" ]; then
        [ "$1" != rate ] || row "packed demo" "not made: $packed_missing"
        return 0
    fi
    local packed_fps first_packed_ms
    packed_fps=$(median <"$WORK/packed")
    first_packed_ms=$(median <"$WORK/first_packed")
    case $1 in
    rate)
        row "packed demo frame rate (same runs)" "$packed_fps fps"
        row "packed ÷ demo" "$(calc "$packed_fps / $demo_fps" | awk '{ printf "%.2f", $1 }')"
        ;;
    first) row "packed demo, start to first frame (same runs)" "$(printf "%.0f" "$first_packed_ms") ms, $(calc "$first_packed_ms - $first_ms" | awk '{ printf "%+.0f", $1 }') ms" ;;
    decoding) row "packed demo, decoding alone (start to the memory file's refusal, median of $decodings)" "$(median <"$WORK/decoding" | awk '{ printf "%.0f", $1 }') ms" ;;
    size) row "packed demo" "$(stat -c %s "$packed_bin") bytes" ;;
    memory) # what decoding takes: the unpacker's one segment (code, payload, image, table)
        local bytes
        bytes=$(($(readelf -lW "$bin/packed/unpacker" | awk '$1 == "LOAD" { print $6 }')))
        row "packed demo, decoding memory (the unpacker's segment)" "$(calc "$bytes / 1048576" | awk '{ printf "%.1f MB", $1 }')"
        ;;
    esac
}

row measure value
echo "|---|---|"
row "geometry per frame (tube into a null sink, median of 5)" "$(printf "%.0f" "$geometry_us") µs"
row "instructions per frame (callgrind, same work)" "$per_frame_ir"
row "demo frame rate (median of $((rounds * 3)) one-second windows)" "$demo_fps fps"
row "floor frame rate (display list, same scene)" "$floor_fps fps"
row "demo ÷ floor" "$(calc "$demo_fps / $floor_fps" | awk '{ printf "%.2f", $1 }')"
packed_row rate
row "start to first frame (median of $((rounds * 2 + 1)))" "$(printf "%.0f" "$first_ms") ms"
packed_row first
packed_row decoding
packed_row memory
row "stripped binary" "$(stat -c %s "$WORK/stripped") bytes"
packed_row size
echo
echo "machine: $(uname -m), $(nproc) cores, $(sed -n "s/^model name\s*: //p" /proc/cpuinfo | head -1), Mesa llvmpipe under Xvfb"
