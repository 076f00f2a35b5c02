// The text caret at rest: it stops blinking after a quiet spell without input and blinks again on
// the next key or mouse event, as other desktop toolkits do. A blinking caret repaints its field
// twice a second for as long as the window is active, so an untouched window would never let the
// processor rest; the caret stays shown while it rests.
#pragma once

#include <QObject>

class QTimer;

namespace tarvenic {

class CaretRest : public QObject {
    Q_OBJECT

public:
    // The quiet spell after which the caret rests, in milliseconds.
    static constexpr int kDelay = 10000;

    // Watches the input of the whole application from now on. The blink period is an
    // application-wide setting: the caret rests by setting it to 0 and blinks again by handing it
    // back to the platform (a negative period), which the destructor does too.
    explicit CaretRest(QObject* parent);
    ~CaretRest() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();

    QTimer* quietSpell_ = nullptr;  // object name "caretRestTimer"; its interval is the delay
    bool resting_ = false;
};

}  // namespace tarvenic
