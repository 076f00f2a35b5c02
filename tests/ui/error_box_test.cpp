// The error box as screen readers and small screens meet it: it names itself and reads its message,
// and a message with a long unbroken typed text wraps inside the screen.
#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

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

// The conversion error of a typed text with right-to-left letters, digits among them, or overrides
// and isolates left open: in the box's own layout the sentence starts at the left, the program's
// words run left to right after the quoted text, and the full stop ends the line at the right (an
// RTL paragraph put the opening quote at the right and the full stop at the left).
TEST(ErrorBox, TypedTextKeepsTheSentenceLeftToRight) {
    const char* typed[] = {
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",         // Hebrew
        "\u0645\u0631\u062d\u0628\u0627",                            // Arabic
        "\u05e9\u05dc\u05d5\u05dd 12 \u05e2\u05d5\u05dc\u05dd 3.5",  // Hebrew and digits
        "\u202eabc",                                                 // an override left open
        "\u2069\u202eabc",                                           // a stray isolate's end, then one
        "\u202b12",                                                  // an embedding, then digits
        "\u2067\u05e9",                                              // an isolate left open
    };
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        QString message;
        try {
            ParseNumber(text);
        } catch (const Error& e) {
            message = QString::fromUtf8(e.Message().data(), qsizetype(e.Message().size()));
        }
        const QString words = QStringLiteral("' is not a valid floating point value.");
        std::vector<qreal> x;  // the caret's place before each character of the shown text, and after it
        int lines = 0;
        WhenBoxOpens([&](QWidget* box) {
            auto* layout = box->findChild<QTextDocument*>(QStringLiteral("layout"));
            if (layout) {
                const QTextBlock block = layout->firstBlock();
                lines = block.layout()->lineCount();
                const QTextLine line = block.layout()->lineAt(0);
                for (int i = 0; i <= block.length() - 1; ++i) x.push_back(line.cursorToX(i));
            }
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        ReportError(QStringLiteral("Tarvenic 1.0"), message);
        ASSERT_EQ(lines, 1);
        const QString shown = ReportText(message);
        ASSERT_TRUE(shown.endsWith(words)) << shown.toStdString();
        ASSERT_EQ(x.size(), std::size_t(shown.size()) + 1);
        const std::size_t wordsStart = x.size() - 1 - std::size_t(words.size());
        EXPECT_EQ(x.front(), *std::min_element(x.begin(), x.end())) << "the sentence starts at the left";
        EXPECT_EQ(x.back(), *std::max_element(x.begin(), x.end())) << "the full stop ends it at the right";
        const auto backwards = std::adjacent_find(x.begin() + std::ptrdiff_t(wordsStart), x.end(),
                                                  [](qreal a, qreal b) { return b <= a; });
        EXPECT_EQ(backwards, x.end())
            << "the program's words run left to right; not at character " << (backwards - x.begin());
    }
}

}  // namespace
}  // namespace tarvenic::testing
