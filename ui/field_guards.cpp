#include "ui/field_guards.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

namespace tarvenic {

namespace {

// Leaves a wheel notch over an unfocused list to the widgets under it: the event is ignored, so Qt
// offers it to the list's parents, up to the scroll area.
class WheelOnlyWhenFocused : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* list = static_cast<QWidget*>(watched);
            if (!list->hasFocus()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The keypad's decimal key reaches Qt as "." (or "," with some layouts) with the keypad modifier; in
// a field it types the current separator instead.
class KeypadSeparator : public QObject {
public:
    KeypadSeparator(std::function<char32_t()> separator, QObject* parent)
        : QObject(parent), separator_(std::move(separator)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool decimalKey = key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma;
            const char32_t current = separator_();
            const QString separator = QString::fromUcs4(&current, 1);
            if (decimalKey && key->modifiers().testFlag(Qt::KeypadModifier) && key->text() != separator) {
                QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), separator,
                                key->isAutoRepeat(), static_cast<quint16>(key->count()));
                QApplication::sendEvent(watched, &typed);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<char32_t()> separator_;
};

// An arrow key that the focused field or list leaves unused travels on to the scroll area, which
// would scroll the window: it stops there.
class ArrowsStayInRows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down: {
                    QWidget* focus = QApplication::focusWidget();
                    const bool inRow = qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus);
                    if (inRow && static_cast<QWidget*>(watched)->isAncestorOf(focus)) {
                        event->accept();
                        return true;
                    }
                    break;
                }
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepArrowsInRows(QAbstractScrollArea* area) { area->installEventFilter(new ArrowsStayInRows(area)); }

void GuardRowInput(QLineEdit* field, QComboBox* unitList, std::function<char32_t()> separator) {
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAcceptDrops(false);
    field->installEventFilter(new KeypadSeparator(std::move(separator), field));
    unitList->setFocusPolicy(Qt::StrongFocus);  // not WheelFocus: a wheel notch takes no focus
    unitList->installEventFilter(new WheelOnlyWhenFocused(unitList));
}

}  // namespace tarvenic
