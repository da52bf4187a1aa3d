"""A small synthesizer: oscillator layers with pitch sweeps and envelopes for
sound effects, and a step sequencer with instruments for looping music.

Everything renders into lists of floats at RATE samples per second; music
notes that ring past the end of the loop are wrapped round to its start, so
the loop joins without a seam.
"""
import math
import random
import struct
import wave

RATE = 22050
PEAK = 0.89   # highest sample written, leaving headroom for encoders
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_frequency(name):
    """'A4' -> 440.0; sharps with '#', flats with 'b' ('Eb3')."""
    pitch, rest = NOTE_NAMES[name[0]], name[1:]
    if rest[:1] == "#":
        pitch, rest = pitch + 1, rest[1:]
    elif rest[:1] == "b":
        pitch, rest = pitch - 1, rest[1:]
    midi = pitch + 12 * (int(rest) + 1)
    return 440.0 * 2 ** ((midi - 69) / 12)


def chord_tones(symbol, octave):
    """'Am' -> frequencies of A, C, E and the A above, from the given octave; '7' adds the seventh."""
    root = symbol[0] + (symbol[1] if symbol[1:2] in ("#", "b") else "")
    quality = symbol[len(root):]
    base = note_frequency(f"{root}{octave}")
    third = 3 if quality.startswith("m") else 4
    intervals = [0, third, 7, 12] + ([10] if quality.endswith("7") else [])
    return [base * 2 ** (i / 12) for i in intervals]


class Oscillator:
    def __init__(self, shape, duty=0.5, rng=None):
        self.shape, self.duty, self.phase = shape, duty, 0.0
        self.rng = rng or random.Random(1)

    def step(self, frequency):
        self.phase = (self.phase + frequency / RATE) % 1.0
        p = self.phase
        if self.shape == "sine":
            return math.sin(2 * math.pi * p)
        if self.shape == "square":
            return 1.0 if p < self.duty else -1.0
        if self.shape == "saw":
            return 2.0 * p - 1.0
        if self.shape == "triangle":
            return 4.0 * abs(p - 0.5) - 1.0
        if self.shape == "noise":
            return self.rng.uniform(-1.0, 1.0)
        raise ValueError(f"unknown wave shape '{self.shape}'")


class LowPass:
    """One-pole low-pass filter; a cutoff of None lets everything through."""

    def __init__(self):
        self.value = 0.0

    def step(self, sample, cutoff):
        if cutoff is None:
            return sample
        k = 1.0 - math.exp(-2 * math.pi * min(cutoff, RATE * 0.45) / RATE)
        self.value += k * (sample - self.value)
        return self.value


def _sweep(values, t):
    """Exponential glide between [start, end] over t in 0..1; a single number stays put."""
    if values is None or isinstance(values, (int, float)):
        return values
    start, end = values
    return start * (end / start) ** t


def render_layer(buffer, layer, seed):
    """Adds one layer of a sound effect into buffer (grown as needed)."""
    start = int(layer.get("t", 0) * RATE)
    length = max(1, int(layer["len"] * RATE))
    attack = max(1, int(layer.get("attack", 0.003) * RATE))
    curve, volume = layer.get("curve", 2.0), layer.get("vol", 0.5)
    vibrato_rate, vibrato_depth = layer.get("vibrato", [0, 0])
    osc = Oscillator(layer["wave"], layer.get("duty", 0.5), random.Random(seed))
    lowpass = LowPass()
    if len(buffer) < start + length:
        buffer.extend([0.0] * (start + length - len(buffer)))
    for i in range(length):
        t = i / length
        frequency = _sweep(layer.get("f", 440.0), t)
        if vibrato_depth:
            frequency *= 1 + vibrato_depth * math.sin(2 * math.pi * vibrato_rate * i / RATE)
        sample = lowpass.step(osc.step(frequency), _sweep(layer.get("lp"), t))
        envelope = min(1.0, i / attack) * (1.0 - t) ** curve
        buffer[start + i] += sample * envelope * volume


def render_effect(layers, seed=7):
    buffer = []
    for index, layer in enumerate(layers):
        render_layer(buffer, layer, seed + index)
    return buffer


