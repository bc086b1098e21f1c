// An Office Open XML package unpacked, its text parts edited and packed again.
#include "platform/wordproc/internal/OoxmlPackage.h"

#include "platform/vb/Error.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ordivo::wordproc::internal {

// Unpacks a zip package into a temporary folder, hands the XML of its text parts to a callback and
// packs everything again. The entry list from unpack drives both the editing and the packing, so
// parts that are not edited are carried over and the order is kept. Failures are thrown through
// failFileAccess, and the temporary folder goes away when the call is left. The target is touched
// last, once the new package is complete.
constexpr int kFileAccessError = 75;

namespace {

// The parts whose text a user sees: body, headers, footers, foot and end notes.
bool isTextPart(const QString& entry) {
    // "word/header2.xml" passes; "word/styles.xml" fails on its name and
    // "word/_rels/document.xml.rels" on its ending.
    if (!entry.startsWith(u"word/") || !entry.endsWith(u".xml")) return false;
    const QString name = entry.mid(5);
    return name == u"document.xml" || name.startsWith(u"header") || name.startsWith(u"footer") ||
           name == u"footnotes.xml" || name == u"endnotes.xml";
}

// An entry name that stays inside the folder it is unpacked into.
bool safeEntry(const QString& entry) {
    // Entry names are appended to the folder's path as they are, so an absolute name or a ".."
    // step would lead out of it. Whole steps are compared: "word/a..b.xml" passes, "word/../x.xml"
    // does not.
    if (entry.isEmpty() || entry.startsWith(u'/') || entry.contains(u'\\')) return false;
    for (const QString& part : entry.split(u'/'))
        if (part == u"..") return false;
    return true;
}

// Unpacks the package into work/in, answering its entries in their order.
QStringList unpack(const QString& path, const QTemporaryDir& work) {
    zip::ZipReader reader;
    if (!reader.open(path)) failFileAccess(reader.errorString());
    QStringList entries;
    for (int i = 0; i < reader.count(); ++i) {
        if (reader.fileName(i).isEmpty()) continue;  // folder entry
        // The reader's folder begins with a slash, dropped here: "/word/" and "document.xml" give
        // "word/document.xml", the form isTextPart and the writer use.
        const QString entry = reader.folder(i).mid(1) + reader.fileName(i);
        if (!safeEntry(entry)) failFileAccess(QStringLiteral("Voce non valida nel documento: ") + entry);
        const QString target = work.filePath(QStringLiteral("in/")) + entry;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!reader.extract(i, target))
            failFileAccess(reader.errorString());
        entries.append(entry);
    }
    reader.close();
    return entries;
}

}  // namespace

[[noreturn]] void failFileAccess(const QString& what) {
    throw ordivo::Error(kFileAccessError, what.toStdString());
}

QByteArray readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) failFileAccess(QStringLiteral("Impossibile leggere ") + path);
    return f.readAll();
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // QSaveFile writes to a temporary file that commit puts in place of path, so a failed open or
    // a short write leaves the old content standing.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        failFileAccess(QStringLiteral("Impossibile scrivere ") + path);
}

void rewriteTextParts(const QString& source, const QString& target,
                      const std::function<void(QByteArray&)>& edit) {
    QTemporaryDir work;
    if (!work.isValid()) failFileAccess(QStringLiteral("Impossibile creare una cartella temporanea"));
    // The source is read in full and closed in here, which is what lets target be the same path.
    const QStringList entries = unpack(source, work);
    for (const QString& entry : entries) {
        if (!isTextPart(entry)) continue;
        const QString file = work.filePath(QStringLiteral("in/")) + entry;
        QByteArray xml = readWholeFile(file);
        edit(xml);
        writeWholeFile(file, xml);
    }
    // Written beside, then put in place: the original stays whole if anything fails.
    const QString made = work.filePath(QStringLiteral("out.zip"));
    zip::ZipWriter writer(made);
    for (const QString& entry : entries)
        writer.addFile(work.filePath(QStringLiteral("in/")) + entry, entry);
    if (const QString error = writer.write(); !error.isEmpty()) failFileAccess(error);
    writeWholeFile(target, readWholeFile(made));
}

QList<QByteArray> readTextParts(const QString& path) {
    QTemporaryDir work;
    if (!work.isValid()) failFileAccess(QStringLiteral("Impossibile creare una cartella temporanea"));
    QList<QByteArray> parts;
    // The whole package is unpacked though just the text parts are kept; their bytes are held in
    // memory because the folder is gone after the return.
    for (const QString& entry : unpack(path, work))
        if (isTextPart(entry)) parts.append(readWholeFile(work.filePath(QStringLiteral("in/")) + entry));
    return parts;
}

}  // namespace ordivo::wordproc::internal
