// A minimal Word (Office Open XML) document for tests: the given paragraphs as its body.
#pragma once

#include "platform/zip/ZipWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace ordivo::test {

// Writes path as a .docx holding body inside <w:body>; false when it could not be written.
inline bool writeWordDocument(const QString& path, const QByteArray& body) {
    const QString parts = path + ".parts";
    QDir().mkpath(parts + "/word");
    const auto put = [&](const QString& entry, const QByteArray& bytes) {
        QFile f(parts + '/' + entry);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (!put("[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas."
                                    "openxmlformats.org/package/2006/content-types\"/>") ||
        !put("word/document.xml", "<w:document><w:body>" + body + "</w:body></w:document>"))
        return false;
    zip::ZipWriter writer(path);
    writer.addFile(parts + "/[Content_Types].xml", "[Content_Types].xml");
    writer.addFile(parts + "/word/document.xml", "word/document.xml");
    const bool ok = writer.write().isEmpty();
    QDir(parts).removeRecursively();
    return ok;
}

}  // namespace ordivo::test
