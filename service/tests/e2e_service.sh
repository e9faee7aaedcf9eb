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

# Asks a window to close as a window manager's close box would (WM_DELETE_WINDOW).
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
class Ev(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
w = int(sys.argv[1])
ev = Ev(type=33, window=w, message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0), format=32)
ev.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSendEvent(d, w, 0, 0, ctypes.byref(ev))
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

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
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "service still runs after its main window was closed"
wait "$pid" || fail "service ended with an error"
pid=""
echo "e2e_service: logged in with the generated password, main window shown, program ended on close"
