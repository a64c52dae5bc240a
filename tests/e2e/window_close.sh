#!/usr/bin/env bash
# The window's close button, as a desktop sends it: the window manager asks the game to close with a
# WM_DELETE_WINDOW message, and the game saves and shuts down exactly as it does on SIGTERM.
source "$(dirname "$0")/lib/common.bash"

# A display of this check's own, so the window manager it needs touches no other check's windows.
displayfile="$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -ardelay 60000 3>"$displayfile" >/dev/null 2>&1 &
XVFB_PID=$!
WM_PID=""
stop_display() {
  cleanup
  [ -z "$WM_PID" ] || kill "$WM_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap stop_display EXIT
display_ready() { [ -s "$displayfile" ]; }
wait_for 20 display_ready || fail "the check's own X server did not start"
export DISPLAY=":$(head -n1 "$displayfile")"
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_running || fail "the window manager did not start"

# SDL logs each event it hands the game on standard error, so the check sees what the close request became.
export SDL_EVENT_LOGGING=1
SAVE="$WORK/assets/save.bin"
save_fields() { save_fields_of "$SAVE"; }
OLD_SAVE='\x00\x00\x00\x00\x0a\x00\x00\x00\x4f\x00\x00\x00\x4c\x00\x00\x00\x44\x00\x00\x00\x00\x00\x00\x00'

# One short session: start, choose the medium size by key, and end it the given way.
session() {
  rm -rf "$WORK/assets"
  make_assets
  printf "$OLD_SAVE" >"$SAVE"
  start_game
  find_window
  expect_size 700x508 "$1, at the start"
  key 2
  expect_size 1100x799 "$1, key 2"
}

# The game's window takes part in the close protocol, so a close request is a message, not a kill.
session "close button"
xprop -id "$WIN" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "the window does not accept WM_DELETE_WINDOW"
# Alt+F4 is the window manager's own close binding: it sends WM_DELETE_WINDOW to the focused window.
xdotool windowactivate --sync "$WIN"
xdotool key --clearmodifiers alt+F4
wait_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC after the close button"
[ "$(tail -c 21 "$GAME_OUT")" = "Cleaning up... done." ] || fail "no orderly shut-down after the close button"
grep -q 'SDL_WINDOWEVENT.*event=SDL_WINDOWEVENT_CLOSE' "$WORK/stderr.txt" ||
  fail "SDL did not report the window's close request"
grep -q 'SDL_QUIT' "$WORK/stderr.txt" || fail "SDL did not turn the close request into a quit"
closed_save=$(save_fields)
closed_out=$(cat "$GAME_OUT")

session "SIGTERM"
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC after SIGTERM"
termed_save=$(save_fields)

[ "$closed_save" = "1 10 79 76 68 0" ] || fail "the close button saved '$closed_save'"
[ "$closed_save" = "$termed_save" ] || fail "the close button saved '$closed_save', SIGTERM '$termed_save'"
[ "$closed_out" = "$(cat "$GAME_OUT")" ] || fail "the close button printed something else than SIGTERM"
echo "window close checks passed"
