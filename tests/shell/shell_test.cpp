// Start-up and exit of the whole program: each test runs RunApplication, which creates and ends its
// own application object, or starts the real program in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "ui/main_window.h"

namespace tarvenic {
namespace {

struct Args {
    int argc = 1;
    char name[16] = "tarvenic";
    char* argv[2] = {name, nullptr};
};

// Runs `command` through the shell and returns its exit code and what it wrote on standard error.
std::pair<int, std::string> RunProgram(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Startup, NormalCloseExitsWithZero) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Args args;
    bool shownWithUnits = false;
    const int code = RunApplication(args.argc, args.argv, [&](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        MainWindow* window = form.get();
        QTimer::singleShot(50, window, [window, &shownWithUnits] {
            shownWithUnits = window->isVisible() &&
                             window->findChild<QComboBox*>("ComboBox1")->currentText().startsWith("Ohms");
            window->close();
        });
        return form;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shownWithUnits);  // the first-show handler ran before the window was first on screen
}

// Logoff: the session manager's SIGTERM arrives while the notice of an empty Calcular is open. The box
// closes as by its close box, the handler returns, the window goes and the exit code is 0.
TEST(Startup, SigtermWithANoticeOpenClosesItAndExitsWithZero) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Args args;
    QPointer<QWidget> window;
    int boxResult = -1;
    const int code = RunApplication(args.argc, args.argv, [&](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        window = form.get();
        QTimer::singleShot(50, window, [&] {
            auto* poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!box) return;
                poll->deleteLater();
                QObject::connect(box, &QDialog::finished, [&](int result) { boxResult = result; });
                std::raise(SIGTERM);
            });
            poll->start(10);
            window->findChild<QPushButton*>("cmdCalcular")->click();  // all four fields hold 0
        });
        return form;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(boxResult, QDialog::Rejected);  // the close box's answer, not OK's
    EXPECT_TRUE(window.isNull());
}

// Starts the real program with the default action for each end signal (a test run from a
// background shell job inherits SIGINT ignored). Returns its process id, 0 on failure.
pid_t SpawnProgram() {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char program[] = TARVENIC_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, &attributes, argv, environ) != 0) pid = 0;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Whether the process catches `signal` (SigCgt in /proc).
bool Catches(pid_t pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & (quint64(1) << (signal - 1));
    }
    return false;
}

// Waits up to 30 s for the program to catch `signal`, polling every `step`.
bool WaitUntilCaught(pid_t pid, int signal, std::chrono::microseconds step) {
    QElapsedTimer waited;
    waited.start();
    while (!Catches(pid, signal)) {
        if (waited.elapsed() > 30000) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// How the process ended, in words: "exit 0", "signal 15".
std::string Ending(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "lost";
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    return WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "other";
}

// The real program, idle, ends with exit code 0 on each signal that asks it to end, sent once the
// program has put its handler in place.
TEST(Startup, EachEndSignalEndsTheIdleProgramWithZero) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid = SpawnProgram();
        ASSERT_NE(pid, 0);
        EXPECT_TRUE(WaitUntilCaught(pid, signal, std::chrono::milliseconds(20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, signal);
        EXPECT_EQ(Ending(pid), "exit 0");
    }
}

// End signals at any moment of the program's life, from the moment its handlers are in place
// (before the application object and the window exist) to its last: two or three of them 0-10 ms
// apart, the first up to 50 ms after the handlers appear or up to 400 ms (the window idle, or amid
// its ending). Every case ends with exit code 0. The cases come from a fixed seed;
// TARVENIC_SIGNAL_CASE=N runs case N alone.
TEST(Startup, EndSignalsAtAnyMomentAndInPairsExitWithZero) {
    constexpr unsigned kSeed = 32;
    constexpr int kCases = 48;
    const int only = qEnvironmentVariableIsSet("TARVENIC_SIGNAL_CASE")
                         ? qEnvironmentVariableIntValue("TARVENIC_SIGNAL_CASE")
                         : -1;
    std::mt19937 random(kSeed);
    const std::array endSignals{SIGTERM, SIGINT, SIGHUP};
    for (int index = 0; index < kCases; ++index) {
        // Drawn for every case, so that case N is the same alone.
        const bool early = index % 2 == 0;
        const auto first =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, early ? 50000 : 400000)(random));
        const int count = std::uniform_int_distribution<int>(2, 3)(random);
        std::vector<std::pair<int, std::chrono::microseconds>> sent;  // signal, gap before it
        for (int i = 0; i < count; ++i) {
            sent.emplace_back(
                endSignals[std::uniform_int_distribution<std::size_t>(0, 2)(random)],
                std::chrono::microseconds(i == 0 ? 0 : std::uniform_int_distribution<int>(0, 10000)(random)));
        }
        if (only >= 0 && index != only) continue;

        std::string what = "case " + std::to_string(index) + ": after " +
                           std::to_string(static_cast<double>(first.count()) / 1000) + " ms";
        for (const auto& [signal, gap] : sent)
            what += ", " + std::to_string(static_cast<double>(gap.count()) / 1000) + " ms later " +
                    sigabbrev_np(signal);
        SCOPED_TRACE(what + "; replay: TARVENIC_SIGNAL_CASE=" + std::to_string(index) +
                     " shell_tests --gtest_filter=Startup.EndSignalsAtAnyMomentAndInPairsExitWithZero");
        const pid_t pid = SpawnProgram();
        ASSERT_NE(pid, 0);
        // Polled finely: the handlers are in place within a few milliseconds of the start.
        ASSERT_TRUE(WaitUntilCaught(pid, SIGHUP, std::chrono::microseconds(100)));
        std::this_thread::sleep_for(first);
        for (const auto& [signal, gap] : sent) {
            std::this_thread::sleep_for(gap);
            kill(pid, signal);
        }
        EXPECT_EQ(Ending(pid), "exit 0");
    }
}

