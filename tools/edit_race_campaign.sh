#!/usr/bin/env bash
# Runs COUNT (default 300) random sequences of overlapping actions through a real comparison
# workspace in the sanitizer build (build/asan): markups with a text, comments written into the
# file, recolours, deletions, clearing a panel, undo and redo of those, Save Annotations and
# someone else rewriting the file, with random pauses of 0-30 ms; a third of the sequences show
# one file in both panels.
# After each sequence the files and both views are read back and compared with a model of what
# the user did (tools/reliability/edit_race_driver.cpp says what each figure counts).
#   tools/edit_race_campaign.sh [COUNT] [SEED]
# Every sequence prints its own seed; `tandrel-edit-race --sequence SEED` reruns it alone.
# BATCH sequences (default 10) run in one child process; a crash, a sanitizer report or a hang
# ends that child, is counted, and the campaign goes on with the next sequence.
# BUILD=build/dev runs the same sequences through another build.
set -u
cd "$(dirname "$0")/.."
COUNT=${1:-300}
SEED=${2:-$(date +%s)}
BATCH=${BATCH:-10}
BUILD=${BUILD:-build/asan}
if [ "$BUILD" = build/asan ] && [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANDREL_SANITIZE=ON \
        -DTANDREL_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null || exit 1
fi
nice -n 19 cmake --build "$BUILD" --target tandrel-edit-race -j2 >/dev/null || exit 1
DRIVER="$BUILD/tools/reliability/tandrel-edit-race"
WORK=$(mktemp -d /tmp/edit-race.XXXXXX)
export TMPDIR="$WORK"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_LOGGING_RULES='*=false'
echo "edit race: seed $SEED, $COUNT sequences, $BATCH to a process; output in $WORK"
start=$(date +%s)
sequences=0 actions=0 lost=0 reverted=0 silent=0 unsaved=0 crashes=0
next=0
while [ "$next" -lt "$COUNT" ]; do
    to=$((next + BATCH))
    [ "$to" -gt "$COUNT" ] && to=$COUNT
    "$DRIVER" --seed "$SEED" --from "$next" --to "$to" >"$WORK/out" 2>"$WORK/err"
    status=$?
    grep -v '^begin ' "$WORK/out"
    # sequence I seed X (one file): N actions, lost L, reverted R, silent failures S, unsaved U, ...
    while read -r index n l r s u; do
        sequences=$((sequences + 1))
        actions=$((actions + n))
        lost=$((lost + l))
        reverted=$((reverted + r))
        silent=$((silent + s))
        unsaved=$((unsaved + u))
        next=$((index + 1))
    done < <(sed -nE 's/^sequence ([0-9]+) .*: ([0-9]+) actions, lost ([0-9]+), reverted ([0-9]+), silent failures ([0-9]+), unsaved ([0-9]+),.*/\1 \2 \3 \4 \5 \6/p' "$WORK/out")
    if [ "$status" -ne 0 ]; then
        # The sequence that began and printed no figures is the one that ended the process.
        failed=$(grep '^begin ' "$WORK/out" | tail -1)
        # Dead before its first sequence began: that sequence is the one counted.
        [ -n "$failed" ] || failed="begin $next"
        crashes=$((crashes + 1))
        sequences=$((sequences + 1))
        echo "crash (status $status) in ${failed#begin }; its output:"
        tail -5 "$WORK/out" | grep -v '^begin ' | sed 's/^/  /'
        grep -m1 -A12 -E 'ERROR: AddressSanitizer|runtime error|SUMMARY' "$WORK/err" | sed 's/^/  /'
        cp "$WORK/err" "$WORK/crash-$(echo "$failed" | awk '{print $2}').log"
        next=$(($(echo "$failed" | awk '{print $2}') + 1))
    fi
done
elapsed=$(($(date +%s) - start))
echo "run time $((elapsed / 60)) min $((elapsed % 60)) s; unsaved changes counted with nothing left to save: $unsaved"
echo "edit race: $sequences sequences, $actions actions, lost $lost, reverted $reverted, silent failures $silent, crashes $crashes"
