// The sample archive a new user starts from: a current archive plus the sample data file.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::schema {

// The day the sample's dates are written for: its documents, due dates and activities stand
// around it as they would around today.
inline const QDate kSampleDay{2026, 4, 15};

// The statements of a sample data file: one per line, blank lines and "--" comments left out.
QStringList sampleStatements(const QString& dataFile);

// Creates a main archive at path (which must not exist) and runs the data file's statements in
// one transaction; any failing statement raises and no file is left behind.
void createSampleArchive(const QString& path, const QString& dataFile);

// Moves every date of a copy of the sample by the days from kSampleDay to today, so the first
// start finds today's activities, this week's due dates and last month's invoices; run once, on
// the fresh copy, in one transaction.
void seedSampleDates(db::Database& archive, const QDate& today);

// Creates the saved-search store at path (which must not exist) and fills it from its data
// file the same way, all or nothing.
void createQueryDatabase(const QString& path, const QString& dataFile);

}  // namespace ordivo::schema
