// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win32/BoxAnswerer.h"

#include <chrono>
#include <utility>

#include "io/WideText.h"

namespace glint::test {

namespace {

// Finds this process's windows and answers its message boxes from a second thread, since the
// thread that opens a box is held in the box's own loop until a button is pressed. Every 20 ms or
// so the watcher collects visible dialogs, picks those with the wanted caption and passes them to
// `AnswerBox`, which reads the box, takes a script entry and posts the click. `mutex` guards the
// script and the record, and is released before messages go to a box.
constexpr auto WatchInterval = std::chrono::milliseconds(20);
const wchar_t* const DialogClass = L"#32770";

struct Search {
    std::wstring title;  // empty: any message box
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t text[512] = {};
    // For a window of the same process this sends WM_GETTEXT, so a window of another thread
    // answers only while that thread handles messages.
    GetWindowTextW(window, text, 512);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // Without a title the dialog class decides, which lets other dialogs through too; `Watch`
    // therefore compares captions afterwards.
    if (!search.title.empty() ? search.title == text : lstrcmpW(className, DialogClass) == 0) {
        search.found.push_back(window);
    }
    return TRUE;
}

std::wstring WindowText(HWND window) {
    // The extra character is room for the terminator: "Yes" needs a buffer of 4, and the copied
    // count of 3 then trims it off.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct BoxParts {
    std::wstring text;
    HICON icon = nullptr;
};

BOOL CALLBACK ReadPart(HWND child, LPARAM parameter) {
    auto& parts = *reinterpret_cast<BoxParts*>(parameter);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, L"Static") != 0) {
        return TRUE;
    }
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        parts.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    } else if (const std::wstring text = WindowText(child); text.size() > parts.text.size()) {
        parts.text = text;
    }
    return TRUE;
}

LPCWSTR IconName(HICON icon) {
    for (LPCWSTR name : {IDI_EXCLAMATION, IDI_HAND, IDI_QUESTION, IDI_ASTERISK}) {
        // Icons loaded with a null instance are shared, so loading one again gives the same handle
        // and comparing handles is enough.
        if (icon != nullptr && icon == LoadIconW(nullptr, name)) {
            return name;
        }
    }
    return nullptr;
}

}  // namespace

HWND FindProcessWindow(const std::wstring& title) {
    Search search{title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found.empty() ? nullptr : search.found.front();
}

void PumpMessages(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is dropped, so a closing window can neither end the pumping early nor leave
            // a quit behind for the next test.
            if (message.message == WM_QUIT) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds > 0) {
            Sleep(5);
        }
    } while (std::chrono::steady_clock::now() < until);
}

// The thread starts inside the initializer list; `watcher` must stay the last member so that
// everything `Watch` uses is already constructed.
BoxAnswerer::BoxAnswerer(std::wstring caption)
    : boxCaption(std::move(caption)), watcher([this] { Watch(); }) {}

BoxAnswerer::~BoxAnswerer() {
    stopping = true;
    watcher.join();
}

void BoxAnswerer::Script(std::vector<int> answers) {
    std::lock_guard lock(mutex);
    script.assign(answers.begin(), answers.end());
}

std::vector<SeenBox> BoxAnswerer::Seen() {
    std::lock_guard lock(mutex);
    return seen;
}

void BoxAnswerer::Clear() {
    std::lock_guard lock(mutex);
    seen.clear();
}

void BoxAnswerer::Watch() {
    while (!stopping) {
        Search search;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
        {
            // A handle may come back for a later box once its window is gone.
            std::lock_guard lock(mutex);
            std::erase_if(answered, [](HWND box) { return !IsWindow(box); });
        }
        for (HWND box : search.found) {
            if (WindowText(box) == boxCaption) {
                AnswerBox(box);
            }
        }
        std::this_thread::sleep_for(WatchInterval);
    }
}

void BoxAnswerer::AnswerBox(HWND box) {
    {
        std::lock_guard lock(mutex);
        for (HWND done : answered) {
            if (done == box) {
                return;
            }
        }
        // Marked before the box is read, because it can still be visible on later passes;
        // otherwise one box could use up several script entries.
        answered.push_back(box);
    }
    BoxParts parts;
    EnumChildWindows(box, ReadPart, reinterpret_cast<LPARAM>(&parts));
    SeenBox read;
    read.caption = FromWide(WindowText(box));
    read.text = FromWide(parts.text);
    read.icon = IconName(parts.icon);
    read.yesNo = GetDlgItem(box, IDYES) != nullptr;
    read.defaultButton = LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0));
    int button = read.yesNo ? IDYES : IDOK;
    {
        std::lock_guard lock(mutex);
        if (!script.empty()) {
            button = script.front();
            script.pop_front();
        }
        // Recorded before the click is posted, so the box is already in `Seen` when the call that
        // opened it returns.
        seen.push_back(read);
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace glint::test
