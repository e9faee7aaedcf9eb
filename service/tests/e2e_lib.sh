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
