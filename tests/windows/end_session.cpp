// Ends the session for a program as Windows does at logoff: WM_QUERYENDSESSION, then WM_ENDSESSION
// (TRUE, ENDSESSION_LOGOFF), to every visible top-level window whose title starts with PREFIX.
// Prints how many windows it reached; exit code 1 when none.
//   end_session.exe PREFIX
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    std::wstring prefix;
    int reached = 0;
};

BOOL CALLBACK EndSessionOf(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    if (!IsWindowVisible(window) || std::wcsncmp(title, search->prefix.c_str(), search->prefix.size()) != 0) {
        return TRUE;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
    ++search->reached;
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    wchar_t prefix[256] = {};
    if (argc != 2 || MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, prefix, 256) == 0) {
        std::fputs("usage: end_session.exe PREFIX\n", stderr);
        return 2;
    }
    Search search{prefix};
    EnumWindows(EndSessionOf, reinterpret_cast<LPARAM>(&search));
    std::printf("end of session sent to %d window(s)\n", search.reached);
    return search.reached > 0 ? 0 : 1;
}
