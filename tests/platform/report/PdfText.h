// Reads PDF files back with poppler's command-line tools, as a user's viewer would.
#pragma once

#include <QString>

namespace ordivo::test {

// The text pdftotext extracts in reading order (layout kept); empty when it fails.
QString pdfText(const QString& path);
// The output of pdffonts: one line per font the file uses; empty when it fails.
QString pdfFonts(const QString& path);
// The output of pdfinfo, and whether it accepted the file.
bool pdfInfo(const QString& path, QString* output = nullptr);

}  // namespace ordivo::test
