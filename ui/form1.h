// The main window: four rows (caption, field, unit list) for R, E, I and W, the two command
// buttons, the formula line, captions, five pictures and two banner timers.
//
// Data flow: a handler reads the fields' texts and the applied exponents, hands them to the
// calculator core (ParseNumber, Rescale, Solve, FormatNumber), and writes the texts the core
// returns back into the widgets or shows a notice or an error box. Every handler runs inside
// Guarded(), so an error ends the handler, is reported, and never crosses Qt's event dispatch.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "solve.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace tarvenic {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // `applicationTitle` is the caption of error boxes and the window's task-bar text.
    explicit TForm1(const QString& applicationTitle, QWidget* parent = nullptr);

    // The applied exponent of row 1..4: the power of ten in which the row's field counts.
    int UnitExp(int row) const { return unitExp_[row - 1]; }

    // Event handlers, bound to their controls' events. The row families take the row 1..4.
    void FormShow();
    void ComboBoxChange(int row);
    void cmdCalcularClick();
    void EditExit(int row);
    void cmdBorrarClick();
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a handler; an error that escapes it ends it and is shown by ReportError.
    template <typename Handler>
    void Guarded(Handler&& handler);

    static void FitToText(QLabel* label);
    void CreateControls();
    void SelectDefaultUnits();
    void FitFrameToOuterSize();
    QLineEdit* Field(int row) const;
    QComboBox* UnitList(int row) const;
    QuantityPanel ReadPanel() const;

    // Controls, in the order of their declaration; created in another order (see CreateControls).
    QLabel* Label8;
    QLabel* Image2;
    QLabel* Label12;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QPushButton* cmdCalcular;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* cmdBorrar;
    QLabel* Image4;
    QLabel* Label9;
    QLabel* Label7;
    QLabel* Label10;
    QLabel* Image3;
    QTimer* Timer1;
    QLabel* Image1;
    QLabel* Image6;
    QTimer* Timer2;
    QLabel* Label11;
    QLabel* lblFormulas;

    std::array<std::int8_t, kRowCount> unitExp_{};  // UnitExp1 .. UnitExp4
    QString applicationTitle_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* canvas_ = nullptr;
    bool shown_ = false;
    bool frameFitted_ = false;
};

}  // namespace tarvenic
