// The picker of a firm's commission invoices, shown in a report-style list.
#pragma once

#include "platform/ui/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::db {
class Database;
}

namespace ordivo::common {

// Item tags read by the owning window (item data of column 0, Qt::UserRole).
inline constexpr const char* kTagNessuna = "-";
inline constexpr const char* kTagAssocia = "?";

// With a key beginning "FP": columns "Numero" and "Data", the list's "Tag" property set to the
// key, then "Nessuna", "Associa" and the firm's commission invoices, newest first. In every
// case the list is shown and raised.
void MostraFattureProvvigione(db::Database& db, QTreeWidget* lista, const QString& chiave,
                              const QString& ditta);

// The invoice an item of that list stands for: "Nessuna" an empty number, "Associa" "?", an
// invoice its number and date.
struct FatturaProvvigioneScelta {
    QString numero;
    QDate data;
};
FatturaProvvigioneScelta FatturaProvvigioneDellaVoce(const QTreeWidgetItem& voce);

}  // namespace ordivo::common
