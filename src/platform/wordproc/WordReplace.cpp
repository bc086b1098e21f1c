// Find and replace in a Word file.
#include "platform/wordproc/WordReplace.h"

#include "platform/wordproc/OfficeProgram.h"
#include "platform/wordproc/internal/OoxmlPackage.h"
#include "platform/wordproc/internal/OoxmlText.h"

#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ordivo::wordproc {

namespace {

using internal::failFileAccess;
using internal::readWholeFile;
using internal::writeWholeFile;

// Replaces placeholders in a Word file in place. The content decides the way, not the name: Office
// Open XML is edited directly, while a legacy file is copied to a temporary folder, converted,
// edited there and converted back. The caller's legacy file is written in the last step, so a
// failed conversion leaves it as it was.
void replaceInOoxml(const QString& path, const Replacements& replacements) {
    internal::rewriteTextParts(path, path, [&](QByteArray& xml) {
        // Each pair works on the text the earlier ones left, so order matters: A to B followed by
        // B to C turns A into C.
        for (const auto& [find, with] : replacements) internal::replaceInRuns(xml, find, with);
    });
}

}  // namespace

bool isOfficeOpenXml(const QString& path) {
    QFile f(path);
    // The zip signature turns away legacy files, and those shorter than four bytes, before the
    // archive is opened.
    if (!f.open(QIODevice::ReadOnly) || f.read(4) != QByteArray("PK\x03\x04", 4)) return false;
    f.close();
    zip::ZipReader reader;
    if (!reader.open(path)) return false;
    for (int i = 0; i < reader.count(); ++i)
        if (reader.folder(i) == u"/" && reader.fileName(i) == u"[Content_Types].xml") return true;
    return false;
}

WordOutcome replaceInWordFile(const QString& path, const Replacements& replacements) {
    if (!QFileInfo::exists(path)) failFileAccess(QStringLiteral("File non trovato: ") + path);
    if (isOfficeOpenXml(path)) {
        replaceInOoxml(path, replacements);
        return WordOutcome::Done;
    }
    // A legacy file: to Office Open XML through the suite, edited, and back to its own format.
    if (officeProgram().isEmpty()) return WordOutcome::NotAvailable;
    QTemporaryDir work;
    if (!work.isValid()) failFileAccess(QStringLiteral("Impossibile creare una cartella temporanea"));
    // Named .doc whatever the original is called. The conversions go to subfolders because the way
    // back ends in documento.doc too, and in this folder it would meet the copy.
    const QString copy = work.filePath(QStringLiteral("documento.doc"));
    if (!QFile::copy(path, copy)) failFileAccess(QStringLiteral("Impossibile copiare ") + path);
    const QString docx = convertWithOffice(copy, QStringLiteral("docx"), work.filePath("docx"));
    if (docx.isEmpty() || !isOfficeOpenXml(docx))
        failFileAccess(QStringLiteral("Conversione non riuscita: ") + path);
    replaceInOoxml(docx, replacements);
    const QString back = convertWithOffice(docx, QStringLiteral("doc"), work.filePath("doc"));
    if (back.isEmpty()) failFileAccess(QStringLiteral("Conversione non riuscita: ") + path);
    // The converted bytes are read in full before the original is replaced.
    writeWholeFile(path, readWholeFile(back));
    return WordOutcome::Done;
}

}  // namespace ordivo::wordproc
