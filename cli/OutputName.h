#pragma once
#include <string>

namespace glint {

// The export file name with ".gif" appended when the part after the last "/" or "\" holds no
// dot, as the dialog completes it; other extensions and a trailing dot stay as they are.
std::string CompleteOutputName(const std::string& exportFile);

}  // namespace glint
