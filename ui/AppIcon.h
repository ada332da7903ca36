// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

namespace glint {

// The application icon in its 32 x 32 and 16 x 16 images.
QIcon LoadAppIcon();

}  // namespace glint
