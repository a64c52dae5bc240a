#!/usr/bin/env bash
# Two real games started in the same folder, switched to and from fullscreen at about the same moment and
# then asked to quit at about the same moment, again and again with the gap between the two varied: the
# settings file and the save file are each always one of the two games' whole files, and neither game
# reports a failure for a file that was written.
source "$(dirname "$0")/lib/common.bash"

SAVE="$WORK/assets/save.bin"
SETTINGS="$WORK/assets/settings.cfg"
LEAVER_PID=""
ENTERER_PID=""
HOLDER_PID=""

stop_games() {
  local pid
  for pid in "$LEAVER_PID" "$ENTERER_PID" "$HOLDER_PID"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  cleanup
}
trap stop_games EXIT

# Six little-endian 32-bit fields, written with printf.
fields_bytes() {
  local f b
  for f in "$@"; do
    for b in 0 8 16 24; do printf "\\x$(printf %02x $(((f >> b) & 255)))"; done
  done
}

# In each round one game starts fullscreen and leaves it, the other starts in a window and goes fullscreen.
# The save each reads at its start and writes back at its end: the leaver's asks for the large size, the
# enterer's for the medium one. The file holds a third version when they close, as if a third game had
# written it.
fields_bytes 2 4100 76 86 69 0 >"$WORK/leaver.save"
fields_bytes 1 4200 69 78 84 1 >"$WORK/enterer.save"
fields_bytes 0 10 79 76 68 0 >"$WORK/between.save"
# What each writes when switched, and what the file holds before.
printf 'fullscreen=0\n' >"$WORK/leaver.cfg"
printf 'fullscreen=1\n' >"$WORK/enterer.cfg"
printf 'fullscreen=0' >"$WORK/between.cfg"

# Starts a game whose output goes to $WORK/$1.out; its process id in LAST_PID.
start_named() {
  (cd "$WORK" && exec "$KELVARA_BIN" >"$WORK/$1.out" 2>"$WORK/$1.err") &
  LAST_PID=$!
}

# The game's output reaches its file only at its exit, so what it has read shows in its window. Loading
# reads the save file first, which sizes the window, and the settings file some time later; the first frame
# is drawn only once loading is done, so a drawn frame means both have been read and the next game's files may
# be put in their place.
covers_screen() { [ "$(window_size)" = "1920x1200" ]; }
frame_drawn() {
  /usr/bin/import -window "$WIN" -depth 8 "$WORK/shown.png" 2>/dev/null &&
    [ "$(/usr/bin/identify -format '%k' "$WORK/shown.png" 2>/dev/null || echo 0)" -gt 100 ]
}
is_large() { [ "$(window_size)" = "1500x1090" ]; }
is_medium() { [ "$(window_size)" = "1100x799" ]; }

# Compares one copy of the file, so what a failure reports is what was compared.
is_one_of() {
  local file=$1 version
  shift
  cp "$file" "$WORK/compared" || return 1
  for version in "$@"; do cmp -s "$WORK/compared" "$WORK/$version" && return 0; done
  return 1
}

temporaries() { find "$WORK/assets" -maxdepth 1 -name '.*.tmp' -printf '%f\n'; }

# Waits $1 microseconds, for the gap between the two games.
pause_us() { [ "$1" -gt 0 ] && sleep "$(awk -v us="$1" 'BEGIN {printf "%.6f", us / 1e6}')" || true; }

# Runs the command $2 and the command $3, the second $1 microseconds after the first, or before it when
# negative.
both_at_once() {
  local gap=$1 first=$2 second=$3
  if [ "$gap" -ge 0 ]; then
    $first & local a=$!
    pause_us "$gap"
    $second & local b=$!
  else
    $second & local b=$!
    pause_us $((-gap))
    $first & local a=$!
  fi
  wait "$a" "$b"
}

start_leaver() {
  cp "$WORK/leaver.save" "$SAVE"
  printf 'fullscreen=1\n' >"$SETTINGS"
  start_named leaver
  LEAVER_PID=$LAST_PID
  find_window_of "$LEAVER_PID"
  LEAVER_WIN=$WIN
  wait_for 20 covers_screen || fail "$what: the leaver did not start fullscreen: $(window_size)"
  wait_for 20 frame_drawn || fail "$what: the leaver drew no frame"
}

start_enterer() {
  cp "$WORK/enterer.save" "$SAVE"
  printf 'fullscreen=0\n' >"$SETTINGS"
  start_named enterer
  ENTERER_PID=$LAST_PID
  find_window_of "$ENTERER_PID"
  ENTERER_WIN=$WIN
  wait_for 20 is_medium || fail "$what: the enterer did not start in its medium window: $(window_size)"
  wait_for 20 frame_drawn || fail "$what: the enterer drew no frame"
  is_medium || fail "$what: the enterer left its medium window while loading: $(window_size)"
}

