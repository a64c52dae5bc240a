"""The slope objects: rock, tree, ramp, rail and the stream strip."""
import math

from geometry import offset
from svg import (INK, SNOW, SNOW_SHADE, SNOW_DEEP, SNOW_SHADOW, STONE, STONE_LIGHT, STONE_DARK,
                 PINE, PINE_DARK, WOOD, WOOD_DARK, RED, YELLOW, STEEL, STEEL_DARK, WATER, WATER_LIGHT,
                 WATER_DEEP, circle, doc, ellipse, line_for, linear, path, poly, radial, blur)

# Picture sizes; the game derives crash spans, ramp length and grind span from them.
ROCK_SIZE = (110, 72)
TREE_SIZE = (150, 240)
RAMP_SIZE = (302, 160)
RAIL_SIZE = (500, 290)
RAIL_SCALE = 0.6
RAIL_RAISE = 14.0          # the game draws the rail this many canvas units above its point
STREAM_CELL = (580, 504)
STREAM_SCALE = 1.7
STREAM_HURT = 145.35       # half the crash span along the fall line at window scale 1


def rock_svg():
    w, h = ROCK_SIZE
    lw = line_for(1.0)
    defs = (linear("rk", 0, 10, 0, 70, [(0, STONE_LIGHT, None), (0.6, STONE, None), (1, STONE_DARK, None)])
            + blur("rs", 3))
    body = (ellipse(55, 64, 50, 7, SNOW_SHADOW, extra='opacity="0.55" filter="url(#rs)"')
            # a low, broad boulder with a smaller stone leaning on it: easy to read as jumpable
            + path("M10,66 Q6,44 24,32 Q40,18 62,20 Q86,22 96,40 Q104,54 100,66 Z", "url(#rk)", INK, lw)
            + path("M70,66 Q72,50 86,46 Q100,46 104,58 Q106,64 104,66 Z", "url(#rk)", INK, lw)
            + path("M30,40 Q40,34 50,36", "none", STONE_DARK, lw, 'opacity="0.6"')
            + path("M64,52 Q70,46 76,47", "none", STONE_DARK, lw, 'opacity="0.6"')
            # snow cap
            + path("M22,34 Q40,18 62,20 Q84,21 94,36 Q86,34 80,39 Q72,32 62,36 Q52,30 42,36 Q32,31 22,34 Z",
                   SNOW, INK, lw)
            + path("M4,68 Q14,62 26,66 Q40,61 56,66 Q74,61 88,66 Q100,62 108,68 Z", SNOW, INK, lw))
    return doc(w, h, body, defs=defs)


def _pine(cx, base, width, height, lw, trunk=True):
    """A snowy pine: three stacked tiers with snow along their lower edges."""
    out = []
    if trunk:
        out.append(path(f"M{cx - 9},{base} L{cx - 7},{base - 34} L{cx + 7},{base - 34} L{cx + 9},{base} Z",
                        WOOD, INK, lw))
    tiers = ((0.0, 0.45, 1.0), (0.3, 0.7, 0.76), (0.56, 1.0, 0.5))
    for lo, hi, wf in tiers:
        y0 = base - 24 - lo * (height - 24)
        y1 = base - 24 - hi * (height - 24)
        half = width * wf / 2
        out.append(path(f"M{cx},{y1} Q{cx + half * 0.55},{y0 - (y0 - y1) * 0.45} {cx + half},{y0} "
                        f"Q{cx},{y0 + 12} {cx - half},{y0} Q{cx - half * 0.55},{y0 - (y0 - y1) * 0.45} {cx},{y1} Z",
                        "url(#pn)", INK, lw))
        # snow draped on the tier's edge
        out.append(path(f"M{cx - half + 4},{y0 - 2} Q{cx - half * 0.5},{y0 - 14} {cx - half * 0.25},{y0 - 6} "
                        f"Q{cx},{y0 - 16} {cx + half * 0.3},{y0 - 6} Q{cx + half * 0.6},{y0 - 13} {cx + half - 4},{y0 - 2} "
                        f"Q{cx},{y0 + 9} {cx - half + 4},{y0 - 2} Z", SNOW, INK, lw * 0.8))
    out.append(path(f"M{cx},{base - height - 2} Q{cx + 9},{base - height + 14} {cx + 4},{base - height + 18} "
                    f"Q{cx},{base - height + 14} {cx - 5},{base - height + 18} Q{cx - 9},{base - height + 14} "
                    f"{cx},{base - height - 2} Z", SNOW, INK, lw * 0.8))
    return "".join(out)


