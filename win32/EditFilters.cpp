// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/EditFilters.h"

#include <commctrl.h>

#include <string>

#include "dialog/IntegerEditText.h"
#include "dialog/TextFit.h"
#include "io/WideText.h"

namespace glint {

namespace {

// Filters what the user enters in an edit control by subclassing it. Each filter lets the edit
// carry out the change first, compares the text before and after, and then corrects the result, so
// typing, pasting and undo share one path. One filter shortens the text to a byte limit, the other
// puts the previous text back. The limit or the sign flag travels as the subclass's reference
// data, so no state is kept outside the window.
constexpr UINT_PTR ByteLimitFilter = 1;
constexpr UINT_PTR IntegerFilter = 2;
constexpr DWORD_PTR NegativeAllowed = 1;

// The messages through which the user changes an edit's text; WM_SETTEXT is the program's.
bool IsUserChange(UINT message) {
    return message == WM_CHAR || message == WM_IME_CHAR || message == WM_PASTE ||
           message == EM_REPLACESEL || message == WM_UNDO || message == EM_UNDO;
}

// The buffer has one extra place for the terminating zero, and the resize then cuts it to the
// length really copied, so an empty edit gives an empty string.
std::string TextOf(HWND edit) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

void PutText(HWND edit, const std::string& text, size_t caretBytes) {
    SetWindowTextW(edit, ToWide(text).c_str());
    // Edit positions count UTF-16 units, not bytes: a caret after "é" is 2 bytes into the UTF-8
    // text but 1 unit into the edit. caretBytes must fall on a character boundary.
    const auto caret = static_cast<WPARAM>(ToWide(text.substr(0, caretBytes)).size());
    SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

// Lets the edit take a change of the user's, then hands the text before and after it to
// `review`, which may put another text in its place.
template <typename Review>
LRESULT TakeUserChange(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, Review review) {
    if (!IsUserChange(message)) {
        return DefSubclassProc(edit, message, wParam, lParam);
    }
    const std::string before = TextOf(edit);
    DWORD start = 0;
    DWORD end = 0;
    // Read before the edit acts, because the change moves the selection and a refusal has to
    // restore the old one.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    if (const std::string after = TextOf(edit); after != before) {
        review(before, after, start, end);
    }
    return result;
}

LRESULT CALLBACK FilterByteLimit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR maxBytes) {
    if (message == WM_NCDESTROY) {
        // A subclass has to be removed before its window is gone; the message itself still goes on
        // to the edit below.
        RemoveWindowSubclass(edit, FilterByteLimit, ByteLimitFilter);
    }
    return TakeUserChange(edit, message, wParam, lParam,
                          [&](const std::string& before, const std::string& after, DWORD, DWORD) {
                              const FittedText fitted =
                                  FitEditChange(before, after, static_cast<size_t>(maxBytes));
                              if (fitted.text != after) {
                                  PutText(edit, fitted.text, fitted.insertionEnd);
                              }
                          });
}

LRESULT CALLBACK FilterIntegers(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR flags) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, FilterIntegers, IntegerFilter);
    }
    return TakeUserChange(
        edit, message, wParam, lParam,
        [&](const std::string& before, const std::string& after, DWORD start, DWORD end) {
            if (!IsIntegerInput(after, flags == NegativeAllowed)) {
                // This arrives as WM_SETTEXT, which IsUserChange leaves out, so putting the text
                // back does not start another check.
                SetWindowTextW(edit, ToWide(before).c_str());
                SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
                MessageBeep(MB_OK);
            }
        });
}

}  // namespace

// Calling this again for the same edit replaces the limit instead of adding a second filter, since
// procedure and id are the same.
void LimitEditBytes(HWND edit, size_t maxBytes) {
    SetWindowSubclass(edit, FilterByteLimit, ByteLimitFilter, static_cast<DWORD_PTR>(maxBytes));
}

void AcceptOnlyIntegers(HWND edit, bool negativeAllowed) {
    SetWindowSubclass(edit, FilterIntegers, IntegerFilter, negativeAllowed ? NegativeAllowed : 0);
}

}  // namespace glint
