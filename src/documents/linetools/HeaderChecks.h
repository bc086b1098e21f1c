// A document header's checks and proposals: validation, economic conditions, financial discount,
// commission percentages and what a login bound to an agent may see.
#pragma once

#include "documents/linetools/DocumentWindowState.h"

#include "common/MascheraCampoAgente.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace ordivo::common { struct LoginState; }

namespace ordivo::documents {

// The controls a failed check puts the focus on.
enum class HeaderFocus { None, TxtNum, TxtData, DbCmbAgenzia, DbCmbDit, DbCmbAge, DbCmbCli,
                         DbCmbList, DbCmbVal };

// The header as the user left it: texts shown by the pickers, empty when nothing is chosen.
struct HeaderEntry {
    QString TxtNum;
    std::optional<QDate> TxtData;
    QString agenzia, ditta, agente, cliente, listino, valuta;
    QString agenteCorrente;   // CODAGE of the agent list's current row
    QString dittaTestata;     // the staged header's DITTA
};

struct Verdict {
    bool ok = true;
    QString message;  // the failed check's own text
    HeaderFocus focus = HeaderFocus::None;
};

// The checks of the pickers shared by the document windows, in order, the first failure only:
// number (numberMissing), date, agency, firm (not for several firms), agent, a restricted
// login's own agent, client, price list, currency.
Verdict checkHeaderPickers(const char* numberMissing, bool multiDitta,
                           const common::LoginState& login, const HeaderEntry& entry);

// The checks in order, the first failure only. The number must be free among documents of the
// same kind, firm and year whenever the header is open for editing; the document itself
// (IdDocumento, when stored) does not count.
Verdict ValidaTestata(db::Database& main, const OrderWindowState& state,
                      const common::LoginState& login, const HeaderEntry& entry);
// The box a failed check shows.
QString verdictText(const Verdict& verdict);

// CmbCondEc: entry 0 none (""), 1 "C" the client card, 2 "D" the client-firm terms.
int condEcEntry(const QVariant& tipoCondEc);
// The same where a code that is none of them leaves the box on its current entry.
int condEcEntry(const QVariant& tipoCondEc, int current);
QVariant condEcCode(int entry);  // no entry (-1): Null
// CmbCalc: "", "CS", "CD", "C", "D", "P"; any other code is entry 0.
int calcEntry(const QVariant& tipoCalcolo);
QVariant calcCode(int entry);

// What a proposal writes into the header's boxes (keyed by their fields) and beside them.
struct HeaderEdits {
    QMap<QString, QString> fields;
    std::optional<QString> MODPAG;          // "" empties the payment box
    std::optional<QString> TxtCodCliDit;
    std::optional<QString> NoteCliDit;
    std::optional<bool> btNoteRelCliDit;    // enabled
};

// Copies the conditions of the chosen source. cliente is the client list's current row (none:
// nothing from the card); modPag moves to the terms' payment when there is one.
HeaderEdits AggiornaCondEc(int entry, const OrderWindowState& state,
                           const db::Recordset* cliente, db::Recordset& cliDitt,
                           db::Recordset& modPag);

// SCFIN from the payment chosen; nothing when no header, no current payment or an empty box.
std::optional<QString> AggiornaScFin(bool headerLoaded, const db::Recordset* modPag,
                                     const QString& paymentShown);

// PROVPERC and PROVSUBP for the commission mode; nothing when they keep their values.
struct Commissions {
    QString PROVPERC;
    QString PROVSUBP;
};
// CmbCalc's entry 2 the client-firm terms, 3 the client card, 4 the firm's, others "0"; a card
// with no current record changes nothing. Shared by the order and the invoice windows.
std::optional<Commissions> AggiornaProvv(int entry, const QString& codCliente,
                                         const QString& codDitta, bool multiDitta,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt);
std::optional<Commissions> AggiornaProvv(int entry, const OrderWindowState& state,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt);

// What a login bound to an agent sees of the commission figures.
struct AgentMasking {
    std::array<common::AgentFieldMask, 7> TxtProvv{};  // [0] the client bonus stays as it is
    common::AgentFieldMask TxtPAgz;
    common::AgentFieldMask TxtPAge;
    bool agencyCaptionVisible = true;                  // Label16(4) "Provv.agenzia:"
    common::AgentColumnsMask columns;                  // PROVV / PROVSUBP, and by weight
};
AgentMasking MascheraProvvigioniAgente(const common::UtenteAgente& user,
                                       const QString& documentAgent);

}  // namespace ordivo::documents
