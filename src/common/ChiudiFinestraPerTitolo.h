// Windows of outside programs Ordivo started (an editor opened on a letter): found by the
// beginning of their title and closed again.
#pragma once

#include <QString>

class QProcess;

namespace ordivo::common {

// A window handle: the process id of the program showing it; -1 when none was found.
using HandleFinestra = qint64;
inline constexpr HandleFinestra kNessunaFinestra = -1;

// Records the window of a program just started, with the title it shows ("lettera - WordPad");
// the latest started counts as front-most. It is forgotten when the program ends.
HandleFinestra RegistraFinestraProgramma(QProcess* processo, const QString& titolo);

// Asks the front-most window whose title begins with titolo to close, and waits for it.
void ChiudiFinestraPerTitolo(const QString& titolo);

// The front-most window whose title begins with the file name without its extension; nome is
// shortened in place (a name whose only "." is its first character stays whole).
HandleFinestra TrovaFinestraPerFile(QString& nome);

// Whether a window title matches a searched prefix: a leading "*" (unsaved mark) is dropped and
// case does not matter; an empty prefix matches any title.
bool ConfrontaTitoloFinestra(const QString& titolo, const QString& prefisso);

}  // namespace ordivo::common
