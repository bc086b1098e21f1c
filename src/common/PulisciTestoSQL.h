// Text cleaning before SQL, the free space of a disk, the per-user special folder, emptying a table.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

namespace ordivo::common {

// Null gives "". A text holding an apostrophe, a carriage return or a double quote is rebuilt:
// apostrophes become blanks; carriage returns, line feeds, NULs and double quotes are dropped.
// Any other text comes back unchanged, line feeds included.
QString PulisciTestoSQL(const vb::Variant& value);

// The legacy shell folder number of the per-user local application data.
constexpr int kCartellaDatiLocali = 28;

// The folder for a legacy shell folder number, without a trailing separator; "" when this
// system has no such folder.
QString RicavaCartellaSpeciale(int folderId);

// Free bytes available to this user on the volume holding path; 0 when it cannot be read.
double RicavaSpazioDisco(const QString& path);

// Deletes every row of the table in the database file; a missing or locked file or table is
// ignored, as callers only need the table empty when it exists.
void SvuotaTabella(const QString& databaseFile, const QString& table);

}  // namespace ordivo::common