def pine_defs():
    return linear("pn", 0, 0, 1, 0, [(0, PINE_DARK, None), (0.45, PINE, None), (1, PINE_DARK, None)], user=False)


def tree_svg():
    w, h = TREE_SIZE
    lw = line_for(1.0)
    defs = pine_defs() + blur("ts", 3)
    body = (ellipse(75, 232, 56, 7, SNOW_SHADOW, extra='opacity="0.5" filter="url(#ts)"')
            + _pine(75, 234, 140, 226, lw)
            + path("M40,238 Q56,226 75,230 Q94,226 110,238 Z", SNOW, INK, lw))
    return doc(w, h, body, defs=defs)


def _ramp_point(dx, dy, dz):
    ox, oy = offset(dx, dy, dz)
    return (RAMP_SIZE[0] / 2 + ox, RAMP_SIZE[1] / 2 + oy)


def ramp_svg():
    """A wooden kicker rising from 0 at dx = -L/2 to 30 at dx = +L/2 (L = width - 2)."""
    w, h = RAMP_SIZE
    lw = line_for(1.0)
    half_l = (w - 2) / 2
    d = 34.0
    top_h = 30.0
    A = _ramp_point(-half_l, -d, 0)
    B = _ramp_point(-half_l, d, 0)
    C = _ramp_point(half_l, d, top_h)
    D = _ramp_point(half_l, -d, top_h)
    E = _ramp_point(half_l, d, 0)
    F = _ramp_point(half_l, -d, 0)
    defs = (linear("rt", A[0], A[1], D[0], D[1], [(0, "#f3d3a6", None), (1, WOOD, None)])
            + blur("rs", 3))
    out = [poly([_ramp_point(-half_l - 6, d + 6, 0), _ramp_point(half_l + 10, d + 12, 0),
                 _ramp_point(half_l + 10, -d, 0), F], SNOW_SHADOW, extra='opacity="0.45" filter="url(#rs)"'),
           poly([D, C, E, F], WOOD_DARK, INK, lw),
           poly([A, B, C, D], "url(#rt)", INK, lw)]
    # planks across the incline
    for i in range(1, 8):
        f = i / 8
        p0 = _ramp_point(-half_l + f * 2 * half_l, -d, top_h * f)
        p1 = _ramp_point(-half_l + f * 2 * half_l, d, top_h * f)
        out.append(path(f"M{p0[0]:.1f},{p0[1]:.1f} L{p1[0]:.1f},{p1[1]:.1f}", "none", WOOD_DARK, 1.4,
                        'opacity="0.7"'))
    # bright lip so the take-off edge reads from afar
    l0 = _ramp_point(half_l - 14, -d, top_h * (1 - 14 / (2 * half_l)))
    l1 = _ramp_point(half_l - 14, d, top_h * (1 - 14 / (2 * half_l)))
    out.append(poly([l0, l1, C, D], RED, INK, lw))
    out.append(poly([B, C, E], WOOD, INK, lw))
    # struts on the near side
    for f in (0.35, 0.7):
        top = _ramp_point(-half_l + f * 2 * half_l, d, top_h * f)
        bot = _ramp_point(-half_l + f * 2 * half_l, d, 0)
        out.append(path(f"M{top[0]:.1f},{top[1]:.1f} L{bot[0]:.1f},{bot[1]:.1f}", "none", WOOD_DARK, 2))
    # snow dusting where the incline starts
    s0 = _ramp_point(-half_l - 8, -d - 8, 0)
    s1 = _ramp_point(-half_l - 8, d + 8, 0)
    s2 = _ramp_point(-half_l + 26, d + 4, 0)
    s3 = _ramp_point(-half_l + 26, -d - 4, 0)
    out.append(path(f"M{s0[0]:.1f},{s0[1]:.1f} Q{(s0[0] + s1[0]) / 2 - 6:.1f},{(s0[1] + s1[1]) / 2:.1f} "
                    f"{s1[0]:.1f},{s1[1]:.1f} Q{(s1[0] + s2[0]) / 2:.1f},{(s1[1] + s2[1]) / 2 + 6:.1f} {s2[0]:.1f},{s2[1]:.1f} "
                    f"L{s3[0]:.1f},{s3[1]:.1f} Z", SNOW, INK, lw))
    return doc(w, h, "".join(out), defs=defs)


