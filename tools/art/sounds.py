"""Music loops and effects, synthesised note by note (22050 Hz, mono, 16-bit)."""
import math
import random
import struct
import wave

RATE = 22050
# The game plays everything at the mixer's full volume and the mixer clamps the sum, so the levels are set
# here for the mix (tools/check-sounds measures it): the tunes sit low enough that any effect, or two at
# once, lands on their loudest moment below full scale, and every effect stands 6 dB or more above them.
TUNE_RMS_DB = -23.5
EFFECT_RMS_DB = -16.9
# Peaks above these are pressed down by a smooth limiter, so the loudness stays where it is set.
TUNE_CEILING_DB = -11.5
EFFECT_CEILING_DB = -10.75


def _blank(seconds):
    return [0.0] * int(round(seconds * RATE))


def _midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def _add(buf, start, samples, wrap):
    """Mix `samples` into `buf` from `start`; in a loop, tails wrap to the beginning."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s


def _env(i, length, attack, release):
    a = min(1.0, i / attack) if attack else 1.0
    r = min(1.0, (length - i) / release) if release else 1.0
    return a * r


def bell(freq, seconds, vol, decay=2.5):
    n = int(seconds * RATE)
    out = []
    two_pi = 2 * math.pi
    for i in range(n):
        t = i / RATE
        e = _env(i, n, 60, 400) * math.exp(-decay * t)
        out.append(vol * e * (math.sin(two_pi * freq * t) + 0.35 * math.sin(two_pi * 2 * freq * t) * math.exp(-3 * t)
                              + 0.12 * math.sin(two_pi * 3.01 * freq * t) * math.exp(-6 * t)))
    return out


def pad(freqs, seconds, vol):
    n = int(seconds * RATE)
    out = [0.0] * n
    two_pi = 2 * math.pi
    for f in freqs:
        for det in (0.998, 1.002):
            ff = f * det
            for i in range(n):
                t = i / RATE
                out[i] += vol * _env(i, n, int(0.25 * RATE), int(0.35 * RATE)) * (
                    math.sin(two_pi * ff * t) + 0.15 * math.sin(two_pi * 3 * ff * t))
    return out


def bass(freq, seconds, vol):
    n = int(seconds * RATE)
    two_pi = 2 * math.pi
    return [vol * _env(i, n, 80, 600) * math.exp(-3.0 * i / RATE)
            * (math.sin(two_pi * freq * i / RATE) + 0.3 * math.sin(two_pi * 2 * freq * i / RATE))
            for i in range(n)]


def kick(vol):
    n = int(0.18 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 45 + 90 * math.exp(-t * 30)
        phase += 2 * math.pi * f / RATE
        out.append(vol * math.exp(-t * 18) * math.sin(phase) * _env(i, n, 20, 200))
    return out


def noise_hit(seconds, vol, tone, rng, smooth=0.0, tone_freq=0.0, decay=30.0):
    """Noise burst: `smooth` near 1 keeps the lows (snow, snare body), 0 keeps the hiss."""
    n = int(seconds * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        w = rng.uniform(-1, 1)
        low = smooth * low + (1 - smooth) * w
        s = low if smooth else w - low
        if tone:
            s = s * (1 - tone) + tone * math.sin(2 * math.pi * tone_freq * t)
        out.append(vol * s * math.exp(-t * decay) * _env(i, n, 15, 300))
    return out


def _rms(buf):
    return math.sqrt(math.fsum(s * s for s in buf) / len(buf))


def _limit(buf, ceiling, loop):
    """`buf` with its peaks above `ceiling` pressed down: the gain falls over the 2 ms before a peak and comes
    back over about 60 ms after it, so transients keep their shape. A loop's gain wraps with its samples."""
    ahead = int(0.002 * RATE)
    if not loop:
        # Silence before the start lets the gain fall ahead of a peak at the very beginning; an effect ends
        # quiet, so wrapping it onto that silence changes nothing else.
        return _limit([0.0] * ahead + buf, ceiling, True)[ahead:]
    n = len(buf)
    back = math.exp(-1.0 / (0.06 * RATE))
    need = [min(1.0, ceiling / abs(s)) if s else 1.0 for s in buf]
    window = need + need[:ahead]
    least = [min(window[i:i + ahead]) for i in range(n)]   # the least gain needed over the next `ahead`
    gain = [1.0] * n
    g = min(least)
    for _ in range(2):   # the second lap gives the loop's start the release its end leaves
        for i in range(n):
            g = min(least[i], 1.0 - (1.0 - g) * back)
            gain[i] = g
    # Averaged over the `ahead` before: every sample's gain stays at or under what it needs, without steps.
    padded = gain[-ahead + 1:] + gain
    total = math.fsum(padded[:ahead - 1])
    out = []
    for i in range(n):
        total += padded[i + ahead - 1]
        out.append(buf[i] * total / ahead)
        total -= padded[i]
    return out


