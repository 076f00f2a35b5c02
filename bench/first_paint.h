// Ends the event loop once a window has painted for the first time: the start-up benches use it to
// stop both programs at the same moment, when the window is first on screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace tarvenic::bench {

class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Posted, so that this paint and the rest of the window's first frame reach the screen
            // before the loop ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// Watches the window and every widget in it: a window whose children cover it completely gets no
// paint event of its own, only its children do.
inline void QuitAtFirstPaint(QWidget* window) {
    auto* filter = new QuitOnFirstPaint(window);
    window->installEventFilter(filter);
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(filter);
}

}  // namespace tarvenic::bench
