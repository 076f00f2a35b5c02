// A UI Automation client in a process of its own, as a Windows screen reader is: it reads the tree
// of the first visible top-level window whose title starts with a given text, or waits for focus
// changes. One line per element on standard output, UTF-8, fields separated by tabs:
//   uia_client.exe tree TITLE            the window, then every descendant in tree order:
//                                        control type, name, help text, rectangle (x,y,w,h)
//   uia_client.exe focus TITLE N SECS    prints "ready" once its handler is registered, then the
//                                        control type and name of each focused element, until N
//                                        events have come or SECS seconds have passed
// Exit code 0 when the window was found (and, for focus, N events came), 1 otherwise.
#include <initguid.h>  // the GUIDs of the headers below are defined in this file
#include <ole2.h>
#include <uiautomation.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty()) out.pop_back();  // the terminating zero
    return out;
}

const char* ControlTypeName(CONTROLTYPEID id) {
    static const char* const kNames[] = {
        "Button",     "Calendar", "CheckBox", "ComboBox",    "Edit",     "Hyperlink",   "Image",
        "ListItem",   "List",     "Menu",     "MenuBar",     "MenuItem", "ProgressBar", "RadioButton",
        "ScrollBar",  "Slider",   "Spinner",  "StatusBar",   "Tab",      "TabItem",     "Text",
        "ToolBar",    "ToolTip",  "Tree",     "TreeItem",    "Custom",   "Group",       "Thumb",
        "DataGrid",   "DataItem", "Document", "SplitButton", "Window",   "Pane",        "Header",
        "HeaderItem", "Table",    "TitleBar", "Separator"};
    const int index = id - UIA_ButtonControlTypeId;
    if (index < 0 || index >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "Unknown";
    return kNames[index];
}

// A string property read without the cache; wine serves several only this way.
std::string StringProperty(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value;
    VariantInit(&value);
    std::string out;
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(id, FALSE, &value)) && value.vt == VT_BSTR) {
        out = Utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
    }
    VariantClear(&value);
    return out;
}

std::string Describe(IUIAutomationElement* element) {
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    std::string line = ControlTypeName(type);
    line += '\t' + StringProperty(element, UIA_NamePropertyId);
    return line;
}

void PrintLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct Search {
    const wchar_t* prefix;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t title[512];
    const int length = GetWindowTextW(window, title, 512);
    const size_t prefixLength = std::wcslen(search->prefix);
    if (IsWindowVisible(window) && length >= static_cast<int>(prefixLength) &&
        std::wcsncmp(title, search->prefix, prefixLength) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

class FocusHandler final : public IUIAutomationFocusChangedEventHandler {
public:
    std::atomic<int> events{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // lives on main's stack
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override {
        PrintLine(Describe(sender));
        ++events;
        return S_OK;
    }

private:
    std::atomic<ULONG> references_{1};
};

int Run(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: uia_client.exe tree TITLE | focus TITLE N SECONDS\n", stderr);
        return 2;
    }
    const std::wstring mode = argv[1];
    Search search{argv[2], nullptr};
    for (int i = 0; i < 100 && search.found == nullptr; ++i) {
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(100);
    }
    if (search.found == nullptr) {
        std::fputs("uia_client: no visible window with that title\n", stderr);
        return 1;
    }

    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void**>(&automation)))) {
        std::fputs("uia_client: no UI Automation client here\n", stderr);
        return 1;
    }
    IUIAutomationElement* window = nullptr;
    if (FAILED(automation->ElementFromHandle(search.found, &window)) || window == nullptr) {
        std::fputs("uia_client: ElementFromHandle failed\n", stderr);
        return 1;
    }

    int status = 0;
    if (mode == L"tree") {
        PrintLine(Describe(window) + "\t" + StringProperty(window, UIA_HelpTextPropertyId));
        IUIAutomationCondition* all = nullptr;
        IUIAutomationElementArray* elements = nullptr;
        automation->CreateTrueCondition(&all);
        if (SUCCEEDED(window->FindAll(TreeScope_Descendants, all, &elements)) && elements) {
            int count = 0;
            elements->get_Length(&count);
            for (int i = 0; i < count; ++i) {
                IUIAutomationElement* element = nullptr;
                elements->GetElement(i, &element);
                RECT box{};
                element->get_CurrentBoundingRectangle(&box);
                char rect[64];
                std::snprintf(rect, sizeof rect, "%ld,%ld,%ld,%ld", box.left, box.top, box.right - box.left,
                              box.bottom - box.top);
                PrintLine(Describe(element) + "\t" + StringProperty(element, UIA_HelpTextPropertyId) + "\t" +
                          rect);
                element->Release();
            }
            elements->Release();
        }
        if (all) all->Release();
    } else if (mode == L"focus" && argc >= 5) {
        const int wanted = _wtoi(argv[3]);
        const DWORD deadline = GetTickCount() + static_cast<DWORD>(_wtoi(argv[4])) * 1000;
        FocusHandler handler;
        if (FAILED(automation->AddFocusChangedEventHandler(nullptr, &handler))) {
            std::fputs("uia_client: AddFocusChangedEventHandler failed\n", stderr);
            return 1;
        }
        PrintLine("ready");
        while (handler.events < wanted && GetTickCount() < deadline) Sleep(20);
        status = handler.events >= wanted ? 0 : 1;
        automation->RemoveFocusChangedEventHandler(&handler);
    } else {
        status = 2;
    }
    window->Release();
    automation->Release();
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int status = Run(argc, argv);
    CoUninitialize();
    std::fflush(stdout);
    // Wine's UI Automation keeps threads of its own; ending the process at once spares a wait.
    ExitProcess(static_cast<UINT>(status));
}
