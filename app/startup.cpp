#include "app/startup.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fenv.h>
#include <fpu_control.h>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/boxes.h"
#include "ui/pictures.h"

namespace tarvenic {

namespace {

constexpr const char* kNoDisplayMessage =
    "tarvenic: cannot open the window: no display to connect to (DISPLAY is not set or the X "
    "server cannot be reached)\n";

bool DisplayConfigured() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object connects to the display, a failure is Qt's fatal message: turn it
// into our one line and exit code 1 instead of an abort, and keep the platform plugin's own
// complaints out of the way.
QtMessageHandler gPreviousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplayMessage, stderr);
        std::_Exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
    if (gPreviousHandler) gPreviousHandler(type, context, message);
}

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

    if (!DisplayConfigured()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
    // The program takes no command line: Qt reads only the program name, not its own options
    // (-reverse, -style, -platform ...). The platform still follows QT_QPA_PLATFORM.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(gPreviousHandler);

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
