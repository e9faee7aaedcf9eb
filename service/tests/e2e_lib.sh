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

# Types the administrator's ID and password into the login window and presses
# Enter; prints the id of the main window that opens.
log_in() {
    local login
    login=$(wait_window "$title Login") || fail "the login window did not appear"
    xdotool windowfocus --sync "$login"
    sleep 0.3
    xdotool type --delay 20 "$LOANS_ADMIN_ID"
    xdotool key Tab
    xdotool type --delay 20 "$LOANS_ADMIN_PASSWORD"
    xdotool key Return
    wait_window "$title" || fail "the main window did not open after the login"
}
