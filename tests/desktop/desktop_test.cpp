// The program on a real window system, X11 (Xvfb and a window manager) or Wayland (a compositor), as
// tests/desktop/run.sh starts them. Keys are typed through the window system with xdotool, so it is
// the window manager or the compositor that decides which window receives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "app/startup.h"
#include "ui/boxes.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

namespace tarvenic {
namespace {

constexpr QSize kCanvasSize(645, 406);

// Limits of waits in milliseconds, longer on a busy machine: TARVENIC_WAIT_SCALE comes from
// scripts/lib/poll.sh (run.sh), 1 on an idle machine. What is waited for ends the wait when it comes.
int Scaled(int milliseconds) {
    static const int scale = std::clamp(qEnvironmentVariableIntValue("TARVENIC_WAIT_SCALE"), 1, 10);
    return milliseconds * scale;
}
// The whole session, which must end before CTest's time-out of 300 s: twice as long at most.
int SessionLimit() { return std::min(Scaled(120000), 240000); }
const QString kTooMany = QStringLiteral("Debe completar solamente dos valores para calcular los restantes");

// The program, just asked to end (`how`), ends within 10 s (scaled) with exit code 0; one still
// running then fails the test and is killed.
void ExpectEndsWithZero(QProcess& program, const char* how) {
    if (!program.waitForFinished(Scaled(10000))) {
        ADD_FAILURE() << "the program was still running " << Scaled(10000) / 1000 << " s after " << how
                      << "; killed";
        program.kill();
        program.waitForFinished();
        return;
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// xdotool on the X server that carries the session's keyboard: Xvfb itself, or the one weston
// draws into.
void PressKeys(const QStringList& keys, const QString& command = QStringLiteral("key")) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("TARVENIC_INPUT_DISPLAY"));
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{command, QStringLiteral("--delay"), QStringLiteral("60")} + keys);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// Where the session is, for the report of a session that never ends.
std::atomic<const char*> gStep{"start"};  // also read by SessionGuard's thread

// A session that hangs (a box that never shows, a key that never arrives) would hold the test until
// CTest kills it, with nothing to say why: instead it ends the test with what was open and focused.
void ReportHang() {
    const auto describe = [](const QWidget* widget) {
        if (!widget) return QStringLiteral("none");
        return QStringLiteral("\"%1\" (%2, visible %3, exposed %4)")
            .arg(widget->windowTitle(), QString::fromLatin1(widget->metaObject()->className()))
            .arg(widget->isVisible())
            .arg(widget->windowHandle() && widget->windowHandle()->isExposed());
    };
    QStringList windows;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) windows << describe(window);
    const QWindow* focus = QGuiApplication::focusWindow();
    std::fprintf(stderr,
                 "desktop_tests: the session hangs at \"%s\"; modal: %s; popup: %s; focus window: %s; "
                 "visible windows: %s\n",
                 gStep.load(), qPrintable(describe(QApplication::activeModalWidget())),
                 qPrintable(describe(QApplication::activePopupWidget())),
                 focus ? qPrintable(focus->title()) : "none", qPrintable(windows.join(QStringLiteral(", "))));
    std::fflush(stderr);
    std::_Exit(3);
}

bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    return QTest::qWaitFor(done, Scaled(milliseconds));
}

// The guard of what ReportHang cannot see, the program's start and end outside the event loop (a
// hang in ~QApplication): a thread that ends the test with the step it hangs at, SessionLimit()
// plus 30 s after the start, unless the session has returned by then.
class SessionGuard {
public:
    SessionGuard()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, std::chrono::milliseconds(SessionLimit() + 30000),
                                 [this] { return ended_; }))
                  return;
              std::fprintf(stderr, "desktop_tests: the session hangs at \"%s\", outside the event loop\n",
                           gStep.load());
              std::fflush(stderr);
              std::_Exit(3);
          }) {}
    ~SessionGuard() {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread thread_;
};

