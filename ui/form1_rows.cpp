// TForm1: the rules of the four rows: first show, leaving a field, changing a unit, calculating,
// and resetting. Each reads the widgets, calls the calculator core and writes the widgets.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "accessibility.h"
#include "arithmetic.h"
#include "boxes.h"
#include "canvas.h"
#include "errors.h"
#include "form1.h"
#include "number_text.h"
#include "units.h"

namespace tarvenic {

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Blanks are the control characters and the space, codes 0 to 32.
bool IsBlankOnly(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 32) return false;
    }
    return true;
}

int ItemExponent(const QComboBox* list, int index) { return UnitExponent(Utf8(list->itemText(index))); }

}  // namespace

void TForm1::SelectDefaultUnits() {
    // setCurrentIndex is the program's own selection: it emits no `activated`, so no change runs.
    for (int row = 1; row <= kRowCount; ++row) {
        UnitList(row)->setCurrentIndex(kUnitLists[row - 1].defaultItem - 1);
    }
    unitExp_.fill(0);
}

void TForm1::FormShow() { SelectDefaultUnits(); }

void TForm1::EditExit(int row) {
    QLineEdit* field = Field(row);
    if (IsBlankOnly(field->text())) field->setText(QStringLiteral("0"));
    // Silently: leaving a field never shows a box.
    if (!TryParseNumber(Utf8(field->text()))) field->setText(QStringLiteral("0"));
}

void TForm1::ComboBoxChange(int row) {
    QComboBox* list = UnitList(row);
    QLineEdit* field = Field(row);
    const int newExp = ItemExponent(list, list->currentIndex());
    Extended value;
    try {
        value = Rescale(ParseNumber(Utf8(field->text())), unitExp_[row - 1], newExp);
    } catch (const Error&) {
        // The row's number still counts in the unit in force: show that unit again, so that the
        // list never claims a unit the number is not in.
        for (int i = 0; i < list->count(); ++i) {
            if (ItemExponent(list, i) == unitExp_[row - 1]) list->setCurrentIndex(i);
        }
        throw;
    }
    field->setText(FromUtf8(FormatNumber(value)));
    unitExp_[row - 1] = static_cast<std::int8_t>(newExp);
}

QuantityPanel TForm1::ReadPanel() const {
    QuantityPanel panel;
    for (int row = 1; row <= kRowCount; ++row) {
        QuantityRow& r = panel.rows[row - 1];
        r.text = Utf8(Field(row)->text());
        r.selectedUnit = UnitList(row)->currentIndex() + 1;
        r.unitExp = unitExp_[row - 1];
    }
    panel.formulaLine = Utf8(lblFormulas->text());
    return panel;
}

void TForm1::cmdCalcularClick() {
    QuantityPanel panel = ReadPanel();
    if (const auto notice = Solve(panel)) {
        ShowNotice(FromUtf8(*notice));
        return;
    }
    for (int row = 1; row <= kRowCount; ++row) Field(row)->setText(FromUtf8(panel.rows[row - 1].text));
    lblFormulas->setText(FromUtf8(panel.formulaLine));
    FitToText(lblFormulas);
    FitCanvasToControls(canvas_);  // a longer line brings up the horizontal scroll bar
    AnnounceTextChange(lblFormulas);
}

void TForm1::cmdBorrarClick() {
    SelectDefaultUnits();
    for (int row = 1; row <= kRowCount; ++row) Field(row)->setText(QStringLiteral("0"));
}

}  // namespace tarvenic
