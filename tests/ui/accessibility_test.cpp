// What the window's accessible interfaces tell a screen reader, read in the process. The whole path
// over the accessibility bus, with real input, is tests/a11y/screen_reader_test.py.
#include <QAbstractItemView>
#include <QAccessible>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

QString NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

TEST_F(WindowTest, FieldsAreNamedAndLabelledByTheirCaptions) {
    const char* captions[] = {"(R) Resistencia", "(E) Tensi\u00f3n", "(I) Corriente", "(W) Potencia"};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Edit(row));
        EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(captions[row - 1]));
        const auto labels = field->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->object(),
                  static_cast<QObject*>(Label(QStringLiteral("Label%1").arg(row).toLatin1())));
    }
}

TEST_F(WindowTest, UnitListsReadTheirRowAndTheUnitLabelOnly) {
    const struct {
        int row;
        int item;  // 0-based
        const char* closed;
    } cases[] = {
        {1, 2, "Unidad de resistencia: Ohms"},
        {1, 0, "Unidad de resistencia: M Ohms (10^6 Ohms)"},
        {2, 3, "Unidad de tensi\u00f3n: \u00b5V (10^-6 V)"},
        {3, 1, "Unidad de corriente: mA  (mili Ampere) (10^-3 A)"},
        {4, 1, "Unidad de potencia: W (Watt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        List(c.row)->setCurrentIndex(c.item);
        EXPECT_EQ(NameOf(List(c.row)), QString::fromUtf8(c.closed));
    }
    // The open list: each item reads the label that ends the closed list's name.
    for (int row = 1; row <= 4; ++row) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(List(row))->child(0);
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->object(), static_cast<QObject*>(List(row)->view()));
        ASSERT_EQ(open->childCount(), 4);
        for (int item = 0; item < 4; ++item) {
            List(row)->setCurrentIndex(item);
            const QString label = open->child(item)->text(QAccessible::Name);
            SCOPED_TRACE(label.toStdString());
            EXPECT_FALSE(label.isEmpty());
            EXPECT_FALSE(label.contains("x10^"));
            EXPECT_TRUE(NameOf(List(row)).endsWith(": " + label));
        }
    }
}

TEST_F(WindowTest, PicturesAndTheFormulaLineReadWhatTheyShow) {
    for (const char* picture : {"Image1", "Image2", "Image3", "Image4", "Image6"}) {
        EXPECT_FALSE(NameOf(Label(picture)).isEmpty()) << picture;
    }
    EXPECT_TRUE(NameOf(Label("Image1")).startsWith("Ley de Ohm: E = I \u00d7 R"));

    Type(1, "10");
    Type(2, "5");
    Click(Button("cmdCalcular"));
    const QString line = Label("lblFormulas")->text();
    ASSERT_TRUE(line.startsWith("F\u00f3rmulas utilizadas: I = E / R"));
    EXPECT_EQ(NameOf(Label("lblFormulas")), line);
}

// Moving the caret in a field must not cut its value: the text is one run of attributes (Qt 6.4's
// own line edit reports an empty run at every offset, which Orca reads as line ends: "2." for 2.5).
TEST_F(WindowTest, AFieldReadsItsTextAsOneRunAndTakesEdits) {
    Type(2, "2.5");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Edit(2));
    ASSERT_EQ(field->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 3);
    EXPECT_EQ(text->text(0, 3), "2.5");
    for (int offset = 0; offset <= 3; ++offset) {
        SCOPED_TRACE(offset);
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 3);
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), "2.5");
    EXPECT_EQ(text->cursorPosition(), Edit(2)->cursorPosition());
    EXPECT_TRUE(field->state().editable);

    ASSERT_NE(field->editableTextInterface(), nullptr);
    field->editableTextInterface()->replaceText(0, 3, "7");
    EXPECT_EQ(Edit(2)->text(), "7");
    EXPECT_EQ(field->text(QAccessible::Value), "7");
}

// A change of unit is a change of value (Qt passes QComboBox's value change on to the bus as such),
// which screen readers speak for the focused list. The lists never share a value: Orca 43 skips a
// value equal to the last one it spoke, from whichever control.
TEST_F(WindowTest, UnitListsHaveTheirItemAsValueNoTwoAlike) {
    QSet<int> values;
    for (int row = 1; row <= 4; ++row) {
        QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(List(row))->valueInterface();
        ASSERT_NE(value, nullptr) << row;
        QList<int> items;
        for (int item = 0; item < 4; ++item) {
            List(row)->setCurrentIndex(item);
            items << value->currentValue().toInt();
            values.insert(items.back());
        }
        EXPECT_EQ(value->minimumValue().toInt(), items.front()) << row;
        EXPECT_EQ(value->maximumValue().toInt(), items.back()) << row;
    }
    EXPECT_EQ(values.size(), 16);
}

