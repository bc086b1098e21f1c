// Waiting on an outside program that may keep silent a long while, and ending it with us.
#pragma once

#include <functional>

class QProcess;

namespace ordivo::process {

enum class Waited {
    Done,      // what was waited for came, or the program ended
    TimedOut,  // the limit passed first
    Stopped,   // keepGoing said to stop; the program is left running
};

// Waits on the program for output (output) or for its end, up to limitMs, asking keepGoing
// every 100 ms meanwhile; without keepGoing, one wait to the limit.
Waited waitOnProgram(QProcess& process, bool output, int limitMs,
                     const std::function<bool()>& keepGoing);

// The program started next by process ends when this process ends, even killed: a program
// left behind would hold its file and its memory with nobody to read from it.
void endWithThisProcess(QProcess& process);

}  // namespace ordivo::process
