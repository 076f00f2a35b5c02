// The window under other desktop palettes and styles, measured from its pixels: the logo shows no
// fringe and its wordmark stays readable, and the borders of fields, lists and buttons stay visible.
#include <QMap>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/control_borders.h"
#include "ui/pictures.h"

namespace tarvenic::testing {
namespace {

struct PaletteCase {
    std::string name;
    QPalette palette;
    const char* style;
};

void PrintTo(const PaletteCase& c, std::ostream* out) { *out << c.name; }

// A palette as a desktop theme gives it: every role from a window and a text colour.
QPalette Themed(QColor window, QColor text, QColor base) {
    QPalette palette(window, window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    return palette;
}

// The desktop palettes under each style Qt offers here (qt6ct's style is a proxy of one of them).
std::vector<PaletteCase> DesktopPalettes() {
    const std::pair<const char*, QPalette> palettes[] = {
        {"Light", QApplication::style()->standardPalette()},
        {"Dark", Themed(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x2a, 0x2a))},
        {"BlackOnWhite", Themed(Qt::white, Qt::black, Qt::white)},
        {"WhiteOnBlack", Themed(Qt::black, Qt::white, Qt::black)},
        {"Dusk", Themed(QColor(0x7f, 0x7f, 0x7f), Qt::black, QColor(0x7f, 0x7f, 0x7f))},  // qt6ct's "dusk"
        {"MidGrey", Themed(QColor(0x99, 0x99, 0x99), Qt::black, Qt::white)},
    };
    std::vector<PaletteCase> cases;
    for (const char* style : {"Fusion", "Windows"}) {
        for (const auto& [name, palette] : palettes)
            cases.push_back({std::string(name) + style, palette, style});
    }
    return cases;
}

class Palettes : public WindowTest, public ::testing::WithParamInterface<PaletteCase> {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        savedStyle_ = QApplication::style()->name();
        QApplication::setStyle(QLatin1String(GetParam().style));  // before the palette, which it resets
        QApplication::setPalette(GetParam().palette);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setStyle(savedStyle_);
        QApplication::setPalette(saved_);
    }

    QImage Shot() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect InWindow(QWidget* widget) const {
        return QRect(widget->mapTo(form.get(), QPoint()), widget->size());
    }

private:
    QPalette saved_;
    QString savedStyle_;
};

bool NearWhite(QRgb pixel) { return qRed(pixel) >= 224 && qGreen(pixel) >= 224 && qBlue(pixel) >= 224; }

// The logo's pixels on the window: none near white where the window is not (the fringe of a logo
// keyed by one colour), and the wordmark "Tarvenic" in a colour that stands at 3:1 or more. The
// wordmark's colour is the commonest of its box that differs from the window.
TEST_P(Palettes, TheLogoShowsNoFringeAndAReadableWordmark) {
    const QImage shot = Shot();
    const QRect logo = InWindow(Label("Image2"));
    const QColor window = shot.pixelColor(logo.bottomLeft());
    EXPECT_EQ(window, form->palette().color(QPalette::Window));  // the window shows through

    // The wordmark itself is white in the dark form.
    const QRect wordmark(logo.topLeft() + QPoint(64, 8), QSize(126, 27));
    int fringe = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y) {
        for (int x = logo.left(); x <= logo.right(); ++x)
            fringe += !wordmark.contains(x, y) && NearWhite(shot.pixel(x, y));
    }
    if (!NearWhite(window.rgb())) {
        EXPECT_EQ(fringe, 0);
    }

    QMap<QRgb, int> colours;
    for (int y = wordmark.top(); y <= wordmark.bottom(); ++y) {
        for (int x = wordmark.left(); x <= wordmark.right(); ++x) {
            if (ContrastRatio(shot.pixelColor(x, y), window) > 1.5) ++colours[shot.pixel(x, y)];
        }
    }
    ASSERT_FALSE(colours.isEmpty());
    QRgb commonest = colours.firstKey();
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        if (it.value() > colours[commonest]) commonest = it.key();
    }
    EXPECT_GE(ContrastRatio(QColor(commonest), window), 3.0) << QColor(commonest).name().toStdString();
}

