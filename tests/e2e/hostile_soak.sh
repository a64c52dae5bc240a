#!/usr/bin/env bash
# The real binary under a seeded stream of real X input: keys 1 to 3, arrows, space, Return, Escape,
# Backspace, typed text with characters outside ASCII, and clicks anywhere, on button edges and around the
# sound icon. It must stay up, quit with exit code 0, leave a whole save file and, when built with the
# sanitizers, report nothing: no invalid access, no undefined behaviour.
#
# Every input (key, text, point, button and delay) comes from the seed alone, so KELVARA_SOAK_SEED=<seed>
# replays a run exactly; KELVARA_SOAK_BATCHES changes the length (20 inputs a batch). What SDL handed
# the game is compared with what was sent, so a stream that never arrived cannot pass. The stream opens
# with a tour whose screens are known (menu, settings overlay, a run, its end, the menu again), each
# checked on the window's pixels within a time bound, so a stream that reached no screen cannot pass either.
source "$(dirname "$0")/lib/common.bash"

SEED=${KELVARA_SOAK_SEED:-4242}
BATCHES=${KELVARA_SOAK_BATCHES:-20}
RANDOM=$SEED
SAVE="$WORK/assets/save.bin"
SANITIZER_LOG="$WORK/sanitizer"

# Every sanitizer report goes to a file this check reads afterwards.
if [[ $(ldd "$KELVARA_BIN" 2>/dev/null) == *libasan* ]]; then SANITIZED=yes; else SANITIZED=no; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$SANITIZER_LOG"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$SANITIZER_LOG:print_stacktrace=1:halt_on_error=1"

soak_fail() {
  local f
  for f in "$SANITIZER_LOG".*; do [ -e "$f" ] && { echo "--- $f ---"; cat "$f"; }; done
  fail "seed $SEED (replay with KELVARA_SOAK_SEED=$SEED): $*"
}

# Canvas rectangles of the buttons in hundredths of a canvas unit (centre x, centre y, half width, half
# height) as drawn at their scales.
BUTTONS=(
  "75000 62675 16900 6760"     # play: 260 x 104 at 1.3
  "75000 61312 16900 4875"     # play again: 520 x 150 at 0.65
  "143250 103550 2475 2475"    # settings: 150 x 150 at 0.33
  "65625 54500 20000 4500"     # small: 400 x 90
  "93750 54500 20000 4500"     # medium
  "121875 54500 20000 4500"    # large
)
KEYS=(space space space Up Down Up Down Return Escape BackSpace 1 1 1 2 3 a Left F1)
TEXTS=(a z q é ß ñ Ω € ÿ 7 "?")
# The X key names of the texts outside ASCII, in the same order; each gets a key of its own (give_texts_keys).
TEXT_KEYSYMS="eacute ssharp ntilde Greek_OMEGA EuroSign ydiaeresis"
# What each key types, and the SDL key codes of the keys that type nothing.
declare -A KEY_TEXT=([space]=" " [1]=1 [2]=2 [3]=3 [a]=a)
declare -A KEY_CODE=([Up]=1073741906 [Down]=1073741905 [Left]=1073741904 [Return]=13 [Escape]=27 [BackSpace]=8
  [F1]=1073741882)

# Draws from the seeded generator in this shell only: a subshell would draw the same numbers again.
PICKED=""
pick() { local -n list=$1; PICKED=${list[RANDOM % ${#list[@]}]}; }

# A press point in hundredths of a canvas unit: anywhere, a button's centre, on or beside one of its edges,
# or around the sound icon's square.
POINT=""
press_point() {
  local cx cy hw hh off side r x y
  case $((RANDOM % 4)) in
    0) x=$((RANDOM % 1500 * 100)); y=$((RANDOM % 1090 * 100)) ;;
    1|2)
      pick BUTTONS; read -r cx cy hw hh <<<"$PICKED"
      off=$(((RANDOM % 3 - 1) * 100)); side=$((RANDOM % 5)); r=$((RANDOM % 100))
      case $side in
        0) x=$((cx - hw + off)); y=$((cy - hh + 2 * hh * r / 100)) ;;
        1) x=$((cx + hw + off)); y=$((cy - hh + 2 * hh * r / 100)) ;;
        2) x=$((cx - hw + 2 * hw * r / 100)); y=$((cy - hh + off)) ;;
        3) x=$((cx - hw + 2 * hw * r / 100)); y=$((cy + hh + off)) ;;
        *) x=$cx; y=$cy ;;
      esac
      ;;
    *) x=$((84375 + (RANDOM % 120 - 60) * 100)); y=$((71531 + (RANDOM % 120 - 60) * 100)) ;;
  esac
  POINT="$x $y"
}

