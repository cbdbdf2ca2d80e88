#!/usr/bin/env python3
"""Writes the seeds of the cassette_pulses fuzz target (fuzz/corpus/cassette_pulses/).

Each seed is a tape image of tests/data/ recorded by Quenlo's own cassette
writer (`mz80tape to-wav`, 44100 Hz), then written as the target reads its
input: one byte a half wave, its length in 10 us (a short pulse's halves come
to 25 and 27, a long pulse's to 48 and 50), the first half high. Silence
between blocks holds no edge and is left out. Runs of short pulses (the gaps
and the separator between the two copies) are cut to 104 pulses: the reader
needs 100 before a tape mark and 64 to end a copy.

A seed must fit the target's -max_len (tools/run-fuzzers.sh), and one copy of
a header block alone is 2 342 half waves; so each seed keeps one of a block's
two copies whole and cuts the other after its first byte, which also gives
the fuzzer a damaged copy to repair from the other one.

    tools/make_cassette_pulse_seeds.py [path/to/mz80tape]
"""
import os
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "fuzz", "corpus", "cassette_pulses")
UNIT = 1e-5             # seconds a byte of the seed stands for
SHORT_LIMIT = 37        # halves shorter than this (in units) are a short pulse's
RUN_HALVES = 208        # 104 short pulses: a gap or a separator
MARK_HALVES = {"header": 2 * (40 + 40), "body": 2 * (20 + 20)}  # the tape marks
BYTE_HALVES = 18        # a start pulse and 8 bits

# name: (tape image, {block: copies kept whole}), each block "header" or
# "body" of the first file, its copies "first", "second" or "both"; a block
# left out of the dictionary is left out of the seed.
SEEDS = {
    "header_first_body_first": ("machine_20.mzt", {"header": "first", "body": "first"}),
    "header_second_body_second": ("basic_hello.mzt", {"header": "second", "body": "second"}),
    "body_without_header": ("machine_20.mzt", {"body": "both"}),
}


def half_waves(path):
    """The lengths in samples of the runs of one sign, silence left out, and the rate."""
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
    runs = []  # [high, length]
    for s in samples:
        if s == 0:
            continue
        high = s > 0
        if runs and runs[-1][0] == high:
            runs[-1][1] += 1
        else:
            runs.append([high, 1])
    assert runs and runs[0][0], "the recording starts with a high phase"
    return [n for _, n in runs], rate


def blocks(lengths, rate):
    """The recording's blocks, each [gap, first copy, separator, second copy] in units.

    A copy runs from its tape mark (for the first) or its first start pulse
    (for the second) to its end pulse; the runs of short pulses between them
    are the gap and the separator."""
    units = [round(n / rate / UNIT) for n in lengths]
    assert all(0 < u < 256 for u in units)
    runs = []  # (start, end) of each run of at least 100 short pulses
    at = 0
    while at < len(units):
        end = at
        while end < len(units) and units[end] < SHORT_LIMIT:
            end += 1
        if end - at >= 2 * 100:
            runs.append((at, end))
        at = max(end, at + 1)
    parts = []
    previous = 0
    for start, end in runs:
        if start > previous:
            parts.append(("copy", units[previous:start]))
        parts.append(("run", units[start:end]))
        previous = end
    if previous < len(units):
        parts.append(("copy", units[previous:]))
    kinds = [k for k, _ in parts]
    assert kinds == ["run", "copy", "run", "copy"] * (len(parts) // 4), kinds
    return [[p for _, p in parts[i:i + 4]] for i in range(0, len(parts), 4)]


def seed(found, keep):
    """The header and body blocks of the first file, copies kept or cut as `keep` says."""
    out = []
    for kind, (gap, first, separator, second) in zip(["header", "body"], found[:2]):
        if kind not in keep:
            continue
        whole = keep[kind]
        cut_first = first[:MARK_HALVES[kind] + 2 + BYTE_HALVES]
        cut_second = second[:BYTE_HALVES]
        out += gap[:RUN_HALVES]
        out += first if whole in ("first", "both") else cut_first
        out += separator[:RUN_HALVES]
        out += second if whole in ("second", "both") else cut_second
    return bytes(out)


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "cli", "mz80tape")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (tape, keep) in SEEDS.items():
            wav = os.path.join(tmp, tape + ".wav")
            subprocess.run([tool, "to-wav", os.path.join(ROOT, "tests", "data", tape), "-o", wav, "--gap", "0"],
                           check=True, stdout=subprocess.DEVNULL)
            data = seed(blocks(*half_waves(wav)), keep)
            path = os.path.join(OUT, name)
            with open(path, "wb") as f:
                f.write(data)
            print(f"{path}: {len(data)} bytes")


if __name__ == "__main__":
    main()
