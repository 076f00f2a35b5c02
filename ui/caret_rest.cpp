/*
 * An application-wide event filter restarts a single-shot timer at each input event, and the
 * timer's timeout sets the cursor flash time to 0. `resting_` records that this object stopped the
 * blinking, so that the next input or the destructor restores the period only then.
 */
#include "ui/caret_rest.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace tarvenic {

CaretRest::CaretRest(QObject* parent, std::chrono::milliseconds quietSpell, int blinkPeriod)
    : QObject(parent), blinkPeriod_(blinkPeriod) {
    setObjectName(QStringLiteral("caretRest"));
    quietSpell_ = new QTimer(this);
    quietSpell_->setSingleShot(true);
    quietSpell_->setInterval(quietSpell);
    connect(quietSpell_, &QTimer::timeout, this, &CaretRest::Rest);
    qApp->installEventFilter(this);
    quietSpell_->start();
}

CaretRest::~CaretRest() {
    if (resting_) QApplication::setCursorFlashTime(blinkPeriod_);
}

std::chrono::milliseconds CaretRest::QuietSpell() const { return quietSpell_->intervalAsDuration(); }

void CaretRest::SetQuietSpell(std::chrono::milliseconds quietSpell) {
    quietSpell_->setInterval(quietSpell);
    // Restarts a running timer but does not wake a resting caret; only input does.
    quietSpell_->start();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress:
            if (resting_) {
                resting_ = false;
                QApplication::setCursorFlashTime(blinkPeriod_);
            }
            // With a spell of 10000 ms, keys at 0 s and 6 s let the caret rest at 16 s.
            quietSpell_->start();
            break;
        default:
            break;
    }
    // The event is only observed: QObject's filter returns false, so it still reaches its
    // receiver.
    return QObject::eventFilter(watched, event);
}

void CaretRest::Rest() {
    // `resting_` stays false here, so later input leaves the desktop's setting alone.
    if (QApplication::cursorFlashTime() <= 0) return;  // the desktop has blinking off
    resting_ = true;
    QApplication::setCursorFlashTime(0);
}

}  // namespace tarvenic
