#!/usr/bin/env bash
# A still screen is drawn once and then only when something changes it: the window must still show the
# right picture after every change and after another window covered it and went away (X keeps no copy of
# a covered window here, so nothing but the game's own redraw can bring the picture back).
source "$(dirname "$0")/lib/common.bash"

shot() { /usr/bin/import -window "$WIN" -depth 8 "$WORK/$1.png" 2>/dev/null; }

# Pixels that differ between two screenshots.
differing() { /usr/bin/compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }

# Pure black never appears in the art: it is what X shows where nothing was drawn.
black_pixels() { /usr/bin/convert "$WORK/$1.png" -fill white +opaque black -format '%[fx:int(w*h*(1-mean))]' info:; }

colours() { /usr/bin/identify -format '%k' "$WORK/$1.png"; }

# Waits until two screenshots in a row agree and show the art (a window not yet drawn is one flat colour,
# and so is a screenshot of it); leaves the picture in $1.png.
settled_shot() {
  local i
  shot "$1"
  for i in $(seq 50); do
    sleep 0.2
    shot "$1-next"
    if [ "$(colours "$1-next")" -gt 100 ] && [ "$(differing "$1" "$1-next")" = "0" ]; then return 0; fi
    mv "$WORK/$1-next.png" "$WORK/$1.png"
  done
  fail "the picture of $1 never settled"
}

# Maps a plain window over the whole game window, then takes it away again.
cover_and_uncover() {
  local size w h cover
  size=$(window_size); w=${size%x*}; h=${size#*x}
  local x y
  read -r x y < <(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  xmessage -geometry "${w}x${h}+${x}+${y}" -name redraw-cover "cover" 2>/dev/null &
  cover=$!
  wait_for 10 xdotool search --onlyvisible --name '^redraw-cover$' >/dev/null || \
    wait_for 10 xdotool search --onlyvisible --classname '^redraw-cover$' >/dev/null || fail "the covering window did not appear"
  shot covered
  kill "$cover"; wait "$cover" 2>/dev/null || true
}

# The same picture before and after being covered, and nothing left of the cover or of X's black.
expect_restored() {
  local what=$1
  cover_and_uncover
  [ "$(differing covered "$what")" != "0" ] || fail "the cover did not show over $what"
  settled_shot "$what-after"
  [ "$(differing "$what" "$what-after")" = "0" ] || fail "$what was not drawn again after being uncovered"
  [ "$(black_pixels "$what-after")" = "0" ] || fail "$what shows black where nothing was drawn"
}

make_assets
start_game
find_window
expect_size 700x508 "a first start"
settled_shot menu
[ "$(black_pixels menu)" = "0" ] || fail "the menu shows black where nothing was drawn"
expect_restored menu

key Escape
settled_shot menu-settings
[ "$(differing menu menu-settings)" != "0" ] || fail "opening the settings did not change the picture"
expect_restored menu-settings

key Escape
settled_shot menu-again
[ "$(differing menu menu-again)" = "0" ] || fail "closing the settings did not bring back the menu as it was"

key 2
expect_size 1100x799 "the medium size key"
settled_shot menu-medium
[ "$(black_pixels menu-medium)" = "0" ] || fail "the resized menu shows black where nothing was drawn"
expect_restored menu-medium

# A run moves: two screenshots apart differ, and the run pauses under the overlay. In its first moments
# nothing may move yet (no cloud in the sky, the first objects still on their way), so it is given 5 s.
run_moves() { shot run-1 && sleep 0.5 && shot run-2 && [ "$(differing run-1 run-2)" != "0" ]; }
key Return
wait_for 5 run_moves || fail "the run does not move"
key Escape
settled_shot run-settings
expect_restored run-settings

quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
echo "redraw checks passed"
