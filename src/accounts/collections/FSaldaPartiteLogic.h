// Settling the selected due dates with one collection: the distribution of the amount over the
// listed due dates, the checks and questions of "Salda" and the writing. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// A listed due date as the distribution reads it.
struct ScadenzaElencata {
    int idPag = 0;
    double importoVal = 0;
    double pagatoVal = 0;
    double parteApertaVal = 0;
    double importo = 0;
    double pagato = 0;
};

// One step of the settlement, in writing order.
struct PassoSaldo {
    enum Tipo { Automatico, Collegamento };
    Tipo tipo = Collegamento;
    int idPag = 0;
    bool chiude = false;  // the link closes the due date (it carries the open part)
    double importo = 0;   // the link's amount when it leaves part open
};

// The listed due dates found, in list order, read by key in one query per chunk; identifiers
// that match none (such as 0) are left out.
QList<ScadenzaElencata> LeggiScadenzeElencate(db::Database& db, const QList<int>& idPag);
// What is still open on them: credits count with their negative open part.
double TotaleAperto(const QList<ScadenzaElencata>& elenco);

// The amount spread over the list: credits add to what is available, positive due dates are
// closed in order (short by less than a cent still closes), the first not covered is settled in
// part, then the credits needed are consumed. With the allowance every positive due date closes,
// and so does every credit. `automatico(idPag)` tells the due dates whose hand-typed paid amount
// needs a collection of its own before their link.
QList<PassoSaldo> DistribuisciIncasso(const QList<ScadenzaElencata>& elenco, double importo,
                                      bool abbuono, const std::function<bool(int)>& automatico);

// What the amount exceeds the positive due dates' open total by, as a negative figure on cents
// (0 when it does not): the part no listed due date takes. The credits the distribution leaves
// open carry the rest of a negative difference, so only this part needs an advance row.
double Eccedenza(const QList<ScadenzaElencata>& elenco, double importo);

// The open total less the amount typed, on cents; a text that is no number counts 0.
double Differenza(double totaleAperto, const QString& testoImporto);
QString TestoDifferenza(double totaleAperto, const QString& testoImporto);

// A key typed in the amount box: the character to put in, nullopt to drop it. A point becomes a
// comma; a second comma goes.
std::optional<QChar> TastoImporto(const QString& testo, QChar tasto);

struct TipoRisoluzione {
    QString cod;
    QString descr;
};

// What the window gathered.
struct DatiSaldo {
    QString importo;
    QString data;
    QString banca;
    QString numero;
    QString note;
    bool abbuono = false;
    bool contanti = false;
    std::optional<TipoRisoluzione> tipo;  // none when TIPRISOL is empty
};

enum class CampoSaldo { Nessuno, Importo, Data, Banca, Numero };

struct EsitoSaldo {
    bool fatto = false;
    CampoSaldo campo = CampoSaldo::Nessuno;  // where the focus goes after a refusal
    QString banca;                           // the boxes' texts, trimmed
    QString numero;
};

// "Salda": the refusals and questions first, then the advance row, the collection, the
// automatic collections, the due dates and the links in one transaction. n counts every entry of
// the caller's list, found or not.
EsitoSaldo Salda(db::Database& db, const QList<int>& idPag, const QString& valuta, double fattore,
                 const DatiSaldo& dati, ui::Prompter& prompter);

}  // namespace ordivo::accounts
