// The window under other desktop palettes, measured from its pixels: the logo shows no fringe and
// its wordmark stays readable, and the borders of fields and lists stay visible.
#include <QMap>
#include <QStyle>

#include "tests/ui/window_fixture.h"
#include "ui/control_borders.h"
#include "ui/pictures.h"

namespace tarvenic::testing {
namespace {

struct PaletteCase {
    const char* name;
    QPalette palette;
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

std::vector<PaletteCase> DesktopPalettes() {
    return {{"Light", QApplication::style()->standardPalette()},
            {"Dark", Themed(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x2a, 0x2a, 0x2a))},
            {"BlackOnWhite", Themed(Qt::white, Qt::black, Qt::white)},
            {"WhiteOnBlack", Themed(Qt::black, Qt::white, Qt::black)}};
}

class Palettes : public WindowTest, public ::testing::WithParamInterface<PaletteCase> {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(GetParam().palette);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(saved_);
    }

    QImage Shot() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect InWindow(QWidget* widget) const {
        return QRect(widget->mapTo(form.get(), QPoint()), widget->size());
    }

private:
    QPalette saved_;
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

    int fringe = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y) {
        for (int x = logo.left(); x <= logo.right(); ++x) fringe += NearWhite(shot.pixel(x, y));
    }
    if (!NearWhite(window.rgb())) {
        EXPECT_EQ(fringe, 0);
    }

    QMap<QRgb, int> colours;
    const QRect wordmark(logo.topLeft() + QPoint(64, 8), QSize(126, 27));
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

// Each field's and list's border, at the middle of its left and top edges, against the window.
TEST_P(Palettes, FieldsAndListsKeepAVisibleBorder) {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        // Windows' style draws its borders from the system's theme, not from the palette; in a
        // high-contrast theme the system draws them in the theme's colours.
        GTEST_SKIP() << "borders of the style " << QApplication::style()->name().toStdString();
    }
    Button("cmdBorrar")->setFocus();  // a focused control's border is the highlight's
    const QImage shot = Shot();
    const QColor window = form->palette().color(QPalette::Window);
    for (int row = 1; row <= kRows; ++row) {
        for (QWidget* control : {static_cast<QWidget*>(Edit(row)), static_cast<QWidget*>(List(row))}) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect r = InWindow(control);
            for (const QPoint edge : {QPoint(r.left(), r.center().y()), QPoint(r.center().x(), r.top())}) {
                const QColor border = shot.pixelColor(edge);
                EXPECT_GE(ContrastRatio(border, window), kMinBorderContrast) << border.name().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Palettes, ::testing::ValuesIn(DesktopPalettes()),
                         [](const auto& test) { return std::string(test.param.name); });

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
