// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgekeyApp.h"

int main(int argc, char** argv) {
    glint::CPurgekeyApp app(argc, argv);
    app.InitInstance();
    return 0;
}
