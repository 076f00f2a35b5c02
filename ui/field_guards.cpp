#include "ui/field_guards.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <limits>

#include "core/units.h"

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

}  // namespace

void GuardRowInput(QWidget* controls) {
    auto* wheelRule = new WheelOnlyWhenFocused(controls);
    for (int row = 1; row <= kRowCount; ++row) {
        if (auto* field = controls->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row))) {
            field->setMaxLength(std::numeric_limits<int>::max());
            field->setAcceptDrops(false);
        }
        if (auto* list = controls->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(row))) {
            list->setFocusPolicy(Qt::StrongFocus);  // not WheelFocus: a wheel notch takes no focus
            list->installEventFilter(wheelRule);
        }
    }
}

}  // namespace tarvenic
