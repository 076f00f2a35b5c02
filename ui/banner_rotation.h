// The rotation of the window's two banner pairs: the two timers, and the core's flags
// (core/banner_rotation.h) shown on the pictures.
#pragma once

#include <QObject>

#include "core/banner_rotation.h"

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

    static constexpr int kUpperInterval = BannerFlags::kUpperInterval;  // ms
    static constexpr int kLowerInterval = BannerFlags::kLowerInterval;  // ms

    // Starts the two timers (object names "Timer1" for the upper pair and "Timer2" for the lower),
    // which belong to the rotation; the pictures stay the caller's.
    BannerRotation(const Pictures& pictures, QObject* parent);

    // The ticks of the two timers.
    void SwapUpperPair();
    void FollowWithLowerPair();

private:
    void StartTimer(const char* name, int interval, void (BannerRotation::*tick)());
    void Show() const;

    Pictures pictures_;
    BannerFlags flags_;
};

}  // namespace tarvenic
