"""Small helpers to write SVG by hand and turn it into PNG with rsvg-convert."""
import os
import subprocess
import tempfile

import pngfile

# One palette for everything, so the slope, the rider and the menus belong together.
INK = "#26344f"          # every outline
SNOW = "#ffffff"
SNOW_SHADE = "#e4eef9"
SNOW_DEEP = "#c3d5ec"
SNOW_SHADOW = "#9fb8d9"
SKY_TOP = "#5fb4ea"
SKY_LOW = "#d9f1ff"
RED = "#e8505b"
RED_DARK = "#b93843"
ORANGE = "#f9a03f"
ORANGE_DARK = "#d97a1c"
YELLOW = "#ffd166"
TEAL = "#35b7a6"
TEAL_DARK = "#24877b"
INDIGO = "#3d5a98"
INDIGO_DARK = "#2c4274"
PINE = "#2f8f5b"
PINE_DARK = "#1f6b45"
WOOD = "#b9773e"
WOOD_DARK = "#8a5426"
STONE = "#8d97ab"
STONE_LIGHT = "#b4bccb"
STONE_DARK = "#687286"
WATER = "#4aa3df"
WATER_LIGHT = "#a6dcf7"
WATER_DEEP = "#2e78bd"
SKIN = "#f6c7a1"
STEEL = "#c9d2df"
STEEL_DARK = "#7b879b"

# The outline looks the same everywhere on screen: about this many window pixels.
SCREEN_LINE = 2.6


def line_for(scale):
    """Outline width inside a picture that the game draws at `scale`."""
    return round(SCREEN_LINE / scale, 2)


def doc(width, height, body, view_box=None, defs=""):
    vb = view_box or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="{vb}">'
            f'<defs>{defs}</defs>{body}</svg>')


def pts(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def poly(points, fill, stroke=INK, width=0.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if width else ""
    return f'<polygon points="{pts(points)}" fill="{fill}"{s} {extra}/>'


def path(d, fill="none", stroke=INK, width=0.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if width else ""
    if width and "stroke-linecap" not in extra:
        s += ' stroke-linecap="round"'
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def circle(cx, cy, r, fill, stroke=INK, width=0.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if width else ""
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}"{s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=0.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if width else ""
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="{fill}"{s} {extra}/>'


def limb(points, thickness, colour, lw):
    """A rounded limb: a dark stroke under a coloured one gives an even outline."""
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<path d="{d}" {common} stroke="{INK}" stroke-width="{thickness + 2 * lw:.2f}"/>'
            f'<path d="{d}" {common} stroke="{colour}" stroke-width="{thickness:.2f}"/>')


def text(x, y, size, content, fill, stroke=INK, width=0.0, anchor="middle", extra=""):
    s = (f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" paint-order="stroke"'
         if width else "")
    return (f'<text x="{x:.2f}" y="{y:.2f}" font-family="Comfortaa" font-weight="bold" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}"{s} {extra}>{content}</text>')


def _stops(stops):
    out = []
    for offset, colour, alpha in stops:
        a = "" if alpha is None else f' stop-opacity="{alpha}"'
        out.append(f'<stop offset="{offset}" stop-color="{colour}"{a}/>')
    return "".join(out)


def linear(gid, x1, y1, x2, y2, stops, user=True):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = _stops(stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{units}>{s}</linearGradient>'


def radial(gid, cx, cy, r, stops, fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    s = _stops(stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f} gradientUnits="userSpaceOnUse">{s}</radialGradient>'


def blur(fid, amount):
    return (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>')


def soft_shadow(fid, amount, dx, dy, colour=INK, opacity=0.35):
    """A drop shadow made by hand (this librsvg draws feDropShadow as nothing)."""
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{amount}" result="b"/>'
            f'<feOffset in="b" dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in" result="s"/>'
            f'<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


class Renderer:
    """Renders SVG text to PNG with the repository's own font pinned."""

    def __init__(self, font_dir):
        self._tmp = tempfile.TemporaryDirectory(prefix="kelvara-art-")
        conf = os.path.join(self._tmp.name, "fonts.conf")
        with open(conf, "w") as f:
            f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                    f'<dir>{os.path.abspath(font_dir)}</dir>'
                    f'<cachedir>{self._tmp.name}/cache</cachedir></fontconfig>')
        self._env = dict(os.environ, FONTCONFIG_FILE=conf)

    def png(self, svg_text, out_path, width, height):
        src = os.path.join(self._tmp.name, "in.svg")
        with open(src, "w") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png",
                        "-o", out_path, src], check=True, env=self._env)
        # Nearly transparent edge pixels can come out as pure cyan, the colour the game keys out;
        # nudge them off it and drop metadata so re-renders give identical bytes.
        subprocess.run(["/usr/bin/convert", out_path, "-alpha", "off", "-fill", "#00FEFF", "-opaque", "#00FFFF",
                        "-alpha", "on", "-strip", "-define", "png:exclude-chunks=date,time", out_path],
                       check=True)
        pngfile.rewrite(out_path, width, height)
