// The price surveys of one client at the outlet: the list of a firm's products with the
// surveys, storing and deleting a survey, and the two prints.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

enum OrdineRilevazioni { PerCodice, PerDescrizione, PerPosizione, PerFacing };

struct FiltroRilevazioni {
    QString ditta, cliente;
    double fattore = 1;      // of the currency the prices are shown in
    bool tutti = false;      // "Mostra tutti  i prodotti ": unsurveyed products too
    int ordine = PerCodice;
    bool crescente = true;
};

struct Interrogazione {
    QString sql;
    QVariantList parametri;
};
// The list: one row per survey of the client on the firm's products (matched by code and firm),
// prices in the chosen currency; with tutti, one more row ("NR") per product never surveyed.
Interrogazione QueryRilevazioni(const FiltroRilevazioni& f);

// A price box: a number in the regional format, at four decimals; anything else 0.
double ImportoRilevato(const QString& testo);

struct Rilevazione {
    QString cliente, ditta, prodotto, descr;
    QString valuta;
    double conv = 1;
    QString prezzoPub, prezzoPromo, facing, pos, note;  // as typed
    QDate data;
};

inline constexpr auto kProdottoMancante = "Bisogna specificare il prodotto.";
inline constexpr auto kDomandaSostituisci =
    "Sono presenti gia' delle rilevazioni per questo prodotto. Sostituirle tutte con la "
    "rilevazione corrente ?\r\rN.B.- Scegliendo < NO > la rilevazione corrente verra' aggiunta "
    "alle precedenti.";

// Stores the survey; with earlier surveys of the client, firm and product asks whether they go.
// The replacement and the new row stand together. False with pMsg set when refused or failed.
bool Memorizza(db::Database& db, const Rilevazione& r, ui::Prompter& prompter, QString& pMsg);

// Deletes the first survey of the client, product and firm taken at that date and time (to the
// second). False when none matched.
bool EliminaRilevazione(db::Database& db, const QString& cliente, const QString& prodotto,
                        const QString& ditta, const QDateTime& dataril);

// The prints.
inline constexpr auto kTitoloStampa = "Rilevamento prezzi";
inline constexpr auto kReportRilevazioni = "strilpre.rpt";
inline constexpr auto kReportModulo = "strilpre2.rpt";
inline constexpr auto kIntervalloNonValido = "Intervallo date non valido.";

struct DatiCliente {
    QString codice, ragsoc, indir, loc;
};
using Formule = QList<QPair<QString, QString>>;

// The client's surveys of the period, of every firm or (ditta not empty) of one.
QString SelezioneRilevazioni(const QDate& dal, const QDate& al, const QString& cliente,
                             const QString& ditta);
QString SelezioneModulo(const QString& ditta);
Formule FormuleRilevazioni(const QString& valuta, double conv, const QDate& dal, const QDate& al);
Formule FormuleModulo(const QString& valuta, double conv, const DatiCliente& cliente);

}  // namespace ordivo::pricing
