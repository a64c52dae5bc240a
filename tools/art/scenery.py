"""Full-window pictures: the sky, the slope in front of the clouds, the menu scene, and the clouds."""
import math

from geometry import CANVAS_W, CANVAS_H, LANE_Y, project
from props import _pine, pine_defs
from svg import (INK, SNOW, SNOW_SHADE, SNOW_DEEP, SNOW_SHADOW, SKY_TOP, SKY_LOW, circle, doc, line_for,
                 linear, path, radial, blur)

W, H = CANVAS_W, CANVAS_H
LW = line_for(1.0)
EDGE_Y = -120.0   # world y of the slope's upper edge; beyond it the sky shows


def _sky_defs():
    return (linear("sky", 0, 0, 0, 760, [(0, SKY_TOP, None), (0.7, "#a9dcf7", None), (1, SKY_LOW, None)])
            + radial("sun", 1290, 140, 230, [(0, "#fffbe6", 1), (0.25, "#fff3c4", 0.9), (1, "#fff3c4", 0)])
            + blur("haze", 6))


def _mountains(base, peaks, fill, snow, lw):
    """A ridge of peaks (x, top) standing on `base`, each with a snow cap."""
    d = f"M{peaks[0][0] - 260},{base}"
    caps = []
    for i, (x, top) in enumerate(peaks):
        left = x - 150 - 30 * (i % 2)
        right = x + 170
        d += f" L{left},{base - 90} L{x - 20},{top + 12} Q{x},{top - 4} {x + 22},{top + 10} L{right},{base - 110}"
        caps.append(path(f"M{x - 62},{top + 50} L{x - 20},{top + 12} Q{x},{top - 4} {x + 22},{top + 10} "
                         f"L{x + 62},{top + 48} L{x + 36},{top + 40} L{x + 16},{top + 58} L{x - 4},{top + 40} "
                         f"L{x - 30},{top + 56} Z", snow, INK, lw))
    d += f" L{peaks[-1][0] + 400},{base} Z"
    return path(d, fill, INK, lw) + "".join(caps)


def background_svg():
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            + f'<circle cx="1290" cy="140" r="230" fill="url(#sun)"/>'
            + circle(1290, 140, 58, "#fff6d5", "#ffe59a", 3)
            + _mountains(720, [(560, 330), (820, 250), (1080, 320), (1350, 230), (1600, 300)],
                         "#c7dcf3", "#ffffff", LW)
            + _mountains(820, [(700, 430), (980, 380), (1250, 420), (1500, 370)], "#a9c4e6", "#f4f9ff", LW)
            + f'<rect y="760" width="{W}" height="{H - 760}" fill="#e8f3fc"/>')
    return doc(W, H, body, defs=_sky_defs())


def _edge_points():
    """The slope's upper edge, gently rolling, from beyond the left of the canvas to beyond the right."""
    pts = []
    for i in range(0, 61):
        x = -400 + i * 50.0
        y = EDGE_Y + 14 * math.sin(x / 170.0) + 8 * math.sin(x / 61.0 + 1.3)
        pts.append(project(x, y))
    return pts


def _lane_line(world_y, x0=-300, x1=2600):
    a, b = project(x0, world_y), project(x1, world_y)
    return a, b


def foreground_svg():
    edge = _edge_points()
    slope = edge + [(W + 200, H + 200), (-200, H + 200)]
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in slope) + " Z"
    far = project(800, EDGE_Y)
    near = project(800, 1500)
    defs = (linear("snow", f"{far[0]:.0f}", f"{far[1]:.0f}", f"{near[0]:.0f}", f"{near[1]:.0f}",
                   [(0, SNOW_DEEP, None), (0.12, SNOW_SHADE, None), (0.5, "#f7fbff", None), (1, SNOW, None)])
            + blur("soft", 8) + blur("softer", 18))
    out = [path(d, "url(#snow)")]
    # soft rolls in the snow, running with the lanes so they look right while the world slides
    for wy, width, op in ((40, 60, 0.35), (470, 90, 0.22), (860, 90, 0.22), (1300, 140, 0.3)):
        a, b = _lane_line(wy)
        out.append(path(f"M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f}", "none", SNOW_DEEP, width,
                        f'opacity="{op}" filter="url(#softer)"'))
    # carved tracks along each lane: a pair of grooves where boards have run
    for ly in LANE_Y:
        for off in (-16, 16):
            a, b = _lane_line(ly + off)
            out.append(path(f"M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f}", "none", SNOW_SHADOW, 3,
                            'opacity="0.55"'))
            a2, b2 = _lane_line(ly + off + 4)
            out.append(path(f"M{a2[0]:.1f},{a2[1]:.1f} L{b2[0]:.1f},{b2[1]:.1f}", "none", "#ffffff", 2,
                            'opacity="0.9"'))
    # sparkles in the snow
    for i in range(46):
        wx = (i * 397) % 2300 - 200
        wy = (i * 211) % 1700 - 40
        x, y = project(wx, wy)
        if 0 < x < W and 0 < y < H and wy > EDGE_Y + 40:
            out.append(path(f"M{x - 4:.1f},{y:.1f} L{x + 4:.1f},{y:.1f} M{x:.1f},{y - 4:.1f} L{x:.1f},{y + 4:.1f}",
                            "none", "#ffffff", 1.6))
            out.append(circle(x + 6, y + 5, 1.6, SNOW_SHADOW, extra='opacity="0.6"'))
    # the lip of the slope against the sky
    ed = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in edge)
    out.append(path(ed, "none", SNOW_DEEP, 12, 'opacity="0.7" filter="url(#soft)" transform="translate(-3 9)"'))
    out.append(path(ed, "none", INK, LW))
    return doc(W, H, "".join(out), defs=defs)


