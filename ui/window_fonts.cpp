#include "ui/window_fonts.h"

#include <QStringList>

namespace tarvenic {

namespace {

QFont PixelFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Windows: the layout's own fonts ("Microsoft Sans Serif" is the outline font that newer Windows
// map "MS Sans Serif" to), then the substitutes used elsewhere, for a Windows without those (wine).
// Elsewhere: DejaVu Sans at 11 pixels has the line height of 8-point "MS Sans Serif", and the
// Liberation fonts have the metrics of Times New Roman and Arial.
#ifdef Q_OS_WIN
const QStringList kWindowFamilies{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("DejaVu Sans")};
const QStringList kSerifFamilies{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
const QStringList kSansFamilies{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
const QStringList kWindowFamilies{QStringLiteral("DejaVu Sans")};
const QStringList kSerifFamilies{QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")};
const QStringList kSansFamilies{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
#endif

}  // namespace

QFont WindowFontFor(const layout::Font& font) {
    switch (font.typeface) {
        case layout::Typeface::Serif:
            return PixelFont(kSerifFamilies, font.pixelSize, font.bold);
        case layout::Typeface::Sans:
            return PixelFont(kSansFamilies, font.pixelSize, font.bold);
        case layout::Typeface::Window:
            break;
    }
    return PixelFont(kWindowFamilies, font.pixelSize, font.bold);
}

}  // namespace tarvenic
