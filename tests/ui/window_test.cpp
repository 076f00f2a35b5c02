// The main window as a user meets it: places and sizes, focus, keys, clicks, scrolling.
#include <QAbstractItemView>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>

#include "core/window_layout.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

using layout::Find;

// The layout counts from the canvas's top left corner, so the point compares directly with pos()
// of a control, which is relative to its parent.
QPoint PlaceOf(const layout::Control& control) { return {control.x, control.y}; }

// Every control of the layout at its place and in its font; fields, lists, buttons and pictures in
// their size too.
TEST_F(WindowTest, EveryControlStandsAtItsPlaceInItsFont) {
    // frameGeometry() includes the title bar and borders, as the layout's outer size does;
    // geometry() would leave them out.
    EXPECT_EQ(form->frameGeometry(), QRect(layout::kWindowX, layout::kWindowY, layout::kWindowOuterSize.width,
                                           layout::kWindowOuterSize.height));
    for (const layout::Control& control : layout::kControls) {
        // The name goes in with its length, so the conversion does not rely on a terminating zero.
        const QString name = QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
        SCOPED_TRACE(name.toStdString());
        const auto* w = form->findChild<QWidget*>(name);
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), PlaceOf(control));
        // A control without a width in the layout has no fixed size to compare; only its place and
        // font are checked.
        if (control.width > 0) {
            EXPECT_EQ(w->size(), QSize(control.width, control.height));
        }
        EXPECT_EQ(w->font().pixelSize(), control.font.pixelSize);
        EXPECT_EQ(w->font().bold(), control.font.bold);
    }
}

TEST_F(WindowTest, LabelsFitTheirTextAndTheFontsHoldTheLayout) {
    EXPECT_EQ(QFontMetrics(form->font()).height(), 13);  // "0" of the window font
    // Captions in their fonts are about as large as the layout's boxes for them.
    const struct {
        const char* name;
        QSize approx;
    } captions[] = {{"Label8", {516, 19}}, {"Label1", {104, 19}}, {"Label4", {86, 19}}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.name);
        const QSize size = Label(c.name)->size();
        // The width may differ by 5 percent and the height by 2 pixels: Label8 passes from 490.2
        // to 541.8 wide and from 17 to 21 high.
        EXPECT_NEAR(size.width(), c.approx.width(), c.approx.width() * 0.05);
        EXPECT_NEAR(size.height(), c.approx.height(), 2);
    }
    EXPECT_LE(Label("Label11")->width(), Find("Label11").wrapWidth);  // wraps, in several lines
    EXPECT_GE(Label("Label11")->height(), 4 * QFontMetrics(Label("Label11")->font()).height());
    EXPECT_LT(Label("Label7")->geometry().right(), Find("Label9").x);  // ends before the e-mail address
    EXPECT_EQ(Label("lblFormulas")->text(), QString());
    EXPECT_NEAR(Label("lblFormulas")->width(), 6, 1);  // empty: measured as one blank
}

// No text of the window is cut: by its font's metrics, every label's text fits inside the label (a
// wrapped one in its lines) and every button's caption inside the part of the button its style
// draws text in. Wine and Windows give other fonts than Linux; this runs on each.
TEST_F(WindowTest, EveryLabelAndButtonHoldsItsWholeText) {
    Type(1, "10");
    Type(2, "5");
    Click(Button("cmdCalcular"));  // the formula line at its longest width of the two-value solves
    int checked = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // Picture labels and the hidden ones have nothing to measure. isVisibleTo() asks whether
        // the label would show if the form did, so the result does not depend on the state of the
        // form itself.
        if (label->text().isEmpty() || !label->isVisibleTo(form.get())) continue;
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        // With wrapping, the metrics break lines at the width of the room, so text that is too
        // long shows up as excess height; on a single line it shows up as excess width.
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(room, flags | int(label->alignment()), label->text());
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        ++checked;
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString() + ": " + button->text().toStdString());
        QStyleOptionButton option;
        // initFrom() fills in what any widget has, such as its rectangle, state and font metrics.
        // The caption is particular to buttons and has to be set separately.
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width());
        EXPECT_LE(metrics.height(), room.height());
        ++checked;
    }
    // The count keeps the test from passing when the loops find nothing or skip too much. A new
    // label with text or a new button changes it.
    EXPECT_EQ(checked, 13);  // the eleven labels with text and both buttons
}

