"""Thickens a TrueType glyph's outline the way a browser's synthetic bold
does on Linux: each contour's edges move outwards by half the strength,
every point along the bisector of its two edges, and the whole outline by
half the strength right and up, so that the glyph grows to the right and
upwards while its left and bottom edges stay and its advance is unchanged.
Done in font units, so a bold face cut with it draws the same shapes at
every size as the synthetic bold of the regular face, and the same widths
in every engine (one that widens a synthetic bold's advances included).
"""
import math

# The share of the em a synthetic bold adds to a glyph's width and height.
STRENGTH_PER_EM = 1 / 24
# Corners sharper than this (the cosine of the turn, about 160 degrees)
# are not shifted, as the rasteriser's emboldening leaves them.
SHARPEST_TURN = -0xF000 / 0x10000


def _signed_area(contours):
    area = 0.0
    for contour in contours:
        for (x0, y0), (x1, y1) in zip(contour, contour[1:] + contour[:1]):
            area += x0 * y1 - x1 * y0
    return area


def embolden_contours(contours, strength):
    """The contours (lists of (x, y) points, on and off the curve alike)
    thickened by `strength` font units in width and height."""
    half = strength / 2
    area = _signed_area(contours)
    if area == 0:
        return [list(contour) for contour in contours]
    clockwise = area < 0  # TrueType's outer contours run clockwise
    result = []
    for contour in contours:
        count = len(contour)
        points = [list(point) for point in contour]
        # Unit edge vectors, from each point to the next; zero-length edges skipped.
        edges = []
        for i in range(count):
            x0, y0 = contour[i]
            x1, y1 = contour[(i + 1) % count]
            length = math.hypot(x1 - x0, y1 - y0)
            edges.append(((x1 - x0) / length, (y1 - y0) / length, length) if length else None)
        for i in range(count):
            out = edges[i]
            if out is None:
                continue
            # The edge into point i is the last non-zero edge before it,
            # which also moves the points of the zero-length edges between.
            j = (i - 1) % count
            while edges[j] is None and j != i:
                j = (j - 1) % count
            into = edges[j]
            if into is None or j == i:
                continue
            shift_x = shift_y = 0.0
            d = into[0] * out[0] + into[1] * out[1]
            if d > SHARPEST_TURN:
                d += 1
                shift_x = into[1] + out[1]
                shift_y = into[0] + out[0]
                if clockwise:
                    shift_x = -shift_x
                else:
                    shift_y = -shift_y
                q = out[0] * into[1] - out[1] * into[0]
                if clockwise:
                    q = -q
                shortest = min(into[2], out[2])
                # A short edge between two turns collapses rather than crosses.
                factor = half / d if half * q <= shortest * d else shortest / q
                shift_x *= factor
                shift_y *= factor
            # Point i, and those of zero-length edges just before it.
            k = i
            while True:
                points[k][0] = contour[k][0] + half + shift_x
                points[k][1] = contour[k][1] + half + shift_y
                k = (k - 1) % count
                if edges[k] is not None or k == i:
                    break
        result.append([tuple(point) for point in points])
    return result


def embolden_glyph(glyph, glyf_table, strength):
    """Thickens a simple glyph of a fontTools glyf table in place; composite
    glyphs are made of glyphs thickened themselves."""
    if glyph.isComposite() or glyph.numberOfContours <= 0:
        return
    coordinates = glyph.coordinates
    contours = []
    start = 0
    for end in glyph.endPtsOfContours:
        contours.append([tuple(coordinates[i]) for i in range(start, end + 1)])
        start = end + 1
    moved = embolden_contours(contours, strength)
    flat = [point for contour in moved for point in contour]
    for index, (x, y) in enumerate(flat):
        coordinates[index] = (round(x), round(y))
    glyph.recalcBounds(glyf_table)