// The checks every box must pass while it is open, then Enter typed through the window system.
void CheckOpenBox(QWidget* main, QWidget* box) {
    ASSERT_NE(box, nullptr);
    const QSize laidOut = box->size();
    // Transient for the main window: the window system keeps it above and gives it the keyboard.
    EXPECT_EQ(box->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_TRUE(WaitFor([box] { return QGuiApplication::focusWindow() == box->windowHandle(); }));
    const Qt::WindowFlags flags = box->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    if (!OnWayland()) {
        // Centred on the screen, whatever the main window's place; the frame may be known late.
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        EXPECT_LE((box->frameGeometry().center() - centre).manhattanLength(), 24) << box->frameGeometry().x();
        EXPECT_EQ(box->minimumSize(), box->maximumSize());  // not resizable
    }

    // Maximize it as the maximize button of Qt's own title bar does, then with the compositor's own
    // key (weston: Super+Shift+M). A Wayland compositor that finds the box ignoring the maximized
    // size ends the connection, and with it the program.
    gStep = "a box maximized and restored";
    box->windowHandle()->showMaximized();
    QTest::qWait(400);
    box->windowHandle()->showNormal();
    QTest::qWait(400);
    if (OnWayland()) {
        PressKeys({QStringLiteral("super+shift+m")});
        QTest::qWait(400);
        PressKeys({QStringLiteral("super+shift+m")});
        QTest::qWait(400);
    }
    EXPECT_TRUE(box->isVisible());
    EXPECT_GE(box->width(), laidOut.width());
    EXPECT_GE(box->height(), laidOut.height());
    EXPECT_TRUE(WaitFor([box] { return QGuiApplication::focusWindow() == box->windowHandle(); }));

    gStep = "Return in a box";
    PressKeys({QStringLiteral("Return")});
    // A box that never gets the key would hold its event loop, and the test, for ever.
    QTimer::singleShot(Scaled(15000), box, [box] {
        if (!box->isVisible()) return;
        ADD_FAILURE() << "the box is still open " << Scaled(15000) / 1000
                      << " s after Return: " << box->windowTitle().toStdString();
        box->close();
    });
}

// Answers the next modal box with CheckOpenBox; `seen` gets its caption.
void WhenBoxOpens(QWidget* main, QString* seen) {
    auto* poll = new QTimer(main);
    QObject::connect(poll, &QTimer::timeout, [main, poll, seen] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        poll->stop();
        poll->deleteLater();
        *seen = box->windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(box)) *seen += QStringLiteral(": ") + message->text();
        if (auto* text = box->findChild<QLabel*>(QStringLiteral("text")))
            *seen += QStringLiteral(": ") + text->text();
        CheckOpenBox(main, box);
    });
    poll->start(20);
}

QString FieldText(QWidget* main, int row) {
    return main->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row))->text();
}

