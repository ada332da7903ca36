// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace glint {

// Lets a path edit complete names from the file system as one types, and take the path of a
// file or folder dropped onto it.
void AssistPathEdit(QLineEdit& edit);

}  // namespace glint
