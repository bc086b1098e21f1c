// The work of the .xls reading program: freexl can end the process that reads a damaged file,
// so the program reads in a process of its own and hands the cells back.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::sheet {

// arguments: the size limit in bytes and the file. Writes the names' frame on standard output,
// then the rows' frames and the end of each sheet whose index comes as a line on standard
// input, until the input ends; 0 unless the arguments or a request are wrong.
int runXlsReaderProgram(const QStringList& arguments);

// Where the reading program is looked for: beside the running program, unless
// useXlsReaderProgram named another one (a test's stand-in; empty goes back).
QString xlsReaderProgramPath();
void useXlsReaderProgram(const QString& path);

}  // namespace ordivo::sheet
