// The rules of the four rows as a user meets them: leaving a field, changing a unit, resetting.
#include <QAbstractItemView>

#include "core/number_text.h"
#include "tests/ui/window_fixture.h"

namespace tarvenic::testing {
namespace {

TEST_F(WindowTest, FirstShowSelectsTheDefaultUnitsAndDoesNotRunAgain) {
    const QStringList defaults = {"Ohms", "V", "A (Ampere)", "W (Watt)"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(List(row)->currentText().section("  ", 0, 0), defaults[row - 1]) << row;
        EXPECT_EQ(UnitExponentOf(row), 0) << row;
    }
    List(2)->setFocus();
    Key(Qt::Key_Up);  // KV
    ASSERT_EQ(UnitExponentOf(2), 3);
    form->showMinimized();
    QTest::qWait(20);
    form->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(List(2)->currentIndex(), 0);
    EXPECT_EQ(UnitExponentOf(2), 3);
}

TEST_F(WindowTest, LeavingAFieldKeepsANumberAsTypedAndTurnsTheRestIntoZero) {
    const struct {
        QString typed;
        QString left;
    } cases[] = {
        {"", "0"},
        {"   ", "0"},
        {"\t", "0"},  // a pasted tab
        {QString(" \x01\x1f "), "0"},
        {"palabra", "0"},
        {"\u00a012", "0"},  // the no-break space is not a blank
        {"007", "007"},
        {" 12 ", " 12 "},
        {"1e", "1e"},
        {"-.", "-."},
    };
    bool boxSeen = false;
    std::unique_ptr<QObject> watcher(WhenBoxOpens([&](QWidget* box) {
        boxSeen = true;
        box->close();
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Click(Edit(1));
        Edit(1)->setText(c.typed);  // as if pasted
        Key(Qt::Key_Tab);
        EXPECT_EQ(Edit(1)->text(), c.left);
    }
    QTest::qWait(30);
    EXPECT_FALSE(boxSeen);
}

TEST_F(WindowTest, LeavingRunsOnlyWhenTheFocusMovesWithinTheWindow) {
    Type(1, "abc");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Edit(1)->text(), "abc");  // another window took the activation: no exit
    other.close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Click(List(1));  // a click on a list moves the focus: the exit runs before the list opens
    EXPECT_EQ(Edit(1)->text(), "0");
    List(1)->hidePopup();
}

struct Step {
    int item;  // 0-based item chosen in the row's list
    const char* shown;
    int exponent;
};

struct ConversionCase {
    const char* name;
    int row;
    const char* typed;
    std::vector<Step> steps;
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class UnitChanges : public WindowTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(UnitChanges, ConvertTheNumberShown) {
    const ConversionCase& c = GetParam();
    Type(c.row, c.typed);
    for (const Step& step : c.steps) {
        List(c.row)->setFocus();
        // Choose the item with the keyboard on the closed list, one step at a time, as a user does.
        while (List(c.row)->currentIndex() < step.item) Key(Qt::Key_Down);
        while (List(c.row)->currentIndex() > step.item) Key(Qt::Key_Up);
        EXPECT_EQ(Edit(c.row)->text(), step.shown);
        EXPECT_EQ(UnitExponentOf(c.row), step.exponent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UnitChanges,
    ::testing::Values(
        ConversionCase{"VoltsToMillivoltsAndBack", 2, "5", {{2, "5000", -3}, {1, "5", 0}}},
        ConversionCase{"OhmsToKiloOhms", 1, "1500", {{1, "1.5", 3}}},
        ConversionCase{
            "NineDigitsAtTheFirstChange", 2, "123.456789012", {{0, "0.123456789", 3}, {1, "123.456789", 0}}},
        ConversionCase{"ZeroStaysZero", 3, "0", {{3, "0", -9}, {0, "0", 0}, {2, "0", -6}}},
        // Every arrow step converts once: W to mW, then mW to µW.
        ConversionCase{"ArrowWalkConvertsPerStep", 4, "5", {{2, "5000", -3}, {3, "5000000", -6}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, ChoosingTheCurrentUnitAgainRewritesTheNumber) {
    Type(2, "007");
    List(2)->setFocus();
    List(2)->showPopup();
    QAbstractItemView* view = List(2)->view();
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // the list ignores a too-early release
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(Edit(2)->text(), "7");
    EXPECT_EQ(UnitExponentOf(2), 0);
}

struct FailedChange {
    const char* name;
    const char* text;
    char32_t separatorAtChange;
    const char* message;
};
void PrintTo(const FailedChange& c, std::ostream* out) { *out << c.name; }

class FailedUnitChange : public WindowTest, public ::testing::WithParamInterface<FailedChange> {};

// A change that cannot convert is reported; the field, the exponent and the list all keep the unit
// in force, so that the next solve counts the number in the unit the list shows.
TEST_P(FailedUnitChange, IsReportedAndTheListReturnsToTheUnitInForce) {
    const FailedChange& c = GetParam();
    Type(1, c.text);
    List(1)->setFocus();
    SetDecimalSeparator(c.separatorAtChange);
    auto seen = AnswerNextBox(Qt::Key_Return);
    Key(Qt::Key_Down);  // Ohms -> m Ohms, 10^-3
    ASSERT_TRUE(seen->has_value());
    EXPECT_EQ((*seen)->title, "Tarvenic 1.0");
    EXPECT_EQ((*seen)->text, c.message);
    EXPECT_EQ(Edit(1)->text(), c.text);
    EXPECT_EQ(UnitExponentOf(1), 0);
    EXPECT_TRUE(List(1)->currentText().startsWith("Ohms  "));

    SetDecimalSeparator(U'.');
    Type(1, "2");
    Type(3, "3");
    Click(Button("cmdCalcular"));
    EXPECT_EQ(Edit(2)->text(), "6");  // 2 ohms, as the list shows
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailedUnitChange,
    ::testing::Values(FailedChange{"Overflow", "1E4931", U'.', "Floating point overflow."},
                      FailedChange{"SeparatorChanged", "2.5", U',',
                                   "'\u20682.5\u2069' is not a valid floating point value."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, ResetRestoresFieldsAndUnitsButKeepsTheFormulaLine) {
    List(1)->setFocus();
    Key(Qt::Key_Up);  // K Ohms
    Type(1, "4");
    Type(2, "12");
    Click(Button("cmdCalcular"));
    const QString formulas = Label("lblFormulas")->text();
    ASSERT_FALSE(formulas.isEmpty());

    Click(Button("cmdBorrar"));
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(Edit(row)->text(), "0") << row;
        EXPECT_EQ(UnitExponentOf(row), 0) << row;
    }
    EXPECT_TRUE(List(1)->currentText().startsWith("Ohms  "));
    EXPECT_EQ(Label("lblFormulas")->text(), formulas);

    Type(1, "1500");  // the next change converts from exponent 0
    List(1)->setFocus();
    Key(Qt::Key_Up);
    EXPECT_EQ(Edit(1)->text(), "1.5");
}

}  // namespace
}  // namespace tarvenic::testing
