#!/usr/bin/env bash
# `tandrel compare` as a script runs it, process start included, against `mutool draw -F txt`
# of both files one after the other; each side's best of N runs. With a tandrel-bench, the
# peak memory of the application's comparison (`diff --ours-only`) is measured beside it.
# Usage: bench/compare_command.sh TANDREL A.pdf B.pdf [RUNS] [TANDREL_BENCH]
set -eu
tandrel=$1 a=$2 b=$3 runs=${4:-3} bench=${5:-}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Prints "seconds max-RSS-KiB" of the fastest of $runs runs of the command.
best() {
    local best_s= best_k= i s k
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f '%e %M' -o "$tmp/t" "$@" > /dev/null 2>&1 || [ $? -le 1 ]
        read -r s k < <(tail -n 1 "$tmp/t") # after "Command exited with non-zero status 1"
        if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then best_s=$s; best_k=$k; fi
    done
    echo "$best_s $best_k"
}
mutool_both() { mutool draw -q -F txt -o /dev/null "$a" && mutool draw -q -F txt -o /dev/null "$b"; }
export -f mutool_both; export a b

read -r m_s m_k < <(best bash -c mutool_both)
read -r w_s w_k < <(best env -u DISPLAY -u WAYLAND_DISPLAY "$tandrel" compare --quiet --words "$a" "$b")
read -r d_s d_k < <(best env -u DISPLAY -u WAYLAND_DISPLAY "$tandrel" compare --quiet "$a" "$b")
echo "mutool draw -F txt, both files: $m_s s, peak $((m_k / 1024)) MiB" >&2
echo "tandrel compare (words and areas): $d_s s, peak $((d_k / 1024)) MiB" >&2
if [ -n "$bench" ]; then
    read -r x_s x_k < <(best env QT_QPA_PLATFORM=offscreen "$bench" diff "$a" "$b" --ours-only)
    echo "application's comparison (tandrel-bench diff --ours-only): $x_s s, peak $((x_k / 1024)) MiB" >&2
fi
echo "compare command --words: $w_s s, peak $((w_k / 1024)) MiB (ratio $(awk "BEGIN{printf \"%.2f\", $w_s / $m_s}") vs mutool draw -F txt of both)"
