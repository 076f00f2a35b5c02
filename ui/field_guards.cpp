#include "ui/field_guards.h"

#include <QComboBox>
#include <QEvent>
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

}  // namespace

void GuardRowInput(QLineEdit* field, QComboBox* unitList) {
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAcceptDrops(false);
    unitList->setFocusPolicy(Qt::StrongFocus);  // not WheelFocus: a wheel notch takes no focus
    unitList->installEventFilter(new WheelOnlyWhenFocused(unitList));
}

}  // namespace tarvenic
