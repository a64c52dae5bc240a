"""The rider's sprite sheet: 4 x 3 cells of 128 px, the board's middle on each cell's bottom centre."""
import math

from svg import (INK, RED, RED_DARK, INDIGO, INDIGO_DARK, ORANGE, ORANGE_DARK, YELLOW, TEAL,
                 TEAL_DARK, SKIN, SNOW, SNOW_DEEP, WATER_LIGHT, circle, doc, ellipse, limb, line_for, path)

CELL = 128
SHEET_SCALE = 0.74
LW = line_for(SHEET_SCALE)


def _rot(p, angle, about):
    a = math.radians(angle)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


def _board(centre, angle, length, cells):
    """The board as a rounded plank with raised tips; `angle` in degrees, positive = nose down."""
    cx, cy = centre
    h = length / 2
    t = 4.0
    outline = (f'M{cx - h + 6},{cy - t} L{cx + h - 6},{cy - t} Q{cx + h + 2},{cy - t - 1} {cx + h + 3},{cy - t - 5} '
               f'L{cx + h + 5},{cy - t - 4} Q{cx + h + 4},{cy + t + 1} {cx + h - 6},{cy + t} '
               f'L{cx - h + 6},{cy + t} Q{cx - h - 4},{cy + t + 1} {cx - h - 5},{cy - t - 4} '
               f'L{cx - h - 3},{cy - t - 5} Q{cx - h - 2},{cy - t - 1} {cx - h + 6},{cy - t} Z')
    stripe = f'M{cx - h + 4},{cy + 0.5} L{cx + h - 4},{cy + 0.5}'
    g = (f'<g transform="rotate({angle} {cx} {cy})">'
         + path(outline, ORANGE, INK, LW)
         + path(stripe, "none", YELLOW, 2.2)
         + path(f'M{cx - h + 6},{cy + t - 1.2} L{cx + h - 6},{cy + t - 1.2}', "none", ORANGE_DARK, 1.6)
         + '</g>')
    return g


def _rest(x, angle, length):
    """The board's centre as low as the cell allows: its lowest edge on the cell's last row.

    The game stands the cell's bottom centre on the rider's point, and nothing can be drawn below it,
    so the board lies almost flat: the flatter it is, the closer its middle comes to the point."""
    a = math.radians(abs(angle))
    lowest = (length / 2 - 6) * math.sin(a) + 4.5 * math.cos(a)
    return (x, (CELL - 1) - lowest)


