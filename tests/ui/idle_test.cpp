// An untouched window rests: the text caret stops blinking after a quiet spell and blinks again on
// the next key or mouse event. Blinking shows as repaints of the focused field; the rest delay is
// shortened through the window's caretRestTimer.
#include <QElapsedTimer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <ostream>
#include <string>

#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

constexpr int kRestDelay = 600;  // ms; the program waits 10 s

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return QObject::eventFilter(watched, event);
    }
};

class CaretRest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platformFlashTime = QApplication::cursorFlashTime();
        ASSERT_GT(platformFlashTime, 0);
        restTimer = form->findChild<QTimer*>(QStringLiteral("caretRestTimer"));
        ASSERT_NE(restTimer, nullptr);
        EXPECT_EQ(restTimer->interval(), 10000);
        restTimer->setInterval(kRestDelay);  // restarts it
        ASSERT_EQ(QApplication::focusWidget(), Edit(1));
    }

    void TearDown() override {
        WindowTest::TearDown();
        // The blink period is application-wide: no window may leave it changed behind it.
        EXPECT_EQ(QApplication::cursorFlashTime(), platformFlashTime);
    }

    static bool Resting() { return QApplication::cursorFlashTime() == 0; }
    bool WaitForRest() { return QTest::qWaitFor(Resting, 5 * kRestDelay); }

    // Repaints of the focused field over a little more than one blink period, after those pending.
    int RepaintsOfEdit1() {
        QTest::qWait(20);
        PaintCounter counter(Edit(1));
        QTest::qWait(platformFlashTime + 100);
        Edit(1)->removeEventFilter(&counter);
        return counter.count;
    }

    int platformFlashTime = 0;
    QTimer* restTimer = nullptr;
};

TEST_F(CaretRest, BlinksAtFirstThenRestsWithTheCaretShown) {
    restTimer->setInterval(3 * platformFlashTime);
    EXPECT_GE(RepaintsOfEdit1(), 2);  // off and on again
    EXPECT_FALSE(Resting());
    // A key shows the caret and starts its period anew. The rest is timed for the half of the period in
    // which the caret would be off, and shows it all the same.
    restTimer->setInterval(platformFlashTime * 3 / 4);
    QTest::keyClick(Edit(1), Qt::Key_End);
    const QImage shown = Edit(1)->grab().toImage();
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(Edit(1)->grab().toImage(), shown);
    EXPECT_EQ(RepaintsOfEdit1(), 0);
}

void PressKey(QWidget* field) { QTest::keyClick(field, Qt::Key_Left); }
void ClickMouse(QWidget* field) { QTest::mouseClick(field, Qt::LeftButton, {}, {5, 5}); }
// Through the window, as the window system would deliver it: the widget overload moves the real
// pointer, whose event some window systems (wine's) deliver later or not at all.
void MoveMouse(QWidget* field) { QTest::mouseMove(field->window()->windowHandle(), {30, 30}); }
void TurnWheel(QWidget* field) {
    QWheelEvent wheel({5, 5}, field->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &wheel);
}

struct Input {
    const char* name;
    void (*send)(QWidget* field);
};
void PrintTo(const Input& input, std::ostream* os) { *os << input.name; }

class CaretWakes : public CaretRest, public ::testing::WithParamInterface<Input> {};

TEST_P(CaretWakes, OnInputAndRestsAgainAfterAnotherQuietSpell) {
    ASSERT_TRUE(WaitForRest());
    GetParam().send(Edit(1));
    EXPECT_EQ(QApplication::cursorFlashTime(), platformFlashTime);
    EXPECT_TRUE(WaitForRest());
}

INSTANTIATE_TEST_SUITE_P(Input, CaretWakes,
                         ::testing::Values(Input{"Key", PressKey}, Input{"MouseClick", ClickMouse},
                                           Input{"MouseMove", MoveMouse}, Input{"Wheel", TurnWheel}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CaretRest, TypingKeepsTheCaretBlinking) {
    // Keys closer together than the delay, for three delays: the quiet spell starts at the last one.
    QElapsedTimer typing;
    typing.start();
    while (typing.elapsed() < 3 * kRestDelay) {
        QTest::keyClick(Edit(1), Qt::Key_End);
        EXPECT_FALSE(Resting()) << "after " << typing.elapsed() << " ms of typing";
        QTest::qWait(kRestDelay / 8);
    }
    EXPECT_TRUE(WaitForRest());
}

TEST_F(CaretRest, ClosingTheWindowWhileRestingGivesTheBlinkBack) {
    ASSERT_TRUE(WaitForRest());
    form.reset();
    EXPECT_EQ(QApplication::cursorFlashTime(), platformFlashTime);
}

}  // namespace
}  // namespace tarvenic::testing
