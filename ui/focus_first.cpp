#include "ui/focus_first.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace tarvenic {

bool TakeFocusForPress(QWidget* control) {
    QWidget* window = control->window();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != window) return false;
    const QPointer<QWidget> previous = window->focusWidget();
    if (previous == control) return true;
    const bool active = window->isActiveWindow();
    control->setFocus(Qt::OtherFocusReason);
    if (!active && previous && previous != control) {
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(previous, &left);
    }
    return true;
}

}  // namespace tarvenic
