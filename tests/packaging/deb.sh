#!/usr/bin/env bash
# The .deb as a distribution's games team would look at it: lintian finds no error and no warning, the files
# follow the games layout, and installing, upgrading, removing and purging it (with dpkg, into a scratch
# root) leave a player's save file alone and nothing of the package behind.
source "$(dirname "$0")/lib.bash"

make_deb "$WORK/pkg"

# --- lintian: informational notes are allowed, errors and warnings are not -------------------------------------
lintian --fail-on error,warning --display-level ">=info" "$DEB" >"$WORK/lintian.txt" 2>&1 \
  || { cat "$WORK/lintian.txt"; fail "lintian reports errors or warnings, or could not run"; }
cat "$WORK/lintian.txt"
! grep -qE '^[EW]: ' "$WORK/lintian.txt" || fail "lintian reports errors or warnings"

# --- The games layout ---------------------------------------------------------------------------------------------
files=$(dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./||')
for f in usr/games/kelvara usr/libexec/kelvara/kelvara usr/share/games/kelvara/assets/font.ttf \
         "usr/share/applications/$APP_ID.desktop" "usr/share/metainfo/$APP_ID.metainfo.xml" \
         usr/share/man/man6/kelvara.6.gz usr/share/doc/kelvara/copyright usr/share/doc/kelvara/changelog.gz; do
  grep -qx "$f" <<<"$files" || fail "the .deb has no $f"
done
! grep -qE '^usr/bin/|^usr/share/kelvara/' <<<"$files" || fail "the .deb puts files outside the games layout"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the .deb is not in the games section"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "the .deb's version is not $VERSION"
# Nothing of the package runs at upgrade or removal, so nothing can reach a player's files.
mkdir "$WORK/control"
dpkg-deb -e "$DEB" "$WORK/control"
scripts=$(cd "$WORK/control" && ls | grep -vxE 'control|md5sums' || true)
[ -z "$scripts" ] || fail "the .deb has maintainer scripts: $scripts"

# --- Install, play, upgrade, remove, purge -------------------------------------------------------------------------
ROOT="$WORK/root"
ADMIN="$WORK/dpkg"
mkdir -p "$ROOT" "$ADMIN/info" "$ADMIN/updates" "$ADMIN/triggers"
touch "$ADMIN/status" "$ADMIN/available"
# The scratch root has none of the SDL2 libraries registered; the system's own serve the game.
dpkg_root() {
  dpkg --admindir="$ADMIN" --instdir="$ROOT" --force-not-root --force-depends --force-script-chrootless \
    --no-triggers "$@" >>"$WORK/dpkg.txt" 2>&1 || { cat "$WORK/dpkg.txt"; fail "dpkg $*"; }
}

HOME1="$WORK/home"
SAVE="$HOME1/.local/share/kelvara/assets/save.bin"
dpkg_root --install "$DEB"
play "$ROOT/usr/games/kelvara" "$HOME1"
[ "$(stat -c %s "$SAVE")" -eq 24 ] || fail "the installed game's save file is not 24 bytes"
# A high score of the player's, as the game writes it: medium window, 77 points, "ABC", sound on.
printf '\1\0\0\0\115\0\0\0\101\0\0\0\102\0\0\0\103\0\0\0\0\0\0\0' >"$SAVE"
cp "$SAVE" "$WORK/save.kept"

make_deb "$WORK/pkg-next" -D CPACK_PACKAGE_VERSION="$VERSION.1"
dpkg_root --install "$DEB"
[ "$(dpkg-query --admindir="$ADMIN" -W -f='${Version}' kelvara)" = "$VERSION.1" ] || fail "the upgrade did not install"
cmp -s "$SAVE" "$WORK/save.kept" || fail "the upgrade changed the player's save file"
play "$ROOT/usr/games/kelvara" "$HOME1"
cmp -s "$SAVE" "$WORK/save.kept" || fail "the upgraded game lost the player's high score"

dpkg_root --remove kelvara
cmp -s "$SAVE" "$WORK/save.kept" || fail "removing the package changed the player's save file"
dpkg_root --purge kelvara
cmp -s "$SAVE" "$WORK/save.kept" || fail "purging the package changed the player's save file"
left=$(find "$ROOT" -type f -o -type l | head -n3)
[ -z "$left" ] || fail "the purged package left files behind: $left"
echo "package checks passed"
