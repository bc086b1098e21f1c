// The automatic backup copy of the main archive, taken at the main window's first activation.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

inline constexpr const char* kBackupName = "CopieOrdivo.db";
inline constexpr const char* kBackupDumpName = "CopieOrdivo.dump";  // of a server archive

enum class CopyOutcome { NotDue, Copied, Failed };

// Whether a copy is due today after the last one (text as stored) with interval setting.
bool copiaDovuta(const QString& ultimaCopia, const QString& intervallo, const QDate& today);

// Copies the archive db is open on into the configured folder when due, telling the user when
// it fails; db is closed around the copy and reopened on the same file.
CopyOutcome EseguiCopiaAutomatica(db::Database& db, const QDate& today, ui::Prompter& prompter);

}  // namespace ordivo::shell
