// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramCommandLine.h"
#include "program/WindowPrograms.h"
#include "ui/CGlintreelApp.h"

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display and would abort without one.
    if (const std::optional<int> status = glint::AnswerCommandLine(
            glint::GlintreelHelp(), glint::CommandLineArguments(argc, argv))) {
        return *status;
    }
    glint::CGlintreelApp app(argc, argv);
    return app.InitInstance() ? glint::CGlintreelApp::exec() : 0;
}
