#!/usr/bin/env python3
"""Makes the game's built-in sounds: the short effects under content/sound/SE/ and the two music loops under
content/sound/BGM/. Everything is synthesised here, so the files can be made again at any time:

    python3 tools/content/make_sounds.py

All files are 22050 Hz, mono, 16-bit WAV. The music loops are rendered into a ring, so the tail of a note that
runs past the end of the loop sounds at its start and the loop joins without a click.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parents[2]
SE_DIR = ROOT / "content" / "sound" / "SE"
BGM_DIR = ROOT / "content" / "sound" / "BGM"

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(name):
    """The frequency of a note name such as "A4" or "C#5"."""
    pitch, octave = name[:-1], int(name[-1])
    semitones = NOTE_INDEX[pitch] + 12 * (octave + 1) - 69
    return 440.0 * 2.0 ** (semitones / 12.0)


def write_wav(path, samples, peak=0.7):
    """Writes samples (floats) normalised to `peak`, as 16-bit mono."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))
    print(f"{path.relative_to(ROOT)}: {len(samples) / RATE:.2f} s, {path.stat().st_size} bytes")


def envelope(t, length, attack, release):
    """A linear attack, a flat middle and an exponential-looking release over `length` seconds."""
    if t < 0.0 or t > length:
        return 0.0
    if t < attack:
        return t / attack
    remaining = length - t
    if remaining < release:
        return (remaining / release) ** 2
    return 1.0


def tone(frequency, length, volume=1.0, attack=0.005, release=None, harmonics=(1.0,), decay=0.0, glide=0.0):
    """One note: a sum of harmonics with an envelope, an optional exponential decay and pitch glide."""
    release = length * 0.5 if release is None else release
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = frequency * (1.0 + glide * t / length)
        phase += 2.0 * math.pi * f / RATE
        value = sum(weight * math.sin(phase * (n + 1)) for n, weight in enumerate(harmonics))
        gain = envelope(t, length, attack, release) * math.exp(-decay * t)
        out.append(value * gain * volume)
    return out


def noise(length, volume=1.0, decay=30.0, seed=1, smooth=0.0):
    """A burst of noise that dies away; `smooth` (0 to 1) takes off the hiss."""
    rng = random.Random(seed)
    out = []
    last = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        value = rng.uniform(-1.0, 1.0)
        last = smooth * last + (1.0 - smooth) * value
        out.append(last * math.exp(-decay * t) * volume)
    return out


def mix(length, parts):
    """Adds (start time, samples) parts into a buffer of `length` seconds."""
    buffer = [0.0] * int(length * RATE)
    for start, samples in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            if 0 <= offset + i < len(buffer):
                buffer[offset + i] += s
    return buffer


BELL = (1.0, 0.0, 0.35, 0.0, 0.12)
SOFT = (1.0, 0.25, 0.08)
SQUAREISH = (1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14)


def sound_effects():
    """Every named sound of the game, by file name."""
    effects = {}
    effects["Click"] = mix(0.06, [(0.0, tone(1400, 0.06, attack=0.001, release=0.05, harmonics=SOFT,
                                             decay=60.0, glide=-0.3))])
    effects["Confirm"] = mix(0.3, [(0.0, tone(freq("E6"), 0.12, attack=0.002, harmonics=BELL, decay=12.0)),
                                   (0.09, tone(freq("A6"), 0.21, attack=0.002, harmonics=BELL, decay=10.0))])
    effects["Cancel"] = mix(0.28, [(0.0, tone(freq("A5"), 0.12, attack=0.002, harmonics=SOFT, decay=14.0)),
                                   (0.09, tone(freq("E5"), 0.19, attack=0.002, harmonics=SOFT, decay=12.0))])
    effects["Film"] = mix(0.22, [(0.0, noise(0.05, 0.8, decay=70.0, seed=3)),
                                 (0.0, tone(2200, 0.02, 0.6, attack=0.001, release=0.015)),
                                 (0.09, noise(0.08, 0.6, decay=50.0, seed=4, smooth=0.4)),
                                 (0.09, tone(1600, 0.02, 0.5, attack=0.001, release=0.015))])
    effects["EventShowUp"] = mix(0.6, [(0.07 * i, tone(freq(n), 0.3, 0.8, harmonics=BELL, decay=8.0))
                                       for i, n in enumerate(["C6", "E6", "G6", "C7"])])
    effects["Mail"] = mix(0.7, [(0.0, tone(freq("B5"), 0.35, harmonics=BELL, decay=7.0)),
                                (0.18, tone(freq("G5"), 0.5, harmonics=BELL, decay=6.0))])
    effects["PartTime"] = mix(0.35, [(0.0, tone(freq("B5"), 0.07, 0.6, harmonics=SQUAREISH, release=0.01)),
                                     (0.07, tone(freq("E6"), 0.28, 0.6, harmonics=SQUAREISH, decay=9.0))])
    effects["DoubleOnEnded"] = mix(0.8, [(0.08 * i, tone(freq(n), 0.45 if i == 3 else 0.16, 0.7,
                                                         harmonics=SQUAREISH, decay=4.0))
                                         for i, n in enumerate(["G5", "C6", "E6", "G6"])])
    effects["ChangeDay"] = mix(0.9, [(0.0, noise(0.5, 0.35, decay=5.0, seed=7, smooth=0.85)),
                                     (0.25, tone(freq("G5"), 0.6, 0.8, harmonics=BELL, decay=5.0)),
                                     (0.25, tone(freq("D6"), 0.6, 0.5, harmonics=BELL, decay=5.0))])
    effects["HotFilm"] = mix(0.7, [(0.0, tone(freq("C5"), 0.5, 0.6, harmonics=SOFT, glide=1.0, decay=2.0)),
                                   (0.3, tone(freq("C6"), 0.4, 0.7, harmonics=BELL, decay=6.0)),
                                   (0.3, tone(freq("E6"), 0.4, 0.5, harmonics=BELL, decay=6.0))])
    effects["DownFilm"] = mix(0.8, [(0.0, tone(freq("E4"), 0.3, 0.7, harmonics=SQUAREISH, decay=3.0)),
                                    (0.28, tone(freq("C4"), 0.5, 0.7, harmonics=SQUAREISH, glide=-0.12,
                                                decay=3.0))])
    return effects


