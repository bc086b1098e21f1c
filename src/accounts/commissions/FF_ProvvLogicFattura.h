// One commission invoice as the "Dettaglio" page holds it: read from its row, checked, written
// in one transaction and deleted; no widgets here.
#pragma once

#include "accounts/commissions/FF_ProvvLogic.h"
#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace ordivo::db {
class Database;
class Recordset;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::accounts {

// The bound text fields the page moves as they are.
extern const char* const kCampiTesto[16];

struct FatturaProvv {
    qint64 idRiga = 0;  // 0 while not stored
    QString agenzia, nomeAgenzia;
    QString ditta, nomeDitta;
    QString tipo = QStringLiteral("D");  // a client recipient keeps its own kind
    QString numero, dataEmissione, dataCompetenza;  // box texts
    QString valuta;
    bool proForma = false;
    ImportiFattura importi;
    bool dittaEsente = false;
    bool bollo = false;
    bool provvPagate = false;
    QString dataPagamento, importoPagato;
    QVariantMap testi;  // kCampiTesto, by field name
};

// The current row of the list as the page shows it (the recipient's name comes from the caller).
FatturaProvv FatturaDaRiga(const db::Recordset& rs);

// The first failing check of the page, after "Inserimento non valido:"; empty when it passes.
struct EsitoControllo {
    QString messaggio;
    QString focus;  // object name of the box to focus
    bool ok() const { return messaggio.isEmpty(); }
};
inline const QString kNumeroDuplicato = QStringLiteral(
    "Numero fattura già inserito nell'anno di emissione per l'agenzia selezionata.");
EsitoControllo ControllaDatiFattura(db::Database& db, const FatturaProvv& f);
// True when another non-pro-forma invoice of the agency bears the number (trimmed) in the year.
bool NumeroGiaInserito(db::Database& db, const FatturaProvv& f);

VerificaMassimale DatiMassimale(const FatturaProvv& f, bool monomand);

// Offers to make changed optional-line descriptions the defaults: the new defaults on Yes.
std::optional<DescrizioniPredefinite> VerificaDescrizioni(const FatturaProvv& f,
                                                          const DescrizioniPredefinite& attuali,
                                                          ui::Prompter& prompter);

// Writes the invoice (and the new default descriptions) in one transaction, the number checked
// again inside it. The row's ID_RIGA, or the message of a refusal (nothing written then).
struct EsitoSalvataggio {
    qint64 idRiga = 0;
    QString errore;
};
EsitoSalvataggio SalvaFatturaProvv(db::Database& db, const FatturaProvv& f,
                                   const std::optional<DescrizioniPredefinite>& descrizioni);

// Where the row of that ID_RIGA stands in the list, -1 when it is not there.
int PosizioneRiga(const db::Recordset& rs, qint64 idRiga);

// The deletion question of a row, with its Enasarco warning.
QString DomandaEliminazione(const db::Recordset& rs);
void EliminaFatturaProvv(db::Database& db, qint64 idRiga);

}  // namespace ordivo::accounts
