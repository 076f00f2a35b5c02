// Start-up on Windows: the desktop is always there, modules are found by address, and a change of
// the regional settings and the end of the session arrive as messages.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <cwchar>
#include <functional>

#include "app/platform.h"

namespace tarvenic {

namespace {

// Turns the WM_SETTINGCHANGE broadcast for the regional settings into Qt's locale-change event.
// Qt reads the decimal point from Windows on every call, so after the event QLocale() answers
// with the new setting.
class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    explicit RegionalSettingsFilter(QCoreApplication& app) : app_(app) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) {
            // Every top-level window gets the broadcast: one event for all of them.
            QCoreApplication::removePostedEvents(&app_, QEvent::LocaleChange);
            QCoreApplication::postEvent(&app_, new QEvent(QEvent::LocaleChange));
        }
        return false;
    }

private:
    QCoreApplication& app_;
};

// Every top-level window gets WM_ENDSESSION when the user logs off or Windows shuts down (wParam
// TRUE; FALSE when the end was cancelled). Windows may end the process as soon as the message has
// been handled, so the program's own end runs right here, once.
class SessionEndFilter final : public QAbstractNativeEventFilter, public SessionEndWatch {
public:
    explicit SessionEndFilter(std::function<void()> endSession) : endSession_(std::move(endSession)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SessionEndFilter() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam != 0 && !ended_) {
            ended_ = true;
            endSession_();
        }
        return false;
    }

private:
    std::function<void()> endSession_;
    bool ended_ = false;
};

}  // namespace

QStringList NativeDisplays() { return {QStringLiteral("the Windows desktop")}; }

quintptr ModuleOffset(const void* code) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(code), &module)) {
        return 0;
    }
    return reinterpret_cast<quintptr>(code) - reinterpret_cast<quintptr>(module);
}

std::unique_ptr<QAbstractNativeEventFilter> ForwardRegionalSettingsChanges(QCoreApplication& app) {
    auto filter = std::make_unique<RegionalSettingsFilter>(app);
    app.installNativeEventFilter(filter.get());
    return filter;
}

void CatchEndSignals() {}

std::unique_ptr<SessionEndWatch> WatchSessionEnd(std::function<void()> endSession) {
    return std::make_unique<SessionEndFilter>(std::move(endSession));
}

}  // namespace tarvenic
