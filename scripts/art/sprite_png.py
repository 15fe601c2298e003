"""Reads sprite text files (assets/sprites/*.txt) and writes PNG previews.

A dev tool for looking at the art: `python3 scripts/art/sprite_png.py OUT.png [SHEET.txt ...]`
lays every frame of every named sheet (default: all of assets/sprites) side by side, one sheet
per row, scaled up on a checkerboard.
"""
import os
import struct
import sys
import zlib


def read_sheet(path):
    """Returns (settings dict, list of frames); a frame is a list of rows of (r,g,b,a)."""
    palette, frames, settings = {}, [], {"ppu": 16.0, "pivot": (0.5, 0.0)}
    section = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\r\n")
            body = line.strip()
            if not body or body.startswith("#"):
                continue
            if line[0] in " \t":
                if section == "palette":
                    ch, colour = body.split()[:2]
                    if colour == "transparent":
                        palette[ch] = (0, 0, 0, 0)
                    else:
                        v = colour[1:]
                        rgba = [int(v[i:i + 2], 16) for i in range(0, len(v), 2)]
                        palette[ch] = tuple(rgba + [255] * (4 - len(rgba)))
                else:
                    frames[-1].append([palette[c] for c in body])
            else:
                words = body.split()
                if words[0] == "palette":
                    section = "palette"
                elif words[0] == "frame":
                    section = "frame"
                    frames.append([])
                elif words[0] == "ppu":
                    settings["ppu"] = float(words[1])
                elif words[0] == "pivot":
                    settings["pivot"] = (float(words[1]), float(words[2]))
    return settings, frames


def write_png(path, width, height, pixels):
    """pixels: list of rows of (r,g,b,a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def blend(dst, src):
    a = src[3] / 255.0
    return tuple(int(src[i] * a + dst[i] * (1 - a)) for i in range(3)) + (255,)


def contact_sheet(paths, scale=4, gap=4, max_width=1600):
    rows = []
    for p in paths:
        _, frames = read_sheet(p)
        rows.append(frames)
    placed, y, width = [], gap, 0
    for frames in rows:
        x, row_h = gap, 0
        for fr in frames:
            w, h = len(fr[0]) * scale, len(fr) * scale
            if x + w + gap > max_width and x > gap:
                x, y = gap, y + row_h + gap
                row_h = 0
            placed.append((x, y, fr))
            x += w + gap
            row_h = max(row_h, h)
            width = max(width, x)
        y += row_h + gap * 3
    height = y
    canvas = [[((200, 200, 200, 255) if ((i // 8 + j // 8) % 2) else (235, 235, 235, 255))
               for i in range(width)] for j in range(height)]
    for x, y, fr in placed:
        for r, row in enumerate(fr):
            for c, px in enumerate(row):
                if px[3] == 0:
                    continue
                for dy in range(scale):
                    line = canvas[y + r * scale + dy]
                    for dx in range(scale):
                        line[x + c * scale + dx] = blend(line[x + c * scale + dx], px)
    return width, height, canvas


def main():
    out = sys.argv[1]
    paths = sys.argv[2:]
    if not paths:
        folder = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
        paths = sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".txt"))
    scale = int(os.environ.get("SCALE", "4"))
    w, h, canvas = contact_sheet(paths, scale=scale)
    write_png(out, w, h, canvas)


if __name__ == "__main__":
    main()
