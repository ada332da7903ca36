// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppIcon.h"

// The resources live in a static library; registering them here keeps the linker from
// dropping them.
static void InitialiseIconResources() {
    Q_INIT_RESOURCE(glintreel);
}

namespace glint {

QIcon LoadAppIcon() {
    InitialiseIconResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/glintreel-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/glintreel-16.png"), QSize(16, 16));
    return icon;
}

}  // namespace glint
