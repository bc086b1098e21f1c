// Reads a report layout from our XML file format (described in resources/reports/README.md).
#pragma once

#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace ordivo::report {

// Throws report::Error FileNotFound for a missing or unreadable file and InvalidReport (with
// the line and the cause) for anything that is not a well-formed layout.
Layout readLayoutFile(const QString& path);
Layout readLayout(const QByteArray& xml);

}  // namespace ordivo::report
