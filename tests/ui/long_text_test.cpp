// A megabyte in a field: pasted, left and solved, each step ends without a box on leaving; and the
// error message of a long text that is not a number, which the core caps. The times are printed.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "core/number_text.h"
#include "tests/ui/long_texts.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

double Milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

struct LongPaste {
    const char* name;
    LongShape shape;
    bool viaClipboard;
    bool keptAfterLeaving;  // else the field reads "0"
};

void PrintTo(const LongPaste& c, std::ostream* out) { *out << c.name; }

class MegabyteInAField : public WindowTest, public ::testing::WithParamInterface<LongPaste> {};

// Pasted, left and solved: each step ends, no box opens on leaving, and a kept number solves.
TEST_P(MegabyteInAField, IsLeftAndSolvedWithoutABoxOnLeaving) {
    const LongPaste& c = GetParam();
    const QString text = LongText(c.shape, 7, u'.');
    Click(Edit(1));
    Key(Qt::Key_A, Qt::ControlModifier);  // the paste replaces the "0"
    QElapsedTimer clock;
    clock.start();
    if (c.viaClipboard) {
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
    } else {
        Edit(1)->setText(text);
    }
    const double pasteMs = Milliseconds(clock);
    const QString held = Edit(1)->text();
    EXPECT_TRUE(text.startsWith(held));
    EXPECT_GT(held.size(), 1000);

    int boxes = 0;
    std::unique_ptr<QObject> watcher(WhenBoxOpens([&boxes](QWidget* box) {
        ++boxes;
        box->close();
    }));
    clock.restart();
    Key(Qt::Key_Tab);
    const double leaveMs = Milliseconds(clock);
    EXPECT_EQ(Edit(1)->text(), c.keptAfterLeaving ? held : QStringLiteral("0"));
    QTest::qWait(20);
    EXPECT_EQ(boxes, 0);
    watcher.reset();

    Type(2, "3");
    QString boxTitle;
    watcher.reset(WhenBoxOpens([&boxTitle](QWidget* box) {  // owned: cancelled if no box opens
        boxTitle = box->windowTitle();
        box->close();
    }));
    clock.restart();
    Click(Button("cmdCalcular"));
    const double solveMs = Milliseconds(clock);
    if (c.keptAfterLeaving) {
        EXPECT_EQ(boxTitle, QString());
        EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"7.5", "3", "0.4", "1.2"}));
    } else {
        EXPECT_EQ(boxTitle, "Information");  // one value only: the notice
    }
    std::printf("%s: %lld characters held of %lld; paste %.1f ms, leave %.1f ms, solve %.1f ms\n", c.name,
                static_cast<long long>(held.size()), static_cast<long long>(text.size()), pasteMs, leaveMs,
                solveMs);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MegabyteInAField,
                         ::testing::Values(LongPaste{"JunkWithCtrlV", kJunk, true, false},
                                           LongPaste{"DigitsWithCtrlV", kDigits, true, false},
                                           LongPaste{"NumberThenBlanksSet", kNumberThenBlanks, false, true},
                                           LongPaste{"NumberThenBlanksWithCtrlV", kNumberThenBlanks, true,
                                                     true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct LongMessage {
    const char* name;
    QString text;
    bool whole;  // the message quotes the text; else it is the capped message
};

void PrintTo(const LongMessage& c, std::ostream* out) { *out << c.name; }

class LongTextInASolve : public WindowTest, public ::testing::WithParamInterface<LongMessage> {};

// A field whose text is not a number when a solve reads it (written while another control had the
// focus, so no exit ran): the report quotes the text up to the cap and never beyond it.
TEST_P(LongTextInASolve, ReportsAMessageNoLongerThanTheCap) {
    const LongMessage& c = GetParam();
    Type(2, "2");
    Type(3, "3");
    Button("cmdBorrar")->setFocus();
    Edit(1)->setText(c.text);
    const QString held = Edit(1)->text();
    const QStringList before = FieldTexts();

    auto seen = AnswerNextBox(Qt::Key_Escape);
    QElapsedTimer clock;
    clock.start();
    Click(Button("cmdCalcular"));
    const double solveMs = Milliseconds(clock);
    ASSERT_TRUE(seen->has_value());
    const QString message =
        c.whole ? QStringLiteral("'\u2068%1\u2069' is not a valid floating point value").arg(held)
                : QString::fromUtf8(kLongMessage.data(), kLongMessage.size());
    EXPECT_EQ((*seen)->text, message + u'.');
    // Counted without the two invisible marks that isolate the quoted text.
    QString visible = (*seen)->text;
    visible.remove(QChar(0x2068)).remove(QChar(0x2069));
    EXPECT_LE(static_cast<std::size_t>(visible.toUcs4().size()), kMaxMessageLength + 1);
    EXPECT_EQ(FieldTexts(), before);
    std::printf("%s: field of %lld characters, solve with its box %.1f ms\n", c.name,
                static_cast<long long>(held.size()), solveMs);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongTextInASolve,
    ::testing::Values(LongMessage{"LongestQuoted", QString(4058, u'x'), true},
                      LongMessage{"FirstCapped", QString(4059, u'x'), false},
                      LongMessage{"LongestQuotedTwoByteLetters", QString(4058, QChar(0xf1)), true},
                      LongMessage{"FirstCappedTwoByteLetters", QString(4059, QChar(0xf1)), false},
                      LongMessage{"Megabyte", LongText(kJunk, 9, u'.') + u'x', false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarvenic::testing
