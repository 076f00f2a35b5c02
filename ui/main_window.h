// The main window: four rows (caption, field, unit list) for R, E, I and W, the two command
// buttons, the formula line, captions, five pictures and the banner rotation.
//
// Data flow: a handler reads the rows from the widgets into the core's QuantityPanel, applies one
// rule of the core (core/panel.h: SelectDefaultUnits, LeaveField, ChangeUnit, Clear; core/solve.h:
// Solve), and writes the rows back into the widgets or shows a notice or an error box. The rules
// are decided in the core only. Every handler runs inside Guarded(), so an error ends the handler,
// is reported, and never crosses Qt's event dispatch.
//
// main_window.cpp creates the controls and lays them out; main_window_rows.cpp holds the handlers of
// the rows, which move text between the widgets and the core. The controls keep the object names scripts and
// tests address them by: Edit1..Edit4 and ComboBox1..ComboBox4 for the rows, cmdCalcular, cmdBorrar,
// lblFormulas.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/panel.h"
#include "core/solve.h"
#include "core/units.h"
#include "ui/banner_rotation.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvenic {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `applicationTitle` is the caption of error boxes and the window's task-bar text.
    explicit MainWindow(const QString& applicationTitle, QWidget* parent = nullptr);

    // The unit exponent of a row: the power of ten in which the number in its field counts.
    int UnitExponentOf(Quantity quantity) const { return rows_[quantity].unitExponent; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row's controls and the exponent its field's number counts in, which follows the unit
    // chosen only once a change of unit has converted the number.
    struct Row {
        QLabel* caption = nullptr;
        QLineEdit* field = nullptr;
        QComboBox* unitList = nullptr;
        std::int8_t unitExponent = 0;
    };

    // The user's events (main_window_rows.cpp).
    void FirstShown();
    void FieldLeft(Quantity quantity);
    void UnitChosen(Quantity quantity);
    void CalculateClicked();
    void ClearClicked();

    // Creation and layout (main_window.cpp).
    BannerRotation::Pictures CreateTextsAndPictures(QWidget* canvas);
    void CreateRowsAndButtons(QWidget* canvas);
    void GuardAndDescribeRows();
    void PlaceInScrollArea(QWidget* canvas);
    void FitFrameToOuterSize();
    static void FitToText(QLabel* label);

    // Gives every picture the rendering for the pixel ratio of the window's screen, and the logo its
    // form for the palette (LogoFor); nothing is reloaded while neither has changed.
    void ShowPicturesForScreenAndPalette();

    // Runs a handler; an error that escapes it ends it and is shown by ReportError.
    template <typename Handler>
    void Guarded(Handler&& handler);

    // The rows' widgets and exponents as the core's panel, and back. Writing touches only what
    // differs, so a field whose text stays keeps its caret, selection and undo history.
    QuantityRow ReadRow(Quantity quantity) const;
    void WriteRow(Quantity quantity, const QuantityRow& row);
    QuantityPanel ReadPanel() const;
    void WritePanel(const QuantityPanel& panel);

    // A picture and the SVG it is rendered from (the logo's changes with the palette).
    struct Picture {
        QLabel* label = nullptr;
        QString source;
    };
    std::vector<Picture> pictures_;
    qreal picturesRatio_ = 0;  // the pixel ratio the pictures are rendered for; 0 before the first
    QString logoSource_;

    ByQuantity<Row> rows_{};
    QLabel* formulaLine_ = nullptr;
    QWidget* resultNotice_ = nullptr;  // carries results to screen readers; never shown
    QString applicationTitle_;
    bool shown_ = false;
    bool frameFitted_ = false;
};

}  // namespace tarvenic
