// The error box as screen readers and small screens meet it: it names itself and reads its message,
// and a message with a long unbroken typed text wraps inside the screen.
#include <QAccessible>
#include <QScreen>

#include "tests/ui/window_fixture.h"
#include "ui/boxes.h"

namespace tarvenic::testing {
namespace {

struct BoxLook {
    QRect frame;
    QString name;
    QString textName;
    int textHeight = 0;
    int lineHeight = 0;
};

BoxLook ShowError(const QString& message) {
    BoxLook look;
    WhenBoxOpens([&look](QWidget* box) {
        auto* text = box->findChild<QLabel*>(QStringLiteral("text"));
        look.frame = box->frameGeometry();
        look.name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        look.textName = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
        look.textHeight = text->height();
        look.lineHeight = QFontMetrics(text->font()).height();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    ReportError(QStringLiteral("Tarvenic 1.0"), message);
    return look;
}

TEST(ErrorBox, ReadsItsCaptionAndMessageToScreenReaders) {
    const BoxLook look = ShowError(QStringLiteral("Invalid floating point operation"));
    EXPECT_EQ(look.name, "Tarvenic 1.0");
    EXPECT_EQ(look.textName, "Invalid floating point operation.");
    // One line, with the leading some font engines (Windows') add below it.
    EXPECT_LT(look.textHeight, 2 * look.lineHeight);
}

TEST(ErrorBox, ALongWordWrapsInsideTheScreen) {
    const QString message = "'" + QString(4000, '7') + "x' is not a valid floating point value";
    const BoxLook look = ShowError(message);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(look.frame.width(), screen.width());
    EXPECT_GT(look.textHeight, 10 * look.lineHeight);
    EXPECT_EQ(look.textName, message + ".");  // whole, for screen readers too
}

}  // namespace
}  // namespace tarvenic::testing
