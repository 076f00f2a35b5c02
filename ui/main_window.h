// The main window: four rows (caption, field, unit list) for R, E, I and W, the two command
// buttons, the formula line, captions, five pictures and the banner rotation.
//
// Data flow: the window is an adapter over its calculator session (core/calculator.h). A handler
// reads what the controls hold (the fields' texts), makes one call of the session for the user's
// event, and shows the Outcome it returns (Show): the rows it names, the formula line, what screen
// readers are told, the banners, and the notice or error box. Every rule, text and piece of state
// beyond the widgets is the session's.
//
// main_window.cpp creates the controls and lays them out; main_window_rows.cpp holds the handlers of
// the user's events and Show. The controls keep the object names scripts and tests address them by:
// Edit1..Edit4 and ComboBox1..ComboBox4 for the rows, cmdCalcular, cmdBorrar, lblFormulas.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/banners.h"
#include "core/calculator.h"
#include "core/number_text.h"
#include "core/units.h"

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
    int UnitExponentOf(Quantity quantity) const { return session_.Row(quantity).unitExponent; }

    // The separator the fields' numbers are read and written with; the program sets the one of the
    // user's locale (app/startup.h), and again when the locale changes.
    void SetDecimalSeparator(DecimalSeparator separator) { session_.SetDecimalSeparator(separator); }
    DecimalSeparator Separator() const { return session_.Separator(); }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row's controls.
    struct Row {
        QLabel* caption = nullptr;
        QLineEdit* field = nullptr;
        QComboBox* unitList = nullptr;
    };

    // The user's events (main_window_rows.cpp): each is one call of the session, then Show.
    void FirstShown();
    void FieldLeft(Quantity quantity);
    void UnitChosen(Quantity quantity);
    void CalculateClicked();
    void ClearClicked();
    void BannerTimerTicked(BannerTimer timer);

    // Writes back what an event's outcome names and opens the box it names.
    void Show(const Outcome& outcome);
    void WriteRow(Quantity quantity);
    void ShowBanners();
    // The fields' texts as UTF-8, for the session's calls.
    ByQuantity<std::string> FieldTextsUtf8() const;

    // Creation and layout (main_window.cpp).
    void CreateTextsAndPictures(QWidget* canvas);
    void CreateRowsAndButtons(QWidget* canvas);
    void GuardAndDescribeRows();
    void PlaceInScrollArea(QWidget* canvas);
    void FitFrameToOuterSize();
    static void FitToText(QLabel* label);

    // Gives every picture the rendering for the pixel ratio of the window's screen, and the logo its
    // form for the palette (LogoFor); nothing is reloaded while neither has changed.
    void ShowPicturesForScreenAndPalette();

    // A picture and the SVG it is rendered from (the logo's changes with the palette).
    struct Picture {
        QLabel* label = nullptr;
        QString source;
    };
    std::vector<Picture> pictures_;
    qreal picturesRatio_ = 0;  // the pixel ratio the pictures are rendered for; 0 before the first
    QString logoSource_;

    Calculator session_;
    ByQuantity<Row> rows_{};
    std::array<QWidget*, kBannerCount> banners_{};  // in the order of Banner
    QLabel* formulaLine_ = nullptr;
    QWidget* resultNotice_ = nullptr;  // carries results to screen readers; never shown
    QString applicationTitle_;
    bool shown_ = false;
    bool frameFitted_ = false;
};

}  // namespace tarvenic
