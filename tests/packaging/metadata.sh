#!/usr/bin/env bash
# What desktops and software centres read, checked by their own tools on an installed copy: the AppStream
# metainfo, the desktop entry, the icons and the manual page, all under one application id, with the
# release the build's version and date name.
source "$(dirname "$0")/lib.bash"

PREFIX="$WORK/prefix"
install_to "$PREFIX"

metainfo="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
entry="$PREFIX/share/applications/$APP_ID.desktop"
page="$PREFIX/share/man/man6/kelvara.6.gz"
for f in "$metainfo" "$entry" "$page"; do
  [ -f "$f" ] || fail "not installed: ${f#$PREFIX/}"
done

# --- AppStream: no errors and no warnings (informational and pedantic notes are allowed) -------------------
appstreamcli validate --no-net --explain "$metainfo" >"$WORK/appstream.txt" 2>&1 \
  || { cat "$WORK/appstream.txt"; fail "appstreamcli rejects the metainfo"; }
if grep -qE '^[EW]: ' "$WORK/appstream.txt"; then
  cat "$WORK/appstream.txt"
  fail "appstreamcli reports errors or warnings"
fi
# The release and the id come from the build, so the metadata cannot disagree with the game.
grep -q "<release version=\"$VERSION\" date=\"$RELEASE_DATE\">" "$metainfo" \
  || fail "the metainfo's release is not $VERSION of $RELEASE_DATE"
grep -qx "  <id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $APP_ID.desktop"
for control in keyboard pointing gamepad; do
  grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not name the $control control"
done
grep -q "<internet>offline-only</internet>" "$metainfo" || fail "the metainfo does not say the game plays offline"

# --- The desktop entry and the icons, under the same id ---------------------------------------------------------
desktop-file-validate "$entry" >"$WORK/desktop.txt" 2>&1 || true
[ ! -s "$WORK/desktop.txt" ] || { cat "$WORK/desktop.txt"; fail "desktop-file-validate complains"; }
grep -qx "Icon=$APP_ID" "$entry" || fail "the desktop entry's icon is not $APP_ID"
grep -qx "StartupWMClass=$APP_ID" "$entry" || fail "the desktop entry does not match windows of class $APP_ID"
icons=$(find "$PREFIX/share/icons/hicolor" -name '*.png' | wc -l)
named=$(find "$PREFIX/share/icons/hicolor" -path "*/apps/$APP_ID.png" | wc -l)
[ "$icons" -ge 6 ] && [ "$icons" -eq "$named" ] || fail "$named of $icons icons are named $APP_ID.png"

# --- The manual page: compressed as distributions ship it, rendered without a single warning -------------------
gzip -t "$page" || fail "the manual page is not a valid gzip file"
# Bytes 4 to 7 of a gzip header are the time stamp, zero with -n; a name would follow only if it were kept.
[ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' ')" = "0000000000" ] \
  || fail "the manual page's gzip header carries a time stamp (not compressed with -n)"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man reports: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION CONTROLS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
done
for word in XDG_DATA_HOME SDL_AUDIODRIVER save.bin "$PREFIX/share/games/kelvara/assets/"; do
  grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
done
grep -q "^KELVARA(6) " <<<"$text" || fail "the manual page is not in section 6"
grep -q "Kelvara $VERSION .*$RELEASE_DATE" <<<"$text" || fail "the manual page's footer is not version $VERSION of $RELEASE_DATE"
echo "metadata checks passed"