# The whole input stream, one line each, from the seed alone: "key K delay", "type T delay" or
# "press X Y BUTTON delay" (X, Y in hundredths of a canvas unit, delay in milliseconds).
# It opens with the tour: fixed lines, plus "move X Y delay" (the pointer only) and "expect SCREEN SECONDS"
# for the screen those inputs must bring. It starts with the pointer moving over the window, as a player's does.
make_stream() {
  RANDOM=$SEED
  local i
  cat <<'TOUR'
move 30000 100000 0
expect menu 20
key Escape 0
expect settings 10
key Escape 0
expect menu 10
key Return 0
expect run 10
key Escape 0
expect settings 10
key Escape 0
key space 900
key space 0
expect end 60
type abc 0
key Return 0
expect gameover 10
press 75000 61312 1 0
expect menu 10
TOUR
  for ((i = 0; i < BATCHES * 20; ++i)); do
    case $((RANDOM % 10)) in
      0|1|2|3|4|5) pick KEYS; printf 'key %s' "$PICKED" ;;
      6) pick TEXTS; printf 'type %s' "$PICKED" ;;
      *) press_point; printf 'press %s %d' "$POINT" $((RANDOM % 10 < 8 ? 1 : 3)) ;;
    esac
    printf ' %d\n' $((RANDOM % 5 * 10))
  done
}

make_stream >"$WORK/stream"
make_stream >"$WORK/stream.again"
cmp -s "$WORK/stream" "$WORK/stream.again" || soak_fail "the stream is not the same twice from one seed"
STREAM_SUM=$(md5sum <"$WORK/stream" | cut -c1-12)

