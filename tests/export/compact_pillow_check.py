#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Exports a table of periods in full and compact form with glintreel-cli and checks with
Pillow, a decoder of its own, that every frame of the compact file, as Pillow composites it,
shows the matching frames of the full file for as long as they last together.

usage: compact_pillow_check.py GLINTREEL_CLI STRIKEGEN MAPGEN
"""
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageSequence
except ImportError:
    sys.exit("Pillow is missing: install python3-pil (scripts/install-deps does)")


def shown_frames(path):
    """(RGB bytes, delay in 1/100 s) of every frame as a viewer shows it."""
    with Image.open(path) as image:
        return [(frame.convert("RGB").tobytes(), frame.info.get("duration", 0) // 10)
                for frame in ImageSequence.Iterator(image)]


def compare(name, full_path, compact_path):
    full = shown_frames(full_path)
    compact = shown_frames(compact_path)
    errors = []
    next_full = 0
    for index, (picture, delay) in enumerate(compact):
        covered = 0
        while covered < delay and next_full < len(full):
            if full[next_full][0] != picture:
                errors.append(f"compact frame {index} differs from full frame {next_full}")
            covered += full[next_full][1]
            next_full += 1
        if covered != delay:
            errors.append(f"compact frame {index} lasts {delay}, its full frames {covered}")
    if next_full != len(full):
        errors.append(f"{len(full) - next_full} full frames left over")
    size_full, size_compact = os.path.getsize(full_path), os.path.getsize(compact_path)
    print(f"{name}: {len(full)} frames in {size_full} bytes, {len(compact)} in {size_compact}")
    return [f"{name}: {error}" for error in errors]


def main():
    cli, strikegen, mapgen = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        archive = os.path.join(work, "archive")
        subprocess.run([strikegen, "--days", "1", "--start", "2024-07-14", "--strikes", "20000",
                        "--out", archive], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([mapgen, "--out", work], check=True, stdout=subprocess.DEVNULL)
        common = ["--defaults", "-q", "--data-dir", archive]
        with_map = ["--map", os.path.join(work, "map-100mi.bmp"), "--rings", "4",
                    "--label-rings", "--crosshairs"]
        cases = {
            "map, rings and crosshairs": with_map + [
                "--from", "2024-07-14 17:00", "--to", "2024-07-14 21:00", "--rate", "10",
                "--persistence", "30"],
            "no map, persistence 0": [
                "--from", "2024-07-14 17:00", "--to", "2024-07-14 19:00", "--rate", "5",
                "--persistence", "0"],
            "identical frames, delay split above 65535": with_map + [
                "--from", "2024-07-14 18:00", "--to", "2024-07-14 18:01", "--rate", "1",
                "--frame-delay", "1", "--last-frame-delay", "65535"],
        }
        errors = []
        for number, (name, options) in enumerate(cases.items()):
            paths = {}
            for form in ("--no-compact", "--compact"):
                paths[form] = os.path.join(work, f"{number}{form}.gif")
                subprocess.run([cli] + common + options + [form, "-o", paths[form]], check=True)
            errors += compare(name, paths["--no-compact"], paths["--compact"])
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
