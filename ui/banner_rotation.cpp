/*
 * Two repeating timers each change the shared flags and then copy all four flags to the pictures,
 * so either tick refreshes both pairs.
 */
#include "ui/banner_rotation.h"

#include <QTimer>
#include <QWidget>

namespace tarvenic {

// Nothing is shown here: until the first tick the pictures keep the visibility the caller gave
// them.
BannerRotation::BannerRotation(const Pictures& pictures, QObject* parent)
    : QObject(parent), pictures_(pictures) {
    setObjectName(QStringLiteral("bannerRotation"));
    StartTimer("Timer1", kUpperInterval, &BannerRotation::SwapUpperPair);
    StartTimer("Timer2", kLowerInterval, &BannerRotation::FollowWithLowerPair);
}

void BannerRotation::StartTimer(const char* name, int interval, void (BannerRotation::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    // Qt's default coarse timer may fire up to 5% off its interval.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start();
}

void BannerRotation::SwapUpperPair() {
    flags_.SwapUpperPair();
    Show();
}

void BannerRotation::FollowWithLowerPair() {
    flags_.FollowWithLowerPair();
    Show();
}

// The pictures are raw pointers used at each tick, so they must outlive this object.
void BannerRotation::Show() const {
    pictures_.upperFirst->setVisible(flags_.upperFirst);
    pictures_.upperSecond->setVisible(flags_.upperSecond);
    pictures_.lowerFirst->setVisible(flags_.lowerFirst);
    pictures_.lowerSecond->setVisible(flags_.lowerSecond);
}

}  // namespace tarvenic