def menu_background_svg():
    defs = _sky_defs() + pine_defs() + linear("hill", 0, 400, 0, 1090, [(0, "#ffffff", None), (1, SNOW_SHADE, None)]) \
        + linear("hill2", 0, 600, 0, 1090, [(0, "#f4f9ff", None), (1, SNOW_DEEP, None)])
    out = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
           f'<circle cx="1290" cy="140" r="230" fill="url(#sun)"/>',
           circle(1290, 140, 58, "#fff6d5", "#ffe59a", 3),
           _mountains(760, [(150, 300), (420, 200), (700, 270), (980, 180), (1250, 260), (1480, 210)],
                      "#c7dcf3", "#ffffff", LW),
           _mountains(860, [(300, 420), (600, 380), (900, 430), (1200, 360), (1450, 420)], "#a9c4e6", "#f4f9ff", LW)]
    # far snowfield, then the ledge the rider stands on (his board rests at canvas (174, 440))
    out.append(path(f"M-10,700 Q400,640 800,690 Q1200,740 1510,680 L1510,1100 L-10,1100 Z", "url(#hill2)", INK, LW))
    for x, base, sc in ((1060, 742, 0.45), (1110, 748, 0.38), (1380, 712, 0.5), (1430, 716, 0.4), (880, 712, 0.36)):
        out.append(f'<g transform="translate({x} {base}) scale({sc}) translate(-75 -240)">'
                   f'{_pine(75, 240, 140, 226, LW / sc)}</g>')
    out.append(path("M-10,452 Q90,436 180,440 Q300,446 380,520 Q470,610 640,720 Q760,800 860,1100 L-10,1100 Z",
                    "url(#hill)", INK, LW))
    out.append(path("M40,470 Q160,456 260,470", "none", SNOW_DEEP, 4, 'opacity="0.6"'))
    for x, base, sc in ((40, 560, 0.9), (150, 700, 1.1), (330, 760, 0.8), (60, 920, 1.2)):
        out.append(f'<g transform="translate({x} {base}) scale({sc}) translate(-75 -240)">'
                   f'{_pine(75, 240, 140, 226, LW / sc)}</g>')
    # a near bank at the bottom right, under the settings button
    out.append(path("M700,1100 Q900,960 1180,990 Q1380,1010 1510,940 L1510,1100 Z", "url(#hill)", INK, LW))
    for x, base, sc in ((1330, 1030, 0.9), (1450, 1000, 0.75)):
        out.append(f'<g transform="translate({x} {base}) scale({sc}) translate(-75 -240)">'
                   f'{_pine(75, 240, 140, 226, LW / sc)}</g>')
    return doc(W, H, "".join(out), defs=defs)


CLOUD_PUFFS = (
    [(70, 190, 48), (125, 150, 62), (190, 160, 55), (245, 195, 42), (160, 205, 50)],
    [(60, 200, 38), (110, 170, 52), (170, 140, 66), (235, 175, 50), (270, 205, 34), (150, 210, 45)],
    [(90, 180, 55), (160, 150, 70), (225, 185, 48), (150, 205, 44)],
    [(45, 190, 30), (95, 170, 45), (155, 160, 50), (215, 165, 46), (265, 190, 34), (150, 200, 40)],
)


def clouds_svg():
    lw = line_for(1.0)
    defs = linear("cl", 0, 90, 0, 260, [(0, "#ffffff", None), (0.6, "#f4f9ff", None), (1, "#d2e2f5", None)])
    out = []
    for i, puffs in enumerate(CLOUD_PUFFS):
        g = [f'<g transform="translate({i * 320} 0)">']
        # outline pass under a fill pass, so only the outer edge of the puffs is drawn
        for x, y, r in puffs:
            g.append(circle(x, y, r + lw, INK))
        for x, y, r in puffs:
            g.append(circle(x, y, r, "url(#cl)"))
        for x, y, r in puffs[:2]:
            g.append(path(f"M{x - r * 0.55},{y - r * 0.35} Q{x - r * 0.3},{y - r * 0.7} {x + r * 0.1},{y - r * 0.72}",
                          "none", "#ffffff", 5))
        g.append("</g>")
        out.append("".join(g))
    return doc(1280, 320, "".join(out), defs=defs)
