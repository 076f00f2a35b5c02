// The error box as screen readers and small screens meet it: it names itself and reads its message,
// and a message with a long unbroken typed text wraps inside the screen.
#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

#include "core/errors.h"
#include "core/number_text.h"
#include "tests/ui/window_fixture.h"
#include "ui/boxes.h"

namespace tarvenic::testing {
namespace {

struct BoxLook {
    QRect frame;
    QRect inside;    // the box's own rectangle
    QRect textRect;  // the text's, in the box's coordinates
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
        look.inside = box->rect();
        look.textRect = QRect(text->mapTo(box, QPoint()), text->size());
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

// 4,000 characters without a blank: the text breaks anywhere, and the box holds all of its lines
// (a box held to two thirds of the screen cut every line at its right edge).
TEST(ErrorBox, ALongWordWrapsInsideTheBoxAndTheScreen) {
    const QString message = "'" + QString(4000, '7') + "x' is not a valid floating point value";
    const BoxLook look = ShowError(message);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(look.frame.width(), screen.width());
    EXPECT_LE(look.frame.height(), screen.height());
    EXPECT_TRUE(look.inside.contains(look.textRect))
        << "text " << look.textRect.right() << "," << look.textRect.bottom() << " box " << look.inside.right()
        << "," << look.inside.bottom();
    EXPECT_GT(look.textHeight, 10 * look.lineHeight);
    EXPECT_EQ(look.textName, message + ".");  // whole, for screen readers too
}

// A message taller than the screen (many lines of its own): the box stays on the screen and its text
// scrolls, the last line within reach.
TEST(ErrorBox, AMessageTallerThanTheScreenScrollsInsideTheBox) {
    QString message;
    for (int line = 1; line <= 300; ++line) message += QStringLiteral("line %1\n").arg(line);
    message += QStringLiteral("the end");
    QRect frame;
    int reach = 0, textHeight = 0;
    bool scrolls = false;
    WhenBoxOpens([&](QWidget* box) {
        frame = box->frameGeometry();
        auto* scroller = box->findChild<QScrollArea*>(QStringLiteral("textScroller"));
        scrolls = scroller && scroller->widget() == box->findChild<QLabel*>(QStringLiteral("text"));
        if (scrolls) {
            reach = scroller->verticalScrollBar()->maximum() + scroller->viewport()->height();
            textHeight = scroller->widget()->height();
        }
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    ReportError(QStringLiteral("Tarvenic 1.0"), message);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    ASSERT_TRUE(scrolls);
    EXPECT_GE(reach, textHeight);
}

// The conversion error of a typed text with right-to-left letters or an override left open: laid out
// by Qt's text engine, as the box lays it out, the program's own words still run left to right
// ("' is not a valid ..." reversed as a whole was the fault).
TEST(ErrorBox, TypedTextCannotReorderTheProgramsWords) {
    const char* typed[] = {"\u202eabc", "\u05e9\u05dc\u05d5\u05dd", "\u2069\u202eabc", "\u202b12"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        QString message;
        try {
            ParseNumber(text);
        } catch (const Error& e) {
            message = ReportText(QString::fromUtf8(e.Message().data(), qsizetype(e.Message().size())));
        }
        const QString words = QStringLiteral("' is not a valid floating point value.");
        ASSERT_TRUE(message.endsWith(words)) << message.toStdString();
        QTextLayout layout(message, QApplication::font("QMessageBoxLabel"));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        qreal previous = line.cursorToX(int(message.size() - words.size()));
        for (int i = int(message.size() - words.size()) + 1; i <= int(message.size()); ++i) {
            const qreal x = line.cursorToX(i);
            EXPECT_GT(x, previous) << "at character " << i;
            previous = x;
        }
    }
}

}  // namespace
}  // namespace tarvenic::testing