def _feet(centre, angle, stance):
    """Where the two boots sit on the board (back foot first)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    cx, cy = centre
    lift = 5.0  # boots stand on the deck, not inside it
    return ((cx - ux * stance + uy * -lift, cy - uy * stance - ux * lift + 0),
            (cx + ux * stance + uy * -lift, cy + uy * stance - ux * lift + 0))


def _knee(hip, foot, bend):
    """Knee pushed sideways from the middle of hip-foot by `bend` (positive = to the right)."""
    mx, my = (hip[0] + foot[0]) / 2, (hip[1] + foot[1]) / 2
    dx, dy = foot[0] - hip[0], foot[1] - hip[1]
    n = math.hypot(dx, dy) or 1
    return (mx + (-dy / n) * -bend, my + (dx / n) * -bend)


def _arm(shoulder, upper_angle, lower_angle, upper=15.0, lower=13.0):
    """Angles in degrees measured from straight down, positive swinging to the right."""
    a1, a2 = math.radians(upper_angle), math.radians(lower_angle)
    elbow = (shoulder[0] + upper * math.sin(a1), shoulder[1] + upper * math.cos(a1))
    hand = (elbow[0] + lower * math.sin(a2), elbow[1] + lower * math.cos(a2))
    return elbow, hand


def figure(p):
    """Draw one pose; `p` holds the board, hips, lean and arm angles."""
    board_a = p.get("board_angle", 12)
    board_len = p.get("board_len", 96)
    # The pose is drawn for its nominal board height; the whole figure moves with the board to its rest.
    nominal = p.get("board", (64, 118))
    board_c = _rest(nominal[0], board_a, board_len)
    drop = board_c[1] - nominal[1]
    stance = p.get("stance", 22)
    back_foot, front_foot = _feet(board_c, board_a, stance)
    if "feet" in p:
        back_foot, front_foot = p["feet"]
    hip = p.get("hip", (64, 84))
    hip = (hip[0], hip[1] + drop)
    lean = p.get("lean", 8)           # degrees the upper body tips to the right
    torso_len = 28.0
    a = math.radians(lean)
    neck = (hip[0] + torso_len * math.sin(a), hip[1] - torso_len * math.cos(a))
    head = (neck[0] + 9 * math.sin(a), neck[1] - 9 * math.cos(a) - 4)
    sh_back = (neck[0] - 9 * math.cos(a), neck[1] + 4 - 9 * math.sin(a) * 0)
    sh_front = (neck[0] + 9 * math.cos(a), neck[1] + 4 + 9 * math.sin(a) * 0)
    bend = p.get("bend", 7)
    out = []

    # back arm behind the body
    elbow, hand = _arm(sh_back, *p.get("arm_back", (40, 60)))
    out.append(limb([sh_back, elbow, hand], 9, RED_DARK, LW))
    out.append(circle(hand[0], hand[1], 5, YELLOW, INK, LW))

    # scarf tail flutters behind
    sway = p.get("scarf", 0)
    out.append(path(f'M{neck[0] - 2},{neck[1] + 2} Q{neck[0] - 16},{neck[1] - 2 + sway} {neck[0] - 26},{neck[1] + 4 + sway} '
                    f'L{neck[0] - 24},{neck[1] + 10 + sway} Q{neck[0] - 14},{neck[1] + 7 + sway} {neck[0] - 1},{neck[1] + 8} Z',
                    TEAL, INK, LW))

    # legs and board
    k_back = _knee(hip, back_foot, -bend)
    k_front = _knee(hip, front_foot, bend)
    hip_b = (hip[0] - 6, hip[1])
    hip_f = (hip[0] + 6, hip[1])
    out.append(limb([hip_b, k_back, back_foot], 12, INDIGO_DARK, LW))
    out.append(_board(board_c, board_a, board_len, None))
    out.append(limb([hip_f, k_front, front_foot], 12, INDIGO, LW))
    for f in (back_foot, front_foot):
        out.append(ellipse(f[0], f[1] + 1, 7.5, 4.5, INK, INK, 0,
                           f'transform="rotate({board_a} {f[0]} {f[1]})"'))

    # jacket
    t = (f'M{hip[0] - 13},{hip[1] + 4} L{neck[0] - 12},{neck[1] + 3} Q{neck[0]},{neck[1] - 4} {neck[0] + 12},{neck[1] + 3} '
         f'L{hip[0] + 13},{hip[1] + 4} Q{hip[0]},{hip[1] + 9} {hip[0] - 13},{hip[1] + 4} Z')
    out.append(path(t, RED, INK, LW))
    out.append(path(f'M{(hip[0] + neck[0]) / 2 - 10},{(hip[1] + neck[1]) / 2 + 2} '
                    f'L{(hip[0] + neck[0]) / 2 + 10},{(hip[1] + neck[1]) / 2 + 2}', "none", "#ffffff", 2.4,
                    'stroke-opacity="0.55"'))
    out.append(path(f'M{neck[0] - 11},{neck[1] + 3} Q{neck[0]},{neck[1] + 9} {neck[0] + 11},{neck[1] + 3} '
                    f'Q{neck[0]},{neck[1] - 2} {neck[0] - 11},{neck[1] + 3} Z', TEAL, INK, LW))

    # head: face, goggles, beanie with a bobble
    hx, hy = head
    out.append(circle(hx, hy, 11.5, SKIN, INK, LW))
    out.append(path(f'M{hx - 11},{hy - 1} Q{hx},{hy - 5} {hx + 11},{hy - 1}', "none", INK, 3.2))
    out.append(path(f'M{hx - 9},{hy - 4.5} Q{hx - 4},{hy - 7} {hx + 1},{hy - 4.5} L{hx + 1},{hy + 2} '
                    f'Q{hx - 4},{hy + 3.5} {hx - 9},{hy + 2} Z', TEAL_DARK, INK, LW * 0.8))
    out.append(path(f'M{hx + 1},{hy - 4.5} Q{hx + 6},{hy - 7} {hx + 11},{hy - 4.5} L{hx + 11},{hy + 2} '
                    f'Q{hx + 6},{hy + 3.5} {hx + 1},{hy + 2} Z', TEAL_DARK, INK, LW * 0.8))
    out.append(path(f'M{hx - 7},{hy - 3} L{hx - 4},{hy - 4}', "none", WATER_LIGHT, 1.8))
    out.append(path(f'M{hx + 3},{hy - 3} L{hx + 6},{hy - 4}', "none", WATER_LIGHT, 1.8))
    out.append(path(f'M{hx - 3},{hy + 7} Q{hx + 1},{hy + 9.5} {hx + 5},{hy + 6.5}', "none", INK, 1.6))
    out.append(path(f'M{hx - 12},{hy - 5} Q{hx - 12},{hy - 20} {hx},{hy - 20} Q{hx + 12},{hy - 20} {hx + 12},{hy - 5} Z',
                    YELLOW, INK, LW))
    out.append(path(f'M{hx - 12.5},{hy - 6} L{hx + 12.5},{hy - 6}', "none", RED, 4))
    out.append(circle(hx + 2, hy - 22, 5, RED, INK, LW))

    # front arm over everything
    elbow, hand = _arm(sh_front, *p.get("arm_front", (-40, -60)))
    out.append(limb([sh_front, elbow, hand], 9, RED, LW))
    out.append(circle(hand[0], hand[1], 5, YELLOW, INK, LW))

    for s in p.get("spray", ()):
        out.append(circle(s[0], s[1] + drop, s[2], SNOW, SNOW_DEEP, 1.2))
    return "".join(out)


# The back arm's angles, then the front arm's: (upper, lower), degrees from straight down.
# Boards on the snow tilt only a few degrees, so their middle rests on the lane (see _rest).
RIDE = dict(board=(64, 118), board_angle=4, hip=(62, 84), lean=10, bend=8)
POSES = {
    0: dict(board=(64, 118), board_angle=3, hip=(62, 80), lean=3, bend=3, arm_back=(-15, -5),
            arm_front=(15, 5), scarf=4),
    1: dict(RIDE, arm_back=(-70, -100), arm_front=(60, 95), scarf=0),
    2: dict(RIDE, hip=(62, 86), arm_back=(-62, -90), arm_front=(66, 104), scarf=3, bend=10),
    3: dict(RIDE, hip=(62, 83), arm_back=(-76, -108), arm_front=(55, 88), scarf=-3, bend=7),
    5: dict(board=(64, 117), board_angle=-6, hip=(60, 78), lean=4, bend=16, stance=19,
            arm_back=(-120, -150), arm_front=(30, -20), scarf=-6),
    6: dict(board=(64, 118), board_angle=8, hip=(56, 86), lean=-14, bend=9,
            arm_back=(-50, -30), arm_front=(100, 130), scarf=6,
            spray=[(104, 122, 3), (111, 116, 2.4), (116, 123, 2)]),
    7: dict(board=(64, 118), board_angle=3, hip=(68, 84), lean=24, bend=9,
            arm_back=(-100, -130), arm_front=(40, 20), scarf=-4,
            spray=[(22, 108, 3), (15, 103, 2.4), (12, 111, 2)]),
}
# Sparks at the board's low (left) end, given before the grind pose drops about 6 px to its rest.
GRIND_SPARKS = ([(34, 112, 2.2), (25, 108, 1.6)], [(30, 111, 2.4), (21, 114, 1.8)], [(37, 114, 2), (23, 107, 1.5)])


def _grind(frame):
    base = POSES[frame - 7]
    # Board turned across the rail, shortened by the view; its middle rests on the bar, which the game
    # puts at the rider's point while he grinds.
    p = dict(base, board=(64, 113), board_angle=-6, board_len=74, stance=17, bend=base["bend"] + 3,
             spray=GRIND_SPARKS[frame - 8])
    return p


def sheet_svg():
    cells = []
    for index in range(12):
        if index in (4, 11):
            continue
        pose = _grind(index) if index >= 8 else POSES[index]
        col, row = index % 4, index // 4
        cells.append(f'<g transform="translate({col * CELL} {row * CELL})">'
                     f'<clipPath id="c{index}"><rect width="{CELL}" height="{CELL}"/></clipPath>'
                     f'<g clip-path="url(#c{index})">{figure(pose)}</g></g>')
    return doc(4 * CELL, 3 * CELL, "".join(cells))


def icon_svg(size):
    """The window icon: the rider's riding pose on a round snowy badge."""
    body = (circle(64, 64, 60, "#bfe6fb", INK, 4)
            + path("M8,86 Q64,66 120,92 L120,128 L8,128 Z", SNOW, "none", 0, 'clip-path="url(#round)"')
            + f'<g transform="translate(6 -4) scale(0.92)">{figure(POSES[1])}</g>')
    defs = '<clipPath id="round"><circle cx="64" cy="64" r="58"/></clipPath>'
    return doc(size, size, f'<g clip-path="url(#round)">{body}</g>' + circle(64, 64, 60, "none", INK, 4),
               view_box="0 0 128 128", defs=defs)
