// MainWindow: the user's events on the rows: first show, leaving a field, choosing a unit,
// calculating, and clearing. Each reads the rows, applies the core's rule and writes the rows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "core/panel.h"
#include "core/reports.h"
#include "core/solve.h"
#include "ui/accessibility.h"
#include "ui/boxes.h"
#include "ui/canvas.h"
#include "ui/core_text.h"
#include "ui/main_window.h"

namespace tarvenic {

QuantityRow MainWindow::ReadRow(Quantity quantity) const {
    const Row& row = rows_[quantity];
    return {row.field->text().toStdString(), row.unitExponent,
            static_cast<std::size_t>(row.unitList->currentIndex())};
}

void MainWindow::WriteRow(Quantity quantity, const QuantityRow& state) {
    Row& row = rows_[quantity];
    const QString text = FromCoreText(state.text);
    if (row.field->text() != text) row.field->setText(text);
    // The program's own selection emits no `activated`, so it runs no change of unit.
    row.unitList->setCurrentIndex(static_cast<int>(state.unit));
    row.unitExponent = state.unitExponent;
}

QuantityPanel MainWindow::ReadPanel() const {
    QuantityPanel panel;
    for (const Quantity quantity : kQuantities) panel.rows[quantity] = ReadRow(quantity);
    return panel;
}

void MainWindow::WritePanel(const QuantityPanel& panel) {
    for (const Quantity quantity : kQuantities) WriteRow(quantity, panel.rows[quantity]);
}

void MainWindow::FirstShown() {
    QuantityPanel panel = ReadPanel();
    SelectDefaultUnits(panel);
    WritePanel(panel);
}

void MainWindow::FieldLeft(Quantity quantity) {
    QuantityRow row = ReadRow(quantity);
    LeaveField(row);
    WriteRow(quantity, row);
}

void MainWindow::UnitChosen(Quantity quantity) {
    QuantityRow row = ReadRow(quantity);
    const std::exception_ptr error = ChangeUnit(row, quantity);
    WriteRow(quantity, row);
    if (error) std::rethrow_exception(error);
}

void MainWindow::CalculateClicked() {
    QuantityPanel panel = ReadPanel();
    const SolveResult result = Solve(panel);
    if (result.notice) {
        ShowNotice(FromCoreText(*result.notice));
        return;
    }
    WritePanel(panel);
    formulaLine_->setText(FromCoreText(result.formulaLine));
    FitToText(formulaLine_);
    FitCanvasToControls(formulaLine_->parentWidget());  // a longer line brings a horizontal scroll bar
    AnnounceResult(formulaLine_, resultNotice_, FromCoreText(ResultAnnouncement(panel, result)));
}

void MainWindow::ClearClicked() {
    QuantityPanel panel = ReadPanel();
    Clear(panel);
    WritePanel(panel);
}

}  // namespace tarvenic