// From start to close: the window whole at start, a solve typed in, a notice and an error report.
void Session(QWidget* main) {
    gStep = "the window shows";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::qWait(500);  // the frame is fitted once the window system has framed the window

    const auto* area = main->findChild<QScrollArea*>();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_GE(area->viewport()->width(), kCanvasSize.width());
    EXPECT_GE(area->viewport()->height(), kCanvasSize.height());
    const QMargins frame = main->windowHandle()->frameMargins();
    if (!OnWayland()) {
        EXPECT_EQ(main->frameGeometry(), QRect(94, 120, 664, 438));
    } else if (!frame.isNull()) {
        // Qt's own frame: as wide as the outer width, as high as the content needs.
        EXPECT_EQ(main->frameGeometry().width(), 664);
        EXPECT_EQ(main->height(), kCanvasSize.height());
    }

    gStep = "R and E typed, Calcular";
    // R = 10, E = 5, then "Calcular" with Enter: Tab walks Edit1, ComboBox1, Edit2, ..., cmdCalcular.
    PressKeys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("Tab"), QStringLiteral("Tab"),
               QStringLiteral("5"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
               QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
               QStringLiteral("Return")});
    EXPECT_TRUE(WaitFor([main] { return FieldText(main, 4) == QStringLiteral("2.5"); }));
    EXPECT_EQ(FieldText(main, 3), "0.5");

    // Four values now: "Calcular" again shows the notice and changes nothing.
    gStep = "the notice";
    QString notice;
    WhenBoxOpens(main, &notice);
    PressKeys({QStringLiteral("Return")});
    EXPECT_TRUE(WaitFor([&] { return !notice.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(notice, QStringLiteral("Information: ") + kTooMany);
    EXPECT_EQ(FieldText(main, 3), "0.5");
    // The keyboard is back with the main window (on Wayland the compositor gives it back).
    EXPECT_TRUE(WaitFor([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }));

    // R = -10 and W = 5: the root of a negative number.
    const char* texts[] = {"-10", "0", "0", "5"};
    for (int row = 1; row <= 4; ++row) {
        main->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row))
            ->setText(QLatin1String(texts[row - 1]));
    }
    gStep = "the error report";
    QString error;
    WhenBoxOpens(main, &error);
    PressKeys({QStringLiteral("Return")});
    EXPECT_TRUE(WaitFor([&] { return !error.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(error, "Tarvenic 1.0: Invalid floating point operation.");
    EXPECT_EQ(FieldText(main, 1), "-10");
    EXPECT_TRUE(WaitFor([main] { return QGuiApplication::focusWindow() == main->windowHandle(); }));
}

TEST(Desktop, ASessionFromStartToClose) {
    const SessionGuard guard;
    int argc = 1;
    char name[] = "tarvenic";
    char* argv[] = {name, nullptr};
    const int code = RunApplication(argc, argv, [](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        QTimer::singleShot(SessionLimit(), form.get(), ReportHang);
        QObject::connect(form.get(), &QObject::destroyed, [] { gStep = "the end, after the event loop"; });
        QTimer::singleShot(0, form.get(), [main = form.get()] {
            Session(main);
            gStep = "closing";
            // Closed as a user would where the window system offers a key for it.
            if (OnWayland()) {
                main->close();
            } else {
                PressKeys({QStringLiteral("alt+F4")});
            }
            QTimer::singleShot(Scaled(5000), main, [main] {
                ADD_FAILURE() << "still open";
                main->close();
            });
        });
        return form;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace tarvenic

namespace tarvenic {
namespace {

// Docks and task switchers find the program's desktop entry (icon, name) by the Wayland app id or,
// on X11, by the class of WM_CLASS, which the entry names in StartupWMClass.
TEST(Desktop, WindowSystemKnowsTheProgramByItsDesktopEntry) {
    int argc = 1;
    char name[] = "desktop_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString entryPath = QStringLiteral(TARVENIC_DESKTOP_ENTRY);
    QFile entryFile(entryPath);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(entryFile.readAll());
    const QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    const bool wayland = session.contains(QStringLiteral("WAYLAND_DISPLAY"));

    // Under Wayland also the start-up of a session that names no display: only XDG_SESSION_TYPE and
    // the default socket in XDG_RUNTIME_DIR.
    QTemporaryDir runtime;
    QProcessEnvironment sessionOnly = session;
    sessionOnly.remove(QStringLiteral("WAYLAND_DISPLAY"));
    sessionOnly.remove(QStringLiteral("QT_QPA_PLATFORM"));
    sessionOnly.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    sessionOnly.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QFile::link(session.value(QStringLiteral("XDG_RUNTIME_DIR")) + u'/' +
                    session.value(QStringLiteral("WAYLAND_DISPLAY")),
                runtime.filePath(QStringLiteral("wayland-0")));

    const struct {
        const char* name;
        QProcessEnvironment environment;
    } cases[] = {{"as started", session}, {"session socket only", sessionOnly}};
    for (const auto& c : cases) {
        if (!wayland && QLatin1String(c.name) != QLatin1String("as started")) continue;
        SCOPED_TRACE(c.name);
        QProcess program;
        QProcessEnvironment environment = c.environment;
        if (wayland) environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TARVENIC_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());

        QString id;
        if (wayland) {
            // WAYLAND_DEBUG logs each request: xdg_toplevel@N.set_app_id("...")
            const QRegularExpression request(QStringLiteral("set_app_id\\(\"([^\"]*)\"\\)"));
            QString log;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    log += QString::fromUtf8(program.readAllStandardError());
                    const auto match = request.match(log);
                    if (match.hasMatch()) id = match.captured(1);
                    return match.hasMatch() || program.state() == QProcess::NotRunning;
                },
                Scaled(10000)));
            EXPECT_EQ(id, QFileInfo(entryPath).completeBaseName()) << log.right(2000).toStdString();
        } else {
            QProcess xprop;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    QProcess search;
                    search.start(QStringLiteral("xdotool"),
                                 {"search", "--onlyvisible", "--name", "^Ruvelta"});
                    search.waitForFinished();
                    const QString window =
                        QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0);
                    if (window.isEmpty()) return false;
                    xprop.start(QStringLiteral("xprop"), {"-id", window, "WM_CLASS"});
                    xprop.waitForFinished();
                    // WM_CLASS(STRING) = "tarvenic", "tarvenic"
                    id = QString::fromUtf8(xprop.readAllStandardOutput()).section(u'"', 3, 3);
                    return true;
                },
                Scaled(10000)));
            const QRegularExpression wmClass(QStringLiteral("^StartupWMClass=(.*)$"),
                                             QRegularExpression::MultilineOption);
            EXPECT_EQ(id, wmClass.match(entry).captured(1));
        }
        EXPECT_EQ(program.state(), QProcess::Running);
        // It ends on SIGTERM as after a close, with code 0; one that is still there is killed, and
        // the test fails.
        program.terminate();
        ExpectEndsWithZero(program, "SIGTERM");
    }
}

}  // namespace
}  // namespace tarvenic

