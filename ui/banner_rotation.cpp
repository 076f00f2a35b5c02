/*
 * Two independent timers drive the pictures; the lower tick keeps no state and reads the upper
 * pair's hidden flags.
 */
#include "ui/banner_rotation.h"

#include <QTimer>
#include <QWidget>

namespace tarvenic {

BannerRotation::BannerRotation(const Pictures& pictures, QObject* parent)
    : QObject(parent), pictures_(pictures) {
    setObjectName(QStringLiteral("bannerRotation"));
    StartTimer("Timer1", kUpperInterval, &BannerRotation::SwapUpperPair);
    StartTimer("Timer2", kLowerInterval, &BannerRotation::FollowWithLowerPair);
}

void BannerRotation::StartTimer(const char* name, int interval, void (BannerRotation::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    // Qt's default coarse timer may stray 5%, 200 ms in 4 s.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start();
}

void BannerRotation::SwapUpperPair() {
    // isHidden is the widget's own flag, so swapping works even while the window is not shown.
    pictures_.upperFirst->setHidden(!pictures_.upperFirst->isHidden());
    pictures_.upperSecond->setHidden(!pictures_.upperSecond->isHidden());
}

void BannerRotation::FollowWithLowerPair() {
    // At 5 s, after one swap, lowerFirst stays; at 10 s, after two, lowerSecond replaces it.
    pictures_.lowerFirst->setVisible(pictures_.upperFirst->isHidden());
    pictures_.lowerSecond->setVisible(pictures_.upperSecond->isHidden());
}

}  // namespace tarvenic
