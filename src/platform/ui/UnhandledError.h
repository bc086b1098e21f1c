// What the user is told about an error no handler caught.
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace ordivo::ui {

class Prompter;

// "Errore di run-time '3022':" and the description below it, as the old run time worded it.
QString unhandledErrorText(std::exception_ptr error);

// Shows it (critical icon, program title) and takes down every hourglass, so the user can
// go on with the next action.
void reportUnhandledError(std::exception_ptr error, Prompter& prompter);

// Runs one step of an action; a run-time error it raises is shown as above and the step
// answers false, so the action can stop there.
bool runReportingError(const std::function<void()>& step, Prompter& prompter);

}  // namespace ordivo::ui
