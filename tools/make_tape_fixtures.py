#!/usr/bin/env python3
"""Writes the small tape images under tests/data/, byte by byte.

Each image is built here from the record layout alone (128-byte header, line
records, end marker), so the tests compare Quenlo against bytes that no part
of Quenlo produced. Run it again only to change a fixture on purpose.
"""
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data")


def header(file_type, name, length, load, exe, joypad=None):
    """A 128-byte header; addresses little-endian, low byte first."""
    name_bytes = name.encode("utf-8")[:15]
    field = name_bytes + b"\x0d" + b"\x00" * (15 - len(name_bytes)) + b"\x0d"
    pad = bytes(joypad or [0] * 16)
    assert len(field) == 17 and len(pad) == 16
    h = (bytes([file_type]) + field + length.to_bytes(2, "little")
         + load.to_bytes(2, "little") + exe.to_bytes(2, "little")
         + b"\x00" * 8 + pad + b"\x00" * 80)
    assert len(h) == 128
    return h


def line(number, text):
    """One line record: length, line number, text, 0x0D."""
    rec = number.to_bytes(2, "little") + bytes(text) + b"\x0d"
    return (len(rec) + 2).to_bytes(2, "little") + rec


def basic(name, lines, joypad=None):
    body = b"".join(line(n, t) for n, t in lines) + b"\x00\x00"
    return header(2, name, len(body), 0x4806, 0, joypad) + body


PRINT, REM, DATA_, END, GOTO = 0x85, 0x80, 0x81, 0x8F, 0x89
EQ, MUL, DIV = 0xB6, 0xBE, 0xBF

HELLO = [
    (10, [PRINT, 0x20, 0x22, 0x41, 0x22]),                    # 10 PRINT "A"
    (20, [REM, 0x20, 0x41, 0x3A, PRINT, 0x20, 0x31]),         # 20 REM A:PRINT 1
]
# Row 0 in use with PA 5 and PB 3; row 5 not in use with PA 2 and PB 1.
HELLO_PAD = [0xB5, 0, 0, 0, 0, 0x12] + [0] * 10

# What programs saved by the machine itself hold: DATA lists as characters
# (an ASCII minus, raw kana, a quoted colon), the constant pi as 0xFF in code,
# graphic codes in strings, and the largest line number.
REAL = [
    (100, [DATA_, 0x20, 0x31, 0x37, 0x2C, 0x2D, 0x34, 0x31]),            # DATA 17,-41
    (110, [DATA_, 0x91, 0x92, 0x2C, 0x22, 0x93, 0x3A, 0x94, 0x22, 0x3A, END]),
    (120, [0x58, EQ, 0x58, MUL, 0xFF, DIV, 0x31, 0x38, 0x30]),            # X=X*pi/180
    (130, [PRINT, 0x22, 0xC1, 0xC0, 0x5E, 0xF3, 0x22]),
    (65535, [GOTO, 0x31, 0x30, 0x30]),
]


def machine(name, load, exe, body):
    return header(1, name, len(body), load, exe) + bytes(body)


def write(name, data):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(DATA, exist_ok=True)
    hello = basic("HELLO", HELLO, HELLO_PAD)
    write("basic_hello.mzt", hello)
    write("basic_hello.listing", b'10 PRINT "A"\r20 REM A:PRINT 1\r')

    write("basic_real.mzt", basic("REAL", REAL))
    write("basic_real.listing", "".join([
        "100 DATA 17,-41\r",
        '110 DATAｱｲ,"ｳ:ｴ":END\r',
        "120 X=X*\u03c0/180\r",
        '130 PRINT"\u2590 \u2191\u2665"\r',
        "65535 GOTO100\r",
    ]).encode("utf-8"))

    write("machine_20.mzt", machine("MC", 0x1200, 0x1200, range(20)))
    write("machine_20.listing",
          ("1200 " + " ".join("%02X" % b for b in range(16)) + "\r"
           + "1210 " + " ".join("%02X" % b for b in range(16, 20))).encode())
    write("machine_200.mzt", machine("SUM", 0x1200, 0, [i % 256 for i in range(200)]))

    second = basic("SECOND", [(30, [END])])
    write("two_records.mzt", hello + second)
    write("basic_then_machine.mzt", hello + machine("MC", 0x1200, 0, range(20)))
    # The file stops 3 bytes into the second line record, at byte 128 + 10.
    write("truncated_line.mzt", hello[:128 + 10 + 3])
    write("type3_second.mzt", hello + bytes([3]) + hello[1:])
    write("short.mzt", hello[:50])

    # Hostile images, each breaking one rule of the layout (tests/README.md).
    os.makedirs(os.path.join(DATA, "hostile"), exist_ok=True)
    print_a = line(10, [PRINT, 0x20, 0x22, 0x41, 0x22])
    end_20 = line(20, [END])
    # A good line, then a record that claims 65535 bytes with 6 present.
    write("hostile/length_past_end.mzt",
          header(2, "CUT", 0, 0x4806, 0) + print_a + bytes([0xFF, 0xFF, 20, 0, END, 0x0D]))
    # The first record already claims more than the file holds.
    write("hostile/length_past_end_first.mzt",
          header(2, "CUT", 0, 0x4806, 0) + bytes([0xFF, 0xFF, 10, 0, PRINT, 0x0D, 0, 0]))
    write("hostile/type_above_2_after_good.mzt",
          basic("HELLO", [(10, [PRINT, 0x20, 0x22, 0x41, 0x22])]) + basic("SECOND", [(20, [END])])
          + header(0xFF, "BAD", 8, 0x4806, 0) + end_20 + b"\x00\x00")
    write("hostile/all_ff.mzt", b"\xff" * 1024)
    # The last line opens a string that nothing closes before its CR.
    write("hostile/unclosed_last_line.mzt",
          header(2, "OPEN", 0, 0x4806, 0) + print_a + line(20, [PRINT, 0x22, 0x41, 0x3A, 0x42])
          + b"\x00\x00")
    write("hostile/end_marker_only.mzt", header(2, "EMPTY", 2, 0x4806, 0) + b"\x00\x00")
    return 0


if __name__ == "__main__":
    sys.exit(main())
