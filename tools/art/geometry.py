"""The slope's fixed view, so pictures line up with where the game places things."""
import math

CANVAS_W, CANVAS_H = 1500, 1090
LANE_Y = (275.0, 665.0, 1055.0)
RIDER_X = 410.0
SPAWN_X = 2100.0
STREAM_Y = 974.0


def _rot_y(a):
    c, s = math.cos(a), math.sin(a)
    return ((c, 0, -s), (0, 1, 0), (s, 0, c))


def _rot_x(a):
    c, s = math.cos(a), math.sin(a)
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def _rot_z(a):
    c, s = math.cos(a), math.sin(a)
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def _mul(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


_ROTS = (_rot_y(math.pi / 14), _rot_x(math.pi / 3), _rot_z(math.pi / 5))


def project(x, y, z=0.0):
    """World (x along the fall line, y across the lanes, z height) to canvas (x, y)."""
    v = (x, y, z)
    for m in _ROTS:
        v = _mul(m, v)
    return v[0], v[1]


def offset(dx, dy, dz=0.0):
    """Canvas offset of a world displacement (the view is linear)."""
    return project(dx, dy, dz)
