// An untouched window rests: the text caret stops blinking after a quiet spell and blinks again on
// the next key or mouse event. Blinking shows as repaints of the focused field. The rest's own tests
// give it a field, a short quiet spell and a short blink period; one test shows the window's caret
// with its real spell, shortened.
#include <QElapsedTimer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/caret_rest.h"

namespace tarvenic::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kQuietSpell = 150ms;  // the window's is 10 s
constexpr int kBlinkPeriod = 200;                         // ms; the platform's is about a second

bool Resting() { return QApplication::cursorFlashTime() == 0; }
// The rest comes a quiet spell after the last input; the long time-out only holds on a busy machine.
bool WaitForRest() { return QTest::qWaitFor(Resting, 10000); }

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

// A focused field in a window of its own, and the caret's rest over the application with the short
// spell and period.
class RestingCaret : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(kBlinkPeriod);
        window = std::make_unique<QWidget>();
        window->resize(200, 60);
        field = new QLineEdit(QStringLiteral("0"), window.get());
        field->setGeometry(10, 10, 121, 21);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        rest = new CaretRest(window.get(), kQuietSpell, kBlinkPeriod);
    }

    void TearDown() override {
        window.reset();
        // The blink period is application-wide: no window may leave it changed behind it.
        EXPECT_EQ(QApplication::cursorFlashTime(), kBlinkPeriod);
        QApplication::setCursorFlashTime(-1);  // the platform's again
    }

    // Repaints of the field over a little more than one blink period, after those pending.
    int RepaintsOfField() {
        QTest::qWait(20);
        PaintCounter counter(field);
        QTest::qWait(kBlinkPeriod + 100);
        field->removeEventFilter(&counter);
        return counter.count;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    CaretRest* rest = nullptr;
};

TEST_F(RestingCaret, BlinksAtFirstThenRestsWithTheCaretShown) {
    rest->SetQuietSpell(std::chrono::milliseconds(3 * kBlinkPeriod));
    EXPECT_GE(RepaintsOfField(), 2);  // off and on again
    EXPECT_FALSE(Resting());
    // A key shows the caret and starts its period anew. The rest is timed for the half of the period in
    // which the caret would be off, and shows it all the same.
    rest->SetQuietSpell(std::chrono::milliseconds(kBlinkPeriod * 3 / 4));
    QTest::keyClick(field, Qt::Key_End);
    const QImage shown = field->grab().toImage();
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(field->grab().toImage(), shown);
    EXPECT_EQ(RepaintsOfField(), 0);
}

void PressKey(QWidget* field) { QTest::keyClick(field, Qt::Key_Left); }
void ClickMouse(QWidget* field) { QTest::mouseClick(field, Qt::LeftButton, {}, {5, 5}); }
// Through the window, as the window system would deliver it: the widget overload moves the real
// pointer, whose event some window systems (wine's) deliver later or not at all. Two points, so that
// one of them differs from where the pointer was last (a move to the same point is no move).
void MoveMouse(QWidget* field) {
    QTest::mouseMove(field->window()->windowHandle(), {30, 30});
    QTest::mouseMove(field->window()->windowHandle(), {31, 30});
}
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

class CaretWakes : public RestingCaret, public ::testing::WithParamInterface<Input> {};

TEST_P(CaretWakes, OnInputAndRestsAgainAfterAnotherQuietSpell) {
    ASSERT_TRUE(WaitForRest());
    GetParam().send(field);
    EXPECT_EQ(QApplication::cursorFlashTime(), kBlinkPeriod);
    EXPECT_TRUE(WaitForRest());
}

INSTANTIATE_TEST_SUITE_P(Input, CaretWakes,
                         ::testing::Values(Input{"Key", PressKey}, Input{"MouseClick", ClickMouse},
                                           Input{"MouseMove", MoveMouse}, Input{"Wheel", TurnWheel}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RestingCaret, TypingKeepsTheCaretBlinking) {
    // Keys closer together than the spell, for three spells: the quiet spell starts at the last one.
    QElapsedTimer typing;
    typing.start();
    while (typing.elapsed() < 3 * kQuietSpell.count()) {
        QTest::keyClick(field, Qt::Key_End);
        EXPECT_FALSE(Resting()) << "after " << typing.elapsed() << " ms of typing";
        QTest::qWait(int(kQuietSpell.count() / 8));
    }
    EXPECT_TRUE(WaitForRest());
}

TEST_F(RestingCaret, ClosingTheWindowWhileRestingGivesTheBlinkBack) {
    ASSERT_TRUE(WaitForRest());
    window.reset();
    EXPECT_EQ(QApplication::cursorFlashTime(), kBlinkPeriod);
}

// The window's own caret rests after 10 s; with a shorter spell given, it rests over Edit1, wakes
// on a key and hands the platform's period back, also when the window closes while it rests.
TEST_F(WindowTest, TheWindowsCaretRestsAfterItsQuietSpellAndHandsThePlatformsBlinkBack) {
    const int platformPeriod = QApplication::cursorFlashTime();
    ASSERT_GT(platformPeriod, 0);
    auto* rest = form->findChild<CaretRest*>();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->QuietSpell(), 10s);
    ASSERT_EQ(QApplication::focusWidget(), Edit(1));
    rest->SetQuietSpell(kQuietSpell);
    ASSERT_TRUE(WaitForRest());
    QTest::keyClick(Edit(1), Qt::Key_End);
    EXPECT_EQ(QApplication::cursorFlashTime(), platformPeriod);
    ASSERT_TRUE(WaitForRest());
    form.reset();
    EXPECT_EQ(QApplication::cursorFlashTime(), platformPeriod);
}

}  // namespace
}  // namespace tarvenic::testing
