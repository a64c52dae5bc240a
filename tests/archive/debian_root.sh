#!/usr/bin/env bash
# The archive on a system that has never seen SDL: a minimal Debian 12 root with only the C library, the X11
# client libraries and Mesa (tests/archive/debian-root, cached). Unpacked into a folder the game may write,
# it starts there under the suite's X server, shows the same title as the plain build at the same size,
# Return starts a run, and quitting writes the 24-byte save beside the assets; ldd in the root finds every
# library, the bundled ones in the archive's lib/.
X=1 source "$(dirname "$0")/lib.bash"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: debootstrap and chroot need root"
  exit 77
fi
ROOT=$("$REPO_ROOT/tests/archive/debian-root" 2>&1 | tee "$WORK/debian-root.txt" | tail -n1)
[ -d "$ROOT/usr/lib" ] || { cat "$WORK/debian-root.txt"; fail "no Debian root was made"; }
sdl=$(find "$ROOT" -name 'libSDL2*' | head -n3)
[ -z "$sdl" ] || fail "the Debian root is meant to have no SDL, but has: $sdl"

GAME_DIR="$WORK/game"
folder=$(unpack "$GAME_DIR")
mkdir -p "$GAME_DIR/home"
display=${DISPLAY#*:}
display=${display%%.*}
[ -S "/tmp/.X11-unix/X$display" ] || fail "no socket for the X server $DISPLAY in /tmp/.X11-unix"

# Runs a command in the root, in a mount namespace of its own: the root is seen read-only, so the cached copy
# stays as debootstrap left it, with the X server's socket, a fresh /tmp and the unpacked game at /mnt.
# The command replaces the caller, so a background caller's process id is the command's.
in_root() {
  exec unshare --mount --propagation private sh -ec '
    root=$1 game=$2
    shift 2
    mount --bind "$root" "$root"
    mount -o remount,bind,ro "$root"
    mount -t proc proc "$root/proc"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mkdir "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mount --bind "$game" "$root/mnt"
    exec chroot "$root" "$@"' in-root "$ROOT" "$GAME_DIR" \
    env -i PATH=/usr/bin:/bin HOME=/mnt/home DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
}

# --- ldd in the root: every library found, the SDL ones in the archive ---------------------------------------
(in_root ldd "/mnt/$FOLDER_NAME/kelvara.bin") >"$WORK/ldd.txt" 2>&1 || { cat "$WORK/ldd.txt"; fail "ldd failed in the root"; }
cat "$WORK/ldd.txt"
! grep -q 'not found' "$WORK/ldd.txt" || fail "ldd in the root misses libraries"
for lib in libSDL2-2.0.so.0 libSDL2_image-2.0.so.0 libSDL2_ttf-2.0.so.0 libSDL2_mixer-2.0.so.0; do
  grep -qE "^\s*$lib => /mnt/$FOLDER_NAME/lib/$lib " "$WORK/ldd.txt" || fail "$lib is not taken from the archive's lib/"
done
echo "in the root: $( (in_root ldd --version) 2>&1 | head -n1)"

# --- The plain build's title, the picture to match ------------------------------------------------------------
make_assets
start_game
find_window
expect_size 700x508 "the plain build's first start"
settled_shot plain
quit_game

# --- The archive in the root ------------------------------------------------------------------------------------
(in_root "/mnt/$FOLDER_NAME/kelvara" >"$GAME_OUT" 2>"$WORK/stderr.txt") &
GAME_PID=$!
find_window 40
expect_size 700x508 "the archive's first start"
settled_shot archive
psnr=$(/usr/bin/compare -metric PSNR "$WORK/archive.png" "$WORK/plain.png" null: 2>&1 || true)
echo "title: PSNR $psnr dB against the plain build"
[ "$psnr" = inf ] || awk -v p="$psnr" 'BEGIN { exit !(p + 0 >= 35) }' \
  || fail "the archive's title differs from the plain build's: PSNR $psnr dB, below 35"

# A run moves the slope under the rider, so unlike the still title two pictures in a row differ.
key Return
run_moves() {
  /usr/bin/import -window "$WIN" -depth 8 "$WORK/run-a.png" 2>/dev/null
  sleep 0.3
  /usr/bin/import -window "$WIN" -depth 8 "$WORK/run-b.png" 2>/dev/null
  [ "$(/usr/bin/compare -metric AE "$WORK/run-a.png" "$WORK/run-b.png" null: 2>&1 || true)" != 0 ] &&
    [ "$(/usr/bin/compare -metric AE "$WORK/archive.png" "$WORK/run-b.png" null: 2>&1 || true)" != 0 ]
}
wait_for 10 run_moves || fail "Return did not start a run"
quit_game
[ "$GAME_RC" -eq 0 ] || fail "the game exited with $GAME_RC"

save="$folder/assets/save.bin"
[ -f "$save" ] || fail "no save file beside the assets of the writable folder"
[ "$(stat -c %s "$save")" -eq 24 ] || fail "the save file is $(stat -c %s "$save") bytes after quitting, not 24"
grep -qx "New file created!" "$GAME_OUT" || fail "the game did not say it made its save file"
! grep -q "cannot be written" "$GAME_OUT" || fail "the writable folder was taken for one that cannot be written"
[ ! -e "$GAME_DIR/home/.local/share/kelvara" ] || fail "a per-player folder was made although the folder is writable"
echo "the archive ran in the Debian root and saved $(save_fields_of "$save")"
