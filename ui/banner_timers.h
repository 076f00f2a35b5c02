// The two timers of the banner rotation. Which pictures their ticks show is the session's
// (Calculator::BannerTimerTicked); the window shows what the session then holds.
#pragma once

#include <QObject>
#include <functional>

#include "core/banners.h"

namespace tarvenic {

class BannerTimers : public QObject {
    Q_OBJECT

public:
    // Starts the two timers, children of this object named "Timer1" (the upper pair's) and "Timer2"
    // (the lower pair's), with the periods of BannerInterval; each tick calls `ticked`.
    BannerTimers(std::function<void(BannerTimer)> ticked, QObject* parent);

    // A tick of `timer`, as when it fires.
    void Tick(BannerTimer timer) { ticked_(timer); }

private:
    void StartTimer(const char* name, BannerTimer timer);

    std::function<void(BannerTimer)> ticked_;
};

}  // namespace tarvenic
