// The office suite that converts files we cannot read ourselves (legacy Word and Excel files):
// LibreOffice started headless with arguments, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::wordproc {

// The program used: the one set (tests put a stub here), else "soffice" found on PATH; empty
// when none is installed.
QString officeProgram();
// Sets the program (an empty text goes back to looking on PATH).
void setOfficeProgram(const QString& path);

// Converts source into targetFolder as a file of that filter's extension ("docx", "doc", "pdf");
// returns the made file's path, empty when no program is installed or it made nothing.
QString convertWithOffice(const QString& source, const QString& format,
                          const QString& targetFolder);

}  // namespace ordivo::wordproc
