#!/usr/bin/env python3
"""Draws the main program's pictures: the action-bar strips, the splash picture and the
program icon. Run it from anywhere; it writes next to itself:

  actionbar32.bmp  8 buttons of 32 by 32 side by side, in image-index order
  actionbar16.bmp  the same 8 at 16 by 16
  splash.bmp       the start-up picture
  velmora.ico      the program icon, 32 and 16 pixels
  frames*.bmp      the kind frames' toolbar strips, 16 by 16 pictures in image-index order

Shapes are drawn on a 32-unit grid and scaled; each pixel is sampled 4 by 4 times so
edges are smooth at both sizes. Only the standard library is used.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4
BUTTON_FACE = (192, 192, 192)   # the buttons' ground, the system's button face


class Canvas:
    """Straight-alpha RGBA pixels; shapes are painted with the 'over' rule."""

    def __init__(self, width, height, ground=None):
        self.w, self.h = width, height
        colour, alpha = (ground, 1.0) if ground else ((0, 0, 0), 0.0)
        self.px = [[list(colour) + [alpha] for _ in range(width)] for _ in range(height)]

    def paint(self, inside, box, fill, opacity=1.0):
        """inside(x, y) in pixel units; box = (x0, y0, x1, y1); fill a colour or f(x, y)."""
        x0, y0, x1, y1 = box
        for py in range(max(0, int(y0) - 1), min(self.h, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0) - 1), min(self.w, int(math.ceil(x1)) + 1)):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    colour = fill(px + 0.5, py + 0.5) if callable(fill) else fill
                    self.blend(px, py, colour, opacity * hits / SAMPLES ** 2)

    def blend(self, x, y, colour, a):
        dst = self.px[y][x]
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            dst[i] = (colour[i] * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def rgb(self, x, y):
        return tuple(max(0, min(255, int(round(c)))) for c in self.px[y][x][:3])

    def alpha(self, x, y):
        return max(0, min(255, int(round(self.px[y][x][3] * 255))))


class Pen:
    """Draws on a canvas in grid units: `scale` pixels per unit, offset in pixels."""

    def __init__(self, canvas, scale, dx=0.0, dy=0.0):
        self.c, self.s, self.dx, self.dy = canvas, scale, dx, dy

    def _p(self, x, y):
        return self.dx + x * self.s, self.dy + y * self.s

    def _fill(self, fill):
        if callable(fill):
            return lambda x, y: fill((x - self.dx) / self.s, (y - self.dy) / self.s)
        return fill

    def polygon(self, points, fill, outline=None, width=1.0, opacity=1.0):
        pts = [self._p(*p) for p in points]

        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit

        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.c.paint(inside, (min(xs), min(ys), max(xs), max(ys)), self._fill(fill), opacity)
        if outline:
            self.lines(points + points[:1], outline, width)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=1.0, radius=0.0):
        if radius <= 0:
            self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, outline, width)
            return
        pts = []
        for cx, cy, start in ((x1 - radius, y0 + radius, -90), (x1 - radius, y1 - radius, 0),
                              (x0 + radius, y1 - radius, 90), (x0 + radius, y0 + radius, 180)):
            for k in range(7):
                t = math.radians(start + 15 * k)
                pts.append((cx + radius * math.cos(t), cy + radius * math.sin(t)))
        self.polygon(pts, fill, outline, width)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=1.0, opacity=1.0):
        pcx, pcy = self._p(cx, cy)
        prx, pry = rx * self.s, ry * self.s

        def inside(x, y):
            return ((x - pcx) / prx) ** 2 + ((y - pcy) / pry) ** 2 <= 1

        self.c.paint(inside, (pcx - prx, pcy - pry, pcx + prx, pcy + pry), self._fill(fill), opacity)
        if outline:
            self.arc(cx, cy, rx, ry, 0, 360, outline, width)

    def arc(self, cx, cy, rx, ry, start, end, colour, width=1.0, steps=48):
        pts = []
        for k in range(steps + 1):
            t = math.radians(start + (end - start) * k / steps)
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        self.lines(pts, colour, width)

    def lines(self, points, colour, width=1.0, opacity=1.0):
        """A polyline of round-capped strokes; `width` is in pixels at scale 1 unit = 1 px
        of a 32-pixel button and scales with the picture."""
        r = max(0.5, width * self.s / 2)
        pts = [self._p(*p) for p in points]
        segs = list(zip(pts, pts[1:]))

        def inside(x, y):
            for (ax, ay), (bx, by) in segs:
                vx, vy = bx - ax, by - ay
                length = vx * vx + vy * vy
                t = 0 if length == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / length))
                if (ax + t * vx - x) ** 2 + (ay + t * vy - y) ** 2 <= r * r:
                    return True
            return False

        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.c.paint(inside, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r), colour, opacity)


INK = (24, 24, 32)
WHITE = (255, 255, 255)
PAPER = (250, 250, 244)
BLUE = (40, 96, 200)
SKY = (110, 170, 240)
GREEN = (40, 150, 60)
YELLOW = (250, 210, 40)
RED = (200, 40, 30)
ORANGE = (236, 140, 30)
BROWN = (150, 90, 40)
GREY = (128, 128, 128)


def vertical(top, bottom, y0, y1):
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return f


def document(p, x, y, w, h, fold=5):
    p.polygon([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)], PAPER, INK, 1.2)
    p.polygon([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], (210, 210, 200), INK, 1.0)
    for k in range(3):
        ly = y + fold + 3 + k * 3.5
        if ly < y + h - 2:
            p.lines([(x + 3, ly), (x + w - 4, ly)], GREY, 1.0)


def monitor(p, x, y, w, h, screen=BLUE):
    p.rect(x, y, x + w, y + h, (210, 210, 214), INK, 1.2, radius=1.5)
    p.rect(x + 2.5, y + 2.5, x + w - 2.5, y + h - 3, vertical(SKY, screen, y + 2, y + h - 3), INK, 0.8)
    p.polygon([(x + w / 2 - 3, y + h), (x + w / 2 + 3, y + h), (x + w / 2 + 5, y + h + 3),
               (x + w / 2 - 5, y + h + 3)], (170, 170, 176), INK, 1.0)


def arrow(p, x0, x1, y, colour, head=5, thick=3.5):
    d = 1 if x1 > x0 else -1
    p.polygon([(x0, y - thick / 2), (x1 - d * head, y - thick / 2), (x1 - d * head, y - head),
               (x1, y), (x1 - d * head, y + head), (x1 - d * head, y + thick / 2), (x0, y + thick / 2)],
              colour, INK, 1.0)


def star(p, cx, cy, r, colour):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.45
        t = math.radians(-90 + 36 * k)
        pts.append((cx + rad * math.cos(t), cy + rad * math.sin(t)))
    p.polygon(pts, colour, INK, 1.0)


def new_or_recent(p):
    document(p, 5, 6, 18, 23)
    star(p, 23, 9, 7, YELLOW)


def remote_control(p):
    monitor(p, 3, 4, 26, 19)
    p.polygon([(12, 8), (12, 20), (15, 17), (17.5, 21.5), (19.5, 20.5), (17, 16), (21, 16)], WHITE, INK, 1.0)
    p.rect(10, 26.5, 22, 28.5, (170, 170, 176), INK, 1.0)


def globe(p, cx, cy, r):
    p.ellipse(cx, cy, r, r, vertical(SKY, BLUE, cy - r, cy + r))
    land = (70, 170, 80)
    p.polygon([(cx - r * 0.7, cy - r * 0.5), (cx - r * 0.1, cy - r * 0.75), (cx + r * 0.05, cy - r * 0.3),
               (cx - r * 0.35, cy + r * 0.05), (cx - r * 0.25, cy + r * 0.6), (cx - r * 0.55, cy + r * 0.35),
               (cx - r * 0.85, cy - r * 0.05)], land)
    p.polygon([(cx + r * 0.25, cy - r * 0.1), (cx + r * 0.75, cy - r * 0.45), (cx + r * 0.85, cy + r * 0.2),
               (cx + r * 0.45, cy + r * 0.7), (cx + r * 0.2, cy + r * 0.35)], land)
    p.arc(cx, cy, r * 0.45, r, 0, 360, (230, 240, 255), 0.7)
    p.lines([(cx - r, cy), (cx + r, cy)], (230, 240, 255), 0.7)
    p.arc(cx, cy, r, r, 0, 360, INK, 1.2)


def online_service(p):
    globe(p, 16, 16, 12.5)


def be_a_host(p):
    monitor(p, 2, 9, 20, 15, GREEN)
    for k, r in enumerate((3.5, 6.5, 9.5)):
        p.arc(21, 12, r, r, -80, 0, (30, 120, 40) if k % 2 == 0 else (60, 170, 70), 2.0, 16)
    p.ellipse(21, 12, 1.6, 1.6, (30, 120, 40))


def file_transfer(p):
    document(p, 2, 3, 12, 16, 4)
    document(p, 18, 13, 12, 16, 4)
    arrow(p, 10, 27, 8, GREEN, 4.5, 3)
    arrow(p, 22, 5, 25, BLUE, 4.5, 3)


def gateway(p):
    for ax, ay in ((6, 6), (26, 6), (6, 26), (26, 26)):
        p.lines([(16, 16), (ax, ay)], INK, 1.6)
    for ax, ay in ((6, 6), (26, 6), (6, 26), (26, 26)):
        p.rect(ax - 4, ay - 3, ax + 4, ay + 3, vertical(SKY, BLUE, ay - 3, ay + 3), INK, 1.0, radius=1)
    p.polygon([(16, 8), (24, 16), (16, 24), (8, 16)], vertical((250, 190, 90), ORANGE, 8, 24), INK, 1.2)
    p.lines([(13, 16), (19, 16)], WHITE, 1.6)
    p.lines([(17, 13.5), (19.5, 16), (17, 18.5)], WHITE, 1.4)


def dial_up(p):
    body = vertical((90, 90, 100), (40, 40, 50), 14, 29)
    p.polygon([(8, 14), (24, 14), (29, 29), (3, 29)], body, INK, 1.2)
    for row in range(3):
        for col in range(3):
            p.rect(11 + col * 4, 18 + row * 3.4, 13.5 + col * 4, 20 + row * 3.4, (220, 220, 220))
    handset = vertical((100, 100, 110), (50, 50, 60), 3, 12)
    p.rect(5, 4, 27, 9, handset, INK, 1.2, radius=2.5)
    p.rect(3, 6, 10, 13, handset, INK, 1.2, radius=2.5)
    p.rect(22, 6, 29, 13, handset, INK, 1.2, radius=2.5)


def exit_door(p):
    p.rect(4, 3, 20, 29, (90, 60, 30), INK, 1.2)
    p.polygon([(6, 5), (16, 7), (16, 31), (6, 27)], vertical((200, 140, 80), BROWN, 5, 31), INK, 1.2)
    p.ellipse(14, 18, 1.1, 1.1, YELLOW)
    arrow(p, 17, 30, 16, RED, 5, 4)


BUTTONS = [new_or_recent, remote_control, online_service, be_a_host, file_transfer, gateway, dial_up, exit_door]


def folder(p):
    p.polygon([(3, 8), (12, 8), (15, 11), (29, 11), (29, 27), (3, 27)], vertical((250, 220, 120), (220, 170, 50), 8, 27),
              INK, 1.4)
    p.polygon([(3, 27), (7, 15), (31, 15), (27, 27)], vertical((255, 236, 150), (236, 190, 70), 15, 27), INK, 1.4)


def call_host(p):
    monitor(p, 9, 5, 21, 16)
    arrow(p, 1, 17, 25, GREEN, 5.5, 4)


def delete_item(p):
    p.lines([(7, 7), (25, 25)], RED, 5.0)
    p.lines([(25, 7), (7, 25)], RED, 5.0)


def properties(p):
    p.rect(4, 4, 28, 28, PAPER, INK, 1.4, radius=1.5)
    p.rect(4, 4, 28, 9, BLUE, INK, 1.4)
    for k in range(3):
        p.rect(8, 13 + k * 5, 11, 16 + k * 5, GREY)
        p.lines([(14, 14.5 + k * 5), (24, 14.5 + k * 5)], INK, 1.4)


def large_icons(p):
    for x, y in ((3, 3), (18, 3), (3, 18), (18, 18)):
        p.rect(x, y, x + 11, y + 11, vertical(SKY, BLUE, y, y + 11), INK, 1.2)


def small_icons(p):
    for row in range(3):
        for col in range(2):
            x, y = 3 + col * 15, 4 + row * 9
            p.rect(x, y, x + 5, y + 5, vertical(SKY, BLUE, y, y + 5), INK, 1.0)
            p.lines([(x + 8, y + 2.5), (x + 12, y + 2.5)], INK, 1.6)


def list_view(p):
    for row in range(4):
        y = 3 + row * 7
        p.rect(4, y, 9, y + 5, vertical(SKY, BLUE, y, y + 5), INK, 1.0)
        p.lines([(12, y + 2.5), (27, y + 2.5)], INK, 1.6)


def details(p):
    p.rect(3, 3, 29, 8, (210, 210, 214), INK, 1.0)
    p.lines([(14, 3), (14, 8)], INK, 1.0)
    for row in range(3):
        y = 12 + row * 6
        p.rect(4, y, 8, y + 4, vertical(SKY, BLUE, y, y + 4), INK, 0.8)
        p.lines([(10, y + 2), (13, y + 2)], INK, 1.4)
        p.lines([(16, y + 2), (27, y + 2)], GREY, 1.4)


VIEWS = [large_icons, small_icons, list_view, details]
# Each strip: browse, the kind's launch picture (none for the Callers), new, delete,
# properties and the four views.
FRAME_STRIPS = {
    "frames_callhost.bmp": [folder, call_host, new_or_recent, delete_item, properties] + VIEWS,
    "frames_behost.bmp": [folder, be_a_host, new_or_recent, delete_item, properties] + VIEWS,
    "frames_onlinesvc.bmp": [folder, online_service, new_or_recent, delete_item, properties] + VIEWS,
    "frames_gateway.bmp": [folder, gateway, new_or_recent, delete_item, properties] + VIEWS,
    "frames_callers.bmp": [folder, new_or_recent, delete_item, properties] + VIEWS,
}


def write_bmp(path, canvas):
    row_size = (canvas.w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.w):
            r, g, b = canvas.rgb(x, y)
            row += bytes((b, g, r))
        pixels += row + bytes(row_size - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        out.write(header + pixels)


def icon_image(canvas):
    """An icon image: the header (twice the height), BGRA rows, then the AND mask."""
    xor, mask = bytearray(), bytearray()
    mask_row = ((canvas.w + 31) // 32) * 4
    for y in range(canvas.h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(canvas.w):
            r, g, b = canvas.rgb(x, y)
            a = canvas.alpha(x, y)
            xor += bytes((b, g, r, a))
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for c, image in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.w, c.h, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    with open(path, "wb") as f:
        f.write(out)


def draw_strip(size, pictures=BUTTONS):
    canvas = Canvas(size * len(pictures), size, BUTTON_FACE)
    for index, draw in enumerate(pictures):
        draw(Pen(canvas, size / 32, index * size, 0))
    return canvas


def draw_icon(size):
    canvas = Canvas(size, size)
    p = Pen(canvas, size / 32)
    p.rect(1, 1, 31, 31, vertical((70, 140, 230), (20, 50, 140), 1, 31), (10, 30, 90), 1.2, radius=6)
    p.lines([(8, 8), (16, 25), (24, 8)], WHITE, 5.0)
    p.ellipse(25, 24, 3.2, 3.2, YELLOW, INK, 0.8)
    return canvas


# Capitals, digits and the full stop as strokes on a 4-by-6 grid (y down, 6 the baseline).
FONT = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.8, 3.8), (3.2, 3.8)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1.5), (0, 4.5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1.5), (4, 4.5), (3, 6), (1, 6), (0, 4.5), (0, 1.5), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "0": [[(1, 0), (3, 0), (4, 1.5), (4, 4.5), (3, 6), (1, 6), (0, 4.5), (0, 1.5), (1, 0)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    ".": [[(2, 5.7), (2, 6)]],
}


def text_width(text, unit):
    return sum((3 if ch == " " else 5.5) * unit for ch in text) - 1.5 * unit


def draw_text(canvas, text, x, y, unit, colour, stroke):
    """`unit` pixels per grid step; `stroke` the line width in pixels."""
    for ch in text:
        if ch != " ":
            pen = Pen(canvas, unit, x, y)
            for line in FONT[ch]:
                pen.lines(line, colour, stroke / unit)
        x += (3 if ch == " " else 5.5) * unit


def draw_splash():
    w, h = 420, 260
    canvas = Canvas(w, h, (0, 0, 0))
    ground = vertical((14, 28, 76), (36, 88, 168), 0, h)
    for y in range(h):
        for x in range(w):
            canvas.px[y][x][:3] = ground(x, y + 0.5)
    whole = Pen(canvas, 1)
    # A large globe rising at the right, faint behind the pictures.
    whole.ellipse(360, 270, 150, 150, (120, 170, 240), opacity=0.18)
    whole.arc(360, 270, 150, 150, 190, 270, (170, 210, 255), 1.5)
    whole.arc(360, 270, 70, 150, 200, 270, (170, 210, 255), 1.0)
    # Two computers joined by a dashed link: control across the line.
    for x in (40, 300):
        monitor(Pen(canvas, 2.2, x, 150), 0, 0, 26, 19, BLUE if x == 40 else GREEN)
    for k in range(12):
        t0, t1 = k / 12, (k + 0.55) / 12
        pts = []
        for t in (t0, (t0 + t1) / 2, t1):
            px = 110 + (300 - 110) * t
            pts.append((px, 165 - 40 * math.sin(math.pi * t)))
        whole.lines(pts, YELLOW, 3.0)
    title = "VELMORA"
    unit = 9.0
    draw_text(canvas, title, (w - text_width(title, unit)) / 2, 34, unit, WHITE, 6.5)
    sub = "REMOTE CONTROL AND FILE TRANSFER"
    draw_text(canvas, sub, (w - text_width(sub, 2.2)) / 2, 104, 2.2, (200, 220, 255), 1.6)
    version = "VERSION 1.0"
    draw_text(canvas, version, w - text_width(version, 1.6) - 12, h - 18, 1.6, (200, 220, 255), 1.2)
    whole.lines([(0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, h - 0.5), (0.5, h - 0.5), (0.5, 0.5)], (8, 16, 40), 1.0)
    return canvas


def main():
    write_bmp(os.path.join(HERE, "actionbar32.bmp"), draw_strip(32))
    write_bmp(os.path.join(HERE, "actionbar16.bmp"), draw_strip(16))
    write_bmp(os.path.join(HERE, "splash.bmp"), draw_splash())
    write_ico(os.path.join(HERE, "velmora.ico"), [draw_icon(32), draw_icon(16)])
    for name, pictures in FRAME_STRIPS.items():
        write_bmp(os.path.join(HERE, name), draw_strip(16, pictures))


if __name__ == "__main__":
    main()
