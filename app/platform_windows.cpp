// Start-up on Windows: the desktop is always there, modules are found by address, and a change of
// the regional settings arrives as a broadcast message.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <cwchar>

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

}  // namespace tarvenic
