// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>

namespace glint {

// The remover has no window of its own: InitInstance asks, removes, reports and returns false,
// and the program then ends without an event loop.
class CPurgekeyApp : public QApplication {
public:
    CPurgekeyApp(int& argc, char** argv) : QApplication(argc, argv) {}

    bool InitInstance();
};

}  // namespace glint
