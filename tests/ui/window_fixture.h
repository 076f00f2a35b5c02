// Drives the real main window headless, as a user would: keys, clicks and focus through QTest,
// and modal boxes answered while they are open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "ui/main_window.h"

namespace tarvenic::testing {

// What a modal box showed.
struct BoxSeen {
    QString title;
    QString text;
    bool plainText = false;
    QStringList buttons;
    QPixmap icon;
};

BoxSeen Describe(QWidget* box);

// Runs `act` on the next modal box as soon as it is open (from inside its event loop). Deleting
// the returned watcher cancels it.
QObject* WhenBoxOpens(std::function<void(QWidget* box)> act);

// Answers the next box with a key sent to its focused control, and records what it showed.
std::shared_ptr<std::optional<BoxSeen>> AnswerNextBox(Qt::Key key);

// Rows are counted 1 to 4 (R, E, I, W), as in the object names "Edit1" .. "Edit4".
inline constexpr int kRows = 4;
inline Quantity QuantityOfRow(int row) { return kQuantities.at(static_cast<std::size_t>(row - 1)); }

// The window under test and its controls, found by the object names the scripts use too. A control
// that is not found ends the test program with its name: a renamed control breaks the tests.
class WindowControls {
public:
    QLineEdit* Edit(int row) const;
    QComboBox* List(int row) const;
    QPushButton* Button(const char* name) const;
    QLabel* Label(const char* name) const;
    int UnitExponentOf(int row) const;                   // the power of ten in which the row's field counts
    void SetDecimalSeparator(char32_t separator) const;  // as a change of the user's locale does
    QStringList FieldTexts() const;                      // Edit1..Edit4 and the formula line

protected:
    std::unique_ptr<MainWindow> form;
};

class WindowTest : public ::testing::Test, public WindowControls {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types into a field as a user does: click into it, select all, type.
    void Type(int row, const QString& text);
    void Click(QWidget* widget);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

}  // namespace tarvenic::testing