# The screen the window shows, told by a few pixels at fixed fractions of its size: the settings panel's
# heading bar, the end of a run's red banner, the name entry's heading and the run's score line in the text
# colour, the menu's orange play button (sampled above the foot of its lettering, which the shrunk art
# draws a pixel or two lower at the small size); "other" for none of them (a frame not drawn yet, a resize).
SHOT="$WORK/shot.png"
text_colour_share() { # per mille of the pixels of WIDTHxHEIGHT+X+Y in the last shot near the text colour
  local n area=$(( ${1%%x*} * $(cut -dx -f2 <<<"$1" | cut -d+ -f1) ))
  # Near, not equal: the shrunk lettering has few pixels of the exact colour at the small size.
  n=$(/usr/bin/convert "$SHOT" -crop "$1" -fuzz 5% -fill '#FF0000' -opaque '#38577F' -depth 8 txt:- 2>/dev/null |
    grep -ci "#FF0000" || true)
  echo $(( n * 1000 / area ))
}
screen_shown() {
  local w h
  /usr/bin/import -window "$WIN" "$SHOT" 2>/dev/null || { echo other; return; }
  read -r w h <<<"$(/usr/bin/identify -format '%w %h' "$SHOT")"
  local -a at=(0.25 0.394 0.75 0.394 0.3 0.147 0.7 0.147 0.43 0.58 0.6 0.58) rgb
  local i x y format=""
  for ((i = 0; i < ${#at[@]}; i += 2)); do
    x=$(awk -v f="${at[i]}" -v s="$w" 'BEGIN {printf "%d", f * s}')
    y=$(awk -v f="${at[i + 1]}" -v s="$h" 'BEGIN {printf "%d", f * s}')
    format+="%[fx:round(255*p{$x,$y}.r)] %[fx:round(255*p{$x,$y}.g)] %[fx:round(255*p{$x,$y}.b)] "
  done
  read -r -a rgb <<<"$(/usr/bin/convert "$SHOT" -format "$format" info:)"
  [ "${#rgb[@]}" -eq 18 ] || { echo other; return; }
  near() { local d; for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do [ "${d#-}" -le 10 ] || return 1; done; }
  red() { [ "$1" -gt 180 ] && [ "$2" -lt 130 ] && [ "$3" -lt 140 ]; }
  orange() { [ "$1" -gt 190 ] && [ "$2" -gt 100 ] && [ "$2" -lt 180 ] && [ "$3" -lt 100 ]; }
  if near "${rgb[@]:0:3}" 55 83 141 && near "${rgb[@]:3:3}" 55 83 141; then echo settings
  elif red "${rgb[@]:6:3}" && red "${rgb[@]:9:3}"; then echo gameover
  elif [ "$(text_colour_share "$((w / 2))x$((h / 10))+$((w / 4))+$((h / 2 - h / 20))")" -ge 30 ]; then echo name
  elif [ "$(text_colour_share "$((w / 5))x$((h / 11))+$((w / 50))+$((h * 895 / 1000))")" -ge 3 ]; then echo run
  elif orange "${rgb[@]:12:3}" && orange "${rgb[@]:15:3}"; then echo menu
  else echo other
  fi
}

# "end" is the end of a run: the name entry after a run that scored, the game-over screen after one that did not.
SHOWN=""
screen_is() {
  SHOWN=$(screen_shown)
  [ "$SHOWN" = "$1" ] || { [ "$1" = end ] && { [ "$SHOWN" = name ] || [ "$SHOWN" = gameover ]; }; }
}

# The characters outside ASCII that the stream types (TEXT_KEYSYMS) are each given a key of its own in
# the X keyboard map while the soak runs. Without one, xdotool binds a spare key to the character for a moment,
# and on a busy machine X has put the map back before the game reads the key: the character is lost. The map
# is changed while the game is connected: the X server goes back to its own map when its last client leaves,
# so the next check finds it as it was.
give_texts_keys() {
  local free
  xkbcomp -w0 "$DISPLAY" "$WORK/keymap.xkb" 2>/dev/null || soak_fail "cannot read the X keyboard map"
  # Key codes the map names but binds nothing to.
  free=$(awk '/^xkb_keycodes/ {part = 1} /^xkb_symbols/ {part = 2}
              match($0, /<I[0-9]+>/) { name = substr($0, RSTART, RLENGTH)
                if (part == 1 && $0 ~ /= [0-9]+;/) free[name] = 1
                if (part == 2 && $0 ~ /^ *key </) delete free[name] }
              END { for (name in free) print name }' "$WORK/keymap.xkb" | sort -V | head -n 6 | xargs)
  [ "$(wc -w <<<"$free")" -eq 6 ] || soak_fail "the X keyboard map has no six spare keys: $free"
  awk -v codes="$free" -v syms="$TEXT_KEYSYMS" '
    /^xkb_symbols/ {inside = 1}
    inside && /^};/ { n = split(codes, c, " "); split(syms, s, " ")
      for (i = 1; i <= n; ++i) printf "    key %s { [ %s ] };\n", c[i], s[i]; inside = 0 }
    {print}' "$WORK/keymap.xkb" >"$WORK/keymap.texts.xkb"
  xkbcomp -w0 "$WORK/keymap.texts.xkb" "$DISPLAY" 2>/dev/null || soak_fail "cannot load the X keyboard map"
}

# SDL logs every event it hands the game on standard error: what arrived is read back from there.
export SDL_EVENT_LOGGING=1
make_assets
start_game
find_window
give_texts_keys
sleep 1

keys_sent=0; texts_sent=0; presses_sent=0; line=0; visited=""
: >"$WORK/sent_texts"; : >"$WORK/sent_codes"; : >"$WORK/sent_presses"
while read -r kind a b c d; do
  line=$((line + 1))
  case $kind in
    expect)
      wait_for "$b" screen_is "$a" ||
        soak_fail "stream line $line: the $a screen did not show within $b s (the window shows: $SHOWN)"
      visited="$visited $SHOWN@${SECONDS}s"; delay=0
      ;;
    key)
      xdotool key --window "$WIN" "$a" 2>/dev/null || true
      keys_sent=$((keys_sent + 1)); delay=$b
      [ -z "${KEY_TEXT[$a]+x}" ] || printf '%s' "${KEY_TEXT[$a]}" >>"$WORK/sent_texts"
      [ -z "${KEY_CODE[$a]+x}" ] || echo "${KEY_CODE[$a]}" >>"$WORK/sent_codes"
      ;;
    type)
      xdotool type --window "$WIN" "$a" 2>/dev/null || true
      printf '%s' "$a" >>"$WORK/sent_texts"
      texts_sent=$((texts_sent + 1)); delay=$b
      ;;
    move)
      size=$(window_size); w=${size%x*}
      xdotool mousemove --window "$WIN" $((a * w / 150000)) $((b * w / 150000)) 2>/dev/null || true
      delay=$c
      ;;
    press)
      size=$(window_size); w=${size%x*}
      x=$((a * w / 150000)); y=$((b * w / 150000))
      xdotool mousemove --window "$WIN" "$x" "$y" click "$c" 2>/dev/null || true
      # The game resizes its window a moment after a size key, once its pictures are fitted: a click sent
      # while the size changed may land anywhere in the window or beside it, so only its button must match.
      if [ "$(window_size)" = "$size" ]; then echo "$c $x $y"; else echo "$c ? ?"; fi >>"$WORK/sent_presses"
      presses_sent=$((presses_sent + 1)); delay=$d
      ;;
  esac
  [ "$delay" -eq 0 ] || sleep "0.0$((delay / 10))"
  kill -0 "$GAME_PID" 2>/dev/null || { wait_game; soak_fail "the game exited with code $GAME_RC during the stream"; }
