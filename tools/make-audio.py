#!/usr/bin/python3
"""Synthesizes the sound effects and the looping music from note data.

Inputs: tools/audio/sfx.json (effects as oscillator layers) and
tools/audio/music/<track>.json (songs for the step sequencer).
Outputs: assets/sfx/<name>.wav (the brawl sting as .mp3, encoded with lame),
assets/music/<track>.ogg (oggenc) and assets/music/music.plist, which maps
each logical track name to its file under "Intro".
"""
import json
import os
import plistlib
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kovo_content import synth  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "tools", "audio")
ASSETS = os.path.join(ROOT, "assets")
MP3_EFFECTS = {"brunsk"}    # the game asks for these by their .mp3 name


def run(command, target):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"make-audio: {command[0]} failed for {target}: {result.stderr.strip()}")


def encode_mp3(wav, target):
    run(["lame", "--quiet", "-b", "96", wav, target], target)


def encode_ogg(wav, target):
    run(["oggenc", "--quiet", "-q", "2", "--serial", "1", "-o", target, wav], target)  # a fixed serial keeps reruns byte-identical


def make_effects():
    folder = os.path.join(ASSETS, "sfx")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(DATA, "sfx.json"), encoding="utf-8") as f:
        effects = {k: v for k, v in json.load(f).items() if k != "comment"}
    rendered = {name: synth.render_effect(layers) for name, layers in effects.items()}
    # one gain for every effect keeps their loudness relative to each other
    gain = synth.PEAK / max(max(abs(s) for s in samples) for samples in rendered.values())
    for name, raw in rendered.items():
        samples = [s * gain for s in raw]
        if name in MP3_EFFECTS:
            with tempfile.TemporaryDirectory() as scratch:
                wav = os.path.join(scratch, name + ".wav")
                synth.write_wav(wav, samples)
                encode_mp3(wav, os.path.join(folder, name + ".mp3"))
        else:
            synth.write_wav(os.path.join(folder, name + ".wav"), samples)
    print(f"sfx: {len(effects)} effects")


def make_music():
    folder = os.path.join(ASSETS, "music")
    os.makedirs(folder, exist_ok=True)
    tracklist = {}
    for file in sorted(os.listdir(os.path.join(DATA, "music"))):
        track, ext = os.path.splitext(file)
        if ext != ".json":
            continue
        with open(os.path.join(DATA, "music", file), encoding="utf-8") as f:
            song = json.load(f)
        samples = synth.render_song(song)
        with tempfile.TemporaryDirectory() as scratch:
            wav = os.path.join(scratch, track + ".wav")
            synth.write_wav(wav, samples)
            encode_ogg(wav, os.path.join(folder, track + ".ogg"))
        tracklist[track] = {"Intro": track + ".ogg"}
        print(f"music/{track}.ogg: {len(samples) / synth.RATE:.1f} s loop")
    with open(os.path.join(folder, "music.plist"), "wb") as out:
        plistlib.dump(tracklist, out, sort_keys=False)


def main():
    make_effects()
    make_music()


if __name__ == "__main__":
    main()
