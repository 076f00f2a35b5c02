// What the rows take and what they refuse, through the window as the platform delivers it: wheel
// notches and drops are sent to the window's native window, which hands them to the control under the
// pointer; pastes go through the clipboard. Also the canvas, which grows with the formula line.
#include <QClipboard>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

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

    Type(1, "10");
    Type(4, "5");  // R and W: the longest line, "... I = Raíz Cuadrada (W / R)"
    Click(Button("cmdCalcular"));
    QLabel* line = Label("lblFormulas");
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

}  // namespace
}  // namespace tarvenic::testing
