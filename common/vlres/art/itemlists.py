#!/usr/bin/env python3
"""Draws the pictures of the item lists, two per kind: an item, and the new-item row (the
item's picture behind a star). Each kind gets, in items/:

  <kind>.ico, <kind>_new.ico          icons of 32 and 16 pixels (later Windows)
  <kind>32.bmp, <kind>_new32.bmp      large list bitmaps (earlier Windows)
  <kind>16.bmp, <kind>_new16.bmp      small list bitmaps

The bitmaps stand on the list's mask colour, magenta (128, 0, 128), which the container
makes transparent; their soft edges are blended over the list's white ground instead of the
mask, so no magenta fringe shows. The shapes are those of the action bar (draw.py) where a kind has one.
"""
import os

from draw import (BLUE, INK, SKY, YELLOW, Canvas, Pen, be_a_host, gateway, online_service,
                  remote_control, star, vertical, write_bmp, write_ico)

HERE = os.path.dirname(os.path.abspath(__file__))
MASK = (128, 0, 128)


def caller(p):
    """A person: the account that may call in."""
    p.ellipse(16, 10, 6, 6.5, vertical((250, 220, 190), (230, 180, 140), 3.5, 16.5), INK, 1.2)
    p.polygon([(5, 30), (6, 23), (10, 19), (22, 19), (26, 23), (27, 30)],
              vertical(SKY, BLUE, 19, 30), INK, 1.2)


KINDS = {
    "callhost": remote_control,
    "behost": be_a_host,
    "gateway": gateway,
    "onlinesvc": online_service,
    "caller": caller,
}


def picture(draw, size, new):
    canvas = Canvas(size, size)
    if new:
        # The item shrinks to the lower left so the star stays clear of it.
        draw(Pen(canvas, size / 32 * 0.8, 0, size * 0.2))
        star(Pen(canvas, size / 32), 24, 8, 7.5, YELLOW)
    else:
        draw(Pen(canvas, size / 32))
    return canvas


def masked(canvas):
    out = Canvas(canvas.w, canvas.h, MASK)
    for y in range(canvas.h):
        for x in range(canvas.w):
            r, g, b, a = canvas.px[y][x]
            if a >= 0.5:
                out.px[y][x][:3] = [c * a + 255 * (1 - a) for c in (r, g, b)]
    return out


def main():
    out = os.path.join(HERE, "items")
    os.makedirs(out, exist_ok=True)
    for name, draw in KINDS.items():
        for new in (False, True):
            stem = name + ("_new" if new else "")
            write_ico(os.path.join(out, stem + ".ico"), [picture(draw, 32, new), picture(draw, 16, new)])
            for size in (32, 16):
                write_bmp(os.path.join(out, "%s%d.bmp" % (stem, size)), masked(picture(draw, size, new)))


if __name__ == "__main__":
    main()
