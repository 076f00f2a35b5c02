// Changes the user's decimal separator as the regional settings of the control panel do: writes the
// setting, then announces the change to every top-level window with WM_SETTINGCHANGE for "intl".
// Prints the separator that Windows reports afterwards.
//   regional_settings.exe SEPARATOR
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    wchar_t separator[8] = {};
    if (argc != 2 || MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, separator, 8) == 0) {
        std::fputs("usage: regional_settings.exe SEPARATOR\n", stderr);
        return 2;
    }
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator)) {
        std::fprintf(stderr, "regional_settings: SetLocaleInfo failed (%lu)\n", GetLastError());
        return 1;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &answer);
    wchar_t now[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, now, 8);
    char text[32] = {};
    WideCharToMultiByte(CP_UTF8, 0, now, -1, text, sizeof text, nullptr, nullptr);
    std::printf("decimal separator: %s\n", text);
    return 0;
}
