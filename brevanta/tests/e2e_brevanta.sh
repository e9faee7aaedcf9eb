#!/usr/bin/env bash
# End to end: a fresh installation as `make run` makes it, the real brevanta
# under X: the administrator logs in through the login window with the
# generated password, the loan display opens, and E&xit System (Ctrl+E)
# ends the program through the disconnection. Run under `xvfb-run -a`.
# Usage: e2e_brevanta.sh <bin folder holding brevanta and loansdb>
set -euo pipefail
bin=$(cd "$1" && pwd)
home=$(mktemp -d /tmp/loans-e2e.XXXXXX)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

export LOANS_HOME=$home
export LOANS_ADMIN_ID=E2EADMIN
unset LOANS_ADMIN_PASSWORD   # the tool generates it, as on a new installation
unset QT_QPA_PLATFORM   # a real X window, not offscreen
title="Brevanta Loan Servicing System"  # Brevanta's default title

fail() { echo "e2e_brevanta: $*" >&2; exit 1; }

source "$(dirname "$0")/../../service/tests/e2e_lib.sh"

created=$("$bin/loansdb" init) || fail "loansdb init failed"
LOANS_ADMIN_PASSWORD=$(sed -n 's/^Administrator password (shown only this once): //p' <<<"$created")
[ -n "$LOANS_ADMIN_PASSWORD" ] || fail "loansdb init printed no generated password"
"$bin/brevanta" &
pid=$!

main=$(log_in "Brevanta Loan Servicing Display")
echo "loan display $main is mapped"
[ -d "$home/Brevanta/BREVANTA.help" ] || fail "the help book is not in Brevanta's help folder"

focus_window "$main"
xdotool key ctrl+e
wait_end "E&xit System"
echo "e2e_brevanta: logged in, loan display shown, program ended through E&xit System"
