#!/usr/bin/env bash
# Regenerates every generated asset (fighters, fonts, particles, sound, music),
# then tests the tools and checks the content. The results are committed, so
# building and playing need none of this.
set -euo pipefail
tools="$(cd "$(dirname "$0")" && pwd)"
"$tools/install-deps.sh" "$tools/content-packages.txt"
# Debian's interpreter, which has Debian's python3-pil (a python3 earlier on PATH may not)
python=/usr/bin/python3
cd "$tools"
"$python" -m unittest discover -s "$tools/tests" -t "$tools" -q
"$python" make-fighters.py
"$python" make-fonts.py
"$python" make-particles.py
"$python" make-splash-art.py
"$python" make-audio.py
"$python" check-content.py
