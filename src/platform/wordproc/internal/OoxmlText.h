// Text replaced inside one Office Open XML part, across the runs Word splits a text into.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::wordproc::internal {

// Every occurrence of find in the part's text runs (<w:t>) replaced by with, compared exactly,
// even when the occurrence starts in one run and ends in a later one: the replacement goes into
// the run where the occurrence starts, the rest of it leaves the runs it stood in. Returns how
// many were replaced.
int replaceInRuns(QByteArray& partXml, const QString& find, const QString& with);

// The names of the part's merge fields (MERGEFIELD, as a simple field or as a field whose
// instruction Word split over several runs), in the order they stand.
QStringList mergeFieldNames(const QByteArray& partXml);

// Each merge field replaced by a plain run holding value(name), with the formatting of the run
// the field starts in, as a merge to a new document leaves it. A field spanning paragraphs is
// left as it is. Returns how many were filled.
int fillMergeFields(QByteArray& partXml, const std::function<QString(const QString&)>& value);

// Text escaped for XML character data.
QByteArray escapeXmlText(const QString& text);
QString unescapeXmlText(QByteArrayView xml);

}  // namespace ordivo::wordproc::internal
