// The sample archive a new user starts from: a current archive plus the sample data file.
#pragma once

#include <QString>

namespace ordivo::schema {

// The statements of a sample data file: one per line, blank lines and "--" comments left out.
QStringList sampleStatements(const QString& dataFile);

// Creates a main archive at path (which must not exist) and runs the data file's statements in
// one transaction; any failing statement raises and no file is left behind.
void createSampleArchive(const QString& path, const QString& dataFile);

// Creates the saved-search store at path (which must not exist) and fills it from its data
// file the same way, all or nothing.
void createQueryDatabase(const QString& path, const QString& dataFile);

}  // namespace ordivo::schema