TEST_F(WindowTest, PicturesHaveTheirSizesAndTheLogoIsTransparent) {
    const QPixmap logo = Label("Image2")->pixmap();
    // The size is taken in layout units: a pixmap with a device pixel ratio of 2 has twice as many
    // pixels each way and still matches.
    EXPECT_EQ(logo.deviceIndependentSize().toSize(), QSize(Find("Image2").width, Find("Image2").height));
    const QImage image = logo.toImage();
    // The bottom left pixel must be fully transparent. The row comes from the image's own height,
    // since pixel() counts device pixels.
    EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0);
    EXPECT_TRUE(Label("Image3")->isVisibleTo(form.get()));
    EXPECT_FALSE(Label("Image4")->isVisibleTo(form.get()));
    EXPECT_TRUE(Label("Image1")->isVisibleTo(form.get()));
    EXPECT_FALSE(Label("Image6")->isVisibleTo(form.get()));
}

// With R = 10 and W = 5 the voltage is the root of 10 * 5, so the formula line starts with the
// root formula and is long enough to reach Label11.
TEST_F(WindowTest, FormulaLineGrowsToTheRightOverTheAdvertisement) {
    Type(1, "10");
    Type(4, "5");
    Click(Button("cmdCalcular"));
    QLabel* line = Label("lblFormulas");
    ASSERT_TRUE(line->text().startsWith(QStringLiteral("F\u00f3rmulas utilizadas: E = Ra\u00edz")));
    EXPECT_EQ(line->pos(), PlaceOf(Find("lblFormulas")));
    EXPECT_GT(line->geometry().right(), Find("Label11").x);
    const QRect overlap = line->geometry().intersected(Label("Label11")->geometry());
    // The overlap has to exist before its centre can tell anything about stacking.
    ASSERT_FALSE(overlap.isEmpty());
    // childAt() returns the topmost child at a point, so this proves that the line is drawn over
    // Label11 and not under it.
    EXPECT_EQ(form->findChild<QWidget*>("canvas")->childAt(overlap.center()), line);
}

TEST_F(WindowTest, StartsWithEdit1FocusedAndItsTextSelected) {
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->selectedText(), "0");
    // The typed digit replaces the selected "0"; without the selection the field would hold both
    // digits.
    QTest::keyClicks(Edit(1), "5");
    EXPECT_EQ(Edit(1)->text(), "5");
}

TEST_F(WindowTest, TabCyclesThroughTheControlsBothWays) {
    // Edit1 has the focus at the start, so the first Tab leads to ComboBox1 and the tenth closes
    // the cycle at Edit1.
    const QStringList forward = {"ComboBox1", "Edit2",     "ComboBox2",   "Edit3",     "ComboBox3",
                                 "Edit4",     "ComboBox4", "cmdCalcular", "cmdBorrar", "Edit1"};
    for (const QString& name : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    // Reversed, the list begins with Edit1, where the forward round has just ended. It moves to
    // the end, so the first step back expects cmdBorrar.
    backward.removeFirst();
    backward << "Edit1";
    for (const QString& name : backward) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
}

TEST_F(WindowTest, TabSelectsAFieldsTextAClickDoesNot) {
    Edit(2)->setText("123");
    // Two steps from Edit1: ComboBox1, then Edit2.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Edit(2));
    EXPECT_EQ(Edit(2)->selectedText(), "123");

    Edit(3)->setText("456");
    Click(Edit(3));
    ASSERT_EQ(QApplication::focusWidget(), Edit(3));
    EXPECT_FALSE(Edit(3)->hasSelectedText());
}

// Right and Down go one step forward, Left and Up one step back. The cycle wraps, so Down on
// cmdBorrar, the last control, reaches Edit1.
TEST_F(WindowTest, ArrowKeysOnAButtonFollowTheTabCycle) {
    Button("cmdCalcular")->setFocus();
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdBorrar"));
    Key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    Button("cmdBorrar")->setFocus();
    Key(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdCalcular"));
    Key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), List(4));
}

TEST_F(WindowTest, EnterInAFieldPressesNoButton) {
    Type(1, "10");
    Type(2, "5");
    int clicks = 0;
    for (const char* name : {"cmdCalcular", "cmdBorrar"}) {
        QObject::connect(Button(name), &QPushButton::clicked, [&clicks] { ++clicks; });
    }
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    // Runs the event loop for a moment, so that a click delivered late would be counted too.
    QTest::qWait(50);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Edit(2)->text(), "5");
    // A solve would have put 5 / 10 = 0.5 here.
    EXPECT_EQ(Edit(3)->text(), "0");
}

