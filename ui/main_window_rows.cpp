// MainWindow: the user's events, each read from the controls into one call of the session, and Show,
// which writes back what the call returned.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/calculator.h"
#include "ui/accessibility.h"
#include "ui/boxes.h"
#include "ui/canvas.h"
#include "ui/core_text.h"
#include "ui/main_window.h"

namespace tarvenic {

namespace {

FieldTexts Views(const ByQuantity<std::string>& texts) {
    FieldTexts views;
    for (const Quantity quantity : kQuantities) views[quantity] = texts[quantity];
    return views;
}

}  // namespace

ByQuantity<std::string> MainWindow::FieldTextsUtf8() const {
    ByQuantity<std::string> texts;
    for (const Quantity quantity : kQuantities) texts[quantity] = rows_[quantity].field->text().toStdString();
    return texts;
}

void MainWindow::FirstShown() { Show(session_.FirstShown(Views(FieldTextsUtf8()))); }

void MainWindow::FieldLeft(Quantity quantity) {
    Show(session_.FieldLeft(quantity, rows_[quantity].field->text().toStdString()));
}

void MainWindow::UnitChosen(Quantity quantity) {
    const Row& row = rows_[quantity];
    Show(session_.UnitChosen(quantity, static_cast<std::size_t>(row.unitList->currentIndex()),
                             row.field->text().toStdString()));
}

// A press reaches here once the focus has left the field (TakeFocusForPress), so none is named.
void MainWindow::CalculateClicked() {
    const ByQuantity<std::string> texts = FieldTextsUtf8();
    Show(session_.Calculate(Views(texts)));
}

void MainWindow::ClearClicked() { Show(session_.ClearValues()); }

void MainWindow::BannerTimerTicked(BannerTimer timer) { Show(session_.BannerTimerTicked(timer)); }

void MainWindow::Show(const Outcome& outcome) {
    for (const Quantity quantity : kQuantities) {
        if (outcome.rowsChanged[quantity]) WriteRow(quantity);
    }
    if (outcome.formulaLine) {
        formulaLine_->setText(FromCoreText(*outcome.formulaLine));
        FitToText(formulaLine_);
        FitCanvasToControls(formulaLine_->parentWidget());  // a longer line brings a horizontal scroll bar
    }
    if (!outcome.spoken.empty()) AnnounceResult(formulaLine_, resultNotice_, FromCoreText(outcome.spoken));
    if (outcome.bannersChanged) ShowBanners();
    switch (outcome.kind) {
        case OutcomeKind::Done:
            break;
        case OutcomeKind::Notice:
            ShowNotice(FromCoreText(outcome.boxText));
            break;
        case OutcomeKind::Error:
            ShowErrorReport(applicationTitle_, FromCoreText(outcome.boxText));
            break;
    }
}

// Touches only what differs, so a field whose text stays keeps its caret, selection and undo history.
void MainWindow::WriteRow(Quantity quantity) {
    const QuantityRow& state = session_.Row(quantity);
    const Row& row = rows_[quantity];
    const QString text = FromCoreText(state.text);
    if (row.field->text() != text) row.field->setText(text);
    // The program's own selection emits no `activated`, so it runs no change of unit.
    row.unitList->setCurrentIndex(static_cast<int>(state.unit));
}

void MainWindow::ShowBanners() {
    const BannerFlags& flags = session_.Banners();
    for (std::size_t i = 0; i < kBannerCount; ++i)
        banners_[i]->setVisible(flags.Shows(static_cast<Banner>(i)));
}

}  // namespace tarvenic
