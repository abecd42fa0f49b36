#!/usr/bin/env python3
"""Writes the fit benchmark's pictures, all drawn here from shapes: 1-bit PBM files of 4 x 2 to 16 x 2
cells (a dot a pixel) and one of 20 x 4 cells.   fit_pictures.py DIR"""
import math
import sys


def picture(name, cols, lines, lit):
    w, h = cols * 5, lines * 8
    rows = [' '.join('1' if lit(x, y, w, h) else '0' for x in range(w)) for y in range(h)]
    with open(f'{sys.argv[1]}/{name}.pbm', 'w') as f:
        f.write(f'P1\n{w} {h}\n' + '\n'.join(rows) + '\n')


def ring(x, y, w, h):
    d = math.hypot(x - w / 2 + 0.5, (y - h / 2 + 0.5) * 1.1)
    return h / 2 - 3 < d < h / 2 - 0.5


def battery(x, y, w, h):
    body = 1 <= x <= w - 4 and 2 <= y <= h - 3
    edge = x in (1, w - 4) or y in (2, h - 3)
    cap = w - 4 <= x <= w - 2 and h / 2 - 3 <= y <= h / 2 + 2
    fill = 3 <= x <= w * 0.6 and 4 <= y <= h - 5
    return (body and edge) or cap or fill


def wifi(x, y, w, h):
    d = math.hypot(x - w / 2, y - h + 1)
    return any(abs(d - r) < 1.0 for r in (3, 7, 11, 15)) and y < h - abs(x - w / 2) * 0.6 or d < 1.5


def sine(x, y, w, h):
    return abs(y - (h / 2 - 0.5 + (h / 2 - 1.5) * math.sin(x / w * 4 * math.pi))) < 1.0


def bars(x, y, w, h):
    level = int((math.sin(x // 3 * 0.7) * 0.5 + 0.5) * (h - 2))
    return x % 3 != 2 and y >= h - 1 - level


def checker(x, y, w, h):
    return ((x // 2) + (y // 2)) % 2 == 0 and (x + y) % 7 != 0


def house(x, y, w, h):
    roof = y <= h / 2 and abs(x - w / 2) <= y * (w / h) and abs(x - w / 2) >= y * (w / h) - 2
    walls = y > h / 2 and (x in (3, w - 4) or y == h - 1) and 3 <= x <= w - 4
    door = w / 2 - 2 <= x <= w / 2 + 1 and y >= h - 7 and (x in (int(w / 2 - 2), int(w / 2 + 1)) or y == h - 7)
    return roof or walls or door


def gauge(x, y, w, h):
    d = math.hypot(x - w / 2 + 0.5, y - h + 0.5)
    a = math.atan2(h - 0.5 - y, x - w / 2 + 0.5)
    needle = abs(a - 2.2) < 0.08 and d < h - 2
    return abs(d - (h - 1.5)) < 1.0 or needle or (abs(d - (h - 4)) < 0.6 and int(a * 10) % 3 == 0)


for name, cols, lines, lit in [('ring-4x2', 4, 2, ring), ('battery-4x2', 4, 2, battery), ('wifi-6x2', 6, 2, wifi),
                               ('house-6x2', 6, 2, house), ('sine-8x2', 8, 2, sine), ('gauge-8x2', 8, 2, gauge),
                               ('bars-12x2', 12, 2, bars), ('checker-16x2', 16, 2, checker),
                               ('ring-16x2', 16, 2, ring), ('logo-20x4', 20, 4, ring)]:
    picture(name, cols, lines, lit)