def _rail_point(dx, dz, dy=0.0):
    ox, oy = offset(dx, dy, dz)
    return (RAIL_SIZE[0] / 2 + ox / RAIL_SCALE, RAIL_SIZE[1] / 2 + (oy + RAIL_RAISE) / RAIL_SCALE)


def rail_svg():
    """A low grind rail whose bar spans exactly the grind span along the fall line at height 6."""
    w, h = RAIL_SIZE
    lw = line_for(RAIL_SCALE)
    half = int(w * RAIL_SCALE) / 2
    defs = blur("ls", 4) + linear("st", 0, 0, 0, 1, [(0, "#ffffff", None), (0.4, STEEL, None), (1, STEEL_DARK, None)],
                                   user=False)
    out = []
    g0, g1 = _rail_point(-half - 10, 0, 14), _rail_point(half + 10, 0, 14)
    out.append(path(f"M{g0[0]:.1f},{g0[1]:.1f} L{g1[0]:.1f},{g1[1]:.1f}", "none", SNOW_SHADOW, 16,
                    'stroke-linecap="round" opacity="0.5" filter="url(#ls)"'))
    for f in (-0.8, 0.0, 0.8):
        top = _rail_point(f * half, 4.5)
        bot = _rail_point(f * half, 0)
        out.append(ellipse(bot[0], bot[1] + 2, 16, 7, STEEL_DARK, INK, lw))
        out.append(path(f"M{top[0]:.1f},{top[1]:.1f} L{bot[0]:.1f},{bot[1]:.1f}", "none", INK, 12 + 2 * lw,
                        'stroke-linecap="round"'))
        out.append(path(f"M{top[0]:.1f},{top[1]:.1f} L{bot[0]:.1f},{bot[1]:.1f}", "none", RED, 12,
                        'stroke-linecap="round"'))
    a, b = _rail_point(-half, 4.0), _rail_point(half, 4.0)
    bar = f"M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f}"
    out.append(path(bar, "none", INK, 14 + 2 * lw, 'stroke-linecap="round"'))
    out.append(path(bar, "none", STEEL, 14, 'stroke-linecap="round"'))
    hi_a, hi_b = (a[0], a[1] - 3.5), (b[0], b[1] - 3.5)
    out.append(path(f"M{hi_a[0]:.1f},{hi_a[1]:.1f} L{hi_b[0]:.1f},{hi_b[1]:.1f}", "none", "#ffffff", 4,
                    'stroke-linecap="round" opacity="0.9"'))
    lo_a, lo_b = (a[0], a[1] + 4), (b[0], b[1] + 4)
    out.append(path(f"M{lo_a[0]:.1f},{lo_a[1]:.1f} L{lo_b[0]:.1f},{lo_b[1]:.1f}", "none", STEEL_DARK, 3,
                    'stroke-linecap="round"'))
    # yellow warning bands at both ends
    for f in (-0.97, 0.97):
        p = _rail_point(f * half, 4.0)
        q = _rail_point(f * half + (-18 if f > 0 else 18), 4.0)
        out.append(path(f"M{p[0]:.1f},{p[1]:.1f} L{q[0]:.1f},{q[1]:.1f}", "none", YELLOW, 14,
                        'stroke-linecap="butt"'))
    return doc(w, h, "".join(out), defs=defs)


# The stream runs across the slope (world y) between these ends; the hurt band is |dx| < 145.35.
STREAM_Y_TOP = 115.0
STREAM_Y_BOTTOM = 1790.0
STREAM_Y = 974.0


def _stream_point(dx, world_y):
    ox, oy = offset(dx, world_y - STREAM_Y, 0)
    return (STREAM_CELL[0] / 2 + ox / STREAM_SCALE, STREAM_CELL[1] / 2 + oy / STREAM_SCALE)


STREAM_TAPER = 80.0


