// Mail merge of a Word template.
#include "platform/wordproc/WordMerge.h"

#include "platform/wordproc/OfficeProgram.h"
#include "platform/wordproc/WordReplace.h"
#include "platform/wordproc/internal/OoxmlPackage.h"
#include "platform/wordproc/internal/OoxmlText.h"

#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::wordproc {

namespace {

// Fills a Word template's merge fields, one target per call. The constructor settles the Office
// Open XML source once, converting a legacy template into the work folder, and gathers the field
// names from it. Each merge starts again from that unchanged source. For a legacy template it also
// converts the result back, so the work folder must still exist and be writable then.
constexpr int kNotFound = 432;

[[noreturn]] void notFound(const QString& path) {
    throw ordivo::Error(kNotFound, ("Documento non trovato: " + path).toStdString());
}

}  // namespace

MailMerge::MailMerge(const QString& path, const QString& workFolder) : m_work(workFolder) {
    if (!QFileInfo(path).isFile()) notFound(path);
    QDir().mkpath(m_work);
    if (isOfficeOpenXml(path)) {
        m_source = path;
    } else {
        if (officeProgram().isEmpty()) notFound(path);
        // The fixed name makes the conversion come out as modello.docx. A copy left by an earlier
        // template in the same folder is removed, as QFile::copy does not overwrite.
        const QString copy = QDir(m_work).filePath(QStringLiteral("modello.doc"));
        QFile::remove(copy);
        if (!QFile::copy(path, copy)) internal::failFileAccess("Impossibile copiare " + path);
        m_source = convertWithOffice(copy, QStringLiteral("docx"), m_work);
        if (m_source.isEmpty() || !isOfficeOpenXml(m_source)) notFound(path);
        m_legacy = true;
    }
    // Names are added part by part in package order, so a field used twice is listed twice.
    for (const QByteArray& part : internal::readTextParts(m_source))
        m_fields += internal::mergeFieldNames(part);
}

void MailMerge::merge(const QString& target,
                      const std::function<QString(const QString&)>& value) const {
    const auto fill = [&](QByteArray& xml) { internal::fillMergeFields(xml, value); };
    if (!m_legacy) {
        internal::rewriteTextParts(m_source, target, fill);
        return;
    }
    // Merged as Office Open XML, then back to the template's binary format.
    const QString docx = QDir(m_work).filePath(QStringLiteral("unione.docx"));
    internal::rewriteTextParts(m_source, docx, fill);
    // The result is named after its input, doc/unione.doc, so legacy merges sharing a work folder
    // reuse the same files and must run one after another.
    const QString back = convertWithOffice(docx, QStringLiteral("doc"),
                                           QDir(m_work).filePath(QStringLiteral("doc")));
    if (back.isEmpty()) internal::failFileAccess("Conversione non riuscita: " + target);
    internal::writeWholeFile(target, internal::readWholeFile(back));
}

}  // namespace ordivo::wordproc
