// A line typed at the terminal without echo, for the command-line programs' secrets.
#pragma once

#include <QString>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace ordivo::app {

// Shows prompt on the standard error and reads one line: from the terminal without echo, or
// from whatever feeds the standard input.
inline QString readHiddenLine(const QString& prompt)
{
    std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
    std::fflush(stderr);
    termios kept{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &kept) == 0;
    if (terminal) {
        termios silent = kept;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';) line += char(c);
    if (terminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &kept);
    std::fputc('\n', stderr);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

}  // namespace ordivo::app
