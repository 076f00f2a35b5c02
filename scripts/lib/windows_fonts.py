"""Stand-ins, from Debian's Liberation fonts, for the fonts a Windows 10 or 11 gives the window:
"Microsoft Sans Serif" (what Qt takes for "MS Sans Serif", a bitmap font it does not use),
"Times New Roman" and "Arial", under their Windows names and file names, for a wine prefix.
Liberation Serif and Liberation Sans have the widths of Times New Roman and Arial; the sans serif
stand-in also takes the line of 8-point "MS Sans Serif" (ascent 11 and descent 2 pixels at 11
pixels), the height the window's fields, lists and buttons are laid out for. Windows has no bold
face of Microsoft Sans Serif and draws the bold formula line by thickening the regular one; wine
draws it regular.

    /usr/bin/python3 scripts/lib/windows_fonts.py FONTS_FOLDER     (writes FONTS_FOLDER/*.ttf and
                                                                     fonts.reg, to import)
"""
import os
import sys

from fontTools.ttLib import TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation2/"
FONTS = [  # Liberation file, Windows family, style, Windows file
    ("LiberationSans-Regular.ttf", "Microsoft Sans Serif", "Regular", "micross.ttf"),
    ("LiberationSerif-Regular.ttf", "Times New Roman", "Regular", "times.ttf"),
    ("LiberationSerif-Bold.ttf", "Times New Roman", "Bold", "timesbd.ttf"),
    ("LiberationSerif-Italic.ttf", "Times New Roman", "Italic", "timesi.ttf"),
    ("LiberationSans-Regular.ttf", "Arial", "Regular", "arial.ttf"),
    ("LiberationSans-Bold.ttf", "Arial", "Bold", "arialbd.ttf"),
    ("LiberationSans-Italic.ttf", "Arial", "Italic", "ariali.ttf"),
]


def rename(font, family, style):
    names = font["name"]
    names.names = [r for r in names.names if r.nameID not in (1, 2, 3, 4, 6, 16, 17)]
    full = family if style == "Regular" else family + " " + style
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(family, 1, platform, encoding, language)
        names.setName(style, 2, platform, encoding, language)
        names.setName(full + " (stand-in from Liberation)", 3, platform, encoding, language)
        names.setName(full, 4, platform, encoding, language)
        names.setName((family + "-" + style).replace(" ", ""), 6, platform, encoding, language)


def eight_point_line(font):
    units = font["head"].unitsPerEm
    ascent, descent = round(units * 11 / 11), round(units * 2 / 11)
    os2, hhea = font["OS/2"], font["hhea"]
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = ["Windows Registry Editor Version 5.00", "",
             r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]"]
    for source, family, style, target in FONTS:
        font = TTFont(LIBERATION + source)
        rename(font, family, style)
        if family == "Microsoft Sans Serif":
            eight_point_line(font)
        font.save(os.path.join(folder, target))
        full = family if style == "Regular" else family + " " + style
        lines.append('"%s (TrueType)"="%s"' % (full, target))
    with open(os.path.join(folder, "fonts.reg"), "w", encoding="utf-8") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
