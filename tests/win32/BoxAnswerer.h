// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glint::test {

// A message box as the user saw it.
struct SeenBox {
    std::string caption;
    std::string text;
    LPCWSTR icon;       // IDI_EXCLAMATION, IDI_HAND, IDI_QUESTION, IDI_ASTERISK, or null
    bool yesNo;         // Yes and No buttons, else OK
    int defaultButton;  // the id Enter would press
};

// Answers the message boxes of this process from a thread of its own, as a user at the screen
// would: it reads each box (caption, text, icon, buttons) and presses the next button of the
// script (OK or Yes when the script has run out).
class BoxAnswerer {
public:
    // Boxes are told from the program's other dialogs by their caption.
    explicit BoxAnswerer(std::wstring caption);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // The buttons to press, in order: IDOK, IDYES, IDNO.
    void Script(std::vector<int> answers);
    std::vector<SeenBox> Seen();
    void Clear();

private:
    void Watch();
    void AnswerBox(HWND box);

    std::wstring boxCaption;
    std::mutex mutex;
    std::deque<int> script;
    std::vector<SeenBox> seen;
    std::vector<HWND> answered;
    std::atomic<bool> stopping{false};
    std::thread watcher;
};

// The first visible top-level window of this process with `title`, or null.
HWND FindProcessWindow(const std::wstring& title);

// Handles the messages waiting for this thread's windows, for `milliseconds` at least.
void PumpMessages(int milliseconds = 0);

}  // namespace glint::test
