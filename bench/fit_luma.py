#!/usr/bin/env python3
"""The baseline: Debian's python3-luma.lcd (2.10) puts each picture on its HD44780 device, which matches
cells exactly (ROM A00 patterns, then the first misses get the 8 custom slots, the rest its undefined
character '_'). A recording interface plays the controller: display RAM and character RAM are kept from
the commands and data luma sends, then drawn and compared with the picture dot for dot.
   /usr/bin/python3 fit_luma.py PICTURE.pbm...   prints: NAME DOTS_WRONG MILLISECONDS"""
import sys
import time

from PIL import Image, ImageOps
from luma.lcd.device import hd44780


class Recorder:
    """A serial interface that keeps what an HD44780 would: the address counter, DDRAM and CGRAM."""
    _bitmode = 8
    _pulse_time = 0

    def __init__(self):
        self.ddram = [0x20] * 128
        self.cgram = [0] * 64
        self.address = 0
        self.cg = False

    def command(self, *cmd):
        for c in cmd:
            if c & 0x80:
                self.address, self.cg = c & 0x7f, False
            elif c & 0x40:
                self.address, self.cg = c & 0x3f, True
            elif c == 0x01:
                self.ddram = [0x20] * 128
                self.address, self.cg = 0, False

    def data(self, data):
        for b in data:
            if self.cg:
                self.cgram[self.address % 64] = b
                self.address = (self.address + 1) % 64
            else:
                self.ddram[self.address % 128] = b
                self.address = (self.address + 1) % 128

    def cleanup(self):
        pass


class NoGpio:
    """The backlight's GPIO pins, which the benchmark has none of."""

    def __getattr__(self, name):
        return (lambda *args, **kwargs: None) if name[0].islower() else 0


def rows_of(cell_bytes):
    return [b >> 3 for b in cell_bytes]


def main():
    for path in sys.argv[1:]:
        picture = ImageOps.invert(Image.open(path).convert('L')).convert('1')  # a lit dot is 1 for luma
        cols, lines = picture.size[0] // 5, picture.size[1] // 8
        width, height = (16, 2) if cols <= 16 and lines <= 2 else (20, 4)
        screen = Image.new('1', (width * 5, height * 8))
        screen.paste(picture, (0, 0))
        recorder = Recorder()
        device = hd44780(recorder, width=width, height=height, selected_font='A00', exec_time=0, gpio=NoGpio())
        rom = {code: rows_of(bits) for bits, code in device.glyph_index.items()}
        start = time.perf_counter()
        device.display(screen)
        elapsed = (time.perf_counter() - start) * 1000
        wrong = 0
        starts = [0x00, 0x40, 0x14, 0x54]
        for j in range(height):
            for i in range(width):
                code = recorder.ddram[starts[j] + i]
                shown = recorder.cgram[(code & 7) * 8:(code & 7) * 8 + 8] if code < 16 else rom.get(code, [0] * 8)
                wanted = rows_of(screen.crop((i * 5, j * 8, i * 5 + 5, j * 8 + 8)).tobytes())
                wrong += sum(bin((a ^ b) & 0x1f).count('1') for a, b in zip(shown, wanted))
        name = path.rsplit('/', 1)[-1].rsplit('.', 1)[0]
        print(f'{name} {wrong} {elapsed:.2f}')


main()
