"""Levels of the game's sounds as the mixer plays them: peaks, loudness, and the worst sums of the mix.

The game opens the mixer at 44100 Hz and plays the 22050 Hz files at full volume: the mixer resamples each
file, writes the music into the output and adds every playing effect on top, clamping the sum at full scale.
So what reaches the player is checked on the files resampled to 44100 Hz, where a peak may fall between two
of the file's own samples.
"""
import math
import operator
import struct
import wave

RATE = 22050
OUT_RATE = 44100
# The mixer starts a new effect only at the start of a buffer it fills, 2048 output frames long.
CHUNK = 2048
# Below full scale by this much the model's resampler and the mixer's may differ without a clip.
HEADROOM_DB = 1.0
TAPS = 16   # each side of the interpolating kernel


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def read(path):
    """The samples of a 16-bit mono WAV file as floats in [-1, 1), and its rate."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit mono")
        n = w.getnframes()
        data = w.readframes(n)
        rate = w.getframerate()
    return [v / 32768 for v in struct.unpack(f"<{n}h", data)], rate


def _kernel():
    # Windowed sinc at the half-sample points; the Blackman window keeps its ripple far below a dB.
    out = []
    for k in range(TAPS):
        t = k + 0.5
        w = 0.42 + 0.5 * math.cos(math.pi * t / (TAPS + 0.5)) + 0.08 * math.cos(2 * math.pi * t / (TAPS + 0.5))
        out.append(math.sin(math.pi * t) / (math.pi * t) * w)
    return out


def upsample(x, loop):
    """x at twice its rate, band-limited; a loop is continued by its own beginning, an effect by silence."""
    n = len(x)
    if loop:
        ext = x[-TAPS:] + x + x[:TAPS]
    else:
        ext = [0.0] * TAPS + x + [0.0] * TAPS
    between = [0.0] * n
    for k, c in enumerate(_kernel()):
        before = ext[TAPS - k:TAPS - k + n]
        after = ext[TAPS + 1 + k:TAPS + 1 + k + n]
        between = list(map(lambda acc, a, b, c=c: acc + c * (a + b), between, before, after))
    out = [0.0] * (2 * n)
    out[0::2] = x
    out[1::2] = between
    return out


def rms(x):
    return math.sqrt(math.fsum(v * v for v in x) / len(x)) if x else 0.0


def loudest_stretch(x, length):
    """The highest RMS of the loop x over any stretch of `length` samples (stepped by a hundredth of it)."""
    n = len(x)
    length = min(length, n)
    squares = [v * v for v in x + x[:length]]
    total = math.fsum(squares[:length])
    best = total
    step = max(1, length // 100)
    for start in range(0, n, step):
        if start:
            total += math.fsum(squares[start - step + length:start + length]) - math.fsum(squares[start - step:start])
            best = max(best, total)
    return math.sqrt(max(best, 0.0) / length)


def seam(x):
    """The step from the loop's last sample to its first, and the largest step between neighbours inside."""
    inside = max(abs(b - a) for a, b in zip(x, x[1:]))
    return abs(x[0] - x[-1]), inside


def pair_extremes(first, second, same):
    """Highest and lowest sample of two resampled effects played together, the second started any whole
    number of mixer buffers after the first; an effect with itself starts a buffer later at the least."""
    high, low, when = 0.0, 0.0, 0
    for start in range(CHUNK if same else 0, len(first), CHUNK):
        summed = list(map(operator.add, first[start:], second))
        top, bottom = max(summed), min(summed)
        if max(top, -bottom) > max(high, -low):
            when = start
        high, low = max(high, top), min(low, bottom)
    return high, low, when / OUT_RATE


def with_music(music, high, low):
    """The largest magnitude of a sum laid anywhere on the looping music: the loop meets every offset."""
    return max(max(music) + high, -(min(music) + low))
