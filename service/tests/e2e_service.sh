#!/usr/bin/env bash
# End to end: a fresh installation as `make run` makes it (no password given, so
# `loansdb init` generates one), the real service under X, the administrator
# logs in through the login window with the generated password, the main window
# opens; closing it ends the program. Run under `xvfb-run -a` (there is no
# window manager there).
# Usage: e2e_service.sh <bin folder holding service and loansdb>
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
title="Loan Servicing"  # the installation's default product name

fail() { echo "e2e_service: $*" >&2; exit 1; }

source "$(dirname "$0")/e2e_lib.sh"

created=$("$bin/loansdb" init) || fail "loansdb init failed"
LOANS_ADMIN_PASSWORD=$(sed -n 's/^Administrator password (shown only this once): //p' <<<"$created")
[ -n "$LOANS_ADMIN_PASSWORD" ] || fail "loansdb init printed no generated password"
# The login's password box takes nine characters: a longer one could never be typed whole.
[ "${#LOANS_ADMIN_PASSWORD}" -eq 9 ] || fail "the generated password has ${#LOANS_ADMIN_PASSWORD} characters, not 9"
export LOANS_ADMIN_PASSWORD
"$bin/service" &
pid=$!

main=$(log_in)
echo "main window $main is mapped"

close_window "$main" || fail "could not ask the main window to close"
wait_end "its main window was closed"
echo "e2e_service: logged in with the generated password, main window shown, program ended on close"
