// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "program/ProgramCommandLine.h"
#include "program/ProgramDisplay.h"
#include "program/WindowPrograms.h"
#include "ui/CGlintreelApp.h"

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display and would abort without one.
    const glint::ProgramHelp help = glint::GlintreelHelp();
    if (const std::optional<int> status =
            glint::AnswerCommandLine(help, glint::CommandLineArguments(argc, argv))) {
        return *status;
    }
    if (!glint::HasDisplay()) {
        std::cerr << glint::NoDisplayMessage(help.program) << '\n';
        return 1;
    }
    glint::CGlintreelApp app(argc, argv);
    // InitInstance runs the dialog to its end and returns false, as the framework's application
    // objects do: the program ends with the dialog, with no event loop of its own.
    app.InitInstance();
    return 0;
}