// The border of each field, list and button against the window: at the middle of each side, the
// stronger of its two outermost pixels (a style may draw its line one pixel inside).
TEST_P(Palettes, FieldsListsAndButtonsKeepAVisibleBorder) {
    Button("cmdBorrar")->setFocus();  // a focused control's border may be the highlight's
    const QImage shot = Shot();
    const QColor window = form->palette().color(QPalette::Window);
    std::vector<QWidget*> controls = {Button("cmdCalcular"), Button("cmdBorrar")};
    for (int row = 1; row <= kRows; ++row) controls.insert(controls.end(), {Edit(row), List(row)});
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect r = InWindow(control);
        const struct {
            QPoint edge, inward;
        } sides[] = {{{r.left(), r.center().y()}, {1, 0}},
                     {{r.center().x(), r.top()}, {0, 1}},
                     {{r.right(), r.center().y()}, {-1, 0}},
                     {{r.center().x(), r.bottom()}, {0, -1}}};
        for (const auto& side : sides) {
            const QColor outer = shot.pixelColor(side.edge), inner = shot.pixelColor(side.edge + side.inward);
            EXPECT_GE(std::max(ContrastRatio(outer, window), ContrastRatio(inner, window)),
                      kMinBorderContrast)
                << outer.name().toStdString() << " " << inner.name().toStdString() << " at " << side.edge.x()
                << "," << side.edge.y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Palettes, ::testing::ValuesIn(DesktopPalettes()),
                         [](const auto& test) { return test.param.name; });

// The desktop's theme changes while the window is open: the logo changes with it, and back.
TEST_F(WindowTest, TheLogoFollowsAChangeOfPalette) {
    const QPalette light = QApplication::palette();
    const QImage before = Label("Image2")->pixmap().toImage();
    QApplication::setPalette(Themed(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x2a, 0x2a)));
    QCoreApplication::processEvents();  // the change reaches the window as an event
    EXPECT_EQ(Label("Image2")->pixmap().toImage(), LoadPicture(QStringLiteral("logo-dark"), 1.0).toImage());
    QApplication::setPalette(light);
    QCoreApplication::processEvents();  // the change reaches the window as an event
    EXPECT_EQ(Label("Image2")->pixmap().toImage(), before);
}

TEST(BorderColour, ReachesThreeToOneOnEveryWindow) {
    for (const QColor window : {QColor(Qt::white), QColor(Qt::black), QColor(0xef, 0xef, 0xef),
                                QColor(0x35, 0x35, 0x35), QColor(0x80, 0x80, 0x80)}) {
        SCOPED_TRACE(window.name().toStdString());
        const QPalette palette = Themed(window, window.lightness() < 128 ? Qt::white : Qt::black, window);
        const double contrast = ContrastRatio(BorderColour(palette), window);
        EXPECT_GE(contrast, kMinBorderContrast);
        if (window != QColor(0x80, 0x80, 0x80)) {
            EXPECT_LT(contrast, 4.5);  // a border, not a line of text
        }
    }
}

// On every grey window, and on the windows of a few hues, the logo chosen for it shows its wordmark
// at 3:1 or more: the mid-greys too, where neither a dark nor a light wordmark of any colour would do.
TEST(Logo, TheChosenFormsWordmarkStandsAtThreeToOneOnEveryWindow) {
    std::vector<QColor> windows;
    for (int grey = 0; grey < 256; grey += 3) windows.emplace_back(grey, grey, grey);
    for (const QRgb hue : {0x7f3f3fu, 0x3f7f3fu, 0x3f3fbfu, 0xbfbf3fu, 0x308cc6u}) windows.emplace_back(hue);
    for (const QColor& window : windows) {
        SCOPED_TRACE(window.name().toStdString());
        QPalette palette(window, window);
        QImage shot(193, 65, QImage::Format_RGB32);
        shot.fill(window);
        QPainter(&shot).drawPixmap(0, 0, LoadPicture(LogoFor(palette), 1.0));
        QMap<QRgb, int> colours;
        for (int y = 8; y < 35; ++y) {
            for (int x = 64; x < 190; ++x) {
                if (ContrastRatio(shot.pixelColor(x, y), window) > 1.2) ++colours[shot.pixel(x, y)];
            }
        }
        ASSERT_FALSE(colours.isEmpty());
        QRgb commonest = colours.firstKey();
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            if (it.value() > colours[commonest]) commonest = it.key();
        }
        EXPECT_GE(ContrastRatio(QColor(commonest), window), 3.0) << QColor(commonest).name().toStdString();
    }
}

// The transparent colour of the logo is its bottom-left pixel's, fully transparent in both forms.
TEST(Logo, ItsBottomLeftPixelIsTransparentInBothForms) {
    for (const char* name : {"logo", "logo-dark"}) {
        for (const qreal ratio : {1.0, 2.0, 3.0}) {
            const QImage image = LoadPicture(QLatin1String(name), ratio).toImage();
            ASSERT_FALSE(image.isNull()) << name << " " << ratio;
            EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0) << name << " " << ratio;
        }
    }
}

}  // namespace
}  // namespace tarvenic::testing
