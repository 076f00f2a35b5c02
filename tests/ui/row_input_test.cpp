// What the rows take and what they refuse, through the window as the platform delivers it: wheel
// notches and drops are sent to the window's native window, which hands them to the control under the
// pointer; pastes go through the clipboard. Also the canvas, which grows with the formula line.
#include <QClipboard>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include "core/number_text.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

class RowInput : public WindowTest {
protected:
    // One notch of the wheel (down: toward the next item) with the pointer over `target`.
    void WheelOver(QWidget* target) {
        const QPointF local = target->mapTo(form.get(), QPointF(target->rect().center()));
        QWheelEvent wheel(local, form->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->windowHandle(), &wheel);
    }

    // Drags `text` from outside the program over `target` and lets it go there.
    void DropOn(QWidget* target, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPoint at = target->mapTo(form.get(), target->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->windowHandle(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->windowHandle(), &drop);
    }

    void Paste(int row, const QString& text) {
        QApplication::clipboard()->setText(text);
        Click(Edit(row));
        Edit(row)->selectAll();
        QTest::keyClick(Edit(row), Qt::Key_V, Qt::ControlModifier);
    }

    QScrollArea* Area() const { return form->findChild<QScrollArea*>(); }
};

TEST_F(RowInput, WheelOverAnUnfocusedListChangesNothing) {
    Type(2, "5");
    int changes = 0;
    QObject::connect(List(2), &QComboBox::activated, [&changes] { ++changes; });
    WheelOver(List(2));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(List(2)->currentText().startsWith("V "));
    EXPECT_EQ(Edit(2)->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
}

TEST_F(RowInput, WheelOverTheFocusedListChangesItsUnit) {
    Type(2, "5");
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List(2));
    WheelOver(List(2));
    EXPECT_TRUE(List(2)->currentText().startsWith("mV "));
    EXPECT_EQ(Edit(2)->text(), "5000");
}

TEST_F(RowInput, ADropOnAFieldIsRefused) {
    Type(1, "10");  // R keeps the focus
    DropOn(Edit(2), "abc");
    EXPECT_EQ(Edit(2)->text(), "0");
    DropOn(Edit(1), "abc");
    EXPECT_EQ(Edit(1)->text(), "10");
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
}

// "1e" and 39,997 zeros and "3" is 1000: a field that kept only its first 32,767 characters would
// hold "1e000...0", which reads as 1.
TEST_F(RowInput, AFieldKeepsAPastedNumberOfAnyLength) {
    const QString thousand = "1e" + QString(39997, '0') + "3";
    Paste(1, thousand);
    Key(Qt::Key_Tab);  // the exit keeps a number as typed
    EXPECT_EQ(Edit(1)->text(), thousand);
    Type(2, "5");
    Click(Button("cmdCalcular"));
    EXPECT_EQ(FieldTexts().mid(2, 2), QStringList({"0.005", "0.025"}));
}

TEST_F(RowInput, TheCanvasGrowsAndShrinksWithTheFormulaLine) {
    QWidget* canvas = Area()->widget();
    QScrollBar* bar = Area()->horizontalScrollBar();
    EXPECT_EQ(canvas->size(), QSize(645, 406));
    EXPECT_FALSE(bar->isVisible());

    // R and W give the longest line, "... I = Raíz Cuadrada (W / R)"; in a font a quarter larger
    // than the window's it is wider than the window whatever fonts the system has (Windows' are
    // narrower than Linux's).
    QLabel* line = Label("lblFormulas");
    QFont larger = line->font();
    larger.setPixelSize(larger.pixelSize() * 5 / 4);
    line->setFont(larger);
    Type(1, "10");
    Type(4, "5");
    Click(Button("cmdCalcular"));
    ASSERT_GT(line->geometry().right(), Area()->viewport()->width());
    EXPECT_EQ(canvas->width(), line->geometry().right() + 1);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));  // the area lays out later
    bar->setValue(bar->maximum());  // the whole line can be scrolled into view
    EXPECT_EQ(canvas->mapTo(Area()->viewport(), line->geometry().topRight()).x(),
              Area()->viewport()->width() - 1);

    Click(Button("cmdBorrar"));
    Type(1, "10");
    Type(2, "5");  // a short line
    Click(Button("cmdCalcular"));
    EXPECT_EQ(canvas->size(), QSize(645, 406));
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->isVisible(); }));
}

// The keypad's decimal key types the separator in force; the main keyboard's keys type themselves.
TEST_F(RowInput, TheKeypadDecimalKeyTypesTheCurrentSeparator) {
    const struct {
        const char* name;
        char32_t separator;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
    } cases[] = {
        {"KeypadUnderComma", U',', Qt::Key_Period, Qt::KeypadModifier, "2,5"},
        {"KeypadCommaLayoutUnderPoint", U'.', Qt::Key_Comma, Qt::KeypadModifier, "2.5"},
        {"KeypadUnderPoint", U'.', Qt::Key_Period, Qt::KeypadModifier, "2.5"},
        {"MainPointUnderComma", U',', Qt::Key_Period, Qt::NoModifier, "2.5"},
        {"MainCommaUnderPoint", U'.', Qt::Key_Comma, Qt::NoModifier, "2,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDecimalSeparator(c.separator);
        Click(Edit(2));
        Edit(2)->selectAll();
        QTest::keyClick(Edit(2), Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(Edit(2), c.key, c.modifiers);
        QTest::keyClick(Edit(2), Qt::Key_5, Qt::KeypadModifier);
        EXPECT_EQ(Edit(2)->text(), c.typed);
    }
    // Under "," the number typed on the keypad is kept when the field is left, and counts as 2.5.
    SetDecimalSeparator(U',');
    Click(Edit(2));
    Edit(2)->selectAll();
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_Period, Qt::Key_5})
        QTest::keyClick(Edit(2), key, Qt::KeypadModifier);
    Type(1, "10");
    EXPECT_EQ(Edit(2)->text(), "2,5");
    Click(Button("cmdCalcular"));
    EXPECT_EQ(Edit(3)->text(), "0,25");
    // A unit list takes the key as it comes (a typed "." or "," selects no unit).
    Click(Edit(1));
    Key(Qt::Key_Tab);  // R's list
    ASSERT_EQ(QApplication::focusWidget(), List(1));
    Key(Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(Edit(2)->text(), "2,5");
}

// With scroll bars showing, the arrow keys act in the focused field or list and never scroll.
TEST_F(RowInput, ArrowsStayInTheFocusedControlWithScrollBarsShowing) {
    form->resize(300, 120);
    QScrollBar* across = Area()->horizontalScrollBar();
    QScrollBar* down = Area()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->isVisible() && down->isVisible(); }));
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 2);
    const int x = across->value();
    const int y = down->value();

    Type(2, "5");
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) Key(key);
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
    EXPECT_EQ(Edit(2)->text(), "5");
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List(2));
    across->setValue(x);  // the focus scrolled the list into view
    down->setValue(y);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) Key(key);
    EXPECT_TRUE(List(2)->currentText().startsWith("V "));
    Key(Qt::Key_Down);
    EXPECT_TRUE(List(2)->currentText().startsWith("mV "));
    EXPECT_EQ(Edit(2)->text(), "5000");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_TRUE(List(2)->currentText().startsWith("KV "));
    EXPECT_EQ(Edit(2)->text(), "0.005");
    EXPECT_EQ(across->value(), x);
    EXPECT_EQ(down->value(), y);
}

}  // namespace
}  // namespace tarvenic::testing
