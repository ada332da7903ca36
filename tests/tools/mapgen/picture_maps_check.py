#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns a PNG, a JPEG and a 24-bit BMP (the form Paint saves by default) into maps with the
Linux and the Windows glintreel-mapgen (and a GIF whose image covers part of its screen), and
checks each Windows map: a 640 x 480 map of at most
13 colours whose mean colour error against the picture (decoded and scaled by Pillow) stays
near the Linux map's. A swapped red and blue, a picture upside down or a wrong decode leaves an
error many times the Linux one. Also reads a TIFF and a 4-bit BMP, which only the Windows build
takes, and holds them to the PNG's error.

Usage: picture_maps_check.py WORK LINUX_MAPGEN WINDOWS_COMMAND...
where WINDOWS_COMMAND runs glintreel-mapgen.exe (for example: wine64 path/glintreel-mapgen.exe).
"""
import math
import os
import random
import struct
import subprocess
import sys

from PIL import Image, ImageDraw

Width, Height = 640, 480
MapColours = 13
# A map from a picture on Windows is as near to the picture as the Linux map, within 10%.
# (Our own quantiser against libimagequant on the pictures of the quantiser's test: up to +3%.)
Margin = 1.10


def MakePicture():
    """A picture of smooth colour, hard edges and noise, larger than the map and not 4:3."""
    rng = random.Random(34)
    picture = Image.new("RGB", (900, 560))
    pixels = picture.load()
    for y in range(560):
        for x in range(900):
            pixels[x, y] = (x * 255 // 900, y * 255 // 560, 255 - (x + y) * 255 // 1460)
    draw = ImageDraw.Draw(picture)
    for _ in range(25):
        x, y = rng.randrange(850), rng.randrange(520)
        colour = tuple(rng.randrange(256) for _ in range(3))
        draw.rectangle([x, y, x + rng.randrange(20, 200), y + rng.randrange(10, 120)],
                       fill=colour)
    for _ in range(15):
        x, y = rng.randrange(850), rng.randrange(520)
        draw.line([x, y, rng.randrange(900), rng.randrange(560)], fill=(255, 255, 255), width=2)
    return picture


def SaveGifOnLargerScreen(picture, name, box):
    """A GIF whose first image is the part `box` of `picture`, standing at the box's place on
    a screen of the picture's size; returns the picture a viewer shows (the rest black, as a
    map shows transparency). Pillow writes the image alone; its screen and place are set in
    the Logical Screen Descriptor and the Image Descriptor."""
    left, top, right, bottom = box
    part = picture.crop(box).quantize(256)
    part.save(name)
    with open(name, "rb") as gif:
        data = bytearray(gif.read())
    data[6:10] = struct.pack("<HH", *picture.size)
    at = 13 + (3 << ((data[10] & 7) + 1) if data[10] & 0x80 else 0)
    while data[at] == 0x21:  # extensions, skipped sub-block by sub-block
        at += 2
        while data[at]:
            at += data[at] + 1
        at += 1
    if data[at] != 0x2C:
        sys.exit(f"{name}: no Image Descriptor where one was expected")
    data[at + 1:at + 5] = struct.pack("<HH", left, top)
    with open(name, "wb") as gif:
        gif.write(data)
    shown = Image.new("RGB", picture.size)
    shown.paste(part.convert("RGB"), (left, top))
    return shown


def MeanError(reference, mapPath):
    """The mean RGB distance between the reference and the map's pixels."""
    with Image.open(mapPath) as opened:
        if opened.size != (Width, Height):
            sys.exit(f"{mapPath} is {opened.size}, not {Width} x {Height}")
        if opened.mode == "P":
            used = set(opened.getdata())
            if max(used) >= MapColours:
                sys.exit(f"{mapPath} uses colour {max(used)}, beyond 0-{MapColours - 1}")
        drawn = list(opened.convert("RGB").getdata())
    total = 0.0
    for a, b in zip(reference, drawn):
        total += math.dist(a, b)
    return total / len(drawn)


def RunMap(command, picture, out):
    result = subprocess.run(command + ["--from-image", picture, "--out", out],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} --from-image {picture}: status {result.returncode}: "
                 f"{result.stderr.strip()}")


def main():
    work, linux, windows = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(work, exist_ok=True)
    os.chdir(work)
    picture = MakePicture()
    files = {"photo.png": {}, "photo.jpg": {"quality": 90}, "photo-24.bmp": {}}
    for name, options in files.items():
        picture.save(name, **options)
    picture.save("photo.tif")
    picture.quantize(256).save("photo-8.bmp")

    # A GIF whose image covers only part of its screen: the image stands where it does on the
    # screen, not stretched over the whole map.
    shown = {"photo-part.gif": SaveGifOnLargerScreen(picture, "photo-part.gif",
                                                     (150, 90, 700, 460))}
    files["photo-part.gif"] = {}

    errors = {}
    for name in list(files) + ["photo.tif", "photo-8.bmp"]:
        if name in shown:
            opened = shown[name]
        else:
            with Image.open(name) as file:
                opened = file.convert("RGB")
        reference = list(opened.resize((Width, Height), Image.BILINEAR).getdata())
        RunMap(windows, name, f"windows-{name}.bmp")
        windowsError = MeanError(reference, f"windows-{name}.bmp")
        if name in files:
            RunMap([linux], name, f"linux-{name}.bmp")
            linuxError = MeanError(reference, f"linux-{name}.bmp")
        else:
            linuxError = errors["photo.png"][1]
        errors[name] = (windowsError, linuxError)
        print(f"{name:14} mean colour error: Windows {windowsError:6.2f}, "
              f"Linux {linuxError:6.2f} ({100 * (windowsError / linuxError - 1):+.0f}%)")
        if windowsError > linuxError * Margin:
            sys.exit(f"the Windows map of {name} is much further from the picture than Linux's")


if __name__ == "__main__":
    main()
