// The device import wizard without its window: the entry list, the analysis, the previews, the
// summary and the import run.
#pragma once

#include "exchange/device/AvanzamentoRighe.h"
#include "exchange/device/ImportaOrdiniDispositivo.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace ordivo::exchange::device {

// One kind of returned data as the entry list shows it.
struct VoceRientro {
    QString chiave;       // the kind's tables joined by "|"; the first is counted and previewed
    QString testo;        // "Dati"
    QString descrizione;  // "Descrizione"
    QString conteggio = QStringLiteral("0");  // "N.Record"
    QString tag;          // empty: rows there; "0": none; "ERR": table or state column missing
    bool spuntata = true;

    QString primaTabella() const { return chiave.section(QLatin1Char('|'), 0, 0); }
    // Only a kind with rows may be ticked.
    bool selezionabile() const { return tag.isEmpty(); }
};

// The eleven entries, in order, unanalysed.
QList<VoceRientro> CreaListaTabelle();

// Counts the first table of every entry in the return database and sets tag and tick afresh.
void AnalizzaVoci(db::Database& rientro, QList<VoceRientro>& voci);

struct AnteprimaVoce {
    QString sql;
    std::vector<double> frazioni;  // of the grid's width less 600 twips, for the first columns
};
AnteprimaVoce anteprimaDi(const QString& chiave);

// The entries "Avanti >>" takes into the summary: ticked, counted, not in error.
QList<VoceRientro> vociDaImportare(const QList<VoceRientro>& voci);

// The entries whose import is built.
bool importabile(const QString& chiave);

inline constexpr const char* kChiaveOrdini = "VENDITE|DETT_ORD";
inline constexpr const char* kChiaveIncassi = "RISOLTI|PAGAM_RISOLTI|PAGAM";

struct EsitoImportazione {
    bool ok = true;
    QList<bool> fatte;   // per summary row: "Risultato" reads "Ok"
    QString errore;      // the database error that rolled the import back, with its entry
    // Shown once the import is stored, so no box waits inside the write: the orders that
    // could not be imported (OK boxes), then the entries' notices (information), in order.
    QStringList errori;
    QStringList avvisi;
};

// Imports the summary's entries in order in one transaction on the main archive: a database
// error rolls everything back. avanzamento is told after each entry, righe within the orders
// and the collections.
EsitoImportazione ImportaDatiRientro(db::Database& principale, db::Database& rientro,
                                     const QList<VoceRientro>& riepilogo,
                                     const OpzioniOrdiniDispositivo& opzioni = {},
                                     const std::function<void(int)>& avanzamento = {},
                                     const AvanzamentoRighe& righe = {});

}  // namespace ordivo::exchange::device

namespace ordivo::exchange::device {

// The options frame's agency list, on its first row.
db::Recordset apriElencoAgenzie(db::Database& principale);
// The entry's preview on the return database; a closed recordset for an unknown key.
db::Recordset apriAnteprima(db::Database& rientro, const QString& chiave);

}  // namespace ordivo::exchange::device
