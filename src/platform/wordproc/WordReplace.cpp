// Find and replace in a Word file.
#include "platform/wordproc/WordReplace.h"

#include "platform/wordproc/OfficeProgram.h"
#include "platform/wordproc/internal/OoxmlText.h"

#include "platform/vb/Error.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ordivo::wordproc {

namespace {

constexpr int kFileAccessError = 75;

[[noreturn]] void fail(const QString& what) {
    throw ordivo::Error(kFileAccessError, what.toStdString());
}

// The parts whose text a user sees: body, headers, footers, foot and end notes.
bool isTextPart(const QString& entry) {
    if (!entry.startsWith(u"word/") || !entry.endsWith(u".xml")) return false;
    const QString name = entry.mid(5);
    return name == u"document.xml" || name.startsWith(u"header") || name.startsWith(u"footer") ||
           name == u"footnotes.xml" || name == u"endnotes.xml";
}

// An entry name that stays inside the folder it is unpacked into.
bool safeEntry(const QString& entry) {
    if (entry.isEmpty() || entry.startsWith(u'/') || entry.contains(u'\\')) return false;
    for (const QString& part : entry.split(u'/'))
        if (part == u"..") return false;
    return true;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("Impossibile leggere ") + path);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("Impossibile scrivere ") + path);
}

void replaceInOoxml(const QString& path, const Replacements& replacements) {
    QTemporaryDir work;
    if (!work.isValid()) fail(QStringLiteral("Impossibile creare una cartella temporanea"));
    zip::ZipReader reader;
    if (!reader.open(path)) fail(reader.errorString());
    QStringList entries;
    for (int i = 0; i < reader.count(); ++i) {
        if (reader.fileName(i).isEmpty()) continue;  // folder entry
        const QString entry = reader.folder(i).mid(1) + reader.fileName(i);
        if (!safeEntry(entry)) fail(QStringLiteral("Voce non valida nel documento: ") + entry);
        const QString target = work.filePath(QStringLiteral("in/")) + entry;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!reader.extract(i, target))
            fail(reader.errorString());
        entries.append(entry);
    }
    reader.close();
    for (const QString& entry : entries) {
        if (!isTextPart(entry)) continue;
        const QString file = work.filePath(QStringLiteral("in/")) + entry;
        QByteArray xml = readAll(file);
        for (const auto& [find, with] : replacements) internal::replaceInRuns(xml, find, with);
        writeAll(file, xml);
    }
    // Written beside, then put in place: the original stays whole if anything fails.
    const QString made = work.filePath(QStringLiteral("out.zip"));
    zip::ZipWriter writer(made);
    for (const QString& entry : entries)
        writer.addFile(work.filePath(QStringLiteral("in/")) + entry, entry);
    if (const QString error = writer.write(); !error.isEmpty()) fail(error);
    const QByteArray bytes = readAll(made);
    writeAll(path, bytes);
}

}  // namespace

bool isOfficeOpenXml(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(4) != QByteArray("PK\x03\x04", 4)) return false;
    f.close();
    zip::ZipReader reader;
    if (!reader.open(path)) return false;
    for (int i = 0; i < reader.count(); ++i)
        if (reader.folder(i) == u"/" && reader.fileName(i) == u"[Content_Types].xml") return true;
    return false;
}

WordOutcome replaceInWordFile(const QString& path, const Replacements& replacements) {
    if (!QFileInfo::exists(path)) fail(QStringLiteral("File non trovato: ") + path);
    if (isOfficeOpenXml(path)) {
        replaceInOoxml(path, replacements);
        return WordOutcome::Done;
    }
    // A legacy file: to Office Open XML through the suite, edited, and back to its own format.
    if (officeProgram().isEmpty()) return WordOutcome::NotAvailable;
    QTemporaryDir work;
    if (!work.isValid()) fail(QStringLiteral("Impossibile creare una cartella temporanea"));
    const QString copy = work.filePath(QStringLiteral("documento.doc"));
    if (!QFile::copy(path, copy)) fail(QStringLiteral("Impossibile copiare ") + path);
    const QString docx = convertWithOffice(copy, QStringLiteral("docx"), work.filePath("docx"));
    if (docx.isEmpty() || !isOfficeOpenXml(docx))
        fail(QStringLiteral("Conversione non riuscita: ") + path);
    replaceInOoxml(docx, replacements);
    const QString back = convertWithOffice(docx, QStringLiteral("doc"), work.filePath("doc"));
    if (back.isEmpty()) fail(QStringLiteral("Conversione non riuscita: ") + path);
    writeAll(path, readAll(back));
    return WordOutcome::Done;
}

}  // namespace ordivo::wordproc