def _master(buf, loop, rms_db, ceiling_db):
    """`buf` at the loudness `rms_db`, its peaks limited to `ceiling_db` (both dBFS)."""
    target = 10 ** (rms_db / 20)
    ceiling = 10 ** (ceiling_db / 20)
    gain = target / _rms(buf)
    for _ in range(30):   # limiting takes some loudness away: raise the gain until it is back
        out = _limit([s * gain for s in buf], ceiling, loop)
        level = _rms(out)
        if abs(20 * math.log10(level / target)) < 0.005:
            break
        gain *= target / level
    return out


def _finish(buf, loop):
    if loop:
        return _master(buf, True, TUNE_RMS_DB, TUNE_CEILING_DB)
    buf = _master(buf, False, EFFECT_RMS_DB, EFFECT_CEILING_DB)
    # a few ms of fade at both ends: no click when an effect starts or stops
    fade = int(0.004 * RATE)
    for i in range(min(fade, len(buf))):
        buf[i] *= i / fade
        buf[-1 - i] *= i / fade
    return buf


def write(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in buf))


# Chords as MIDI notes, one per bar: a bright I - vi - IV - V walk in D major.
PROGRESSION = ((62, 66, 69), (59, 62, 66), (55, 59, 62), (57, 61, 64),
               (62, 66, 69), (59, 62, 66), (55, 59, 62), (57, 61, 64))


def menu_music():
    """A calm, twinkly loop: soft pad chords and a bell melody, 8 bars at 120 bpm (16 s)."""
    beat = 60.0 / 120
    bar = 4 * beat
    bars = 8
    buf = _blank(bars * bar)
    melody = [  # (bar, beat, midi, beats)
        (0, 0, 74, 1.5), (0, 1.5, 73, 0.5), (0, 2, 71, 1), (0, 3, 69, 1),
        (1, 0, 71, 2), (1, 2, 74, 1), (1, 3, 78, 1),
        (2, 0, 76, 1.5), (2, 1.5, 74, 0.5), (2, 2, 71, 2),
        (3, 0, 73, 1), (3, 1, 76, 1), (3, 2, 73, 2),
        (4, 0, 74, 1.5), (4, 1.5, 76, 0.5), (4, 2, 78, 1), (4, 3, 81, 1),
        (5, 0, 78, 2), (5, 2, 74, 2),
        (6, 0, 79, 1), (6, 1, 78, 1), (6, 2, 76, 1), (6, 3, 74, 1),
        (7, 0, 73, 1.5), (7, 1.5, 71, 0.5), (7, 2, 69, 2),
    ]
    for b, chord in enumerate(PROGRESSION):
        _add(buf, int(b * bar * RATE), pad([_midi(n - 12) for n in chord], bar + 0.3, 0.05), True)
        _add(buf, int(b * bar * RATE), bass(_midi(chord[0] - 24), bar * 0.9, 0.22), True)
        for k in range(8):   # sparkling arpeggio in eighths
            n = chord[k % 3] + (12 if k >= 4 else 0)
            _add(buf, int((b * bar + k * beat / 2) * RATE), bell(_midi(n), 0.6, 0.05, 5.0), True)
    for b, at, n, length in melody:
        _add(buf, int((b * bar + at * beat) * RATE), bell(_midi(n), length * beat + 0.8, 0.2, 2.2), True)
    return _finish(buf, True)


