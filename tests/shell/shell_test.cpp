// Start-up and exit of the whole program: each test runs RunApplication, which creates and ends its
// own application object, or starts the real program in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <string>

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
    const int code = RunApplication(args.argc, args.argv, [&](const QString&) -> std::unique_ptr<QWidget> {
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
        atStart = DecimalSeparator();
        auto form = std::make_unique<MainWindow>(title);
        QTimer::singleShot(20, form.get(), [&, window = form.get()] {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
            afterChange = DecimalSeparator();
            window->close();
        });
        return form;
    });
    QLocale::setDefault(QLocale::c());
    SetDecimalSeparator(U'.');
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
