// Raised where the upgrade must end the program at once (the user chose Abort, or other users
// hold the archive during a step that needs it alone). The program's main() ends on it; it is
// no engine error, so no error mode passes over it.
#pragma once

#include <exception>

namespace ordivo::schema {

class ProgramEndRequested : public std::exception {
public:
    const char* what() const noexcept override { return "program end requested"; }
};

}  // namespace ordivo::schema