namespace tarvenic {
namespace {

// The window's id on the X server, once it is shown; empty when none shows within 10 s (scaled).
QString ProgramWindow() {
    QString window;
    const bool shown = QTest::qWaitFor(
        [&] {
            QProcess search;
            search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Ruvelta"});
            search.waitForFinished();
            window = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0);
            return !window.isEmpty();
        },
        Scaled(10000));
    return shown ? window : QString();
}

// The end of the real program on X11 when its window is destroyed by another client, and when end
// signals come in quick succession while the window is shown (the second amid the ending of the
// first): exit code 0 each time.
TEST(Desktop, AWindowDestroyedFromOutsideOrSignalsInAPairEndTheProgramWithZero) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
    int argc = 1;
    char name[] = "desktop_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const struct {
        const char* name;
        std::function<void(QProcess&, const QString&)> end;
    } cases[] = {
        {"xdotool windowclose",
         [](QProcess&, const QString& window) {
             QProcess::execute(QStringLiteral("xdotool"), {"windowclose", window});
         }},
        {"SIGTERM, SIGHUP 2 ms later",
         [](QProcess& program, const QString&) {
             kill(static_cast<pid_t>(program.processId()), SIGTERM);
             QThread::usleep(2000);
             kill(static_cast<pid_t>(program.processId()), SIGHUP);
         }},
        {"SIGINT, SIGTERM at once",
         [](QProcess& program, const QString&) {
             kill(static_cast<pid_t>(program.processId()), SIGINT);
             kill(static_cast<pid_t>(program.processId()), SIGTERM);
         }},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            QProcess program;
            program.start(QStringLiteral(TARVENIC_PROGRAM), {});
            ASSERT_TRUE(program.waitForStarted());
            const QString window = ProgramWindow();
            ASSERT_FALSE(window.isEmpty());
            c.end(program, window);
            ExpectEndsWithZero(program, c.name);
        }
    }
}

}  // namespace
}  // namespace tarvenic

namespace tarvenic {
namespace {

// An error box with a message far longer than the screen holds (2,000 emoji in the quoted text) stays
// within the screen, its frame included, once the window manager has framed it. On a small screen
// the text gives up width to the frame too (the box came out 2 px wider than 800 x 600).
TEST(Desktop, AnErrorBoxWithItsFrameStaysOnTheScreen) {
    // Where a box goes is the window manager's and the program's on X11 only; a Wayland compositor
    // places it itself.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
    const SessionGuard guard;
    int argc = 1;
    char name[] = "tarvenic";
    char* argv[] = {name, nullptr};
    QRect frame, screen;
    const int code = RunApplication(argc, argv, [&](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        QTimer::singleShot(SessionLimit(), form.get(), ReportHang);
        QTimer::singleShot(0, form.get(), [&, title, main = form.get()] {
            gStep = "the window shows";
            ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
            QTest::qWait(500);
            auto* poll = new QTimer(main);
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                QWidget* box = QApplication::activeModalWidget();
                if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
                if (!OnWayland() && box->windowHandle()->frameMargins().isNull()) return;
                poll->stop();
                poll->deleteLater();
                QTest::qWait(300);  // centred again by its own frame
                frame = box->frameGeometry();
                screen = box->screen()->availableGeometry();
                box->close();
            });
            poll->start(20);
            gStep = "the error box";
            QString emoji;
            for (int i = 0; i < 2000; ++i) emoji += QString::fromUcs4(U"\U0001F600", 1);
            ReportError(title, "'" + emoji + "' is not a valid floating point value", main);
            main->close();
        });
        return form;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_TRUE(screen.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on " << screen.width() << "x" << screen.height();
}

}  // namespace
}  // namespace tarvenic
