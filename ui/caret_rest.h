// The text caret at rest: it stops blinking after a quiet spell without input and blinks again on
// the next key or mouse event, as other desktop toolkits do. A blinking caret repaints its field
// twice a second for as long as the window is active, so an untouched window would never let the
// processor rest; the caret stays shown while it rests.
#pragma once

#include <QObject>
#include <chrono>

class QTimer;

namespace tarvenic {

class CaretRest : public QObject {
    Q_OBJECT

public:
    // The window's quiet spell after which the caret rests.
    static constexpr std::chrono::milliseconds kQuietSpell{10000};

    // Watches the input of the whole application from now on. The blink period is an
    // application-wide setting: the caret rests by setting it to 0 and blinks again by setting it
    // to `blinkPeriod`, which the destructor does too. The default, a negative period, hands it back
    // to the platform; tests give a short spell and period of their own.
    explicit CaretRest(QObject* parent, std::chrono::milliseconds quietSpell = kQuietSpell,
                       int blinkPeriod = -1);
    ~CaretRest() override;

    std::chrono::milliseconds QuietSpell() const;
    // Starts a new quiet spell of this length (a test's shorter one for the window's caret).
    void SetQuietSpell(std::chrono::milliseconds quietSpell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();

    QTimer* quietSpell_ = nullptr;
    int blinkPeriod_ = -1;
    bool resting_ = false;
};

}  // namespace tarvenic
