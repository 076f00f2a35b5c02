#include "app/startup.h"

#include <cxxabi.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "app/platform.h"
#include "app/wayland_exit.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/window_texts.h"
#include "ui/boxes.h"
#include "ui/core_text.h"
#include "ui/pictures.h"

namespace tarvenic {

namespace {

constexpr const char* kNoDisplayMessage =
    "tarvenic: cannot open the window: no display to connect to (DISPLAY, WAYLAND_DISPLAY and "
    "QT_QPA_PLATFORM are not set, and XDG_RUNTIME_DIR holds no socket of a Wayland session)\n";

// Some platform plugins write their reason straight to standard error (Wayland: "Failed to create
// wl_display (No such file or directory)"). While the application object connects, standard error
// goes to a scratch file, read back for the one line.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        if (file_ && saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Restore(); }

    // Puts standard error back and returns what was written meanwhile.
    QString Restore() {
        QByteArray text;
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (file_) {
            std::rewind(file_);
            char buffer[512];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
                text.append(buffer, qsizetype(n));
            std::fclose(file_);
            file_ = nullptr;
        }
        return QString::fromLocal8Bit(text);
    }

private:
    std::FILE* file_;
    int saved_;
};

// Start-up's globals, all of them: what the message handler needs while the application object
// connects to the display. Qt and its platform plugins complain meanwhile; when no display can be
// reached their complaints are the reason in our one line, else they are dropped.
struct StartupState {
    QString displaysTried;         // "Wayland display wayland-0, X11 display :0"
    QStringList platformMessages;  // Qt's warnings, each once
    QtMessageHandler previousHandler = nullptr;
    StandardErrorCapture* capture = nullptr;  // set while standard error goes to the scratch file
};
StartupState gStartup;

// One line without a closing full stop: "could not connect to display :97"
QString Reason(QString text) {
    text = text.replace(u'\n', u' ').simplified();
    while (text.endsWith(u'.')) text.chop(1);
    return text;
}

// While the application object connects to the display, a failure is Qt's fatal message: turn it
// into our one line and exit code 1 instead of an abort.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        QStringList reasons;
        if (gStartup.capture) {
            for (const QString& written : gStartup.capture->Restore().split(u'\n', Qt::SkipEmptyParts))
                reasons << Reason(written);
        }
        reasons += gStartup.platformMessages;
        if (reasons.isEmpty()) reasons << Reason(message.section(u'\n', 0, 0));
        const QString line = QStringLiteral("tarvenic: cannot open the window: tried %1: %2\n")
                                 .arg(gStartup.displaysTried, reasons.join(QStringLiteral("; ")));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::_Exit(1);
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QString reason = Reason(message);
        if (!reason.isEmpty() && !gStartup.platformMessages.contains(reason))
            gStartup.platformMessages << reason;
        return;
    }
    if (gStartup.previousHandler) gStartup.previousHandler(type, context, message);
}

}  // namespace

QStringList DisplaysToTry() {
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty()) {
        return {QStringLiteral("QT_QPA_PLATFORM=%1").arg(platform)};
    }
    return NativeDisplays();
}

namespace {

// Hands the window the locale's decimal separator again whenever the locale changes.
class LocaleWatcher : public QObject {
public:
    LocaleWatcher(MainWindow* window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == parent())
            window_->SetDecimalSeparator(LocaleDecimalSeparator());
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow* window_;
};

QIcon ApplicationIcon() {
    QIcon icon;
    for (const char* name : {"icon-16", "icon-32"}) icon.addPixmap(LoadPicture(QLatin1String(name), 1.0));
    return icon;
}

QString KindName(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return QString::fromLatin1(error->KindName());
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("EOutOfMemory");
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString kind = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
    std::free(name);
    return kind;
}

// Ends the program as closing the main window does, wherever the loop is: an open box closes as by
// its close box, and every event loop returns, the nested loop of a box first. The handler that
// opened the box then runs to its end; the loop starts no other box.
void EndSession() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(window); box && box->isVisible()) box->reject();
    }
    QCoreApplication::exit(0);
}

}  // namespace

DecimalSeparator LocaleDecimalSeparator() {
    return DecimalSeparator::FromLocaleText(QLocale().decimalPoint().toStdString());
}

int RunApplication(int& argc, char** argv, const MainWindowFactory& createMainWindow) {
    CatchEndSignals();
    const QStringList displays = DisplaysToTry();
    if (displays.isEmpty()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    gStartup.displaysTried = displays.join(QStringLiteral(", "));
    gStartup.platformMessages.clear();
    gStartup.previousHandler = qInstallMessageHandler(StartupMessageHandler);
    // The program takes no command line: Qt reads only the program name, not its own options
    // (-reverse, -style, -platform ...). The platform still follows QT_QPA_PLATFORM.
    int qtArgc = argc > 0 ? 1 : 0;
    auto capture = std::make_unique<StandardErrorCapture>();
    gStartup.capture = capture.get();
    QApplication app(qtArgc, argv);
    gStartup.capture = nullptr;
    capture.reset();
    qInstallMessageHandler(gStartup.previousHandler);
    // The desktop entry's name: the Wayland app id, and the key by which docks and task switchers
    // find the entry's icon and name.
    QGuiApplication::setDesktopFileName(kDesktopFileName);

    const auto sessionEnd = WatchSessionEnd(EndSession);
    app.setWindowIcon(ApplicationIcon());
    const auto regionalSettings = ForwardRegionalSettingsChanges(app);

    const WaylandExit waylandExit;  // ends after the windows, before the application object
    std::unique_ptr<MainWindow> mainWindow;
    try {
        mainWindow = createMainWindow(FromCoreText(texts::kApplicationTitle));
    } catch (const std::exception& e) {
        // The report names the step that caught the error, this function, not where it was thrown.
        const void* catchingStep = reinterpret_cast<const void*>(&RunApplication);
        ShowFatalError(KindName(e), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                       ModuleOffset(catchingStep), QString::fromUtf8(e.what()));
        return 1;
    }
    mainWindow->SetDecimalSeparator(LocaleDecimalSeparator());
    LocaleWatcher localeWatcher(mainWindow.get(), &app);
    app.installEventFilter(&localeWatcher);
    mainWindow->show();
    return app.exec();
}

}  // namespace tarvenic
