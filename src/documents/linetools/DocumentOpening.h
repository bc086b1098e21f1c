// Opening a document window: the header's choice lists, the opening decisions, staging a stored
// document in the scratch database and the defaults of a new header.
#pragma once

#include "documents/linetools/DocumentWindowState.h"

#include "documents/linetools/HeaderLists.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ordivo::settings { class UserStore; }

namespace ordivo::documents {

// True only for "N": every other text opens the stored document.
bool isNewDocument(const QString& tipoOp);
// The kind of a new document: "Offerta" exactly, else an order.
QString newDocumentKind(const QString& pTipo);

// The header's choice lists for the state's client; false after the message that names an empty
// one, the loading then over.
bool caricaElenchiApertura(db::Database& main, OrderWindowState& state, HeaderLists& lists);

// Client, firm, currency and kind of a stored header; a Null among them raises 94.
struct StoredIdentity {
    QString CODCLI;
    QString DITTA;
    QString VALUTA;
    QString TIPODEP;
};
StoredIdentity readStoredIdentity(const db::Recordset& header);

// The refusal of a kind this window cannot edit (a design-and-variant document); "" otherwise.
QString kindRefusal(const QString& tipoDocumento);

// The header states and the tab an opening ends with.
struct OpeningStates {
    bool InserimentoTestata = false;
    bool SolaLettura = false;
    int tab = 0;  // 1 conditions and commissions for a header still open, else 0 the rows
};
OpeningStates openingStates(bool newDocument, int stagedRows, const QVariant& stato);

// Empties the scratch VENDITE and DETT_ORD and copies the document's header and rows into them,
// one set statement each.
void CopiaDocumentoInLocale(db::Database& main, db::Database& scratch, qint32 idKey);

// The staged header: the scratch VENDITE holds the one document under edit.
db::Recordset apriTestataLocale(db::Database& scratch);
// Empties the scratch VENDITE and DETT_ORD for a new document.
void svuotaCopiaLocale(db::Database& scratch);
// The header's number and date carried into every staged row.
void riportaNumeroSuRighe(db::Database& scratch, const QVariant& numord, const QVariant& data);
// The client's delivery destinations by number.
db::Recordset caricaDestinazioni(db::Database& main, const QString& codCli);

// The staged rows of the document ordered by a grid column's field.
db::Recordset CaricaDettaglio(db::Database& scratch, qint32 idDocumento,
                              const QString& sortField, const QString& verso);

// What a new header takes besides the window state.
struct NewHeaderContext {
    QString iva;                         // ParametriFiscali.IVA
    bool taglieColori = false;           // ParametriIni.TaglieColori
    QDate today;
    settings::UserStore* registry = nullptr;  // OrdivoWin, the last document's options
};

// What every new header starts from, whichever table holds it.
struct NewHeaderParties {
    QString codCliente;
    QString codDitta;    // "VARIE" for several firms
    QString valuta;
    QString codAgenzia;
    bool esenteIva = false;
    QDate today;
    const char* firmField = "DITTA";  // the header's firm field: FATTURE names it CODDITTA
};
// A new header's key 0 (none until the first save), date, client with its default destination,
// currency with its factor, VAT exemption, firm, no agent and the agency; a "VARIE" header is
// marked PIUDITTE "S". True for a document of several firms.
bool setNewHeaderDefaults(db::Database& main, db::Recordset& header, const NewHeaderParties& p);
// The firm's options and the modes a new header ends with: applyFirmDefaults for a single firm,
// then completeModes with the last commission mode used.
void setNewHeaderModes(db::Recordset& header, const NewHeaderParties& p, bool multiDitta,
                       HeaderLists& lists, const QString& lastMode);

// Adds and stores the new header in the scratch VENDITE. Fills CodAgenzia when empty and marks
// a "VARIE" document as one of several firms.
void InizializzaOrdine(db::Database& main, db::Database& scratch, OrderWindowState& state,
                       HeaderLists& lists, const NewHeaderContext& context);

// A new single-firm header's firm options (USAPESO, SCONTILP, CALC_OMAGGI, CALC_IVAFABB), where
// its economic conditions come from (TIPO_COND_EC "D" with client-firm terms, else "C") and the
// commission mode its firm and terms call for (TIPO_CALCOLO_PROVV "CS", "CD" or "D").
void applyFirmDefaults(db::Recordset& header, const QString& codCliente, const QString& codDitta,
                       HeaderLists& lists);

// An empty TIPO_COND_EC becomes "C" (Null stays); an empty commission mode takes the last one
// used, unless that was "CS" or "D", which only a firm's data may call for.
void completeModes(db::Recordset& header, QString lastMode);

}  // namespace ordivo::documents
