// The parties of the invoice: what choosing a client, a firm, a destination or several firms
// passes on to the rest of the header, and the products of the price list made current.
#pragma once

#include "documents/linetools/AggiornamentoParti.h"
#include "documents/linetools/ClientFirmTerms.h"
#include "documents/linetools/InvoiceState.h"
#include "documents/linetools/ListProducts.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <array>
#include <optional>

namespace ordivo::documents {

struct HeaderLists;

// AggiornaDatiCli: the client's currency becomes the document's (the window moves DataVal to
// it and runs CaricaListini); RsStorCli is the client's purchase history.
struct DatiCliente {
    QString valuta;
    db::Recordset RsStorCli;
};
DatiCliente AggiornaDatiCli(db::Database& main, const db::Recordset& cliente);

// AggiornaDatiDitta: the number proposed and the five firm options, in the boxes' order
// ChkScontiLP, ChkPeso, ChkIVAOmaggi, ChkIVAFabb, ChkFabbOmaggi. caricaListini is false only
// for a single-firm invoice without a current firm, which changes nothing at all.
struct ProposteDitta {
    std::optional<QString> TxtNum;
    std::optional<std::array<bool, 5>> opzioni;
    bool caricaListini = true;
};
ProposteDitta AggiornaDatiDitta(db::Database& main, bool multiDitta, int tipoDoc,
                                const db::Recordset* ditta, const QString& dittaMostrata,
                                const QString& txtNum, const QString& datiIni);

// AggiornaRelCliDit: what the client-firm terms show. Positions are rows of the agent and
// agency lists (-1 empties the agent box); listino is the terms' list, found in dtList and
// made current there, for the header's LISTINO.
using RelazioneCliDit = RelazioneOrdine;  // the terms' note is the order's only
RelazioneCliDit AggiornaRelCliDit(const FatturaState& st, HeaderLists& lists,
                                  bool agenteMostrato, int cmbCondEc, db::Recordset* dtList);

// Which refreshes a client or a firm chosen in insertion mode runs beside its own.
struct Propagazione {
    bool condEc = false;  // AggiornaCondEc
    bool provv = false;   // AggiornaProvv
};
Propagazione propagazioneCliente(int cmbCondEc, int cmbCalc);
Propagazione propagazioneDitta(int cmbCondEc, int cmbCalc);

// A client or a firm picked in its box, as the invoice windows run it: the list follows the
// pick; nothing more while the window is filled or has no header. No row empties the window's
// code; otherwise the code is the row's key and, for a client, the destinations and the address
// follow. Only a new document takes the party's data and the client-firm terms, for a firm then
// its agent, and the conditions and commissions whose sources name the party. Each window runs
// every step with its own boxes.
class SceltaParti : public AggiornamentoParti {
protected:
    void clienteScelto(db::Recordset& clienti, int index, QString& codiceCliente);
    void dittaScelta(db::Recordset& ditte, int index, QString& codiceDitta);

private:
    bool codiceScelto(db::Recordset& list, int index, const char* key, QString& code);
    void propaga(Propagazione p);

    virtual bool sceltaAttiva() const = 0;    // not filling, a header loaded
    virtual bool nuovoDocumento() const = 0;  // the terms follow the parties
    virtual int cmbCondEc() const = 0;        // the entries as they stand
    virtual int cmbCalc() const = 0;
    virtual void caricaDestinazioni() = 0;
    virtual void AggiornaIndirizzi() = 0;
    virtual void agenteDitta() = 0;           // what the firm brings of agent and agency
};

// A firm chosen in insertion mode: the only agent of the agents table and the firm's agency
// are written into the header; the positions are the rows the boxes show.
struct AgenteAgenziaDitta {
    std::optional<int> agente;
    std::optional<int> agenzia;
};
AgenteAgenziaDitta applicaDitta(db::Recordset& stagedHeader, HeaderLists& lists,
                                const db::Recordset& ditta);

// AggiornaIndirizzi: the address and name shown. invariato while the header display positions
// the destination; togliDest when the box is ticked with no destination current (the window
// unticks it and shows the client's address).
struct Indirizzo {
    QString LInd, LLoc, LPr, DbCmbDest;
    bool invariato = false;
    bool togliDest = false;
};
Indirizzo AggiornaIndirizzi(const FatturaState& st, bool chkDest,
                            const db::Recordset* destinazione, const db::Recordset* cliente);

// ChkMultiDitta ticked: the client-firm conditions and the firm's commission modes give way
// (the entries the two lists move to); unticked changes neither.
// The order's rule.
using MultiDittaScelta = ModiMultiDitta;
inline MultiDittaScelta ChkMultiDittaClick(bool spuntato, int cmbCondEc, int cmbCalc) {
    return modiMultiDitta(spuntato, cmbCondEc, cmbCalc);
}

// DtList moved: the products of the list made current, looked up by key as rows are completed
// (never read whole); nothing while the window is filled or with no list current. The window
// recomputes the conversion factors with it.
std::optional<RsListino> DtListReposition(const FatturaState& st, const db::Recordset& dtList,
                                          const db::Recordset* ditta);

}  // namespace ordivo::documents
