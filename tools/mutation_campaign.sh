#!/usr/bin/env bash
# Makes COUNT (default 500) damaged copies of the corpus PDFs in /tmp (bit flips, runs of
# random bytes, truncation, zeroed ranges, duplicated ranges, absurd numbers, a broken
# startxref) and takes each through a real viewer in the sanitizer build (build/fuzz):
# open, draw every page up to 50, select text, highlight, save to a temporary file, qpdf --check.
#   tools/mutation_campaign.sh [COUNT] [PDF...]
# BUILD=build/dev runs the same files through the normal build instead. FROM and TO (file
# numbers, default 0 and COUNT) run a part of the same files: a campaign cut short resumes, or
# two parts run side by side on two cores.
set -u
cd "$(dirname "$0")/.."
COUNT=${1:-500}
shift || true
FROM=${FROM:-0}
TO=${TO:-$COUNT}
SOURCES=("$@")
[ ${#SOURCES[@]} -gt 0 ] || SOURCES=(/work/shared/corpus/*.pdf)
BUILD=${BUILD:-build/fuzz}
if [ "$BUILD" = build/fuzz ] && [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DTANDREL_FUZZ=ON -DTANDREL_BUILD_TESTS=OFF -DTANDREL_BUILD_BENCH=OFF >/dev/null
fi
[ -x "$BUILD/tools/reliability/tandrel-viewer-mutation" ] ||
    nice -n 19 cmake --build "$BUILD" --target tandrel-viewer-mutation -j2 >/dev/null || exit 1
DRIVER="$BUILD/tools/reliability/tandrel-viewer-mutation"
WORK=$(mktemp -d /tmp/mutation.XXXXXX)
mkdir -p "$WORK/in" "$WORK/found"
# The damaged files are made while the first ones are already tried.
python3 - "$WORK/in" "$COUNT" "$FROM" "$TO" "${SOURCES[@]}" <<'PY' &
import os, random, re, sys
out, count, first, last, sources = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:]
rng = random.Random(20261216)
originals = [open(s, 'rb').read() for s in sources]
def flip(b):
    b = bytearray(b)
    for _ in range(rng.randint(1, 64)):
        i = rng.randrange(len(b)); b[i] ^= 1 << rng.randrange(8)
    return bytes(b)
def noise(b):
    b = bytearray(b)
    for _ in range(rng.randint(1, 8)):
        i = rng.randrange(len(b)); n = rng.randint(1, 4096)
        b[i:i + n] = os.urandom(min(n, len(b) - i))
    return bytes(b)
def truncate(b): return b[:rng.randrange(1, len(b))]
def zero(b):
    i = rng.randrange(len(b)); n = rng.randint(1, 65536)
    return b[:i] + bytes(min(n, len(b) - i)) + b[i + n:]
def duplicate(b):
    i = rng.randrange(len(b)); n = rng.randint(1, 65536); j = rng.randrange(len(b))
    return b[:j] + b[i:i + n] + b[j:]
ABSURD = [b'-1', b'0', b'2147483647', b'2147483648', b'-2147483649', b'99999999999999999999',
          b'1e308', b'-0.0', b'4294967296', b'NaN', b'340282366920938463463374607431768211456']
def absurd(b):
    nums = [m.span() for m in re.finditer(rb'(?<![A-Za-z0-9.])-?\d+(?:\.\d+)?', b[:4_000_000])]
    b = bytearray(b)
    for (s, e) in sorted(rng.sample(nums, min(len(nums), rng.randint(1, 40))), reverse=True):
        b[s:e] = rng.choice(ABSURD)
    return bytes(b)
def startxref(b):
    i = b.rfind(b'startxref')
    if i < 0: return flip(b)
    tail = b[i:]
    return b[:i] + re.sub(rb'startxref\s+\d+', b'startxref\n' + rng.choice(ABSURD + [b'12', b'']), tail, 1)
kinds = [flip, noise, truncate, zero, duplicate, absurd, startxref]
for n in range(count):
    k = kinds[n % len(kinds)]
    src = rng.randrange(len(originals))
    data = k(originals[src])  # made for every number, so that each file is the same in any part
    if not first <= n < last:
        continue
    name = os.path.join(out, '%04d-%s-%s' % (n, k.__name__, os.path.basename(sources[src])))
    with open(name + '.part', 'wb') as f:
        f.write(data)
    os.rename(name + '.part', name)
PY
GENERATOR=$!
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_LOGGING_RULES='*=false'
# The errors of a qpdf --check report on standard input, without the file's name ($1) and
# byte offsets.
errorLines() {
    grep -aE '^(ERROR|qpdf:)' | grep -v 'qpdf: errors detected' |
        sed -E "s#$1#FILE#g; s/\(offset [0-9]+\)//g" | sort -u
}
# Whether every error of the saved file ($3) is one the damaged input ($1) already had: an
# incremental save keeps the input's broken content streams byte for byte. The saved file's
# errors are the ones the driver printed ($2) from its own qpdf --check. When qpdf cannot read
# the input at all, an incremental save (the input's bytes and a section after them) cannot be
# read on that base either; in a new whole file the engine wrote after repairing the input,
# each error must be a content stream that the engine could not decode in the input either.
inheritedOnly() {
    local saved report line object
    saved=$(errorLines "$3" <"$2")
    [ -n "$saved" ] || return 1
    report=$(qpdf --check "$1" 2>&1)
    if grep -q '^PDF Version' <<<"$report"; then
        [ -z "$(comm -13 <(errorLines "$1" <<<"$report") <(echo "$saved"))" ]
        return
    fi
    cmp -s -n "$(stat -c%s "$1")" "$1" "$3" && return 0
    while IFS= read -r line; do
        object=$(sed -nE 's/.*content stream object ([0-9]+) 0\): errors while decoding content stream$/\1/p' <<<"$line")
        [ -n "$object" ] || return 1
        mutool show -b "$1" "$object" 2>&1 >/dev/null | grep -v 'xref\|repair' | grep -q '^error' || return 1
    done <<<"$saved"
}
inherited=0
tried=0 saved=0 loadErrors=0 noSave=0 qpdfFail=0 crashes=0 hangs=0 modified=0 slow=0 maxSeconds=0
for n in $(seq "$FROM" $((TO - 1))); do
    prefix=$(printf '%04d-' "$n")
    while ! compgen -G "$WORK/in/$prefix*.pdf" >/dev/null; do
        kill -0 "$GENERATOR" 2>/dev/null || break 2
        sleep 0.2
    done
    f=$(compgen -G "$WORK/in/$prefix*.pdf" | head -1)
    tried=$((tried + 1))
    before=$(sha256sum < "$f")
    start=$(date +%s.%N)
    timeout -s KILL 120 "$DRIVER" "$f" "$WORK/saved.pdf" >"$WORK/out" 2>"$WORK/err"
    status=$?
    result=$(tail -1 "$WORK/out")
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    maxSeconds=$(echo "if ($seconds > $maxSeconds) $seconds else $maxSeconds" | bc)
    [ "$(echo "$seconds > 10" | bc)" = 1 ] && slow=$((slow + 1))
    [ "$(sha256sum < "$f")" = "$before" ] || modified=$((modified + 1))
    case "$status:$result" in
        0:saved) saved=$((saved + 1)) ;;
        0:load-error) loadErrors=$((loadErrors + 1)) ;;
        0:no-save) noSave=$((noSave + 1)) ;;
        0:qpdf-fail)
            if inheritedOnly "$f" "$WORK/err" "$WORK/saved.pdf"; then
                inherited=$((inherited + 1)); result=qpdf-inherited
            else
                qpdfFail=$((qpdfFail + 1)); cp "$f" "$WORK/found/"
            fi ;;
        0:hang|137:*) hangs=$((hangs + 1)); cp "$f" "$WORK/found/"; echo "hang: $f ($(tail -1 "$WORK/err"))" ;;
        *) crashes=$((crashes + 1)); cp "$f" "$WORK/found/"; cp "$WORK/err" "$WORK/found/$(basename "$f").log"
           echo "crash ($status): $f"; tail -5 "$WORK/err" ;;
    esac
    # One line per file, so that the figures of parts cut short can still be added up.
    printf 'file %s %s %s %.1f\n' "$(basename "$f")" "$status" "${result:-none}" "$seconds"
    rm -f "$WORK/saved.pdf"
    [ $((tried % 25)) -eq 0 ] && echo "... $tried tried"
done
echo "mutation: files $FROM..$((TO - 1)) of $COUNT: $tried files, $crashes crashes, $hangs hangs, $slow over 10 s (longest ${maxSeconds%.*} s), $loadErrors load errors shown, $saved saved ($qpdfFail failing qpdf --check with errors of their own, $inherited only with the input's own damage), $noSave saves refused, $modified inputs modified; reproducers in $WORK/found"
