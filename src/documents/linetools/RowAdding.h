// Adding rows to a staged order: the next row number, the rows written for the picker's picks
// or one empty row, and the chain each pick goes through.
#pragma once

#include "documents/linetools/FSELPRODLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::documents {

// One more than the highest RIGA of the staged rows (1 with none); the rows stay where they were.
qint16 RicavaProgressivoRiga(const db::Recordset& rows);

struct HeaderLists;

// The picker as an order window calls it ("O"): the current list, the client's group, zone and
// list category, the agent, agency and firm the header lists stand on.
picker::PickerContext contestoPickerOrdine(const HeaderLists& lists, const db::Recordset& listini,
                                           const QString& codCli, const QString& stagione,
                                           bool multiDitta, const QDate& data, bool nonCaricare,
                                           int dest);

// What every new row takes from the header.
struct TestataNuovaRiga {
    qint32 ID_KEY = 0;
    QString LIB3;        // the document kind
    QString CODCLI;
    QString NUMORD;
    QVariant DATA;
    QVariant DATCONS;    // the delivery box when it reads as a date; Null otherwise
    QVariant RICHIESTA;  // the textile rows' request type; Null writes none
    // Textile rows take only the quantity from a pick, and an empty row has no quantity yet.
    bool soloQuantita = false;
};

// The fields of one pick that a row uses (positions 0-3, 5, 7-10 of the picker's record).
struct Scelta {
    QString codice, ditta, listino;
    QString prezzo, descr, qta, codbar, qomag, tipoconf;
};
// Nothing for an empty element.
std::optional<Scelta> leggiScelta(const picker::ProdottoScelto& elemento);

// Appends, saves and makes current the row of a pick, or the empty row the user fills in.
void scriviRigaScelta(db::Recordset& rows, const TestataNuovaRiga& t, qint16 riga,
                      const Scelta& s);
void scriviRigaVuota(db::Recordset& rows, const TestataNuovaRiga& t, qint16 riga);

// What the window does around each pick; an unset step is skipped.
struct PassiAggiunta {
    std::function<void(db::Recordset& rows, const Scelta& s)> completa;
    // False when the user refuses a code already in the document.
    std::function<bool(const QString& codice, qint16 riga)> accettaCodice;
    // The size-by-colour grid on the new row: false when it left no row for the pick.
    std::function<bool(db::Recordset& rows)> taglieColori;
    std::function<void(db::Recordset& rows)> storico;
    std::function<void(db::Recordset& rows)> promozioni;
    std::function<void()> riconteggia;
};

// One staged row per non-empty pick, numbered from primaRiga. A refused repeated code removes
// only its own row and stops the picks; the rows already added still get the promotions check
// and the recount. Answers how many rows stayed.
int AggiungiScelte(db::Recordset& rows, const TestataNuovaRiga& t, qint16 primaRiga,
                   const picker::Risultato& scelte, const PassiAggiunta& passi);

}  // namespace ordivo::documents
