#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's font: the 256 glyphs of code page 437, 8x16 at one bit a pixel, taken from
PC console fonts (PSF), the first that has each glyph. Usage:
font_atlas.py CP437_LIST COPYRIGHT OUT.js FONT.psf.gz...
The font's licence wants its whole notice in every copy: it comes from the X11 stanza of the
project's copyright file, word for word."""
import base64
import gzip
import json
import struct
import sys

# The console fonts draw these pointers under their triangle's code point alone.
SAME_SHAPE = {0x25BA: 0x25B6, 0x25C4: 0x25C0}


def licence_text(copyright_path, name):
    """The text of a licence stanza ("License: NAME") of a copyright file in Debian's format:
    its lines unindented, a lone point standing for an empty line."""
    lines = open(copyright_path, encoding='utf-8').read().split('\n')
    start = lines.index('License: ' + name) + 1
    text = []
    for line in lines[start:]:
        if not line.startswith(' '):
            break
        text.append('' if line == ' .' else line[1:])
    if not text:
        raise SystemExit(f'{copyright_path}: no text for the licence {name}')
    return '\n'.join(text)


def psf_glyphs(path):
    """The 8x16 bitmaps of a PSF font by the Unicode characters it lists for them."""
    data = gzip.open(path).read()
    if data[:2] == b'\x36\x04':
        mode, height = data[2], data[3]
        count, header, size, width = (512 if mode & 1 else 256), 4, height, 8
        table, unit = data[header + count * size:], 2
        separator, sequence = 0xFFFF, 0xFFFE
    elif data[:4] == b'\x72\xb5\x4a\x86':
        _, _, header, _, count, size, height, width = struct.unpack('<8I', data[:32])
        table, unit = data[header + count * size:], None
        separator, sequence = 0xFF, 0xFE
    else:
        raise SystemExit(f'{path}: not a PSF font')
    if (width, height) != (8, 16):
        raise SystemExit(f'{path}: glyphs are {width}x{height}, not 8x16')
    bitmaps = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    by_character = {}
    glyph = 0
    at = 0
    if unit:
        in_sequence = False
        while glyph < count and at + 2 <= len(table):
            value = struct.unpack('<H', table[at:at + 2])[0]
            at += 2
            if value == separator:
                glyph += 1
                in_sequence = False
            elif value == sequence:
                in_sequence = True
            elif not in_sequence:
                by_character.setdefault(value, bitmaps[glyph])
    else:
        text = table.split(b'\xff')
        for glyph, entry in enumerate(text[:count]):
            single = entry.split(b'\xfe')[0].decode('utf-8')
            for character in single:
                by_character.setdefault(ord(character), bitmaps[glyph])
    return by_character


def main():
    cp437_list, copyright_path, out, *fonts = sys.argv[1:]
    notice = ('The glyphs come from the VGA console font u_vga16, under this notice:\n\n' +
              licence_text(copyright_path, 'X11'))
    characters = [int(line, 16) for line in open(cp437_list).read().split()]
    tables = [psf_glyphs(path) for path in fonts]
    atlas = bytearray()
    for code, character in enumerate(characters):
        wanted = SAME_SHAPE.get(character, character)
        bitmap = next((table[wanted] for table in tables if wanted in table), None)
        if bitmap is None:
            raise SystemExit(f'no font has a glyph for code {code} (U+{character:04X})')
        atlas += bitmap
    with open(out, 'w') as script:
        script.write("// Made at build time by font_atlas.py from the console fonts: not to be "
                     "edited.\n")
        script.write("export const font = {width: 8, height: 16, notice: %s,\n  bits: '%s'};\n"
                     % (json.dumps(notice), base64.b64encode(bytes(atlas)).decode('ascii')))


main()
