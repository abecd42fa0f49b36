"""Regenerates a header of custom characters from a glyph file before every PlatformIO build.

In platformio.ini:

    [env:uno]
    platform = atmelavr
    board = uno
    framework = arduino
    extra_scripts = pre:glyphkiln_header.py

with this file beside platformio.ini, the glyphs in characters.glyphs and the sketch including
"characters.h". glyphkiln-cli replaces include/characters.h only when its content changes, so an unchanged
glyph file rebuilds nothing. GLYPHS, HEADER and GLYPHKILN_CLI in the environment choose other files or another
glyphkiln-cli. Run by hand (python3 glyphkiln_header.py) it does the same in the current folder.
"""

import os
import subprocess
import sys

try:
    Import("env")  # noqa: F821 - given by PlatformIO to its extra scripts
    project = env.subst("$PROJECT_DIR")  # noqa: F821
except NameError:
    env = None
    project = os.getcwd()

# Paths relative to the project, so that the header's banner names the same command on every machine.
glyphs = os.environ.get("GLYPHS", "characters.glyphs")
header = os.environ.get("HEADER", os.path.join("include", "characters.h"))
command = [os.environ.get("GLYPHKILN_CLI", "glyphkiln-cli"), "convert", glyphs, "--to", "header", "-o", header]

os.makedirs(os.path.join(project, os.path.dirname(header)), exist_ok=True)
try:
    status = subprocess.call(command, cwd=project)
except OSError as error:
    print("glyphkiln_header.py: cannot run %s: %s" % (command[0], error), file=sys.stderr)
    status = 1
if status != 0:
    if env is not None:
        env.Exit(status)
    sys.exit(status)
