#!/usr/bin/env python3
"""Writes the SVG strips of the message box and the window buttons (run from this folder)."""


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


if __name__ == '__main__':
    with open('btn_mac_titlebar_48x48.svg', 'w') as f:
        f.write(window_buttons())
    with open('icon_message_title_24x24.svg', 'w') as f:
        f.write(message_icons())