class Loop:
    """A music loop rendered into a ring of samples."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        self.ring = [0.0] * self.length

    def add(self, beat, samples):
        start = int(round(beat * self.beat * RATE))
        for i, s in enumerate(samples):
            self.ring[(start + i) % self.length] += s

    def note(self, beat, name, beats, volume, **shape):
        self.add(beat, tone(freq(name), beats * self.beat, volume, **shape))

    def chord(self, beat, names, beats, volume):
        for name in names:
            self.note(beat, name, beats, volume, attack=0.12, release=beats * self.beat * 0.4, harmonics=SOFT)


def start_menu():
    """The title music: an easy-going I-vi-IV-V in C with a music-box melody."""
    loop = Loop(bpm=112, bars=4)
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
              ("G2", ["G3", "B3", "D4"])]
    melody = [("E5", 1), ("G5", 1), ("C6", 1.5), ("B5", 0.5),
              ("A5", 1), ("E5", 1), ("C5", 2),
              ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1),
              ("G5", 1.5), ("F5", 0.5), ("D5", 2)]
    for bar, (bass, triad) in enumerate(chords):
        loop.chord(bar * 4, triad, 4, 0.12)
        loop.note(bar * 4, bass, 2, 0.3, harmonics=SOFT, release=0.3)
        loop.note(bar * 4 + 2, bass, 2, 0.25, harmonics=SOFT, release=0.3)
    beat = 0.0
    for name, beats in melody:
        loop.note(beat, name, beats + 0.5, 0.32, attack=0.004, harmonics=BELL, decay=3.0)
        beat += beats
    return loop.ring


def gaming():
    """The run's music: a brighter, bouncier I-V-vi-IV in F with a light beat."""
    loop = Loop(bpm=120, bars=4)
    chords = [("F2", ["F4", "A4", "C5"]), ("C3", ["E4", "G4", "C5"]), ("D3", ["D4", "F4", "A4"]),
              ("Bb2", ["D4", "F4", "Bb4"])]
    melody = [("C5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("G5", 1),
              ("E5", 0.5), ("G5", 0.5), ("C6", 1), ("Bb5", 0.5), ("A5", 0.5), ("G5", 1),
              ("F5", 0.5), ("A5", 0.5), ("D6", 1), ("C6", 0.5), ("A5", 0.5), ("F5", 1),
              ("D5", 0.5), ("F5", 0.5), ("Bb5", 1), ("A5", 1), ("G5", 1)]
    for bar, (bass, triad) in enumerate(chords):
        for step in range(4):
            # Off-beat stabs keep it moving without getting busy.
            loop.chord(bar * 4 + step + 0.5, triad, 0.4, 0.08)
            loop.note(bar * 4 + step, bass, 0.45, 0.32, harmonics=SOFT, release=0.08)
            loop.add(bar * 4 + step, tone(70, 0.12, 0.35, attack=0.001, release=0.1, glide=-0.5))
            loop.add(bar * 4 + step + 0.5, noise(0.05, 0.08, decay=90.0, seed=bar * 4 + step))
    beat = 0.0
    for name, beats in melody:
        loop.note(beat, name, beats, 0.3, attack=0.004, harmonics=SQUAREISH, release=0.05, decay=2.0)
        beat += beats
    return loop.ring


def main():
    for name, samples in sound_effects().items():
        write_wav(SE_DIR / f"{name}.wav", samples)
    write_wav(BGM_DIR / "StartMenu.wav", start_menu(), peak=0.6)
    write_wav(BGM_DIR / "Gaming.wav", gaming(), peak=0.6)


if __name__ == "__main__":
    main()
