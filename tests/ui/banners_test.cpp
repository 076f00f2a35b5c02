// The banner rotation: the schedule tick by tick, and ticks under a box and after a busy spell.
#include <QTimer>
#include <thread>

#include "tests/ui/window_fixture.h"
#include "ui/banner_timers.h"
#include "ui/boxes.h"

namespace tarvenic::testing {
namespace {

class Banners : public WindowTest {
protected:
    // "3" or "4" for the upper pair, "1" or "6" for the lower; checks one of each pair is shown.
    std::pair<char, char> Showing() {
        const bool three = Label("Image3")->isVisibleTo(form.get());
        const bool four = Label("Image4")->isVisibleTo(form.get());
        const bool one = Label("Image1")->isVisibleTo(form.get());
        const bool six = Label("Image6")->isVisibleTo(form.get());
        EXPECT_NE(three, four);
        EXPECT_NE(one, six);
        return {three ? '3' : '4', one ? '1' : '6'};
    }
};

TEST_F(Banners, FollowTheScheduleOfTheTwoTimers) {
    // Seconds 4 .. 40: which timer ticks, and what each pair shows afterwards. At 20 and 40 both
    // tick; Timer1's tick is handled first here.
    const struct {
        int second;
        bool timer1;
        bool timer2;
        char upper;
        char lower;
    } schedule[] = {
        {4, true, false, '4', '1'},  {5, false, true, '4', '1'},  {8, true, false, '3', '1'},
        {10, false, true, '3', '6'}, {12, true, false, '4', '6'}, {15, false, true, '4', '1'},
        {16, true, false, '3', '1'}, {20, true, true, '4', '1'},  {24, true, false, '3', '1'},
        {25, false, true, '3', '6'}, {28, true, false, '4', '6'}, {30, false, true, '4', '1'},
        {32, true, false, '3', '1'}, {35, false, true, '3', '6'}, {36, true, false, '4', '6'},
        {40, true, true, '3', '6'},
    };
    for (QTimer* timer : form->findChildren<QTimer*>()) timer->stop();  // the test is the clock
    auto* timers = form->findChild<BannerTimers*>(QStringLiteral("bannerTimers"));
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(Showing(), std::make_pair('3', '1'));
    for (const auto& s : schedule) {
        SCOPED_TRACE(s.second);
        if (s.timer1) timers->Tick(BannerTimer::Upper);
        if (s.timer2) timers->Tick(BannerTimer::Lower);
        EXPECT_EQ(Showing(), std::make_pair(s.upper, s.lower));
    }
}

TEST_F(Banners, KeepRotatingWhileANoticeIsOpen) {
    auto* timer1 = form->findChild<QTimer*>("Timer1");
    timer1->setInterval(20);
    int changes = 0;
    QObject::connect(timer1, &QTimer::timeout, [&changes] { ++changes; });
    WhenBoxOpens([](QWidget* box) {
        QTest::qWait(150);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowNotice("Debe completar dos valores para calcular los restantes");
    EXPECT_GE(changes, 3);
    Showing();
}

TEST_F(Banners, ABusySpellYieldsAtMostOneTickPerTimer) {
    int ticks1 = 0, ticks2 = 0;
    auto* timer1 = form->findChild<QTimer*>("Timer1");
    auto* timer2 = form->findChild<QTimer*>("Timer2");
    QObject::connect(timer1, &QTimer::timeout, [&ticks1] { ++ticks1; });
    QObject::connect(timer2, &QTimer::timeout, [&ticks2] { ++ticks2; });
    timer1->start(10);
    timer2->start(15);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the thread is busy
    QCoreApplication::processEvents();
    EXPECT_LE(ticks1, 1);
    EXPECT_LE(ticks2, 1);
    Showing();
}

}  // namespace
}  // namespace tarvenic::testing
