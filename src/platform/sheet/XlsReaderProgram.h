// The work of the .xls reading program: freexl can end the process that reads a damaged file,
// so the program reads in a process of its own and hands the cells back.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::sheet {

// arguments: the size limit in bytes, the file, and the index of the sheet whose rows are
// wanted (none: only the names). Writes the frames on standard output; 0 unless the arguments
// are wrong.
int runXlsReaderProgram(const QStringList& arguments);

// Where the reading program is looked for: beside the running program.
QString xlsReaderProgramPath();

}  // namespace ordivo::sheet
