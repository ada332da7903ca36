// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelApp.h"

int main(int argc, char* argv[]) {
    glint::CGlintreelApp app(argc, argv);
    return app.InitInstance() ? glint::CGlintreelApp::exec() : 0;
}
