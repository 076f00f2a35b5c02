#include "ui/focus_first.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tarvenic {

namespace {

constexpr const char* kWatchName = "tarvenicInactiveFocusWatch";

void SendFocusOut(QWidget* control) {
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(control, &left);
}

// Follows the window's focus widget through QWindow::focusObjectChanged, which Qt emits also when it
// only records a focus move in an inactive window. The native window comes with the first show.
class InactiveFocusWatch final : public QObject {
public:
    explicit InactiveFocusWatch(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1String(kWatchName));
        last_ = window->focusWidget();
        window->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) Follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void Follow() {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle == followed_) return;
        if (followed_) disconnect(followed_, nullptr, this, nullptr);
        followed_ = handle;
        connect(handle, &QWindow::focusObjectChanged, this, [this] { FocusRecorded(); });
    }

    void FocusRecorded() {
        QWidget* now = window_->focusWidget();
        const QPointer<QWidget> before = last_;
        last_ = now;
        // In the active window Qt sends the focus-out itself.
        if (before && now && before != now && !window_->isActiveWindow()) SendFocusOut(before);
    }

    QWidget* window_;
    QPointer<QWindow> followed_;
    QPointer<QWidget> last_;  // the window's focus widget as last seen
};

}  // namespace

void SendFocusOutsWhileInactive(QWidget* window) {
    if (window->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly)) return;
    new InactiveFocusWatch(window);
}

bool TakeFocusForPress(QWidget* control) {
    QWidget* window = control->window();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != window) return false;
    SendFocusOutsWhileInactive(window);
    if (window->focusWidget() == control) return true;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

void LeaveIfUnfocused(QWidget* control) {
    if (!control->hasFocus()) SendFocusOut(control);
}

}  // namespace tarvenic
