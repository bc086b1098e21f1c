// Find and replace in a Word file: Office Open XML content edited by our own code (zip and XML),
// a legacy binary file converted through the office suite and back.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace ordivo::wordproc {

// Placeholder and value, applied in this order, each to every occurrence.
using Replacements = QList<std::pair<QString, QString>>;

enum class WordOutcome {
    Done,          // the replacements were made and the file saved
    NotAvailable,  // a legacy binary file and no office suite to convert it: left as it was
};

// Office Open XML content (a zip holding [Content_Types].xml), whatever the name ends with.
bool isOfficeOpenXml(const QString& path);

// Replaces in the file's text (body, headers, footers, notes), even where Word split a
// placeholder across runs. The file is rewritten whole or not at all; throws ordivo::Error
// (number 75, path/file access error) when it cannot be read or written.
WordOutcome replaceInWordFile(const QString& path, const Replacements& replacements);

}  // namespace ordivo::wordproc
