"""Menu pieces: title, buttons, settings panel, sound icon and the end-of-run sign."""
from svg import (INK, RED, RED_DARK, ORANGE, ORANGE_DARK, YELLOW, TEAL, TEAL_DARK, SNOW, SNOW_SHADE, SNOW_DEEP,
                 INDIGO, WOOD, WOOD_DARK, circle, doc, line_for, linear, path, soft_shadow, text, blur)

TITLE_SIZE = (800, 260)
PLAY_SIZE = (260, 104)
PLAY_SCALE = 1.3
PLAY_AGAIN_SIZE = (520, 150)
PLAY_AGAIN_SCALE = 0.65
SETTINGS_BUTTON_SIZE = (150, 150)
SETTINGS_BUTTON_SCALE = 0.33
SIZE_FRAME = (200, 90)
SOUND_FRAME = 130
SOUND_SCALE = 0.7
PANEL_SIZE = (820, 320)
PANEL_SCALE = 1.3
PANEL_CENTRE = (750, 599.5)
SIGN_SIZE = (380, 110)
SIGN_SCALE = 2.0


def title_svg():
    w, h = TITLE_SIZE
    lw = line_for(1.0) * 3
    defs = (linear("tt", 0, 40, 0, 210, [(0, "#ffffff", None), (0.55, "#e6f4ff", None), (1, "#9fd0f2", None)])
            + soft_shadow("ts", 5, 0, 8, INK, 0.35))
    t = text(w / 2, 188, 178, "Kelvara", "url(#tt)", INK, lw)
    # snow caps resting on the letters' tops, and a little sparkle
    # a little sparkle off the last letter
    caps = path("M712,30 L716,44 L730,48 L716,52 L712,66 L708,52 L694,48 L708,44 Z", YELLOW, INK, 2.5)
    return doc(w, h, f'<g filter="url(#ts)">{t}</g>' + caps, defs=defs)


def _pill(w, h, lw, fill_id, label, size, text_y, top=None, bottom=None):
    r = h / 2 - lw
    body = (f'<rect x="{lw}" y="{lw}" width="{w - 2 * lw}" height="{h - 2 * lw}" rx="{r}" fill="{bottom or INK}"/>'
            f'<rect x="{lw}" y="{lw}" width="{w - 2 * lw}" height="{h - 2 * lw - h * 0.08}" rx="{r}" '
            f'fill="url(#{fill_id})" stroke="{INK}" stroke-width="{lw}"/>'
            f'<rect x="{lw}" y="{lw}" width="{w - 2 * lw}" height="{h - 2 * lw}" rx="{r}" fill="none" '
            f'stroke="{INK}" stroke-width="{lw}"/>'
            + path(f"M{r + lw * 2},{lw + h * 0.16} L{w - r - lw * 2},{lw + h * 0.16}", "none", "#ffffff",
                   h * 0.07, 'opacity="0.5"')
            + text(w / 2, text_y, size, label, "#ffffff", INK, lw * 1.6))
    return body


def play_svg():
    w, h = PLAY_SIZE
    lw = line_for(PLAY_SCALE)
    defs = linear("pb", 0, 0, 0, 1, [(0, "#ffb95e", None), (1, ORANGE_DARK, None)], user=False)
    body = _pill(w, h, lw, "pb", "Play", 50, 66, bottom=RED_DARK)
    return doc(w, h, body, defs=defs)


def play_again_svg():
    w, h = PLAY_AGAIN_SIZE
    lw = line_for(PLAY_AGAIN_SCALE)
    defs = linear("pa", 0, 0, 0, 1, [(0, "#ffb95e", None), (1, ORANGE_DARK, None)], user=False)
    body = _pill(w, h, lw, "pa", "Play again", 72, 96, bottom=RED_DARK)
    return doc(w, h, body, defs=defs)


def _gear(cx, cy, r_out, r_in, teeth, fill, lw):
    import math
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
    return path(d, fill, INK, lw) + circle(cx, cy, r_in * 0.42, TEAL_DARK, INK, lw)


def settings_button_svg():
    w, h = SETTINGS_BUTTON_SIZE
    lw = line_for(SETTINGS_BUTTON_SCALE)
    defs = linear("sb", 0, 0, 0, 1, [(0, "#5fd0c0", None), (1, TEAL_DARK, None)], user=False)
    body = (circle(75, 75, 75 - lw / 2 - 1, "url(#sb)", INK, lw)
            + _gear(75, 75, 48, 36, 8, "#ffffff", lw * 0.7))
    return doc(w, h, body, defs=defs)


def size_button_svg(label):
    fw, fh = SIZE_FRAME
    lw = line_for(1.0)
    defs = (linear("on", 0, 0, 0, 1, [(0, "#ffb95e", None), (1, ORANGE_DARK, None)], user=False)
            + linear("off", 0, 0, 0, 1, [(0, "#ffffff", None), (1, SNOW_DEEP, None)], user=False))

    def frame(x, fill, colour, outline):
        return (f'<rect x="{x + 4}" y="6" width="{fw - 8}" height="{fh - 10}" rx="22" fill="{INK}"/>'
                f'<rect x="{x + 4}" y="4" width="{fw - 8}" height="{fh - 14}" rx="22" fill="{fill}" '
                f'stroke="{INK}" stroke-width="{lw}"/>'
                + text(x + fw / 2, 53, 30, label, colour, INK, outline))
    body = frame(0, "url(#on)", "#ffffff", lw * 1.4) + frame(fw, "url(#off)", INK, 0)
    return doc(2 * fw, fh, body, defs=defs)


