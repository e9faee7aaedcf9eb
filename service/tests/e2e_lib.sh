# What the end-to-end scripts share: waiting for a window of the real program
# and logging in through its login window. Sourced after `pid`, `title`,
# `fail`, LOANS_ADMIN_ID and LOANS_ADMIN_PASSWORD are set.

# Waits for a visible window whose title is exactly $1 and prints its id.
wait_window() {
    local id=""
    for _ in $(seq 300); do  # up to 30 s on a busy machine
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "service ended before \"$1\" appeared"
        sleep 0.1
    done
    return 1
}

# Waits until the window $1 has the keyboard focus.
wait_focus() {
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "service ended while waiting for the focus"
        sleep 0.1
    done
    fail "window $1 did not get the focus"
}

# Focuses the window $1 and waits until it has the focus.
focus_window() {
    xdotool windowfocus --sync "$1"
    wait_focus "$1"
}

# The number of visible windows of the program (a menu that is open is one).
window_count() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

# Waits until the program shows $1 visible windows: a menu opened or closed.
wait_window_count() {
    for _ in $(seq 300); do
        [ "$(window_count)" -eq "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "service ended while waiting for $1 windows"
        sleep 0.1
    done
    fail "service did not show $1 windows (it shows $(window_count))"
}

# Types the administrator's ID and password into the login window and presses
# Enter; prints the id of the main window that opens, titled $1 (default $title).
log_in() {
    local login
    login=$(wait_window "$title Login") || fail "the login window did not appear"
    focus_window "$login"
    xdotool type --delay 20 "$LOANS_ADMIN_ID"
    xdotool key Tab
    xdotool type --delay 20 "$LOANS_ADMIN_PASSWORD"
    xdotool key Return
    wait_window "${1:-$title}" || fail "the main window did not open after the login"
}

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

# The start of a run that sources this file first: a fresh installation
# folder (removed at the end, with the program if it still runs), the
# administrator's ID, a real X window; then the database with a generated
# password in LOANS_ADMIN_PASSWORD. BIN holds the programs.
start_run() {
    home=$(mktemp -d /tmp/loans-e2e.XXXXXX)
    pid=""
    trap 'end_run' EXIT
    export LOANS_HOME=$home
    export LOANS_ADMIN_ID=E2EADMIN
    unset LOANS_ADMIN_PASSWORD   # the tool generates it, as on a new installation
    unset QT_QPA_PLATFORM   # a real X window, not offscreen
    local created
    created=$("$bin/loansdb" init) || fail "loansdb init failed"
    LOANS_ADMIN_PASSWORD=$(sed -n 's/^Administrator password (shown only this once): //p' <<<"$created")
    [ -n "$LOANS_ADMIN_PASSWORD" ] || fail "loansdb init printed no generated password"
}
end_run() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}

# Waits until the program has ended after $1 ("its main window was closed"),
# and that it ended without an error.
wait_end() {
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program still runs after $1"
    wait "$pid" || fail "the program ended with an error"
    pid=""
}
