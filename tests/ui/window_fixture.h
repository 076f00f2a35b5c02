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

#include "form1.h"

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

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QLineEdit* Edit(int row) const;
    QComboBox* List(int row) const;
    QPushButton* Button(const char* name) const;
    QLabel* Label(const char* name) const;

    // Types into a field as a user does: click into it, select all, type.
    void Type(int row, const QString& text);
    void Click(QWidget* widget);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QStringList FieldTexts() const;

    std::unique_ptr<TForm1> form;
};

}  // namespace tarvenic::testing
