// The rotation of the window's two banner pairs. Each pair shows one of its two pictures at a time,
// at the same place. Every 4 s the upper pair swaps; every 5 s the lower pair takes the state of the
// upper one (its first picture while the upper shows its second, and the other way round), so the
// lower pair first changes at 10 s.
#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace tarvenic {

class BannerRotation : public QObject {
    Q_OBJECT

public:
    // The pictures of both pairs; at the start each pair shows its first one only.
    struct Pictures {
        QWidget* upperFirst;
        QWidget* upperSecond;
        QWidget* lowerFirst;
        QWidget* lowerSecond;
    };

    static constexpr int kUpperInterval = 4000;  // ms
    static constexpr int kLowerInterval = 5000;  // ms

    // Starts the two timers (object names "Timer1" for the upper pair and "Timer2" for the lower),
    // which belong to the rotation; the pictures stay the caller's.
    BannerRotation(const Pictures& pictures, QObject* parent);

    // The ticks of the two timers.
    void SwapUpperPair();
    void FollowWithLowerPair();

private:
    void StartTimer(const char* name, int interval, void (BannerRotation::*tick)());

    Pictures pictures_;
};

}  // namespace tarvenic
