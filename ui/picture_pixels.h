// The stored form of a rendered picture, written by the render_svg build tool (assets/render_svg.cpp) and
// read by LoadPicture.
#pragma once

#include <QtGlobal>

namespace tarvenic {

// A rendered picture is stored as the pixels the window draws, so loading it decodes nothing: a
// header, then the rows of 32-bit pixels exactly as QImage holds them, opaque pictures as RGB32 and
// the others as premultiplied ARGB32 (the formats QPixmap would convert them to). The header and the
// pixels are in the byte order of the machine that built the program. The 1x files, which every
// start needs, are stored uncompressed and drawn from where they lie; the 2x and 3x files, needed
// only on high-DPI screens, are compressed by rcc (4 and 9 times the pixels) and unpacked on loading.
struct PixelsHeader {
    quint32 magic;
    quint32 width;
    quint32 height;
    quint32 format;  // QImage::Format
};
constexpr quint32 kPixelsMagic = 0x58505654;  // "TVPX" read in little-endian order

}  // namespace tarvenic