def play_music():
    """A bouncy run loop: bass, drums and a bell lead, 8 bars at 140 bpm (about 13.7 s)."""
    rng = random.Random(7)
    beat = 60.0 / 140
    bar = 4 * beat
    buf = _blank(8 * bar)
    lead = [(0, 0, 74), (0, 1, 76), (0, 1.5, 78), (0, 2.5, 76), (0, 3, 74),
            (1, 0, 71), (1, 1.5, 74), (1, 2, 78), (1, 3, 81),
            (2, 0, 79), (2, 1, 78), (2, 1.5, 76), (2, 2.5, 74), (2, 3, 71),
            (3, 0, 73), (3, 1, 76), (3, 2, 81), (3, 3, 79),
            (4, 0, 78), (4, 0.5, 79), (4, 1, 81), (4, 2, 78), (4, 3, 74),
            (5, 0, 71), (5, 1, 74), (5, 1.5, 78), (5, 2.5, 76), (5, 3, 74),
            (6, 0, 79), (6, 0.5, 81), (6, 1, 83), (6, 2, 79), (6, 3, 76),
            (7, 0, 76), (7, 1, 73), (7, 2, 69), (7, 3, 73)]
    for b, chord in enumerate(PROGRESSION):
        start = b * bar
        for k in range(4):
            root = chord[0] - 24 + (7 if k == 2 else 0)
            _add(buf, int((start + k * beat) * RATE), bass(_midi(root), beat * 0.9, 0.3), True)
            _add(buf, int((start + k * beat) * RATE), kick(0.5 if k % 2 == 0 else 0.3), True)
            if k % 2 == 1:
                _add(buf, int((start + k * beat) * RATE),
                     noise_hit(0.16, 0.18, 0.3, rng, smooth=0.5, tone_freq=190, decay=22), True)
            for half in (0, 0.5):
                _add(buf, int((start + (k + half) * beat) * RATE), noise_hit(0.05, 0.05, 0, rng, smooth=0.6,
                                                                             decay=70), True)
        for k in (0.5, 1.5, 2.5, 3.5):
            _add(buf, int((start + k * beat) * RATE), pad([_midi(n) for n in chord], beat * 0.45, 0.025), True)
    for b, at, n in lead:
        _add(buf, int((b * bar + at * beat) * RATE), bell(_midi(n), 0.7, 0.18, 4.0), True)
    return _finish(buf, True)


def jump_sound():
    """An upward swoosh with a bright blip on top."""
    rng = random.Random(11)
    n = int(0.28 * RATE)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        f = 330 * (1 + 2.2 * (t / 0.28) ** 0.7)
        phase += 2 * math.pi * f / RATE
        low = 0.85 * low + 0.15 * rng.uniform(-1, 1)
        e = _env(i, n, 200, 2500)
        out.append(e * (0.55 * math.sin(phase) * math.exp(-t * 6) + 0.8 * low * math.sin(math.pi * t / 0.28)))
    return _finish(out, False)


def land_sound():
    """A soft thump into snow with a short crunch."""
    rng = random.Random(12)
    buf = _blank(0.3)
    _add(buf, 0, kick(0.9), False)
    _add(buf, 0, noise_hit(0.22, 0.45, 0, rng, smooth=0.7, decay=16), False)
    return _finish(buf, False)


def button_sound():
    """A short, round two-note pop."""
    buf = _blank(0.16)
    _add(buf, 0, bell(_midi(84), 0.1, 0.5, 28), False)
    _add(buf, int(0.045 * RATE), bell(_midi(91), 0.11, 0.4, 30), False)
    return _finish(buf, False)


def crash_sound():
    """A tumble: a heavy thud, a spray of snow and a falling 'whoops'."""
    rng = random.Random(13)
    buf = _blank(0.9)
    _add(buf, 0, kick(1.0), False)
    _add(buf, int(0.02 * RATE), noise_hit(0.8, 0.55, 0, rng, smooth=0.8, decay=5), False)
    _add(buf, int(0.12 * RATE), kick(0.6), False)
    n = int(0.55 * RATE)
    phase, tone = 0.0, []
    for i in range(n):
        t = i / RATE
        f = 520 * math.exp(-t * 2.2)
        phase += 2 * math.pi * f / RATE
        tone.append(0.3 * _env(i, n, 100, 3000) * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    _add(buf, int(0.05 * RATE), tone, False)
    return _finish(buf, False)


ALL = {
    "menu_mus.wav": menu_music,
    "play_mus.wav": play_music,
    "jump_sound.wav": jump_sound,
    "land_sound.wav": land_sound,
    "button_sound.wav": button_sound,
    "crash_sound.wav": crash_sound,
}
