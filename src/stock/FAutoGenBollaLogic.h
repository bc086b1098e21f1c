// The delivery note an order or an invoice generates for its client: the causals it may use,
// the note a document already has, the checks and the writing of note, rows and marks.
#pragma once

#include "stock/StockRecords.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ordivo::stock {

// What the window's boxes hold.
struct DatiBolla {
    QString numero, data;
    Causale causale;
    QString causTrasp, aspetto, nColli, vettore, dataIni, oraIni;
    int mezzo = -1;  // 0 "Cedente", 1 "Cessionario", 2 "Vettore", -1 none
};

// The outgoing client causals that issue a delivery note, in the archive's order.
QList<Causale> CausaliBolla(db::Database& main);

struct Preparazione {
    bool esistente = false;  // the document has its note: shown read-only
    DatiBolla dati;
};
// The note the header names (found under the header's own causal, else the list's first), or
// a new one: today, the time "hh,mm" and the number after [Deposito] UltimaBolla.
Preparazione PreparaBolla(db::Database& main, const db::Recordset& testata,
                          const QList<Causale>& causali, const QString& datiIni,
                          const QDateTime& adesso);

// A refusal and its message, or ok.
struct EsitoBolla {
    bool ok = true;
    QString messaggio;
    int icona = 0;
};
// The checks in their order, the number against the notes of the note date's year included.
EsitoBolla ControllaBolla(db::Database& main, const DatiBolla& d);

// "Attenzione !!! La quantità specificata per l'articolo …": one per row above its stock.
struct Generazione {
    EsitoBolla esito;
    QStringList avvisi;
    ChiaveDoc chiave;  // of the note written
};

// The document the note comes from: its staged header and rows (in the scratch file), kind
// "O" order or "F" invoice.
struct Origine {
    db::Database* scratch = nullptr;
    db::Recordset* testata = nullptr;
    db::Recordset* righe = nullptr;
    QString tipo;
};

// Checks again, then writes the note's header and rows and the document's NUMBOL, DATBOL, CAUS
// in one transaction; the counter follows the commit. A document without rows is refused
// before anything is written. The caller's header record then holds the marks.
Generazione GeneraBollaDaDocumento(db::Database& main, const Origine& o, const DatiBolla& d,
                                   bool multiDitta, const QString& datiIni,
                                   const WriteProbe& sonda = {});

// Text of the stock warning for a row.
QString AvvisoGiacenza(const QString& descrizione, double giacenza);

// Tables of the staged document of a kind: header, rows.
std::pair<QString, QString> TabelleOrigine(const QString& tipo);

}  // namespace ordivo::stock
