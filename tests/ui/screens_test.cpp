// The window's pictures on screens of two pixel ratios, 1 and 2.5 (the headless platform's screens
// of tests/ui/two_screens.json, which QT_SCREEN_SCALE_FACTORS scales): each picture follows the
// window to the screen it is on.
#include <QScreen>
#include <QWindow>

#include "tests/ui/window_fixture.h"
#include "ui/pictures.h"

namespace tarvenic::testing {
namespace {

// How soft a picture's edges are: its pixels neither nearly transparent nor nearly opaque.
int SoftEdgePixels(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int soft = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            soft += alpha > 16 && alpha < 240;
        }
    }
    return soft;
}

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

TEST_F(WindowTest, PicturesFollowTheWindowToAScreenOfAnotherRatio) {
    QScreen* plain = ScreenOfRatio(1.0);
    QScreen* dense = ScreenOfRatio(2.5);
    ASSERT_TRUE(plain && dense) << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/ui/two_screens.json "
                                   "QT_SCREEN_SCALE_FACTORS='plain=1;dense=2.5' (as ctest does)";
    form->windowHandle()->setScreen(plain);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->windowHandle()->devicePixelRatio(), 1.0);
    for (const char* name : {"Image2", "Image1", "Image3"})
        EXPECT_EQ(Label(name)->pixmap().devicePixelRatio(), 1.0);

    form->windowHandle()->setScreen(dense);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->windowHandle()->devicePixelRatio(), 2.5);
    for (const char* name : {"Image2", "Image1", "Image3", "Image4", "Image6"}) {
        SCOPED_TRACE(name);
        const QPixmap picture = Label(name)->pixmap();
        EXPECT_EQ(picture.devicePixelRatio(), 2.5);
        EXPECT_EQ(Label(name)->size(), picture.deviceIndependentSize().toSize());  // the layout's size
    }
    EXPECT_EQ(Label("Image2")->pixmap().size(), QSize(483, 163));  // 193 x 65 at 2.5

    form->windowHandle()->setScreen(plain);
    QCoreApplication::processEvents();
    EXPECT_EQ(Label("Image2")->pixmap().devicePixelRatio(), 1.0);
}

// At 2.5 the logo comes from the 3x rendering, made smaller: its edges are crisper than those of
// the 2x rendering enlarged, which has a third more pixels of the soft edge.
TEST(Pictures, BetweenTwoAndThreeTheyAreMadeFromTheDenserRendering) {
    const QImage at25 = LoadPicture(QStringLiteral("logo"), 2.5).toImage();
    const QImage twoEnlarged = LoadPicture(QStringLiteral("logo"), 2.0)
                                   .toImage()
                                   .scaled(at25.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(SoftEdgePixels(at25), 0.85 * SoftEdgePixels(twoEnlarged));
}

}  // namespace
}  // namespace tarvenic::testing
