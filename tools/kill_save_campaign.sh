#!/usr/bin/env bash
# Kills (SIGKILL) a process at random moments while it saves markups over a PDF and writes
# comments into it, RUNS times (default 60), continuing each time from the file the kill left.
# After every kill the file must be byte for byte the last version the process completed or
# a complete next version (every save writes the bytes it opened from with one update, so a
# next version starts with the first one and ends its update with %%EOF), pass qpdf --check,
# and have no file beside it.
#   tools/kill_save_campaign.sh [RUNS] [PDF]
# Needs the normal build (build/dev, target tandrel-save-victim) and qpdf.
set -u
cd "$(dirname "$0")/.."
RUNS=${1:-60}
SOURCE=${2:-/work/shared/corpus/l2kurz.pdf}
VICTIM=${VICTIM:-build/dev/tools/reliability/tandrel-save-victim}
[ -x "$VICTIM" ] || cmake --build build/dev --target tandrel-save-victim -j2 >/dev/null || exit 1
WORK=$(mktemp -d /tmp/kill-save.XXXXXX)
mkdir -p "$WORK/doc"
cp "$SOURCE" "$WORK/doc/file.pdf"
chmod u+w "$WORK/doc/file.pdf"
FILE="$WORK/doc/file.pdf"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*=false'

old=0 new=0 bad=0 qpdfBad=0 leftovers=0 writes=0
for run in $(seq 1 "$RUNS"); do
    rm -rf "$WORK/versions"
    "$VICTIM" "$FILE" "$WORK/versions" 1000 >"$WORK/out" 2>"$WORK/err" &
    pid=$!
    # Wait for the n-th completed write (n = 1..3; 1 is the file as it was), then kill at a
    # random moment within the time one write took so far.
    target=$((RANDOM % 3 + 1))
    for _ in $(seq 1 2400); do
        grep -q "^wrote $target " "$WORK/out" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || { echo "the process ended by itself:"; cat "$WORK/err"; exit 1; }
        sleep 0.05
    done
    interval=$(awk '/^wrote/ { if (prev != "") d = $4 - prev; prev = $4 } END { print (d > 0 ? d : 3000) }' "$WORK/out")
    sleep "$(awk -v r=$RANDOM -v d="$interval" 'BEGIN { printf "%.3f", r / 32767 * d * 1.2 / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    last=$(ls "$WORK/versions" | grep -E '^[0-9]+\.pdf$' | sort -n | tail -1)
    count=$(grep -c wrote "$WORK/out")
    writes=$((writes + count - 1))
    if cmp -s "$FILE" "$WORK/versions/$last"; then
        old=$((old + 1)); state=old
    elif cmp -s -n "$(stat -c%s "$WORK/versions/1.pdf")" "$FILE" "$WORK/versions/1.pdf" &&
         tail -c 32 "$FILE" | grep -q '%%EOF'; then
        new=$((new + 1)); state=new
    else
        bad=$((bad + 1)); state=BROKEN
        cp "$FILE" "$WORK/broken-$run.pdf"
    fi
    qpdf --check "$FILE" >/dev/null 2>&1 || { qpdfBad=$((qpdfBad + 1)); state="$state qpdf-FAIL"; }
    extra=$(ls -A "$WORK/doc" | grep -vx file.pdf | wc -l)
    if [ "$extra" -gt 0 ]; then
        leftovers=$((leftovers + extra)); state="$state leftover"
        ls -A "$WORK/doc" | grep -vx file.pdf | sed 's/^/  left: /'
        find "$WORK/doc" -mindepth 1 ! -name file.pdf -delete
    fi
    echo "run $run: $((count - 1)) writes completed, killed -> $state ($(stat -c%s "$FILE") bytes)"
done
echo "kill-save: $RUNS kills, $writes writes completed, old $old, new $new, broken $bad, qpdf failures $qpdfBad, files left $leftovers"
[ "$bad" -eq 0 ] && [ "$qpdfBad" -eq 0 ] && [ "$leftovers" -eq 0 ] && rm -rf "$WORK"
