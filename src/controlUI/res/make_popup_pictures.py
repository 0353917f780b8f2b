#!/usr/bin/env python3
"""Writes the pictures of the message box, window buttons, help bubbles, loading box and menu
rows (run from this folder)."""
import struct
import zlib


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(name, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def in_rounded(x, y, left, top, right, bottom, r):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_arrow(x, y, apex_x, top, half, height):
    if y < top or y > top + height:
        return False
    reach = half * (y - top) / height
    return abs(x - apex_x) <= reach


def bubble(width, height, arrow_x, arrow_half, arrow_height, radius, fill, border, line):
    """A rounded panel with an arrow on top: pixel function with 4x4 supersampling."""
    def inside(px, py, inset):
        return (in_rounded(px, py, inset, arrow_height + inset, width - inset,
                           height - inset, max(radius - inset, 0))
                or in_arrow(px, py, arrow_x, inset * 1.6, arrow_half - inset,
                            arrow_height + 1))

    def pixel(x, y):
        outer = inner = 0
        for i in range(4):
            for j in range(4):
                px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
                if inside(px, py, 0):
                    outer += 1
                    if inside(px, py, line):
                        inner += 1
        if outer == 0:
            return (0, 0, 0, 0)
        t = inner / outer
        colour = tuple(round(border[k] + (fill[k] - border[k]) * t) for k in range(3))
        return colour + (round(255 * outer / 16),)
    return pixel


def window_buttons():
    # 4 x 4 cells of 12 px. Columns: close, minimise, zoom, zoom while full screen.
    # Rows: plain dot, dot with glyph (hover), lighter dot with glyph (pressed), grey (disabled).
    dots = [('#EB695E', '#FF8E84'), ('#F3BE4E', '#F7D181'), ('#63C454', '#82E573'),
            ('#63C454', '#82E573')]
    ink = ['#8C1A10', '#90591D', '#2A6218', '#2A6218']

    def glyph(column, cx, cy, color):
        if column == 0:
            return (f'<path d="M{cx-2.5},{cy-2.5} L{cx+2.5},{cy+2.5} M{cx+2.5},{cy-2.5} '
                    f'L{cx-2.5},{cy+2.5}" stroke="{color}" stroke-width="1.2" '
                    f'stroke-linecap="round"/>')
        if column == 1:
            return (f'<path d="M{cx-3},{cy} L{cx+3},{cy}" stroke="{color}" stroke-width="1.4" '
                    f'stroke-linecap="round"/>')
        if column == 2:  # enter full screen: triangles pointing to the corners
            return (f'<path d="M{cx-3},{cy-3} L{cx+1},{cy-3} L{cx-3},{cy+1} Z" fill="{color}"/>'
                    f'<path d="M{cx+3},{cy+3} L{cx-1},{cy+3} L{cx+3},{cy-1} Z" fill="{color}"/>')
        # leave full screen: triangles pointing to the centre
        return (f'<path d="M{cx-0.5},{cy-0.5} L{cx-4},{cy-0.5} L{cx-0.5},{cy-4} Z" fill="{color}"/>'
                f'<path d="M{cx+0.5},{cy+0.5} L{cx+4},{cy+0.5} L{cx+0.5},{cy+4} Z" fill="{color}"/>')

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">']
    for row in range(4):
        for column in range(4):
            cx, cy = column * 12 + 6, row * 12 + 6
            fill = '#E2E2E2' if row == 3 else dots[column][1 if row == 2 else 0]
            out.append(f'<circle cx="{cx}" cy="{cy}" r="6" fill="{fill}"/>')
            if row in (1, 2):
                out.append(glyph(column, cx, cy, ink[column]))
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def message_icons():
    # 7 cells of 24 px: question, exclamation, tick, cross, tick, tick, detail sign.
    cells = [('question', '#1277FF'), ('exclamation', '#FDB000'), ('tick', '#07C160'),
             ('cross', '#FF5152'), ('tick', '#07C160'), ('tick', '#07C160'),
             ('detail', '#347BF6')]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="168" height="24" '
           'viewBox="0 0 168 24">']
    white = 'stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round"'
    for index, (kind, color) in enumerate(cells):
        cx, cy = index * 24 + 12, 12
        out.append(f'<circle cx="{cx}" cy="{cy}" r="10" fill="{color}"/>')
        if kind == 'question':
            out.append(f'<path d="M{cx-3.2},{cy-3} C{cx-3.2},{cy-7.5} {cx+3.8},{cy-7.5} '
                       f'{cx+3.6},{cy-3} C{cx+3.4},{cy} {cx},{cy-0.5} {cx},{cy+2.5}" '
                       f'fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>')
            out.append(f'<circle cx="{cx}" cy="{cy+6}" r="1.3" fill="#FFFFFF"/>')
        elif kind == 'exclamation':
            out.append(f'<path d="M{cx},{cy-6} L{cx},{cy+2}" {white}/>')
            out.append(f'<circle cx="{cx}" cy="{cy+6}" r="1.3" fill="#FFFFFF"/>')
        elif kind == 'tick':
            out.append(f'<path d="M{cx-5},{cy} L{cx-1.5},{cy+3.5} L{cx+5},{cy-3.5}" fill="none" '
                       f'{white} stroke-linejoin="round"/>')
        elif kind == 'cross':
            out.append(f'<path d="M{cx-4},{cy-4} L{cx+4},{cy+4} M{cx+4},{cy-4} L{cx-4},{cy+4}" '
                       f'{white}/>')
        else:
            out.append(f'<circle cx="{cx}" cy="{cy-5.5}" r="1.3" fill="#FFFFFF"/>')
            out.append(f'<path d="M{cx},{cy-1.5} L{cx},{cy+6}" {white}/>')
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def help_button():
    # 4 rows of 14 px: normal, under the mouse, pressed, disabled.
    colours = ['#A9B0C2', '#347BF6', '#2D6CD8', '#DDE1EA']
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="14" height="56" viewBox="0 0 14 56">']
    for row, colour in enumerate(colours):
        cy = row * 14 + 7
        out.append(f'<circle cx="7" cy="{cy}" r="6.3" fill="none" stroke="{colour}" '
                   f'stroke-width="1.2"/>')
        out.append(f'<path d="M5,{cy-1.8} C5,{cy-4.6} 9.2,{cy-4.6} 9,{cy-1.8} C8.9,{cy} 7,{cy-0.2} '
                   f'7,{cy+1.4}" fill="none" stroke="{colour}" stroke-width="1.2" '
                   f'stroke-linecap="round"/>')
        out.append(f'<circle cx="7" cy="{cy+3.6}" r="0.8" fill="{colour}"/>')
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def menu_check():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">'
            '<path d="M2,6.2 L5,9 L10.2,3.2" fill="none" stroke="#347BF6" stroke-width="1.6" '
            'stroke-linecap="round" stroke-linejoin="round"/></svg>\n')


