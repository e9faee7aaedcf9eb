#!/usr/bin/env bash
# End to end: a fresh installation as `make run` makes it, the real ornavel
# under X: the administrator logs in through "Ornavel Login" with the
# generated password, the main window opens; closing it ends the program
# through the disconnection. Run under `xvfb-run -a`.
# Usage: e2e_ornavel.sh <bin folder holding ornavel and loansdb>
set -euo pipefail
bin=$(cd "$1" && pwd)
title="Ornavel"
fail() { echo "e2e_ornavel: $*" >&2; exit 1; }
source "$(dirname "$0")/../../service/tests/e2e_lib.sh"

start_run
"$bin/ornavel" &
pid=$!
main=$(log_in)
echo "main window $main is mapped"
close_window "$main" || fail "could not ask the main window to close"
wait_end "its main window was closed"
echo "e2e_ornavel: logged in, main window shown, program ended on close"
