// The cheque dispatch list: which collections are listed, their totals, the protocol and its
// check, the agency of the header, and the staging and marking of a printed list; no widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::accounts {

inline constexpr char kTitoloDistintaAssegni[] =
    "Stampa distinta assegni da inviare per la Ditta selezionata";
inline constexpr char kValutaIgnota[] = "???";

enum class OpzioneIncassi { Ditta, Cliente, Periodo, TutteLeDitte };

struct SelezioneIncassi {
    OpzioneIncassi opzione = OpzioneIncassi::Ditta;
    QString ditta;
    QString cliente;
    QDate dal, al;  // both included
};

struct QueryIncassi {
    QString sql;
    QVariantList parametri;
};
// A typed date as the legacy runtime reads one, or nothing.
std::optional<QDate> LeggiData(const QString& testo);
// A typed amount ("1.234,50"), or nothing when it is not a number.
std::optional<double> LeggiImporto(const QString& testo);

// The unsent collections of the option, by client name and collection date.
QueryIncassi CaricaIncassi(const SelezioneIncassi& s);

// One picked row as the totals read it.
struct RigaIncasso {
    QString valuta;
    QVariant importo;   // IMPORTO_VAL
    QVariant abbuono;   // ABBUONO_VAL
    QString contanti;   // CONTANTI
    int idRis = 0;
};

struct TotaleSelezione {
    QString totale;  // as shown
    QString valuta;  // kValutaIgnota when nothing or mixed currencies are picked
};
// The running total of the rows in the order they were picked.
TotaleSelezione Conteggio(const QList<RigaIncasso>& righe);

struct TotaliDistinta {
    double totale = 0, contanti = 0, abbuono = 0;
};
// The print panel's sums: all rows, the cash rows ("S" or "P") and their allowance.
TotaliDistinta TotaliPannello(const QList<RigaIncasso>& righe);

// The due date's agency of the collection's first link; empty when there is none.
QString AgenziaIncasso(db::Database& db, int idRis);

// The reason a protocol cannot be printed, or nothing. A number clashes with the same value
// written otherwise ("12" and "0012"), as the proposal reads protocols by value.
std::optional<QString> ControllaProtocollo(db::Database& db, const QString& ditta,
                                           const QString& protocollo, const QString& dataDistinta);

struct AssegnoProprio {
    QDate data;
    QString banca, numero;
    double importo = 0;
};

struct DistintaDaStampare {
    QString ditta;
    QString protocollo;
    QDate data;
    QString note;
    QString intestazione;
    QList<int> idRis;           // the picked collections
    bool copriContanti = false;  // the cash is covered by the agency's own cheque
    AssegnoProprio assegno;
    bool definitiva = false;
};

// Stages the list's collections, as the list will mark them, and its header in the scratch
// RISOLTI and TESTI.
void PreparaStampaDistinta(db::Database& db, const QString& fileStampe,
                           const DistintaDaStampare& d);
// Marks the list's collections in one transaction: group, notes, date, protocol, own cheque and
// cash marks, and "S" when definitive. The firm's other rows leave the group.
void RegistraDistinta(db::Database& db, const DistintaDaStampare& d);
// The last definitive protocol in Dati.INI: "Prot" + firm, or "ProtVARIE" for several firms.
void ScriviProtocolloDistinta(const QString& datiIni, const QString& ditta, bool multiDitta,
                              const QString& protocollo);
void SvuotaStampaDistinta(const QString& fileStampe);

}  // namespace ordivo::accounts

namespace ordivo::db { class Recordset; using Bookmark = qint64; }

namespace ordivo::accounts {

// The picked rows of the list, in the order they were picked; the list's cursor stays.
QList<RigaIncasso> RigheScelte(const db::Recordset& lista, const QList<db::Bookmark>& scelte);
QList<int> IdScelti(const db::Recordset& lista, const QList<db::Bookmark>& scelte);

}  // namespace ordivo::accounts
