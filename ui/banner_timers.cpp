/*
 * Two repeating timers forward their ticks, each with its own BannerTimer value, to one callback;
 * no picture state is kept here.
 */
#include "ui/banner_timers.h"

#include <QTimer>

namespace tarvenic {

// `ticked` must hold a function: an empty one throws std::bad_function_call at the first tick.
BannerTimers::BannerTimers(std::function<void(BannerTimer)> ticked, QObject* parent)
    : QObject(parent), ticked_(std::move(ticked)) {
    setObjectName(QStringLiteral("bannerTimers"));
    StartTimer("Timer1", BannerTimer::Upper);
    StartTimer("Timer2", BannerTimer::Lower);
}

void BannerTimers::StartTimer(const char* name, BannerTimer timer) {
    auto* qtimer = new QTimer(this);
    qtimer->setObjectName(QLatin1String(name));
    qtimer->setTimerType(Qt::PreciseTimer);
    qtimer->setInterval(BannerInterval(timer));
    connect(qtimer, &QTimer::timeout, this, [this, timer] { Tick(timer); });
    qtimer->start();
}

}  // namespace tarvenic
