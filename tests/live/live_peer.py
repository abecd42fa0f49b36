#!/usr/bin/env python3
"""The other end of glyphkiln-cli live's serial line, on ptys this script opens itself (no device file).

  live_peer.py fake MODE LINK LOG   a board on a new pty, reached through the symbolic link LINK:
      board    a live sketch of protocol version 2 on a 16 x 2 display: greets, acknowledges
      silent   reads and never answers
      version  greets as protocol version 9
      away     greets as an I2C sketch whose display does not answer at 0x27, while 0x3F and 0x50 do
      chatter  another sketch: prints text lines, whatever it is sent
      vanish   as board, but once the first Write is acknowledged the pty closes and LINK goes; a second later
               a new pty takes its place, and the frames that come then are logged
      reboot   as board, but after the first Write it greets unasked (it has started again) and refuses
               commands until greeted again
    Every frame received is logged to LOG as "TYPE SEQUENCE PAYLOAD-HEX" ("--" marks a new pty), and after
    each load the character RAM it holds as "cgram HEX".
  live_peer.py proxy BOARD_PTY LINK FLIP CUT [LOSE]   passes bytes between a new pty (LINK) and BOARD_PTY,
      flipping one bit in the payload of the host's frame number FLIP, sending only the first half of frame
      number CUT with the line then quiet for 500 ms (the board waits 100 ms of its time), and losing the second half of frame number LOSE with
      the next frame following at once (counted from 1 over the host's loads and writes; 0 for none)
  live_peer.py frames BOARD_PTY [SIM_PID]   sends damaged and refused frames straight to the board and
      checks each answer; with SIM_PID, then cuts a frame by resetting the simulated board (SIGUSR2); exit
      status 1 on a wrong answer
"""
import os
import pty
import select
import signal
import sys
import time
import tty

START = 0xA7
VERSION = 2


