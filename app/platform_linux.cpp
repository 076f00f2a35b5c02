// Start-up on Linux: X11 and Wayland displays, modules found with dladdr, and the signals and the
// window destructions that end the program.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cerrno>
#include <csignal>

#include "app/platform.h"
#include "app/startup.h"

namespace tarvenic {

QStringList NativeDisplays() {
    QStringList tried;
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

quintptr ModuleOffset(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) == 0 || !info.dli_fbase) return 0;
    return reinterpret_cast<quintptr>(code) - reinterpret_cast<quintptr>(info.dli_fbase);
}

std::unique_ptr<QAbstractNativeEventFilter> ForwardRegionalSettingsChanges(QCoreApplication&) {
    return nullptr;
}

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe that carries end signals to the event loop, made once and open until the process exits:
// a signal handler on any thread may still be writing to it while the program ends. -1 without one.
volatile std::sig_atomic_t gEndSignalPipe = -1;  // the write end, for the signal handler
int gEndSignalReadEnd = -1;

// Runs inside the signal: write(2) is async-signal-safe, and errno is left as the interrupted code
// had it. A full pipe already holds a byte the loop will read; once no watch reads it, the byte
// stays there and the signal changes nothing.
void OnEndSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (gEndSignalPipe >= 0) [[maybe_unused]]
        const ssize_t written = write(gEndSignalPipe, &byte, 1);
    errno = savedErrno;
}

// Ends the program as a close does when another client destroys one of its top-level windows
// (`xdotool windowclose`, a window manager's kill): X reports the destruction to the program that
// watches the window's structure, which Qt does for each of its windows. A window Qt destroys
// itself has no QWindow left by the time its report arrives.
class ForeignDestroyFilter final : public QAbstractNativeEventFilter {
public:
    explicit ForeignDestroyFilter(std::function<void()> endSession) : endSession_(std::move(endSession)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
        const xcb_window_t destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && window->winId() == destroyed) {
                // After the native event's handling: Qt is amid its dispatch here.
                QTimer::singleShot(0, QCoreApplication::instance(), endSession_);
                break;
            }
        }
        return false;
    }

private:
    std::function<void()> endSession_;
};

class SignalWatch final : public SessionEndWatch {
public:
    explicit SignalWatch(std::function<void()> endSession)
        : endSession_(std::move(endSession)), destroyFilter_(endSession_) {
        CatchEndSignals();
        QCoreApplication::instance()->installNativeEventFilter(&destroyFilter_);
        if (gEndSignalReadEnd < 0) return;
        // A signal that came before the watch is read as soon as the event loop runs.
        notifier_ = std::make_unique<QSocketNotifier>(gEndSignalReadEnd, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
            std::array<unsigned char, 16> bytes;
            while (read(gEndSignalReadEnd, bytes.data(), bytes.size()) > 0) {
            }
            endSession_();
        });
    }

    ~SignalWatch() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(&destroyFilter_);
    }

    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    std::function<void()> endSession_;
    ForeignDestroyFilter destroyFilter_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

void CatchEndSignals() {
    static const bool caught = [] {
        std::array<int, 2> ends{-1, -1};
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends.data()) != 0)
            return false;
        gEndSignalReadEnd = ends[0];
        gEndSignalPipe = ends[1];
        for (const int signal : kEndSignals) {
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            if (action.sa_handler == SIG_IGN) continue;
            action = {};
            action.sa_handler = OnEndSignal;
            sigemptyset(&action.sa_mask);
            for (const int other : kEndSignals) sigaddset(&action.sa_mask, other);
            action.sa_flags = SA_RESTART;
            sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)caught;
}

std::unique_ptr<SessionEndWatch> WatchSessionEnd(std::function<void()> endSession) {
    return std::make_unique<SignalWatch>(std::move(endSession));
}

}  // namespace tarvenic
