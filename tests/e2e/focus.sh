#!/usr/bin/env bash
# A run that loses the window: under a window manager another window is activated during a run, and the run
# waits in the settings overlay with nothing moving until the player comes back and closes it.
source "$(dirname "$0")/lib/common.bash"

SAVE="$WORK/assets/save.bin"
XMESSAGE_PID=""

save_has_bytes() { [ -f "$SAVE" ] && [ "$(stat -c %s "$SAVE")" -eq "$1" ]; }

shot() { /usr/bin/import -window "$WIN" "$1" 2>/dev/null; }

# Pixels that differ between two screenshots.
changed_pixels() { /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Two screenshots taken most of a second apart: the rider's pose changes every 0.3 s and the clouds drift.
world_moves() {
  shot "$WORK/a.png" && sleep 0.7 && shot "$WORK/b.png" || return 1
  [ "$(changed_pixels "$WORK/a.png" "$WORK/b.png")" != 0 ]
}

world_still() { shot "$WORK/a.png" && sleep 0.7 && shot "$WORK/b.png" && [ "$(changed_pixels "$WORK/a.png" "$WORK/b.png")" = 0 ]; }

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

stop_xmessage() { [ -n "$XMESSAGE_PID" ] && kill "$XMESSAGE_PID" 2>/dev/null || true; }
trap 'stop_xmessage; cleanup' EXIT

start_window_manager
xmessage -title "Another window" -geometry +0+0 "another window" 2>/dev/null &
XMESSAGE_PID=$!
OTHER=""
for _ in $(seq 100); do
  OTHER=$(xdotool search --onlyvisible --name '^Another window$' 2>/dev/null | head -n1 || true)
  [ -n "$OTHER" ] && break
  sleep 0.1
done
[ -n "$OTHER" ] || fail "no xmessage window appeared"

make_assets
start_game
find_window
wait_for 20 save_has_bytes 8 || fail "the game did not finish loading"
xdotool windowactivate --sync "$WIN"
wait_for 10 is_active "$WIN" || fail "the game's window could not be activated"

# A run starts; objects need two seconds to reach the rider, so he is still riding when the focus goes.
key Return
xdotool windowactivate --sync "$OTHER"
wait_for 10 is_active "$OTHER" || fail "the other window could not be activated"

# The world comes to a stop within moments, when a run left going would still be riding or sliding after a
# crash, and stays stopped while the other window has the focus.
wait_for 3 world_still || fail "the world still moves after the focus went to another window"
world_still || fail "the world moved while the window had no focus"

# Back in the game window, the overlay is open: its large-size button answers a click.
xdotool windowactivate --sync "$WIN"
wait_for 10 is_active "$WIN" || fail "the game's window could not be activated again"
xdotool mousemove --window "$WIN" "$(awk 'BEGIN {printf "%d", 1218.75 / 1500 * 700}')" \
  "$(awk 'BEGIN {printf "%d", 545 / 1090 * 508}')" click 1
expect_size 1500x1090 "the overlay's large-size button"
# And its small-size button, where the large layout draws it, gives back the small window (quicker to shoot).
xdotool mousemove --window "$WIN" 656 545 click 1
expect_size 700x508 "the overlay's small-size button"
# The window is painted again after its size changed, at once on a quiet machine and up to moments later on a
# busy one; once it has settled, nothing moves.
wait_for 10 world_still || fail "the window never settled after the size change"
world_still || fail "the world moves in the overlay"

# Escape closes the overlay and the run goes on.
key Escape
wait_for 5 world_moves || fail "the run did not go on after Escape"
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
echo "focus checks passed"
