#!/usr/bin/env bash
# The real program around its window: a display that cannot be reached gets the same one line
# as no display at all; a run ended by SIGTERM leaves nothing behind in the temporary folder
# (and removes what a killed run left); the window's size is remembered between runs.
set -u
tandrel="$1"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime" # a desktop session has one; without it Qt makes one in the temporary folder

# 1. No display, and a display nobody answers on.
none=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$tandrel" 2>&1)
none_status=$?
dead=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999 HOME="$work/home" "$tandrel" 2>&1)
dead_status=$?
[ "$none_status" -eq 1 ] || fail "without a display: exit status $none_status"
[ "$dead_status" -eq 1 ] || fail "with a dead display: exit status $dead_status ($dead)"
[ "$(printf '%s\n' "$dead" | wc -l)" -eq 1 ] || fail "with a dead display: more than one line: $dead"
[ "$none" = "$dead" ] || fail "different lines: '$none' and '$dead'"
echo "no display: $dead"

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: the rest skipped"; exit 77
fi

# A style folder of a run that was killed: its process no longer exists.
sh -c 'exit 0' & gone=$!
wait $gone
mkdir -p "$work/tmp/tandrel-style-$gone-AbCdEf"
touch "$work/tmp/tandrel-style-$gone-AbCdEf/left.png"

exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$work/home" TMPDIR="$work/tmp" \
  XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
  LANGUAGE=en xvfb-run -a bash -c '
  tandrel="$0"; tmp="$TMPDIR"
  fail() { echo "FAIL: $*"; exit 1; }
  start() {
    "$tandrel" & pid=$!
    win=""
    for i in $(seq 1 100); do
      win=$(xdotool search --onlyvisible --name "^Tandrel$" 2>/dev/null | head -n 1)
      [ -n "$win" ] && break
      kill -0 $pid 2>/dev/null || fail "tandrel ended before its window appeared"
      sleep 0.2
    done
    [ -n "$win" ] || { kill $pid; fail "no window titled Tandrel"; }
    sleep 1
  }
  stop() { # with a signal; the program must end normally
    kill -$1 $pid
    for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
    kill -0 $pid 2>/dev/null && { kill -9 $pid; fail "tandrel did not end on SIG$1"; }
    wait $pid; status=$?
    [ $status -eq 0 ] || fail "ended by SIG$1 with exit status $status"
  }

  # 2. Files in the temporary folder.
  start
  ls -d "$tmp"/tandrel-style-* >/dev/null 2>&1 || echo "note: no style folder was written"
  for d in "$tmp"/tandrel-style-*; do
    [ -e "$d" ] || continue
    case "$d" in *"tandrel-style-$pid-"*) ;; *) fail "left over from a killed run: $d" ;; esac
  done
  xdotool windowsize --sync "$win" 900 640
  sleep 1
  stop TERM
  left=$(ls -A "$tmp" | grep -v "^xvfb-run\\.")
  [ -z "$left" ] || fail "left in the temporary folder after SIGTERM: $left"

  # 3. The size of the last run comes back.
  start
  size=$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p")
  stop INT
  [ "$size" = "900x640" ] || fail "window size after restart: $size, expected 900x640"
  echo "signals and window size: ok"
' "$tandrel"
