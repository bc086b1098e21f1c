// The collection detail: opening, totals, the checks and writing of a save, taking the collection
// off one or all of its due dates, the print's selection. No widgets.
#pragma once

#include "accounts/collections/FSaldaPartiteLogic.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// The collection's links joined to their due dates, as the detail grid lists them.
db::Recordset ApriCollegamenti(db::Database& db, int idRis);

// The collection's own fields the window shows and edits.
struct Risoluzione {
    int idRis = 0;
    QString data;  // DATAASS as dd/mm/yyyy
    QString contanti;
    QString banca;
    QString codice;
    QString descrTipo;
    QString numero;
    QString note;
    QVariant abbuonoVal;
    QString flag;
    QString valuta;
    double importoVal = 0;
    double fattConv = 0;

    bool stampato() const { return flag == u"S"; }
    // The cash box shows "S" and "P" ticked.
    bool contantiSpuntato() const { return contanti == u"S" || contanti == u"P"; }
};

// Opening: the collection when it can be shown; nullopt after the messages, the collection row
// deleted when it has no link and the user agrees.
std::optional<Risoluzione> ApriRisoluzione(db::Database& db, int idRis, ui::Prompter& prompter);

// "0" for no allowance, otherwise formatted.
QString TestoAbbuono(const QVariant& abbuonoVal);
struct TotaliRisoluzione {
    double scadenze = 0;  // sum of the links
    double incassato = 0;  // less the allowance
};
TotaliRisoluzione SommaImporti(db::Recordset& collegamenti, const QVariant& abbuonoVal);
QString TestoImporto(double importo);

// What the window holds when it saves.
struct DatiRisoluzione {
    QString data;
    bool contanti = false;
    QString banca;
    QString numero;
    QString note;
    std::optional<TipoRisoluzione> tipo;  // none when TIPRISOL is empty: the collection's own stays
};

enum class CampoRisoluzione { Nessuno, Data, Banca, Numero };

struct EsitoRisoluzione {
    bool salvata = false;
    CampoRisoluzione campo = CampoRisoluzione::Nessuno;
    QString banca;  // trimmed
    QString numero;
};

// The checks in order, the amount question, then the collection row in one update.
EsitoRisoluzione SalvaRisoluzione(db::Database& db, const Risoluzione& r, const DatiRisoluzione& d,
                                  int collegamenti, const TotaliRisoluzione& totali,
                                  ui::Prompter& prompter);

// The deletion questions with the warning for a printed collection.
QString DomandaEliminazione(const QString& domanda, bool stampato);

// Takes the collection off one due date; with its last link the collection goes too. One
// transaction. True when the collection was deleted.
bool EliminaScadenzaRisoluzione(db::Database& db, int idPag, int idRis);
// Takes the collection off every due date and deletes it. One transaction.
void EliminaRisoluzione(db::Database& db, int idRis);

// The print's record selection.
QString SelezioneStampa(int idRis);

}  // namespace ordivo::accounts
