#!/usr/bin/env bash
# End to end: the real service under X with the help book shipped beside it.
# After the login the book is in the installation folder; F1 on a highlighted
# menu item opens its page in the browser; "Portfolio Management" starts the
# program of the program folder, in the installation folder.
# Run under `xvfb-run -a`. Usage: e2e_launches.sh <bin folder with service, loansdb, SERVICE.help>
set -euo pipefail
bin=$(cd "$1" && pwd)
home=$(mktemp -d /tmp/loans-e2e-launch.XXXXXX)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "e2e_launches: $*" >&2; exit 1; }

export LOANS_HOME=$home/install
export LOANS_ADMIN_ID=E2EADMIN
export LOANS_ADMIN_PASSWORD=e2e-Pass9
unset QT_QPA_PLATFORM
title="Loan Servicing"

# The program folder: a stand-in for Pellune that says where it ran, and the book.
programs=$home/bin
mkdir -p "$programs"
cp -r "$bin/SERVICE.help" "$programs/"
printf '#!/bin/sh\npwd > started.txt\n' > "$programs/pellune"
chmod 700 "$programs/pellune"
export LOANS_BIN=$programs
# The desktop opens a page with xdg-open: this one notes which.
mkdir -p "$home/desktop"
printf '#!/bin/sh\necho "$1" >> %s/opened.txt\n' "$home" > "$home/desktop/xdg-open"
chmod 700 "$home/desktop/xdg-open"
export PATH=$home/desktop:$PATH

source "$(dirname "$0")/e2e_lib.sh"
wait_file_line() {  # wait_file_line FILE PATTERN
    for _ in $(seq 100); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no line matching $2 in $1 ($(cat "$1" 2>/dev/null || echo missing))"
}

"$bin/loansdb" init >/dev/null || fail "loansdb init failed"
"$bin/service" &
pid=$!
main=$(log_in)
[ -f "$LOANS_HOME/SERVICE.help/9000.html" ] || fail "the help book was not installed"

focus_window "$main"
shown=$(window_count)
# Help menu: its first item, About, is highlighted; F1 opens topic 9000.
xdotool key alt+h
wait_window_count $((shown + 1))
xdotool key F1
wait_file_line "$home/opened.txt" "SERVICE.help/9000.html"
xdotool key Escape Escape
wait_window_count "$shown"

focus_window "$main"
xdotool key alt+i
wait_window_count $((shown + 1))
xdotool key p
wait_file_line "$LOANS_HOME/started.txt" "$LOANS_HOME"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "e2e_launches: help book installed, F1 opened its topic, the program started in the installation folder"
