// What the browser does to its documents: a new document's defaults, deletions, the forced
// close, the commission links and payment dates, the overdue check and the staging for the
// sending and currency windows. No widgets.
#pragma once

#include "documents/browser/FVisDocLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// What "Aggiungi" takes from the filters: each party's tick, code and its combo's text.
struct FiltriNuovoDocumento {
    QString tipo;  // "O", "P", "F"
    bool multiDitta = false;
    bool cliente = false;
    QString codCli, testoCliente;
    bool ditta = false;
    QString codDit, testoDitta;
    bool agenzia = false;
    QString codAgz;
    bool destinazione = false;
    int numDest = 0;
};

struct NuovoDocumento {
    QString cliente, ditta, agenzia;
    qint16 dest = 0;
    bool eseiva = false;
    QString piva;
};

// The new document's client, firm, agency, destination and VAT exemption. A combo showing
// another name than its party's only warns (OK only).
NuovoDocumento DatiNuovoDocumento(db::Database& db, const FiltriNuovoDocumento& f,
                                  ui::Prompter& prompter);
// Before the ordinary invoice form: a filtered client's VAT number shorter than 11 characters.
bool AvvisoPartitaIva(const FiltriNuovoDocumento& f, const NuovoDocumento& n);
inline const char* const kAvvisoPartitaIva =
    "Attenzione il cliente non ha partita IVA oppure sembra errata";

// The list's current order or offer (tipo "O" or "P"), or invoice, with what it gave to other
// tables given back; one transaction. Ends on the row before it. False only after an error,
// which is shown and leaves everything as it was.
bool EliminaOrdine(db::Database& db, db::Recordset& lista, const QString& tipo,
                   ui::Prompter& prompter);
bool EliminaFattura(db::Database& db, db::Recordset& lista, ui::Prompter& prompter);

// "Forza Chiusura" on the list's current order or offer; true when the list is to be reloaded.
bool ForzaChiusura(db::Database& db, db::Recordset& lista, const QString& tipo,
                   ui::Prompter& prompter);
// "Annulla": the current order's sending date goes.
void AnnullaSpedito(db::Recordset& lista);

// A link to a commission invoice: "" with no date is none, "?" with no date covered without
// one, anything else that register invoice. Written on the list's current invoice and, when
// asked, on its due dates; one transaction.
void AssociaFatturaProvv(db::Database& db, db::Recordset& lista, qint32 idFat,
                         const QString& NmFatProv, const QDate& DtFatProv, bool AncheScadenze);
// An invalid date clears the sub-agent's payment date.
void ImpostaDataPagProvvAge(db::Database& db, db::Recordset& lista, qint32 idFat,
                            const QDate& DtProv, bool AncheScadenze);
inline const char* const kRifiutoUtente =
    "Impossibile accedere a questa funzionalità in modalità utente.";
inline const char* const kDomandaScadenze =
    "Applicare le modifiche anche alle scadenze associate alla fattura ?";

// Whether the ticked parties have due dates fallen due by oggi with more than 0.05 open.
bool ControlloInsoluti(db::Database& db, const StatoVisDoc& s, const QDate& oggi);

// The documents an action on several works on: the picked keys in pick order, or the whole
// list (after the user said Yes).
struct DocumentiScelti {
    bool tutti = false;
    QList<qint32> chiavi;
};
// The key condition over the list's table: the picked keys, or the list's own condition.
QString CondizioneScelti(StatoVisDoc& s, const DocumentiScelti& d, QVariantList& parametri);

// The orders to send, headers and rows, into the scratch file's VENDITE and DETT_ORD, emptied
// first; offers and orders of several firms stay out. True when any was left out.
bool CopiaOrdiniPerInvio(db::Database& db, const QString& fileStampe, StatoVisDoc& s,
                         const DocumentiScelti& d);
// The document headers into the scratch file's VENDITE or FATTURE, emptied first.
void CopiaTestatePerValuta(db::Database& db, const QString& fileStampe, StatoVisDoc& s,
                           const DocumentiScelti& d);

}  // namespace ordivo::documents