def loading_spinner():
    # A three-quarter ring fading towards its tail; the box turns it.
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">',
           '<defs><linearGradient id="tail" x1="0" y1="0" x2="1" y2="1">',
           '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>',
           '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.15"/></linearGradient></defs>',
           '<path d="M28,6 A22,22 0 1,1 6,28" fill="none" stroke="url(#tail)" stroke-width="5" '
           'stroke-linecap="round"/>', '</svg>']
    return '\n'.join(out) + '\n'


def loading_close():
    # 4 rows of 20 px: normal, under the mouse, pressed, disabled.
    alphas = [0.7, 1.0, 0.5, 0.25]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="20" height="80" viewBox="0 0 20 80">']
    for row, alpha in enumerate(alphas):
        cy = row * 20 + 10
        out.append(f'<path d="M6,{cy-4} L14,{cy+4} M14,{cy-4} L6,{cy+4}" stroke="#FFFFFF" '
                   f'stroke-opacity="{alpha}" stroke-width="1.6" stroke-linecap="round"/>')
    out.append('</svg>')
    return '\n'.join(out) + '\n'


if __name__ == '__main__':
    white, line = (255, 255, 255), (0xCF, 0xD5, 0xDC)
    write_png('bk_help_tooltip_248x72@2x.png', 496, 144,
              bubble(496, 144, 56, 12, 16, 8, white, line, 2))
    write_png('image_setting_help_tooltip_bk_240x84@2x.png', 480, 168,
              bubble(480, 168, 44, 12, 14, 8, white, line, 2))
    write_png('image_helper_tooltips_bg_253x46@2x.png', 506, 92,
              bubble(506, 92, 40, 10, 12, 6, (0xFF, 0xF7, 0xEC), (0xFF, 0xD6, 0xA5), 2))
    for name, text in [('btn_help_14x14.svg', help_button()),
                       ('icon_menu_checked_12x12.svg', menu_check()),
                       ('icon_connect_loading_56x56.svg', loading_spinner()),
                       ('icon_loadding_close_20x20.svg', loading_close())]:
        with open(name, 'w') as f:
            f.write(text)
    with open('btn_mac_titlebar_48x48.svg', 'w') as f:
        f.write(window_buttons())
    with open('icon_message_title_24x24.svg', 'w') as f:
        f.write(message_icons())
