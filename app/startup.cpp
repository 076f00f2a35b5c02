#include "app/startup.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fenv.h>
#include <fpu_control.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <typeinfo>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/pictures.h"

namespace tarvenic {

namespace {

constexpr const char* kNoDisplayMessage =
    "tarvenic: cannot open the window: no display to connect to (DISPLAY, WAYLAND_DISPLAY and "
    "QT_QPA_PLATFORM are not set, and XDG_RUNTIME_DIR holds no socket of a Wayland session)\n";

// What Qt and its platform plugins complain about while the application object connects to the
// display; when no display can be reached they are the reason in our one line, else they are dropped.
QStringList gPlatformMessages;
QString gDisplaysTried;
QtMessageHandler gPreviousHandler = nullptr;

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
StandardErrorCapture* gCapture = nullptr;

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
        if (gCapture) {
            for (const QString& written : gCapture->Restore().split(u'\n', Qt::SkipEmptyParts))
                reasons << Reason(written);
        }
        reasons += gPlatformMessages;
        if (reasons.isEmpty()) reasons << Reason(message.section(u'\n', 0, 0));
        const QString line = QStringLiteral("tarvenic: cannot open the window: tried %1: %2\n")
                                 .arg(gDisplaysTried, reasons.join(QStringLiteral("; ")));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::_Exit(1);
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QString reason = Reason(message);
        if (!reason.isEmpty() && !gPlatformMessages.contains(reason)) gPlatformMessages << reason;
        return;
    }
    if (gPreviousHandler) gPreviousHandler(type, context, message);
}

bool HasPlatformOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    }
    return false;
}

}  // namespace

QStringList DisplaysToTry(int argc, char** argv) {
    QStringList tried;
    if (HasPlatformOption(argc, argv)) return {QStringLiteral("the -platform option")};
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty()) {
        return {QStringLiteral("QT_QPA_PLATFORM=%1").arg(platform)};
    }
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty() && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + QStringLiteral("/") + kDefaultWaylandSocket;
        if (!runtime.isEmpty() && QFileInfo(socket).exists()) {
            // Qt tries Wayland first in such a session, and the Wayland library falls back to
            // this socket; naming it makes the choice explicit whatever Qt's own rules.
            wayland = kDefaultWaylandSocket;
            qputenv("WAYLAND_DISPLAY", wayland.toLocal8Bit());
        }
    }
    if (!wayland.isEmpty()) tried << QStringLiteral("Wayland display %1").arg(wayland);
    if (const QString x11 = qEnvironmentVariable("DISPLAY"); !x11.isEmpty()) {
        tried << QStringLiteral("X11 display %1").arg(x11);
    }
    return tried;
}

namespace {

// Reads the decimal separator again whenever the locale changes.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == parent()) ReadDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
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

// The place of the failed step, counted from the start of the program's module.
quintptr ModuleOffset(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) == 0 || !info.dli_fbase) return 0;
    return reinterpret_cast<quintptr>(code) - reinterpret_cast<quintptr>(info.dli_fbase);
}

}  // namespace

void LoadFloatingPointSettings() {
    fpu_control_t control = _FPU_DEFAULT;  // x87: 64-bit significand, to nearest, faults masked
    _FPU_SETCW(control);
    fesetround(FE_TONEAREST);
    feclearexcept(FE_ALL_EXCEPT);
}

void ReadDecimalSeparator() {
    SetDecimalSeparator(DecimalSeparatorFromLocaleText(QLocale().decimalPoint().toStdString()));
}

int RunApplication(int& argc, char** argv, const MainWindowFactory& createMainWindow) {
    LoadFloatingPointSettings();
    ReadDecimalSeparator();

    const QStringList displays = DisplaysToTry(argc, argv);
    if (displays.isEmpty()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    gDisplaysTried = displays.join(QStringLiteral(", "));
    gPlatformMessages.clear();
    gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
    // The program takes no command line: Qt reads only the program name, not its own options
    // (-reverse, -style, -platform ...). The platform still follows QT_QPA_PLATFORM.
    int qtArgc = argc > 0 ? 1 : 0;
    auto capture = std::make_unique<StandardErrorCapture>();
    gCapture = capture.get();
    QApplication app(qtArgc, argv);
    gCapture = nullptr;
    capture.reset();
    qInstallMessageHandler(gPreviousHandler);
    // The desktop entry's name: the Wayland app id, and the key by which docks and task switchers
    // find the entry's icon and name.
    QGuiApplication::setDesktopFileName(kDesktopFileName);

    app.setWindowIcon(ApplicationIcon());
    LocaleWatcher localeWatcher(&app);
    app.installEventFilter(&localeWatcher);

    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow(kApplicationTitle);
    } catch (const std::exception& e) {
        const void* failedStep = reinterpret_cast<const void*>(&RunApplication);
        ShowFatalError(KindName(e), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                       ModuleOffset(failedStep), QString::fromUtf8(e.what()));
        return 1;
    }
    mainWindow->show();
    return app.exec();
}

}  // namespace tarvenic
