// Text replaced inside one Office Open XML part, across the runs Word splits a text into.
#pragma once

#include <QByteArray>
#include <QString>

namespace ordivo::wordproc::internal {

// Every occurrence of find in the part's text runs (<w:t>) replaced by with, compared exactly,
// even when the occurrence starts in one run and ends in a later one: the replacement goes into
// the run where the occurrence starts, the rest of it leaves the runs it stood in. Returns how
// many were replaced.
int replaceInRuns(QByteArray& partXml, const QString& find, const QString& with);

// Text escaped for XML character data.
QByteArray escapeXmlText(const QString& text);
QString unescapeXmlText(QByteArrayView xml);

}  // namespace ordivo::wordproc::internal
