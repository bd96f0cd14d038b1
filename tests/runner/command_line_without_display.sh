#!/usr/bin/env bash
# --help and --version print and end with 0, a mistyped option says so in one line and ends
# with 2, and none of them needs a display or writes the preferences.
set -u
tandrel="$1"
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/config" LANGUAGE= LANG=C.UTF-8 "$tandrel" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

out=$(run --help) || fail "--help ended with $?"
grep -q -- "--version" <<<"$out" || fail "--help does not list --version: $out"
grep -q -- "^  compare " <<<"$out" || fail "--help does not list the compare command: $out"
out=$(run --version) || fail "--version ended with $?"
[[ "$out" =~ ^tandrel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
err=$(run --no-such-option 2>&1 >/dev/null); status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "an unknown option printed more than one line: $err"
grep -q "no-such-option" <<<"$err" || fail "the error does not name the option: $err"
[ ! -e "$home/config/tandrel" ] || fail "answering the command line wrote the preferences"
echo "ok"
