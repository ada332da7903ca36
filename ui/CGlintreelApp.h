// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>

namespace glint {

// The program: runs the main dialog once and ends with it.
class CGlintreelApp : public QApplication {
    Q_OBJECT
public:
    CGlintreelApp(int& argc, char** argv);

    // Builds and runs the main dialog; false, so the program ends when the dialog closes.
    bool InitInstance();
};

}  // namespace glint