// After Calcular the window's hidden result notice, a notification, carries the computed values and
// the formulas (Qt before 6.8 shows it to the bus; from 6.8 the same text is announced). The focus
// stays on the button.
TEST_F(WindowTest, CalcularPutsTheResultInTheNotice) {
    Type(1, "10");
    Type(2, "5");
    Click(Button("cmdCalcular"));
    auto* notice = form->findChild<QWidget*>("resultNotice");
    ASSERT_NE(notice, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(notice);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(
        spoken->text(QAccessible::Name),
        "(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2.5 W (Watt). F\u00f3rmulas utilizadas: I = E / R   "
        "W = (E^2) / R");
#endif
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdCalcular"));
}

// Assistive technology presses a button through its interface (AT-SPI's Press, UI Automation's
// Invoke: Qt clicks without moving the focus) and sets a unit list's item through its value. Either
// first leaves the field being edited, as a click does: "abc" there becomes "0" without a box.
TEST_F(WindowTest, PressesThroughTheInterfaceLeaveTheFieldFirst) {
    Type(1, "10");
    Type(2, "5");
    Type(4, "abc");  // keeps the focus
    auto seen = AnswerNextBox(Qt::Key_Return);
    QAccessibleInterface* calculate = QAccessible::queryAccessibleInterface(Button("cmdCalcular"));
    ASSERT_NE(calculate->actionInterface(), nullptr);
    QSignalSpy clicked(Button("cmdCalcular"), &QPushButton::clicked);
    calculate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }));  // Qt clicks 100 ms later
    EXPECT_FALSE(seen->has_value()) << (*seen)->text.toStdString();
    EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"10", "5", "0.5", "2.5"}));
    EXPECT_TRUE(Button("cmdCalcular")->hasFocus());

    Type(1, "abc");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(2));
    list->valueInterface()->setCurrentValue(list->valueInterface()->currentValue().toInt() + 1);  // V to mV
    ASSERT_TRUE(QTest::qWaitFor([&] { return UnitExponentOf(2) != 0; }));  // once the call has returned
    EXPECT_FALSE(seen->has_value());
    EXPECT_EQ(Edit(1)->text(), "0");
    EXPECT_EQ(Edit(2)->text(), "5000");
    EXPECT_EQ(UnitExponentOf(2), -3);
    EXPECT_TRUE(List(2)->hasFocus());
}

// The routes of assistive technology that give no focus-out: a focus move through the interface
// (a control's SetFocus action, which AT-SPI's grabFocus calls) while another window is active, and
// text written into a field that does not have the focus. Either way the field's exit rule runs at
// once, so "abc" never reaches a solve or a change of unit, whatever comes next.
TEST_F(WindowTest, FocusMovesAndWritesWithoutAFocusOutStillLeaveTheField) {
    const auto setFocus = [](QWidget* control) {
        QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
            QAccessibleActionInterface::setFocusAction());
    };
    const auto write = [](QLineEdit* field, const QString& text) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(field);
        edit->editableTextInterface()->replaceText(0, int(field->text().size()), text);
    };
    const auto reactivate = [this] {
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    };
    const auto press = [](QWidget* button) {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    const struct {
        const char* name;
        bool inactive;                 // another window is active during `route`
        std::function<void()> before;  // with the window active
        std::function<void()> route;
        std::function<void()> then;
    } cases[] = {
        {"SetFocus on Calcular, then Press", true, [this] { Type(1, "abc"); },
         [&] { setFocus(Button("cmdCalcular")); }, [&] { press(Button("cmdCalcular")); }},
        {"SetFocus on Calcular, then Space once active", true, [this] { Type(1, "abc"); },
         [&] { setFocus(Button("cmdCalcular")); },
         [&] {
             ASSERT_TRUE(reactivate());
             Key(Qt::Key_Space);
         }},
        {"SetFocus on R's unit list, then Down once active", true, [this] { Type(1, "abc"); },
         [&] { setFocus(List(1)); },
         [&] {
             ASSERT_TRUE(reactivate());
             Key(Qt::Key_Down);
         }},
        {"abc written into R while E has the focus, then a click on Calcular", false,
         [this] { Click(Edit(2)); }, [&] { write(Edit(1), "abc"); },
         [this] { Click(Button("cmdCalcular")); }},
        {"abc written into R, focused, while the window is inactive, then R's unit changed", true,
         [this] { Click(Edit(1)); }, [&] { write(Edit(1), "abc"); },
         [&] {
             QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(1));
             list->valueInterface()->setCurrentValue(list->valueInterface()->currentValue().toInt() + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(1, "0");
        Type(2, "5");
        Type(3, "0.5");
        Type(4, "0");
        c.before();
        QWidget other;  // another window that takes the activation
        if (c.inactive) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        c.route();
        EXPECT_EQ(Edit(1)->text(), "0") << "the exit rule ran at once";
        auto seen = AnswerNextBox(Qt::Key_Return);
        c.then();
        QTest::qWait(300);  // a press through the interface clicks 100 ms later
        EXPECT_FALSE(seen->has_value()) << (*seen)->text.toStdString();
        other.hide();
        ASSERT_TRUE(reactivate());
    }
}

// While a box is open the window takes no presses, from assistive technology neither: a press
// then would open a second box inside the first.
TEST_F(WindowTest, APressThroughTheInterfaceIsDroppedWhileABoxIsOpen) {
    Type(1, "1");
    Type(2, "2");
    Type(3, "3");
    int boxes = 0;
    QWidget* last = nullptr;
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("boxWatcher"));  // deleted by TearDown
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box == last) return;
        last = box;
        if (++boxes > 1) return QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        QAccessible::queryAccessibleInterface(Button("cmdCalcular"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTimer::singleShot(400, box, [box] { QTest::keyClick(box->focusWidget(), Qt::Key_Return); });
    });
    poll->start(5);
    Click(Button("cmdCalcular"));  // the notice for three values
    QTest::qWait(200);
    EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace tarvenic::testing
