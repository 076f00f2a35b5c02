// Start-up on Linux: X11 and Wayland displays, modules found with dladdr, and the signals that end
// the program.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSocketNotifier>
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

// The write end of the watch's pipe, for the signal handler; -1 while no watch lives.
volatile std::sig_atomic_t gEndSignalPipe = -1;

// Runs inside the signal: write(2) is async-signal-safe, and errno is left as the interrupted code
// had it. A full pipe already holds a byte the loop will read.
void OnEndSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (gEndSignalPipe >= 0) [[maybe_unused]]
        const ssize_t written = write(gEndSignalPipe, &byte, 1);
    errno = savedErrno;
}

class SignalWatch final : public SessionEndWatch {
public:
    explicit SignalWatch(std::function<void()> endSession) : endSession_(std::move(endSession)) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipe_.data()) != 0) {
            pipe_ = {-1, -1};
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
            std::array<unsigned char, 16> bytes;
            while (read(pipe_[0], bytes.data(), bytes.size()) > 0) {
            }
            endSession_();
        });
        gEndSignalPipe = pipe_[1];
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
            struct sigaction action {};
            sigaction(kEndSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler == SIG_IGN) continue;
            action.sa_handler = OnEndSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(kEndSignals[i], &action, nullptr);
        }
    }

    ~SignalWatch() override {
        if (pipe_[0] < 0) return;
        for (std::size_t i = 0; i < kEndSignals.size(); ++i)
            sigaction(kEndSignals[i], &previous_[i], nullptr);
        gEndSignalPipe = -1;
        notifier_.reset();
        close(pipe_[0]);
        close(pipe_[1]);
    }

    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    std::function<void()> endSession_;
    std::array<int, 2> pipe_{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kEndSignals.size()> previous_{};
};

}  // namespace

std::unique_ptr<SessionEndWatch> WatchSessionEnd(std::function<void()> endSession) {
    return std::make_unique<SignalWatch>(std::move(endSession));
}

}  // namespace tarvenic
