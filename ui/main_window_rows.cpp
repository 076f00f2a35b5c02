// MainWindow: the rules of the four rows: first show, leaving a field, choosing a unit,
// calculating, and clearing. Each reads the widgets, calls the calculator core and writes the
// widgets.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/arithmetic.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/units.h"
#include "ui/accessibility.h"
#include "ui/boxes.h"
#include "ui/canvas.h"
#include "ui/main_window.h"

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

void MainWindow::SelectDefaultUnits() {
    // setCurrentIndex is the program's own selection: it emits no `activated`, so no change runs.
    for (const Quantity quantity : kQuantities) {
        Row& row = RowOf(quantity);
        row.unitList->setCurrentIndex(kUnitLists[static_cast<std::size_t>(quantity)].defaultItem - 1);
        row.appliedExponent = 0;
    }
}

void MainWindow::FirstShown() { SelectDefaultUnits(); }

void MainWindow::FieldLeft(Quantity quantity) {
    // An empty, blank or unreadable text goes back to 0, silently: leaving a field never shows a box.
    // Blanks count as empty whatever the decimal separator is.
    QLineEdit* field = RowOf(quantity).field;
    if (IsBlankOnly(field->text()) || !TryParseNumber(Utf8(field->text()))) {
        field->setText(QStringLiteral("0"));
    }
}

void MainWindow::UnitChosen(Quantity quantity) {
    Row& row = RowOf(quantity);
    const int newExponent = ItemExponent(row.unitList, row.unitList->currentIndex());
    Extended value;
    try {
        value = Rescale(ParseNumber(Utf8(row.field->text())), row.appliedExponent, newExponent);
    } catch (const Error&) {
        // The row's number still counts in the unit in force: show that unit again, so that the
        // list never claims a unit the number is not in.
        for (int i = 0; i < row.unitList->count(); ++i) {
            if (ItemExponent(row.unitList, i) == row.appliedExponent) row.unitList->setCurrentIndex(i);
        }
        throw;
    }
    row.field->setText(FromUtf8(FormatNumber(value)));
    row.appliedExponent = static_cast<std::int8_t>(newExponent);
}

QuantityPanel MainWindow::ReadPanel() const {
    QuantityPanel panel;
    for (const Quantity quantity : kQuantities) {
        const Row& row = RowOf(quantity);
        panel.rows[static_cast<std::size_t>(quantity)] = {Utf8(row.field->text()), row.appliedExponent};
    }
    return panel;
}

void MainWindow::CalculateClicked() {
    QuantityPanel panel = ReadPanel();
    const SolveResult result = Solve(panel);
    if (result.notice) {
        ShowNotice(FromUtf8(*result.notice));
        return;
    }
    for (const Quantity quantity : kQuantities) {
        RowOf(quantity).field->setText(FromUtf8(panel.rows[static_cast<std::size_t>(quantity)].text));
    }
    formulaLine_->setText(FromUtf8(result.formulaLine));
    FitToText(formulaLine_);
    FitCanvasToControls(formulaLine_->parentWidget());  // a longer line brings a horizontal scroll bar
    AnnounceTextChange(formulaLine_);
}

void MainWindow::ClearClicked() {
    SelectDefaultUnits();
    for (const Row& row : rows_) row.field->setText(QStringLiteral("0"));
}

}  // namespace tarvenic
