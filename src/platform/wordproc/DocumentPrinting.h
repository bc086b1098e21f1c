// A document handed to a printer and spooled before the call returns: text and RTF through Qt,
// PDF through lp, Word files turned into PDF by the office suite first.
#pragma once

#include <QString>

namespace ordivo::wordproc {

// Prints path on the printer named (empty: the default one); empty text when it was spooled,
// else why not.
QString printDocument(const QString& path, const QString& printer);

// The spooler command used for PDF files: the one set (tests put a stub here), else "lp".
void setSpoolCommand(const QString& program);

}  // namespace ordivo::wordproc