# Instruments: how one note of the sequencer sounds.
INSTRUMENTS = {
    "lead":  {"wave": "square", "duty": 0.25, "attack": 0.01, "release": 0.08, "vibrato": [5.5, 0.004], "lp": 3500},
    "arp":   {"wave": "square", "duty": 0.5, "attack": 0.002, "release": 0.03, "decay": 6.0, "lp": 2600},
    "bass":  {"wave": "saw", "attack": 0.004, "release": 0.03, "decay": 1.5, "lp": 700},
    "pad":   {"wave": "saw", "attack": 0.25, "release": 0.3, "lp": 1100, "detune": 0.006},
    "pluck": {"wave": "triangle", "attack": 0.002, "release": 0.05, "decay": 5.0},
}
DRUMS = {
    "k": [{"wave": "sine", "len": 0.22, "f": [150, 42], "vol": 0.9, "curve": 1.6},
          {"wave": "noise", "len": 0.02, "lp": 3000, "vol": 0.25}],
    "s": [{"wave": "noise", "len": 0.18, "lp": [6000, 1500], "vol": 0.5, "curve": 2.5},
          {"wave": "triangle", "len": 0.08, "f": [220, 160], "vol": 0.35}],
    "h": [{"wave": "noise", "len": 0.04, "vol": 0.16, "curve": 3.0}],
    "o": [{"wave": "noise", "len": 0.2, "vol": 0.14, "curve": 1.5}],
    "c": [{"wave": "noise", "len": 1.2, "lp": [9000, 3000], "vol": 0.3, "curve": 1.2}],
}


def render_note(instrument, frequency, seconds, volume, seed):
    spec = INSTRUMENTS[instrument]
    release = spec.get("release", 0.05)
    total = int((seconds + release) * RATE)
    held = int(seconds * RATE)
    attack = max(1, int(spec.get("attack", 0.005) * RATE))
    decay = spec.get("decay", 0.0)
    detune = spec.get("detune", 0.0)
    vibrato_rate, vibrato_depth = spec.get("vibrato", [0, 0])
    oscillators = [Oscillator(spec["wave"], spec.get("duty", 0.5), random.Random(seed))]
    if detune:
        oscillators.append(Oscillator(spec["wave"], spec.get("duty", 0.5)))
    lowpass = LowPass()
    out = [0.0] * total
    for i in range(total):
        time = i / RATE
        f = frequency * (1 + vibrato_depth * math.sin(2 * math.pi * vibrato_rate * time))
        sample = oscillators[0].step(f)
        if detune:
            sample = 0.5 * (sample + oscillators[1].step(f * (1 + detune)))
        sample = lowpass.step(sample, spec.get("lp"))
        envelope = min(1.0, i / attack) * math.exp(-decay * time)
        if i > held:
            envelope *= max(0.0, 1.0 - (i - held) / max(1, total - held))
        out[i] = sample * envelope * volume
    return out


def _tokens(pattern):
    return [t for t in pattern.replace("|", " ").split() if t]


def render_song(song):
    """song: tempo, steps_per_beat, beats_per_bar, chords (one per bar) and tracks (see docs)."""
    step_seconds = 60.0 / song["tempo"] / song.get("steps_per_beat", 4)
    steps_per_bar = song.get("steps_per_beat", 4) * song.get("beats_per_bar", 4)
    chords = _tokens(song["chords"])
    steps = len(chords) * steps_per_bar
    length = int(round(steps * step_seconds * RATE))
    mix = [0.0] * length

    def add(samples, at_step):
        start = int(round(at_step * step_seconds * RATE))
        for i, value in enumerate(samples):
            mix[(start + i) % length] += value   # notes ringing past the end wrap to the start

    for number, track in enumerate(song["tracks"]):
        volume = track.get("volume", 0.3)
        if track["instrument"] == "drums":
            pattern = _tokens(track["notes"])
            for step in range(steps):
                for hit in pattern[step % len(pattern)].split("+"):
                    if hit in DRUMS:
                        add([s * volume for s in render_effect(DRUMS[hit], seed=step)], step)
            continue
        events = _track_events(track, chords, steps, steps_per_bar)
        for step, frequency, held_steps in events:
            add(render_note(track["instrument"], frequency, held_steps * step_seconds * 0.95, volume,
                            seed=number * 1000 + step), step)
    return normalise(mix)


def _track_events(track, chords, steps, steps_per_bar):
    """(step, frequency, length in steps) of every note of a melodic track.

    The track plays from bar "from_bar" (default 0) up to "to_bar" (default the
    end); its pattern starts there and repeats."""
    first = track.get("from_bar", 0) * steps_per_bar
    last = min(steps, track.get("to_bar", steps // steps_per_bar) * steps_per_bar)
    pattern = _tokens(track.get("notes") or track["chord_pattern"])
    octave = track.get("octave", 3)

    def token_at(step):
        return pattern[(step - first) % len(pattern)]

    def pitch(step, token):
        if "notes" in track:
            return note_frequency(token)
        tones = chord_tones(chords[step // steps_per_bar], octave)
        return tones[int(token) % len(tones)]

    events = []
    for step in range(first, last):
        token = token_at(step)
        if token in (".", "-"):
            continue
        held = 1
        while step + held < last and token_at(step + held) == "-":
            held += 1
        events.append((step, pitch(step, token), held))
    return events


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def normalise(samples):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * PEAK / top for s in samples]
