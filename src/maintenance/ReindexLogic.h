// The archive repair: misaligned orders and invoices, the counters moved past the keys in use,
// the compaction, and collections linked to no due date.
#pragma once

#include "maintenance/SostituisciConCompattato.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QVariantList>

#include <array>

namespace ordivo::ui { class Prompter; }

namespace ordivo::maintenance {

// Orders without rows, order rows without a header, invoices without rows, invoice rows
// without a header, in this order.
inline constexpr int kCategorieDisallineate = 4;

struct Disallineati {
    std::array<int, kCategorieDisallineate> conteggio{};
    // The keys found, deleted by key: the headers' ID_KEY, the rows' (distinct) ID_KEY, a row
    // without any key as Null.
    std::array<QVariantList, kCategorieDisallineate> chiavi;
    bool nessuno() const;
};

Disallineati CercaDisallineati(db::Database& db);
// "Verranno eliminati/e: ", the list of the categories found, "Proseguire ?".
QString TestoDisallineati(const Disallineati& trovati);
// The rows found, in one transaction.
void EliminaDisallineati(db::Database& db, const Disallineati& trovati);
// Search, question (when something was found), deletion on Yes.
void EliminaDocumentiDisallineati(db::Database& db, ui::Prompter& prompter);

// The counters of VENDITE and FATTURE moved past the highest key in use, by an explicit key
// inserted and deleted again (one transaction).
void RiallineaContatori(db::Database& db);

// Collections linked to no due date: asked about only when there are some, deleted on Yes.
void EliminaRisoluzioniScollegate(db::Database& db, ui::Prompter& prompter);

// The whole repair on the open main archive: misaligned documents when disallineati, the
// counters, the compaction (SostituisciConCompattato), then the unlinked collections.
EsitoCompattazione EseguiReindex(db::Database& db, const QString& archive, const QString& folder,
                                 bool disallineati, ui::Prompter& prompter,
                                 const PassiCompattazione& passi = {});

}  // namespace ordivo::maintenance