TEST_F(WindowTest, EnterOrSpaceOnAFocusedButtonPressesIt) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        Type(1, "10");
        Type(2, "5");
        Button("cmdCalcular")->setFocus();
        Key(key);
        EXPECT_EQ(Edit(3)->text(), "0.5");
        // Clearing also prepares the next key's round: rows 3 and 4 must be back at 0 for the
        // solve to see two values again.
        Button("cmdBorrar")->setFocus();
        Key(key);
        EXPECT_EQ(Edit(3)->text(), "0");
    }
}

// Expected values: I = 5 / 10 = 0.5 and W = 5 * 0.5 = 2.5. mid(0, 4) leaves out the formula line,
// the fifth text.
TEST_F(WindowTest, ClickRunsTheFieldsExitBeforeTheButton) {
    Type(1, "10");
    Type(2, "5");
    Type(3, "abc");  // Edit3 keeps the focus, holding a word
    Click(Button("cmdCalcular"));
    // The exit turned the word into 0 first, so the solve saw exactly two values.
    EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"10", "5", "0.5", "2.5"}));
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdCalcular"));
}

TEST_F(WindowTest, UnitListsTakeNoTextAndDropDownAsWideAsTheBox) {
    QComboBox* list = List(1);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->currentText().left(4), "Ohms");
    list->showPopup();
    // The view sits in a popup window of its own, whose width is the one the user sees.
    QWidget* popup = list->view()->window();
    // Sizes and row places are read only once the popup is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_EQ(popup->width(), list->width());
    // A label too long for the popup would not be shortened with dots.
    EXPECT_EQ(list->view()->textElideMode(), Qt::ElideNone);
    EXPECT_FALSE(list->view()->verticalScrollBar()->isVisible());  // all four labels at once
    for (int i = 0; i < 4; ++i) {
        const QRect row = list->view()->visualRect(list->model()->index(i, 0));
        EXPECT_GE(row.top(), 0) << i;
        EXPECT_LE(row.bottom(), list->view()->viewport()->height()) << i;
    }
    list->hidePopup();
}

TEST_F(WindowTest, ScrollsWhenSmallAndBringsTheFocusIntoView) {
    auto* area = form->findChild<QScrollArea*>();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    form->resize(300, 150);
    // Lets the resize and the scroll bars' update take place before they are checked.
    QTest::qWait(20);
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(Edit(1)->pos(), PlaceOf(Find("Edit1")));  // controls keep their places on the canvas
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Tab);       // to cmdCalcular, below the visible part
    ASSERT_EQ(QApplication::focusWidget(), Button("cmdCalcular"));
    // The visible part of the canvas in canvas coordinates, the same ones the button's geometry
    // uses: the viewport's corner is mapped to the canvas, and the size is the viewport's.
    const QRect shown(area->widget()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    EXPECT_TRUE(shown.contains(Button("cmdCalcular")->geometry()));
}

TEST_F(WindowTest, TimersRunWithTheirIntervals) {
    const auto* timer1 = form->findChild<QTimer*>("Timer1");
    const auto* timer2 = form->findChild<QTimer*>("Timer2");
    // Both pointers are dereferenced below, so a missing timer ends the test here.
    ASSERT_TRUE(timer1 && timer2);
    EXPECT_TRUE(timer1->isActive());
    EXPECT_TRUE(timer2->isActive());
    // Intervals are in milliseconds.
    EXPECT_EQ(timer1->interval(), 4000);
    EXPECT_EQ(timer2->interval(), 5000);
}

TEST_F(WindowTest, ScreenReadersFindEveryControlAndTheWindow) {
    EXPECT_FALSE(form->accessibleDescription().isEmpty());
    for (int row = 1; row <= 4; ++row) {
        // A field is named through its buddy caption, which DescribeRow sets, so its name is asked
        // of the accessible interface; the widget's own accessibleName() may be empty.
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(Edit(row))->text(QAccessible::Name).isEmpty())
            << row;
        // A list needs a name of its own: WindowFactory gives a ListAccessible only to a list that
        // has one.
        EXPECT_FALSE(List(row)->accessibleName().isEmpty()) << row;
    }
    EXPECT_EQ(Button("cmdCalcular")->text(), "Calcular");
    EXPECT_EQ(Button("cmdBorrar")->text(), "Borrar valores");
    EXPECT_EQ(form->windowIconText(), "Tarvenic 1.0");
    // Only the start of the title is fixed; what follows the parenthesis is left open.
    EXPECT_TRUE(form->windowTitle().startsWith("Ruvelta 1.0 ("));
}

}  // namespace
}  // namespace tarvenic::testing
