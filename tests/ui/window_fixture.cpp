/*
 * Drives the main window the way a user does and reads back what it shows. Controls are looked up
 * by object name on each call, and input goes to them as simulated clicks and keys. Boxes are
 * answered from a timer, since a modal box holds up the code that opened it; a watcher must
 * therefore be set before the action that opens the box. Watchers hang off the application object
 * under a shared name, which is how the teardown finds leftovers.
 */
#include "tests/ui/window_fixture.h"

#include <QMessageBox>
#include <QTimer>

#include "core/number_text.h"

namespace tarvenic::testing {

// A box that is no QMessageBox is read through its child labels named "text" and "icon"; a missing
// label leaves its part of the result at the default.
BoxSeen Describe(QWidget* box) {
    BoxSeen seen;
    seen.title = box->windowTitle();
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
        seen.text = message->text();
        seen.plainText = message->textFormat() == Qt::PlainText;
        seen.icon = message->iconPixmap();
    } else {
        const auto* text = box->findChild<QLabel*>(QStringLiteral("text"));
        const auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
        if (text) {
            seen.text = text->text();
            seen.plainText = text->textFormat() == Qt::PlainText;
        }
        if (icon) seen.icon = icon->pixmap();
    }
    for (const QPushButton* b : box->findChildren<QPushButton*>()) seen.buttons << b->text().remove('&');
    return seen;
}

QObject* WhenBoxOpens(std::function<void(QWidget* box)> act) {
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("boxWatcher"));
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        // Stopped before acting, because the action may run the event loop and a further tick
        // would act twice. The deletion is deferred since this lambda belongs to the timer's
        // connection.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start(5);
    return poll;
}

// The result stays empty until a box has been answered, so callers can also test whether one
// opened.
std::shared_ptr<std::optional<BoxSeen>> AnswerNextBox(Qt::Key key) {
    auto seen = std::make_shared<std::optional<BoxSeen>>();
    WhenBoxOpens([seen, key](QWidget* box) {
        *seen = Describe(box);
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, key);
    });
    return seen;
}

void WindowTest::SetUp() {
    form = std::make_unique<MainWindow>(QStringLiteral("Tarvenic 1.0"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown() {
    // A watcher whose box never opened would otherwise answer a later test's box.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("boxWatcher"), Qt::FindDirectChildrenOnly));
    form.reset();
}

namespace {

// A wrong name or type ends the whole program through qFatal, so callers need no null check.
template <typename Control>
Control* Find(const MainWindow& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    if (!control)
        qFatal("the window has no %s named %s", Control::staticMetaObject.className(), qPrintable(name));
    return control;
}

}  // namespace

QLineEdit* WindowControls::Edit(int row) const {
    return Find<QLineEdit>(*form, QStringLiteral("Edit%1").arg(row));
}
QComboBox* WindowControls::List(int row) const {
    return Find<QComboBox>(*form, QStringLiteral("ComboBox%1").arg(row));
}
QPushButton* WindowControls::Button(const char* name) const {
    return Find<QPushButton>(*form, QLatin1String(name));
}
QLabel* WindowControls::Label(const char* name) const { return Find<QLabel>(*form, QLatin1String(name)); }
int WindowControls::UnitExponentOf(int row) const { return form->UnitExponentOf(QuantityOfRow(row)); }

void WindowControls::SetDecimalSeparator(char32_t separator) const {
    form->SetDecimalSeparator(DecimalSeparator(separator));
}

// Row texts come first and the formula line last, so mid(2, 2) gives rows 3 and 4.
QStringList WindowControls::FieldTexts() const {
    QStringList texts;
    for (int row = 1; row <= kRows; ++row) texts << Edit(row)->text();
    return texts << Label("lblFormulas")->text();
}

// Typing replaces the selected text; an empty string sends no keys and leaves the old text.
void WindowTest::Type(int row, const QString& text) {
    Click(Edit(row));
    Edit(row)->selectAll();
    QTest::keyClicks(Edit(row), text);
}

void WindowTest::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }

// Some widget must hold the focus.
void WindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace tarvenic::testing