def greeting(version=VERSION, away=False):
    """A 16 x 2 display of 5 x 8 characters on the pins (LiquidCrystal), answering; away: LiquidCrystal_I2C's
    sketch for 0x27 with nothing there, and 0x3F and 0x50 answering the scan."""
    if not away:
        return bytes([version, 16, 2, 8, 0, 0, 0, 0]) + bytes(16)
    scan = bytearray(16)
    for address in (0x3F, 0x50):
        scan[address // 8] |= 1 << (address % 8)
    return bytes([version, 16, 2, 8, 1, 0x27, 1, 0]) + bytes(scan)


def crc(data):
    value = 0xFFFF
    for byte in data:
        value ^= byte << 8
        for _ in range(8):
            value = ((value << 1) ^ 0x1021) if value & 0x8000 else value << 1
            value &= 0xFFFF
    return value


def frame(kind, sequence, payload=b""):
    body = bytes([ord(kind), sequence, len(payload)]) + bytes(payload)
    value = crc(body)
    return bytes([START]) + body + bytes([value >> 8, value & 0xFF])


class Reader:
    """Whole frames out of a byte stream; other bytes are dropped (the host's frames are never damaged)."""

    def __init__(self):
        self.buffer = b""

    def feed(self, data):
        self.buffer += data
        frames = []
        while True:
            at = self.buffer.find(bytes([START]))
            if at < 0:
                self.buffer = b""
                return frames
            self.buffer = self.buffer[at:]
            if len(self.buffer) < 4 or len(self.buffer) < 6 + self.buffer[3]:
                return frames
            length = self.buffer[3]
            whole = self.buffer[: 6 + length]
            if crc(whole[1 : 4 + length]) != (whole[-2] << 8 | whole[-1]):
                self.buffer = self.buffer[1:]
                continue
            frames.append((chr(whole[1]), whole[2], whole[4 : 4 + length], whole))
            self.buffer = self.buffer[6 + length :]


def open_pty(link):
    master, slave = pty.openpty()
    tty.setraw(slave)
    name = os.ttyname(slave)
    temporary = link + ".new"
    if os.path.lexists(temporary):
        os.unlink(temporary)
    os.symlink(name, temporary)
    os.replace(temporary, link)
    # The slave stays open here too, so the master reads no end of file while the host reopens.
    return master, slave


def fake(mode, link, log_path):
    master, slave = open_pty(link)
    log = open(log_path, "a", buffering=1)
    reader = Reader()
    greeted = False
    vanished = False
    rebooted = False
    last_chatter = 0.0
    cgram = bytearray(64)
    while True:
        if mode == "chatter" and time.time() - last_chatter > 0.2:
            os.write(master, b"T=21.5 C\r\n")
            last_chatter = time.time()
        ready, _, _ = select.select([master], [], [], 0.05)
        if not ready:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            continue
        for kind, sequence, payload, _ in reader.feed(data):
            log.write("%s %d %s\n" % (kind, sequence, payload.hex()))
            if mode in ("silent", "chatter"):
                continue
            if kind == "H":
                version = 9 if mode == "version" else VERSION
                os.write(master, frame("G", sequence, greeting(version, mode == "away")))
                greeted = True
                continue
            if not greeted:
                os.write(master, frame("E", sequence, bytes([6])))
                continue
            os.write(master, frame("A", sequence))
            if kind == "L":
                cgram[8 * payload[0] : 8 * payload[0] + len(payload) - 1] = payload[1:]
                log.write("cgram %s\n" % cgram.hex())
            if kind == "W" and mode == "reboot" and not rebooted:
                rebooted = True
                greeted = False
                time.sleep(0.2)
                os.write(master, frame("G", 0, greeting()))
            if kind == "W" and mode == "vanish" and not vanished:
                vanished = True
                time.sleep(0.1)
                os.unlink(link)
                os.close(master)
                os.close(slave)
                time.sleep(1.0)
                master, slave = open_pty(link)
                reader = Reader()
                greeted = False
                log.write("--\n")


def proxy(board_path, link, flip, cut, lose=0):
    board = os.open(board_path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(board)
    master, _slave = open_pty(link)
    reader = Reader()
    count = 0
    while True:
        ready, _, _ = select.select([master, board], [], [])
        if board in ready:
            os.write(master, os.read(board, 4096))
        if master in ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                continue
            for kind, _, _, whole in reader.feed(data):
                if kind not in ("L", "W"):
                    os.write(board, whole)
                    continue
                count += 1
                if count == flip:
                    whole = bytearray(whole)
                    whole[5] ^= 0x04
                    whole = bytes(whole)
                elif count == cut:
                    # Half the frame, then the line quiet for longer than the board waits inside a frame.
                    os.write(board, whole[: len(whole) // 2])
                    time.sleep(0.5)
                    continue
                elif count == lose:
                    whole = whole[: len(whole) // 2]
                os.write(board, whole)


def frames(board_path, reset_pid):
    board = os.open(board_path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(board)
    reader = Reader()

    def ask(data, pause=0.0, wait=3.0):
        os.write(board, data)
        if pause:
            time.sleep(pause)
        deadline = time.time() + wait
        while time.time() < deadline:
            ready, _, _ = select.select([board], [], [], 0.05)
            if ready:
                got = reader.feed(os.read(board, 4096))
                if got:
                    return got[0]
        return None

    failures = 0

    def expect(name, answer, kind, code=None):
        nonlocal failures
        got = "nothing" if answer is None else "%s %s" % (answer[0], answer[2].hex())
        if answer is None or answer[0] != kind or (code is not None and answer[2] != bytes([code])):
            print("FAIL: %s: answered %s, expected %s %s" % (name, got, kind, "" if code is None else code))
            failures += 1
        else:
            print("answered as expected: %s (%s)" % (name, got))

    expect("hello", ask(frame("H", 1, bytes([VERSION]))), "G")
    load = bytearray(frame("L", 2, bytes([1]) + bytes([0x1F] * 8)))
    load[7] ^= 0x01
    expect("a bit flipped in a load", ask(bytes(load)), "E", 1)
    whole = frame("W", 3, bytes([0, 0]) + b"XXXX")
    expect("a write cut short", ask(whole[:5], wait=5.0), "E", 5)
    expect("a length over the limit", ask(bytes([START, ord("W"), 4, 200])), "E", 2)
    expect("an unknown type", ask(frame("Q", 5)), "E", 3)
    expect("a slot past the last", ask(frame("L", 6, bytes([8]) + bytes(8))), "E", 4)
    expect("two characters from the last slot", ask(frame("L", 13, bytes([7]) + bytes(16))), "E", 4)
    expect("a line past the last", ask(frame("W", 7, bytes([2, 0, 65]))), "E", 4)
    expect("a write past the last column", ask(frame("W", 8, bytes([0, 15, 65, 66]))), "E", 4)
    expect("a load of the wrong length", ask(frame("L", 9, bytes([0, 1, 2]))), "E", 2)
    # Noise alone starts no frame, and the frame after it is read whole.
    expect("garbage, then a good clear of nothing", ask(b"garbage\r\n" + frame("C", 10, b"\x00")), "E", 2)
    if reset_pid:
        # A frame cut by the board's reset: the rest never comes, the board boots and greets unasked, and
        # refuses commands until greeted again, so a host that missed the reset learns of it.
        os.write(board, frame("L", 11, bytes([0]) + bytes(8))[:6])
        time.sleep(0.05)  # the bytes reach the board before the reset does
        os.kill(reset_pid, signal.SIGUSR2)
        expect("the greeting after the reset", ask(b"", wait=5.0), "G")
        expect("a load before the greeting", ask(frame("L", 12, bytes([0]) + bytes(8))), "E", 6)
    sys.exit(1 if failures else 0)


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "fake":
        fake(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "proxy":
        proxy(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]) if len(sys.argv) == 7 else 0)
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "frames":
        frames(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 0)
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
