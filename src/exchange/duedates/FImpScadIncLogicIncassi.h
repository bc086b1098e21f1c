// Received collections checked against the local due dates and imported with new keys, and the
// row copies both imports add their rows with. No widgets.
#pragma once

#include "exchange/duedates/FImpScadIncLogic.h"

#include "platform/db/Forward.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace ordivo::exchange {

// One due date of the file as its natural key gives it.
struct ChiaveScadenza {
    QVariant CODCLI, DITTA, SCADENZA, NUMFAT, DATFAT;
};

// A due date to look for here, and whether its invoice counts.
struct RichiestaScadenza {
    ChiaveScadenza chiave;
    bool conFattura = true;
};

// The local due dates with a key, in the order the index keeps them, read through the PAGAM index on client,
// firm and due date. conFattura compares invoice number and date too, a missing one equal to
// a missing one (Null and the empty text alike for the number, which the export writes empty).
class RicercaScadenze {
public:
    explicit RicercaScadenze(db::Database& main) : m_main(main) {}
    // Each match's row (IDPAG, IMPORTO, IMPORTO_VAL, PAGATO, VALUTA) until f returns false.
    void perOgni(const ChiaveScadenza& k, bool conFattura,
                 const std::function<bool(const db::Recordset&)>& f);
    // f(i, row) with the first match perOgni would give for richieste[i], none without one,
    // in no set order: the requests compared alike go a block to a statement.
    void primaDiOgni(std::span<const RichiestaScadenza> richieste,
                     const std::function<void(size_t i, const db::Recordset&)>& f);

private:
    db::Database& m_main;
};

// One due date of the file its collections settle: what the verification found.
struct RigaAppoggio {
    int IDPAG = 0;
    double IMPORTO = 0;  // collected on it, base currency
    int IDDEST = -1;     // the local due date; -1 when none matches
    QString TESTO;       // "NF", "IM", "OF" or empty
};

struct VerificaIncassiEsito {
    std::vector<RigaAppoggio> righe;  // APPOGGIO's rows, in its order
    int anomalie = 0;
    QString didascalia;
};

// Rebuilds the file's APPOGGIO from its links and codes each due date against the local ones.
VerificaIncassiEsito VerificaIncassi(db::Database& main, db::Database& file,
                                     const ProgressoImport& progresso = {});
// The anomaly list on the file: the coded rows with their due dates.
QString QueryAnomalieIncassi();

// Adds the file's collections and links to the local archive with new keys and brings each
// local due date that receives them up to date; anomalous due dates are skipped, or with
// pSost replaced by the file's. All in one transaction. Acts on verifica, never on the grid.
RiepilogoImport ImportaIncassi(db::Database& main, db::Database& file,
                               const VerificaIncassiEsito& verifica, bool pSost,
                               const ProgressoImport& progresso = {});

// Adds to rsDest a copy of rsSource's current row but campoCont, texts with Null as the empty
// text; returns the counter the new row got.
int AggiungiRecord(db::Recordset& rsDest, const db::Recordset& rsSource,
                   const QString& campoCont);
// Adds to rsDest a copy of the link rsSource stands on, with the local keys.
void AggiungiRelazione(db::Recordset& rsDest, const db::Recordset& rsSource, int idPag,
                       int idRis);

// The file's links of its due date idFile added for the local due date idPag, each collection
// once: aggiunti maps the file's IDRIS to the local one, segna is told each collection added. A
// link whose collection is not in the file stays out.
void AggiungiLegami(db::Database& file, int idFile, int idPag, db::Recordset& risolti,
                    db::Recordset& legami, QHash<int, int>& aggiunti,
                    const std::function<void(int idFile, int idLocale)>& segna);

}  // namespace ordivo::exchange
