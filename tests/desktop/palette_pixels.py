"""Measures a screenshot of the main window's client area (an X window dump, xwd) taken at a scale
of 1 or 2: the logo's fringe and its wordmark's contrast, and the borders of the fields, lists and
buttons.

    python3 tests/desktop/palette_pixels.py SHOT.xwd SCALE NAME

Prints one line of figures and exits with 1 when the logo shows a fringe (near-white pixels on a
window that is not near white; the wordmark, white in the logo's dark form, aside), the wordmark
stands below 3:1 or a border below 3:1 against the window. A border is measured at the middle of
each side, by the stronger of its two outermost pixels (a style may draw its line one pixel
inside). Places are those of the window's layout at 96 dpi, times SCALE.
"""
import collections
import struct
import sys

LOGO = (427, 52, 193, 65)           # x, y, width, height
WORDMARK = (64, 8, 126, 27)         # "Tarvenic", inside the logo
FIELDS = [(120, 40 + 32 * row, 121, 21) for row in range(4)]
LISTS = [(248, 40 + 32 * row, 145, 21) for row in range(4)]
BUTTONS = [(116, 171, 75, 25), (212, 171, 85, 25)]
LEAST = 3.0


def read_xwd(path):
    """The pixels of a 24- or 32-bit ZPixmap dump as rows of (r, g, b)."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    if bits_per_pixel != 32:
        sys.exit("palette_pixels.py: %s has %d bits per pixel, not 32" % (path, bits_per_pixel))
    start = header_size + 12 * colours
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        row = []
        for x in range(width):
            b0, b1, b2, b3 = line[4 * x:4 * x + 4]
            # Least significant byte first: blue, green, red; else the other way round.
            row.append((b2, b1, b0) if byte_order == 0 else (b1, b2, b3))
        rows.append(row)
    return rows


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def near_white(rgb):
    return min(rgb) >= 224


def main():
    path, scale, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    pixels = read_xwd(path)

    def box(rect, inside=(0, 0)):
        x, y, w, h = rect
        x, y = x + inside[0], y + inside[1]
        return [(px, py) for py in range(y * scale, (y + h) * scale) for px in range(x * scale, (x + w) * scale)]

    lx, ly, lw, lh = LOGO
    window = pixels[(ly + lh) * scale - 1][lx * scale]  # the logo's bottom-left pixel shows the window
    wordmark_box = set(box(WORDMARK, (lx, ly)))
    fringe = sum(near_white(pixels[y][x]) for x, y in box(LOGO) if (x, y) not in wordmark_box) \
        if not near_white(window) else 0
    inked = collections.Counter(pixels[y][x] for x, y in box(WORDMARK, (lx, ly))
                                if contrast(pixels[y][x], window) > 1.5)
    wordmark = contrast(inked.most_common(1)[0][0], window) if inked else 1.0
    borders = []
    for x, y, w, h in FIELDS + LISTS + BUTTONS:
        middle_x, middle_y = (x + w // 2) * scale, (y + h // 2) * scale
        right, bottom = (x + w) * scale - 1, (y + h) * scale - 1
        for edge, inward in (((x * scale, middle_y), (1, 0)), ((middle_x, y * scale), (0, 1)),
                             ((right, middle_y), (-1, 0)), ((middle_x, bottom), (0, -1))):
            borders.append(max(contrast(pixels[edge[1] + inward[1] * depth][edge[0] + inward[0] * depth], window)
                               for depth in range(2 * scale)))
    print("%s@%dx: window #%02x%02x%02x, logo fringe %d px, wordmark %.1f:1, borders %.1f:1 at least"
          % ((name, scale) + tuple(window) + (fringe, wordmark, min(borders))))
    failed = fringe > 0 or wordmark < LEAST or min(borders) < LEAST
    if failed:
        print("FAIL %s@%dx" % (name, scale))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
