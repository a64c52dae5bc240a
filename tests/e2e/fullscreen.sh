#!/usr/bin/env bash
# Fullscreen with the real binary under a window manager: F11 and Alt+Return switch it, the window covers the
# screen with the large layout scaled, centred between bars, a click lands where the play button is drawn,
# Alt+Return does not confirm a name, leaving gives back the size chosen meanwhile, and the next start is
# fullscreen again.
source "$(dirname "$0")/lib/common.bash"

SAVE="$WORK/assets/save.bin"
SETTINGS="$WORK/assets/settings.cfg"
SHOT="$WORK/shot.png"

# The screen is 1920x1200 and the layout 1500x1090: the height fills, so the picture is 1651 wide from x 134,
# with black bars left and right (the window's clear colour, light grey, stays behind the picture alone).
PICTURE_LEFT=134
PICTURE_RIGHT=1784
SCALE=$(awk 'BEGIN {print 1200 / 1090}')
BAR="#000000"

save_has_bytes() { [ -f "$SAVE" ] && [ "$(stat -c %s "$SAVE")" -eq "$1" ]; }

covers_screen() {
  local info
  info=$(xwininfo -id "$WIN")
  [ "$(window_size)" = "1920x1200" ] && grep -q "Absolute upper-left X:  0$" <<<"$info" &&
    grep -q "Absolute upper-left Y:  0$" <<<"$info"
}

expect_fullscreen() {
  wait_for 15 covers_screen || fail "the window does not cover the screen ($1): $(window_size), $(xwininfo -id "$WIN" | grep Absolute | xargs)"
}

# The colours of one rectangle of the last screenshot, one per line.
colours_in() { /usr/bin/convert "$SHOT" -crop "$1" +repage -unique-colors -depth 8 txt:- | awk 'NR > 1 {print $3}'; }

# x of the first and last pixels of a row that are not the bar colour.
picture_span() {
  /usr/bin/convert "$SHOT" -crop "1920x1+0+$1" +repage -depth 8 txt:- |
    awk -F'[,: ]+' -v bar="$BAR" 'NR > 1 && $0 !~ bar {if (first == "") first = $1; last = $1} END {print first, last}'
}

# Both bars are black alone, and in rows across the height the picture starts and ends where
# the scaled layout does (a pixel of leeway for rounding).
picture_is_centred_and_scaled() {
  /usr/bin/import -window "$WIN" "$SHOT" 2>/dev/null || return 1
  [ "$(colours_in "$((PICTURE_LEFT - 1))x1200+0+0")" = "$BAR" ] || return 1
  [ "$(colours_in "$((1920 - PICTURE_RIGHT - 1))x1200+$((PICTURE_RIGHT + 1))+0")" = "$BAR" ] || return 1
  local row first last
  for row in 5 600 1195; do
    read -r first last <<<"$(picture_span "$row")"
    [ -n "$first" ] && [ $((first - PICTURE_LEFT)) -ge -1 ] && [ $((first - PICTURE_LEFT)) -le 1 ] || return 1
    [ $((last - PICTURE_RIGHT)) -ge -1 ] && [ $((last - PICTURE_RIGHT)) -le 1 ] || return 1
  done
}

# Clicks a canvas point where the fullscreen picture shows it.
click_drawn() {
  xdotool mousemove --window "$WIN" "$(awk -v x="$1" -v s="$SCALE" -v l="$PICTURE_LEFT" 'BEGIN {printf "%d", l + x * s}')" \
    "$(awk -v y="$2" -v s="$SCALE" 'BEGIN {printf "%d", y * s}')" click 1
  sleep 0.3
}

start_window_manager
make_assets
start_game
find_window
wait_for 20 save_has_bytes 8 || fail "the game did not finish loading"
expect_size 700x508 "first start"

# F11 goes fullscreen; the picture is the large layout, scaled to the height and centred.
key F11
expect_fullscreen "F11"
wait_for 15 picture_is_centred_and_scaled || fail "the picture is not the centred, scaled layout: row 600 spans $(picture_span 600)"
cp "$SHOT" "$WORK/fullscreen-menu.png"
[ "$(cat "$SETTINGS")" = "fullscreen=1" ] || fail "the settings file does not say fullscreen: $(cat "$SETTINGS")"

# Key 2 in fullscreen only chooses the size for later.
key 2
sleep 0.5
covers_screen || fail "key 2 resized the fullscreen window to $(window_size)"

# The play button where it is drawn starts a run; two early jumps score, and the crash asks for a name.
click_drawn 750 626.75
key space
sleep 0.9
key space
wait_for_name_entry

# Alt+Return leaves fullscreen for the size chosen meanwhile and does not confirm the name.
key alt+Return
expect_size 1100x799 "Alt+Return out of fullscreen"
wait_for 10 name_entry_shown || fail "Alt+Return left the name entry"
key alt+Return
expect_fullscreen "Alt+Return"
wait_for 10 name_entry_shown || fail "Alt+Return left the name entry"
# A late second jump may have typed a space into the entry already.
key BackSpace BackSpace BackSpace
xdotool type --window "$WIN" fs
sleep 0.3
key Return
quit_game
[ "$GAME_RC" -eq 0 ] || fail "exit code $GAME_RC"
[ "$(stat -c %s "$SAVE")" -eq 24 ] || fail "the save file is not 24 bytes"
read -r size score c1 c2 c3 _ <<<"$(save_fields_of "$SAVE")"
[ "$size" -eq 1 ] || fail "saved size $size, expected 1 (medium, chosen in fullscreen)"
[ "$c1 $c2 $c3" = "70 83 32" ] || fail "saved name is $c1 $c2 $c3, expected F S and a space"
[ "$(cat "$SETTINGS")" = "fullscreen=1" ] || fail "the settings file does not say fullscreen: $(cat "$SETTINGS")"
grep -qx "No settings file (assets/settings.cfg), starting in a window." "$GAME_OUT" || fail "no notice of the missing settings file"

# The next start is fullscreen; F11 then gives the saved medium window.
: >"$GAME_OUT"
start_game
find_window
expect_fullscreen "restart"
wait_for 15 picture_is_centred_and_scaled || fail "the restarted picture is not the centred, scaled layout"
key F11
expect_size 1100x799 "F11 after the restart"
quit_game
[ "$(cat "$SETTINGS")" = "fullscreen=0" ] || fail "the settings file does not say windowed: $(cat "$SETTINGS")"
grep -q "settings" "$GAME_OUT" && fail "a good settings file was reported: $(cat "$GAME_OUT")"
echo "fullscreen checks passed"