def _speaker(x, lw):
    return path(f"M{x + 24},{52} L{x + 42},{52} L{x + 64},{32} L{x + 64},{98} L{x + 42},{78} L{x + 24},{78} Z",
                "#ffffff", INK, lw)


def sound_icon_svg():
    s = SOUND_FRAME
    lw = line_for(SOUND_SCALE)
    defs = (linear("on", 0, 0, 0, 1, [(0, "#5fd0c0", None), (1, TEAL_DARK, None)], user=False)
            + linear("off", 0, 0, 0, 1, [(0, "#c9d3e3", None), (1, "#8995ab", None)], user=False))
    on = (f'<rect x="{lw}" y="{lw}" width="{s - 2 * lw}" height="{s - 2 * lw}" rx="28" fill="url(#on)" '
          f'stroke="{INK}" stroke-width="{lw}"/>' + _speaker(0, lw)
          + path("M78,50 Q90,65 78,80", "none", "#ffffff", 7) + path("M90,38 Q110,65 90,92", "none", "#ffffff", 7))
    off = (f'<rect x="{s + lw}" y="{lw}" width="{s - 2 * lw}" height="{s - 2 * lw}" rx="28" fill="url(#off)" '
           f'stroke="{INK}" stroke-width="{lw}"/>' + _speaker(s, lw)
           + path(f"M{s + 80},50 L{s + 108},80 M{s + 108},50 L{s + 80},80", "none", RED, 9))
    return doc(2 * s, s, on + off, defs=defs)


def panel_svg():
    """Drawn at 1.3 around (750, 599.5); laid out here in canvas units so the size buttons
    (y 500..590, frames from x 456 to 1219) and the sound icon (752.75, 669.8, 91 square) land on it."""
    pw, ph = PANEL_SIZE
    cw, ch = pw * PANEL_SCALE, ph * PANEL_SCALE
    x0, y0 = PANEL_CENTRE[0] - cw / 2, PANEL_CENTRE[1] - ch / 2
    lw = line_for(1.0)
    defs = (linear("pf", 0, y0, 0, y0 + ch, [(0, "#ffffff", None), (1, "#dceaf8", None)])
            + linear("ph", 0, y0, 0, y0 + 90, [(0, INDIGO, None), (1, "#2f4a80", None)]))
    body = (f'<rect x="{x0 + 4}" y="{y0 + 8}" width="{cw - 8}" height="{ch - 8}" rx="34" fill="{INK}" opacity="0.35"/>'
            f'<rect x="{x0 + lw}" y="{y0 + lw}" width="{cw - 2 * lw - 6}" height="{ch - 2 * lw - 8}" rx="34" '
            f'fill="url(#pf)" stroke="{INK}" stroke-width="{lw}"/>'
            f'<path d="M{x0 + lw},{y0 + 84} L{x0 + lw},{y0 + 34 + lw} Q{x0 + lw},{y0 + lw} {x0 + 34 + lw},{y0 + lw} '
            f'L{x0 + cw - 40 - lw},{y0 + lw} Q{x0 + cw - 6 - lw},{y0 + lw} {x0 + cw - 6 - lw},{y0 + 34 + lw} '
            f'L{x0 + cw - 6 - lw},{y0 + 84} Z" fill="url(#ph)" stroke="{INK}" stroke-width="{lw}"/>'
            + text(750, y0 + 60, 42, "Settings", "#ffffff")
            + text(x0 + 40, 556, 30, "Window", INK, anchor="start")
            + text(x0 + 40, 726, 30, "Sound", INK, anchor="start")
            + path(f"M{x0 + 40},{640} L{x0 + cw - 46},{640}", "none", SNOW_DEEP, 3)
            + f'<rect x="740" y="658" width="116" height="114" rx="26" fill="{SNOW_DEEP}" opacity="0.6"/>')
    return doc(pw, ph, body, view_box=f"{x0} {y0} {cw} {ch}", defs=defs)


def sign_svg():
    """The end-of-run banner: a little chairlift over a ribbon."""
    w, h = SIGN_SIZE
    lw = line_for(SIGN_SCALE)
    defs = linear("rb", 0, 0, 0, 1, [(0, "#ff7a83", None), (1, RED_DARK, None)], user=False)
    body = (path("M6,40 L36,40 L28,62 L36,84 L6,84 L16,62 Z", RED_DARK, INK, lw)
            + path(f"M{w - 6},40 L{w - 36},40 L{w - 28},62 L{w - 36},84 L{w - 6},84 L{w - 16},62 Z", RED_DARK, INK, lw)
            + f'<rect x="26" y="30" width="{w - 52}" height="56" rx="10" fill="url(#rb)" stroke="{INK}" stroke-width="{lw}"/>'
            + text(w / 2, 69, 27, "Back to the top!", "#ffffff", INK, lw * 1.5)
            # the chair on its cable
            + path(f"M40,12 L{w - 40},4", "none", INK, lw)
            + path("M300,6 L300,18", "none", INK, lw)
            + path("M288,18 L312,18 L312,28 L288,28 Z", YELLOW, INK, lw))
    return doc(w, h, body, defs=defs)
