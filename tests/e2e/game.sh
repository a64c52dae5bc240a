#!/usr/bin/env bash
# A whole session with the real binary: the first run's save file, window sizes by key and by button,
# a run that ends in a crash, the name entry, the save file after quitting, and a start with a picture missing.
source "$(dirname "$0")/lib/common.bash"

SAVE="$WORK/assets/save.bin"

# Window coordinates of a canvas point at the window's current size.
click_canvas() {
  local size w h
  size=$(window_size); w=${size%x*}; h=${size#*x}
  xdotool mousemove --window "$WIN" "$(awk -v x="$1" -v w="$w" 'BEGIN {printf "%d", x / 1500 * w}')" \
    "$(awk -v y="$2" -v h="$h" 'BEGIN {printf "%d", y / 1090 * h}')" click 1
  sleep 0.3
}

# The window is centred on the 1920x1200 screen.
is_centred() {
  local info x y w h
  info=$(xwininfo -id "$WIN")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info"); y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info"); h=$(awk '/Height:/ {print $2}' <<<"$info")
  [ $(( (1920 - w) / 2 - x )) -ge -1 ] && [ $(( (1920 - w) / 2 - x )) -le 1 ] &&
    [ $(( (1200 - h) / 2 - y )) -ge -1 ] && [ $(( (1200 - h) / 2 - y )) -le 1 ]
}

expect_centred() {
  wait_for 15 is_centred || fail "window is not centred ($1): $(xwininfo -id "$WIN" | grep Absolute | xargs)"
}

save_fields() { save_fields_of "$SAVE"; }

save_has_bytes() { [ -f "$SAVE" ] && [ "$(stat -c %s "$SAVE")" -eq "$1" ]; }

# First run: the save file is created with 8 zero bytes and the window is the small size.
make_assets
start_game
find_window
wait_for 20 save_has_bytes 8 || fail "the new save file is not 8 bytes"
[ "$(save_fields)" = "0 0" ] || fail "the new save file is not zeros: $(save_fields)"
expect_size 700x508 "first run"
expect_centred "first run"

# Keys 1 to 3 on the menu resize and centre the window.
key 2; expect_size 1100x799 "key 2"; expect_centred "key 2"
key 3; expect_size 1500x1090 "key 3"; expect_centred "key 3"
key 1; expect_size 700x508 "key 1"; expect_centred "key 1"

# The settings overlay's size buttons do the same; Escape closes the overlay again.
click_canvas 1432.5 1035.5           # settings button
click_canvas 1218.75 545             # large
expect_size 1500x1090 "large button"; expect_centred "large button"
click_canvas 937.5 545               # medium
expect_size 1100x799 "medium button"; expect_centred "medium button"
key Escape

# A run started with the play button; two early jumps score points before anything arrives.
click_canvas 750 626.75
key space
sleep 0.9
key space
# The rider, left in the middle lane, meets a rock, tree, rail or stream within seconds. The name entry's
# heading then shows across the middle of the window in the text colour (56, 87, 127), which the slope lacks.
before=$(text_pixels_in_middle)
[ "$before" -lt 20 ] || fail "the run already shows $before text-coloured pixels in the middle"
wait_for_name_entry
xdotool type --window "$WIN" k
key BackSpace BackSpace BackSpace
xdotool type --window "$WIN" abc
sleep 0.3
key Return
sleep 0.5
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
# Standard output reaches the file only as the game ends, so its messages are read afterwards.
grep -q "^Warning: Unable to open file! SDL Error: " "$GAME_OUT" || fail "no warning about the missing save file"
grep -qx "New file created!" "$GAME_OUT" || fail "no notice of the new save file"
[ "$(stat -c %s "$SAVE")" -eq 24 ] || fail "the save file is not 24 bytes after quitting"
read -r size score c1 c2 c3 muted <<<"$(save_fields)"
[ "$size" -eq 1 ] || fail "saved size $size, expected 1 (medium)"
[ "$score" -gt 0 ] || fail "no high score was saved: $(save_fields)"
[ "$c1 $c2 $c3" = "65 66 67" ] || fail "saved name is $c1 $c2 $c3, expected A B C"
[ "$muted" -eq 0 ] || fail "sound saved as off"
echo "run scored $score"

# The next start reads it back: the window comes up at the medium size, and quitting rewrites it unchanged.
cp "$SAVE" "$WORK/save.before"
: >"$GAME_OUT"
start_game
find_window
expect_size 1100x799 "saved size"
quit_game
grep -qx "Reading file...!" "$GAME_OUT" || fail "the save file was not read"
cmp -s "$SAVE" "$WORK/save.before" || fail "an unchanged session rewrote the save file differently"

# A missing picture: the game prints its message, does not start, and leaves the save file alone.
rm "$WORK/assets/rock.png"
: >"$GAME_OUT"
start_game
wait_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC with a picture missing"
grep -qx "Failed to load rock texture!" "$GAME_OUT" || fail "no message for the missing rock picture"
grep -qx "Failed to initialize UGame!" "$GAME_OUT" || fail "no message for the failed start"
grep -q "Reading file" "$GAME_OUT" && fail "the save file was read after a failed start"
cmp -s "$SAVE" "$WORK/save.before" || fail "a failed start changed the save file"
echo "game checks passed"