done <"$WORK/stream"
sleep 0.5

quit_game
[ "$GAME_RC" -eq 0 ] || soak_fail "exit code $GAME_RC"
grep -q "Cleaning up... done." "$GAME_OUT" || soak_fail "no orderly shut-down"
for f in "$SANITIZER_LOG".*; do [ -e "$f" ] && soak_fail "a sanitizer reported"; done

# Every text, and every key that types nothing, arrived in the order sent.
events="$WORK/stderr.txt"
sed -n "s/.*SDL_TEXTINPUT (.* text='\(.*\)')\$/\1/p" "$events" | tr -d '\n' >"$WORK/got_texts"
cmp -s "$WORK/sent_texts" "$WORK/got_texts" ||
  soak_fail "typed text arrived as '$(head -c 200 "$WORK/got_texts")', sent '$(head -c 200 "$WORK/sent_texts")'"
codes_pattern=$(printf '%s\n' "${KEY_CODE[@]}" | paste -sd'|')
sed -n 's/.*SDL_KEYDOWN (.* keycode=\([0-9]*\) .*/\1/p' "$events" | grep -xE "$codes_pattern" >"$WORK/got_codes" || true
cmp -s "$WORK/sent_codes" "$WORK/got_codes" ||
  soak_fail "$(wc -l <"$WORK/got_codes") of $(wc -l <"$WORK/sent_codes") control keys arrived, or out of order"
# Every click arrived at the pixel it was sent to, but for those sent while the window changed size. A
# click sent just as the window shrinks or moves may land outside it, so nine in ten must arrive, each in order.
# Each click that arrived is marked when the window changed size less than 100 ms before it (SDL's time
# stamps): two size keys can take the window to another size and back while one click is sent, so the size
# read before and after the click is the same although the click was aimed at a window that had moved away
# under the pointer.
awk 'function stamp(line) { sub(/.*timestamp=/, "", line); sub(/ .*/, "", line); return line + 0 }
     /event=SDL_WINDOWEVENT_SIZE_CHANGED/ { resized = stamp($0); seen = 1; next }
     /SDL_MOUSEBUTTONDOWN \(/ {
       b = $0; sub(/.* button=/, "", b); sub(/ .*/, "", b)
       x = $0; sub(/.* x=/, "", x); sub(/ .*/, "", x)
       y = $0; sub(/.* y=/, "", y); sub(/\).*/, "", y)
       print b, x, y, (seen && stamp($0) - resized < 100) ? 1 : 0 }' "$events" >"$WORK/got_presses"