# A window of neither game, to hold the focus while the switch keys are sent.
start_focus_holder() {
  xmessage -name kelvara-focus-holder -geometry 60x30+0+0 "focus" >/dev/null 2>&1 &
  HOLDER_PID=$!
  holder_shown() { HOLDER_WIN=$(xdotool search --onlyvisible --classname kelvara-focus-holder 2>/dev/null | head -n1); [ -n "$HOLDER_WIN" ]; }
  wait_for 10 holder_shown || fail "the window that holds the focus did not appear"
}
focus_is_on_holder() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$HOLDER_WIN" ]; }
focus_neither() {
  xdotool windowfocus "$HOLDER_WIN" 2>/dev/null || true
  wait_for 10 focus_is_on_holder || fail "$what: the focus stayed on a game"
}

start_window_manager
start_focus_holder
make_assets
rounds=8
for round in $(seq 0 $((rounds - 1))); do
  # Which game starts first and is asked to quit first alternates from round to round; each gap sweeps
  # across the rounds of each order.
  step=$((round / 2))
  steps=$((rounds / 2 - 1))
  # Switching: leaving fullscreen was seen to write about 100 ms later than going fullscreen, so the
  # enterer's key comes from a little before the leaver's to 200 ms after it, and the writes cross.
  switch_gap=$((-12000 + 212000 * step / steps))
  # Quitting: from 12 ms one way to 12 ms the other, most of a frame of the game's loop either side. The
  # games are asked as soon as the file shows a switch's write, and the enterer's save was seen to land
  # last in most rounds; the two saves' race in both orders is test_two_games' business.
  quit_gap=$((-12000 + 24000 * step / steps))
  rm -f "$WORK"/*.out "$WORK"/*.err
  if [ $((round % 2)) -eq 0 ]; then
    what="round $round, the enterer started second, its key $switch_gap us and its quit $quit_gap us after the leaver's"
    start_leaver
    start_enterer
  else
    what="round $round, the leaver started second, its key $((-switch_gap)) us and its quit $quit_gap us after the enterer's"
    start_enterer
    start_leaver
  fi
  cp "$WORK/between.save" "$SAVE"
  cp "$WORK/between.cfg" "$SETTINGS"

  # xdotool types into the focused window through the X server's test extension, which delivers to whatever
  # window has the focus when the key arrives; the first switch moves the focus, so the second key could land
  # in the wrong game. With the focus on neither, both keys are sent straight to their own windows.
  focus_neither
  both_at_once "$switch_gap" "xdotool key --window $LEAVER_WIN F11" "xdotool key --window $ENTERER_WIN F11"
  WIN=$LEAVER_WIN
  wait_for 15 is_large || fail "$what: the leaver did not leave fullscreen: $(window_size)"
  WIN=$ENTERER_WIN
  wait_for 15 covers_screen || fail "$what: the enterer did not go fullscreen: $(window_size)"
  # A game writes the file once its switch is done, some time after its window has the new size; whatever
  # the file holds when looked at is whole.
  settings_written() { ! cmp -s "$SETTINGS" "$WORK/between.cfg"; }
  wait_for 15 settings_written || fail "$what: neither game wrote the settings file"
  is_one_of "$SETTINGS" leaver.cfg enterer.cfg || fail "$what: the settings file holds '$(od -c "$WORK/compared")'"

  # SDL turns SIGTERM into a quit request: an orderly shut-down that writes the save file.
  if [ $((round % 2)) -eq 0 ]; then
    both_at_once "$quit_gap" "kill -TERM $LEAVER_PID" "kill -TERM $ENTERER_PID"
  else
    both_at_once "$quit_gap" "kill -TERM $ENTERER_PID" "kill -TERM $LEAVER_PID"
  fi
  for game in leaver enterer; do
    if [ "$game" = leaver ]; then pid=$LEAVER_PID; else pid=$ENTERER_PID; fi
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    set +e; wait "$pid"; rc=$?; set -e
    [ "$rc" -eq 0 ] || fail "$what: the $game exited with $rc: $(cat "$WORK/$game.out")"
    ! grep -q 'Error: Unable to save' "$WORK/$game.out" ||
      fail "$what: the $game reported a file unsaved: $(cat "$WORK/$game.out")"
  done
  LEAVER_PID=""
  ENTERER_PID=""
  is_one_of "$SETTINGS" leaver.cfg enterer.cfg || fail "$what: the settings file holds '$(od -c "$WORK/compared")'"
  is_one_of "$SAVE" leaver.save enterer.save || fail "$what: the save file holds $(save_fields_of "$WORK/compared")"
  [ -z "$(temporaries)" ] || fail "$what: temporary files left: $(temporaries)"
  echo "$what: settings '$(tr -d '\n' <"$SETTINGS")', save $(save_fields_of "$SAVE")"
done
echo "two games checks passed"
