// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "io/WideText.h"
#include "purgekey/MessageBoxPrompter.h"

namespace glint {

// Shows the prompts through MessageBoxW, which blocks until the box is closed and takes UTF-16,
// hence ToWide on each text. The boxes have no owner window.
bool MessageBoxPrompter::AskYesNo(const std::string& question) {
    // A failed call returns 0, which differs from IDYES and so counts as No.
    return MessageBoxW(nullptr, ToWide(question).c_str(), ToWide(caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MessageBoxPrompter::Tell(const std::string& text, PromptIcon icon) {
    const UINT style = icon == PromptIcon::Error ? MB_OK | MB_ICONERROR : MB_OK;
    MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), style);
}

}  // namespace glint
