// A document turned into PDF, as the fax sending needs it: text and RTF through Qt and the rtf
// layer, Word and Excel files through the office suite.
#pragma once

#include <QString>

namespace ordivo::wordproc {

// Writes source as the PDF file target; false when the kind is not handled or no office suite
// is there for it. Text files are read as Windows-1252, as the program writes them.
bool convertToPdf(const QString& source, const QString& target);

}  // namespace ordivo::wordproc
