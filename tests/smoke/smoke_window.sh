#!/usr/bin/env bash
# Starts the real program in a virtual X server, checks that its window appears with
# the English title, closes it with Ctrl+Q and expects exit status 0.
set -u
tandrel="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: skipped"; exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
exec env -u QT_QPA_PLATFORM HOME="$home" LANG=C.UTF-8 LANGUAGE=en xvfb-run -a bash -c '
  "$0" & pid=$!
  win=""
  for i in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name "^Tandrel$" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || { echo "tandrel ended before its window appeared"; exit 1; }
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no window titled Tandrel"; kill $pid; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$win" key --clearmodifiers ctrl+q
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "tandrel did not quit on Ctrl+Q"; kill $pid; exit 1; fi
  wait $pid; status=$?
  echo "tandrel exited with $status"
  exit $status
' "$tandrel"