// The program takes no command line, so Qt's own options must not reach the application either.
TEST(Startup, IgnoresTheCommandLineQtOptionsIncluded) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char name[] = "tarvenic", reverse[] = "-reverse", style[] = "-style", windows[] = "windows",
         geometry[] = "-qwindowgeometry", place[] = "200x100+0+0";
    char* argv[] = {name, reverse, style, windows, geometry, place, nullptr};
    int argc = 6;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    QString styleName;
    QStringList arguments;
    QSize size;
    const int code = RunApplication(argc, argv, [&](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        MainWindow* window = form.get();
        QTimer::singleShot(50, window, [&, window] {
            direction = QApplication::layoutDirection();
            styleName = QApplication::style()->name();
            arguments = QCoreApplication::arguments();
            size = window->size();
            window->close();
        });
        return form;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(direction, Qt::LeftToRight);
    EXPECT_NE(styleName.toLower(), "windows");
    EXPECT_EQ(arguments, QStringList{"tarvenic"});
    EXPECT_NE(size, QSize(200, 100));
}

TEST(Startup, FailedWindowCreationShowsApplicationErrorAndExitsWithOne) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Args args;
    QString caption, text;
    const int code = RunApplication(args.argc, args.argv, [&](const QString&) -> std::unique_ptr<MainWindow> {
        QTimer::singleShot(20, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        });
        throw EConvertError("Error reading Timer1.OnTimer: Not enough timers available");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(caption, "Application Error");
    EXPECT_TRUE(QRegularExpression("^Exception EConvertError in module \\S+ at [0-9A-F]{8}\\.\\n"
                                   "Error reading Timer1\\.OnTimer: Not enough timers available\\.$")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST(Startup, DecimalSeparatorFollowsTheLocale) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Args args;
    char32_t atStart = 0, afterChange = 0;
    RunApplication(args.argc, args.argv, [&](const QString& title) {
        auto form = std::make_unique<MainWindow>(title);
        QTimer::singleShot(20, form.get(), [&, window = form.get()] {
            atStart = window->Separator().Character();
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
            afterChange = window->Separator().Character();
            window->close();
        });
        return form;
    });
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(atStart, U',');
    EXPECT_EQ(afterChange, U'.');
}

// When no display can be reached: one line that says what was tried and why it failed, exit code 1.
TEST(Startup, WithoutADisplayPrintsOneLineAndExitsWithOne) {
    const std::string clean = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE ";
    const struct {
        const char* environment;
        const char* line;  // a regular expression
    } cases[] = {
        {"",
         "no display to connect to \\(DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set, and "
         "XDG_RUNTIME_DIR holds no socket of a Wayland session\\)"},
        // A Wayland session whose compositor is gone: its socket is missing.
        {"XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=/nonexistent", "no display to connect to .*"},
        {"DISPLAY=:97", "tried X11 display :97: .*could not connect to display :97.*"},
        {"XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY=tarvenic-none-97",
         "tried Wayland display tarvenic-none-97: .*wl_display.*"},
        {"QT_QPA_PLATFORM=nosuchplatform",
         "tried QT_QPA_PLATFORM=nosuchplatform: .*Could not find the Qt platform plugin "
         "\"nosuchplatform\".*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const auto [code, output] = RunProgram(clean + c.environment + " " + TARVENIC_PROGRAM);
        EXPECT_EQ(code, 1);
        const QRegularExpression line(
            QStringLiteral("^tarvenic: cannot open the window: %1\n$").arg(QString::fromUtf8(c.line)));
        EXPECT_TRUE(line.match(QString::fromLocal8Bit(output)).hasMatch()) << output;
    }
    // Qt never sees the command line: a -platform option is not something that was tried.
    const auto [code, output] = RunProgram(clean + TARVENIC_PROGRAM + " -platform offscreen");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(output).startsWith("tarvenic: cannot open the window: no display"))
        << output;
}

// Without the Wayland plugin (qt6-wayland not installed) the line names the missing plugin. A qt.conf
// beside a copy of the program points Qt to an empty plugin folder.
TEST(Startup, AMissingPlatformPluginIsNamed) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tarvenic"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVENIC_PROGRAM), program));
    QFile conf(dir.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins = " + dir.path().toUtf8() + "/plugins\n");
    conf.close();
    const auto [code, output] =
        RunProgram("env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-97 " + program.toStdString());
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tarvenic: cannot open the window: tried Wayland display "
                                                  "wayland-97: Could not find the Qt platform plugin "
                                                  "\"wayland\" in \"\"[^\n]*\n$"))
                    .match(QString::fromLocal8Bit(output))
                    .hasMatch())
        << output;
}

}  // namespace
}  // namespace tarvenic