presses_got=$(wc -l <"$WORK/got_presses")
[ $((presses_got * 10)) -ge $((presses_sent * 9)) ] || soak_fail "only $presses_got of $presses_sent clicks arrived"
# The clicks sent and those that arrived are lined up in order: a click sent may be lost, a click that arrived
# right after a size change may match none sent, and every other one must match a click sent, in order. Of the
# line-up with the most matches, nine in ten clicks sent must have arrived where they were sent.
# SDL takes the new size at once and holds a click still queued from the old size to the new window's edge.
matched=$(awk 'function edge(at, sent, size) { return at == size - 1 && sent >= size - 1 }
     function landed(sent, got,   s, g, k) {
       split(sent, s, " "); split(got, g, " ")
       if (s[1] != g[1]) return 0
       if (s[2] == "?" || (s[2] == g[2] && s[3] == g[3])) return 1
       for (k = 1; k <= 3; ++k) {
         if ((g[2] == s[2] || edge(g[2], s[2], W[k])) && (g[3] == s[3] || edge(g[3], s[3], H[k]))) return 1
       }
       return 0
     }
     function better(i, j, count) { if (!((i, j) in best) || best[i, j] < count) best[i, j] = count }
     BEGIN { split("700 1100 1500", W, " "); split("508 799 1090", H, " ") }
     NR == FNR { got[++n] = $0; loose[n] = $4; next }
     { sent[++m] = $0 }
     END {
       # best[i, j]: the most matches lining up the first i clicks sent with the first j that arrived.
       best[0, 0] = 0
       for (i = 0; i <= m; ++i) for (j = 0; j <= n; ++j) {
         if (!((i, j) in best)) continue
         count = best[i, j]
         if (i < m) better(i + 1, j, count)
         if (j < n && loose[j + 1]) better(i, j + 1, count)
         if (i < m && j < n && landed(sent[i + 1], got[j + 1])) better(i + 1, j + 1, count + 1)
       }
       print (m, n) in best ? best[m, n] : -1
     }' "$WORK/got_presses" "$WORK/sent_presses")
[ "$matched" -ge 0 ] || soak_fail "a click arrived that was not sent, or out of order"
[ $((matched * 10)) -ge $((presses_sent * 9)) ] ||
  soak_fail "only $matched of $presses_sent clicks arrived where they were sent"
# The keys and clicks moved the game between its screens: the window was resized at least once.
grep -q 'event=SDL_WINDOWEVENT_SIZE_CHANGED' "$events" || soak_fail "the window was never resized"

# The save file is whole: 24 bytes, a known window size, name bytes sign-extended, sound 0 or 1.
[ "$(stat -c %s "$SAVE")" -eq 24 ] || soak_fail "the save file is $(stat -c %s "$SAVE") bytes"
read -r size score c1 c2 c3 muted <<<"$(od -An -t d4 -v "$SAVE" | xargs)"
[ "$size" -ge 0 ] && [ "$size" -le 2 ] || soak_fail "saved window size $size"
[ "$score" -ge 0 ] || soak_fail "saved high score $score"
for c in "$c1" "$c2" "$c3"; do [ "$c" -ge -128 ] && [ "$c" -le 127 ] || soak_fail "saved name byte $c"; done
[ "$muted" -eq 0 ] || [ "$muted" -eq 1 ] || soak_fail "saved sound field $muted"
echo "soak seed $SEED (stream $STREAM_SUM), sanitized: $SANITIZED; $keys_sent keys, $texts_sent texts," \
  "$presses_sent presses ($presses_got arrived, $matched where sent); screens (at seconds from the start):$visited, all in ${SECONDS} s;" \
  "saved size $size, high score $score"