def _bank(side, steps=80):
    """One shoreline, gently wavy but never inside the hurt band by more than a few units."""
    pts = []
    for i in range(steps + 1):
        y = STREAM_Y_TOP + (STREAM_Y_BOTTOM - STREAM_Y_TOP) * i / steps
        wobble = 6 * math.sin(y / 97.0 + side) + 4 * math.sin(y / 41.0 + 2 * side)
        # round the water off near both ends, under the snowdrifts
        end = min(y - STREAM_Y_TOP, STREAM_Y_BOTTOM - y)
        taper = math.sqrt(max(0.0, 1 - ((STREAM_TAPER - end) / STREAM_TAPER) ** 2)) if end < STREAM_TAPER else 1.0
        pts.append(_stream_point(side * (STREAM_HURT + 4 + wobble) * taper, y))
    return pts


def _stream_cell(frame):
    lw = line_for(STREAM_SCALE)
    left, right = _bank(-1), _bank(1)
    water = left + right[::-1]
    wd = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in water) + " Z"
    a = _stream_point(-STREAM_HURT, 900)
    b = _stream_point(STREAM_HURT, 900)
    out = [f'<linearGradient id="wg{frame}" gradientUnits="userSpaceOnUse" x1="{a[0]:.1f}" y1="{a[1]:.1f}" '
           f'x2="{b[0]:.1f}" y2="{b[1]:.1f}"><stop offset="0" stop-color="{WATER_DEEP}"/>'
           f'<stop offset="0.5" stop-color="{WATER}"/><stop offset="1" stop-color="{WATER_LIGHT}"/></linearGradient>',
           path(wd, f"url(#wg{frame})", INK, lw)]
    # Ripples slide along the flow by a third of their period per frame, so three cells loop.
    period = 90.0
    shift = frame * period / 3
    for k, dx in enumerate((-110, -70, -30, 10, 50, 90, 125)):
        line = [_stream_point(dx + 5 * math.sin(y / 60.0 + k), y)
                for y in range(int(STREAM_Y_TOP + 40), int(STREAM_Y_BOTTOM - 40), 20)]
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in line)
        out.append(path(d, "none", "#ffffff", 2.2,
                        f'stroke-dasharray="{period * 0.25:.1f} {period * 0.75:.1f}" '
                        f'stroke-dashoffset="{-shift - k * 23:.1f}" opacity="0.6"'))
    # snow lip along the far bank, shade under the near one
    ld = "M" + " L".join(f"{x:.1f},{y - 2:.1f}" for x, y in left)
    out.append(path(ld, "none", SNOW, 6))
    out.append(path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in left), "none", INK, lw))
    rd = "M" + " L".join(f"{x - 2:.1f},{y - 3:.1f}" for x, y in right)
    out.append(path(rd, "none", WATER_DEEP, 4, 'opacity="0.5"'))
    # snowdrifts swallow both ends of the water; drawn on the snow, so shaped by the view too
    for y_end in (STREAM_Y_TOP + 20, STREAM_Y_BOTTOM - 20):
        drift = []
        for i in range(48):
            t = 2 * math.pi * i / 48
            lump = 1 + 0.08 * math.sin(5 * t) + 0.05 * math.sin(9 * t + 1)
            drift.append(_stream_point(190 * lump * math.cos(t), y_end + 62 * lump * math.sin(t)))
        cx, cy = _stream_point(0, y_end)
        dd = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in drift) + " Z"
        out.append(path(dd, SNOW_DEEP, "none", 0, f'transform="translate(2 4)" opacity="0.6"'))
        out.append(path(dd, SNOW, INK, lw))
        hl = [_stream_point(120 * math.cos(t / 10.0), y_end - 30 * math.sin(t / 10.0)) for t in range(4, 28)]
        out.append(path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in hl), "none", SNOW_SHADE, 3))
    return "".join(out)


def stream_svg():
    cw, ch = STREAM_CELL
    cells = []
    for f in range(3):
        cells.append(f'<clipPath id="sc{f}"><rect width="{cw}" height="{ch}"/></clipPath>'
                     f'<g transform="translate({f * cw} 0)"><g clip-path="url(#sc{f})">{_stream_cell(f)}</g></g>')
    return doc(3 * cw, ch, "".join(cells))
