// The order header's checks and proposals.
#include "documents/linetools/HeaderChecks.h"

#include "documents/linetools/DocumentOpening.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"

namespace ordivo::documents {

namespace {

// Checks a document header before it is accepted and works out the values proposed for it from the
// client, firm and payment records. Checks return a Verdict with the message and the box to focus;
// proposals return edits or optionals, where an absent value means the box keeps what it holds.
// Option groups are handled as entry numbers, translated to and from stored codes through two
// small tables. Nothing here writes to a record, but the searches move the current row of the
// recordsets passed in.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

Verdict fail(const char* message, HeaderFocus focus) {
    // The messages are read as UTF-8 because some hold accented letters.
    return {false, QString::fromUtf8(message), focus};
}

// A code's position is its entry number, in both directions: "D" is entry 2, the one
// AggiornaCondEc treats as the client-firm terms. Reordering would change what stored codes mean.
const char* const kCondEc[] = {"", "C", "D"};
// Codes are compared whole, so "CS" is entry 1 and "C" is entry 3.
const char* const kCalc[] = {"", "CS", "CD", "C", "D", "P"};

QString numberText(const QVariant& v) {
    return vb::singleText(common::LeggiValoreNumerico(v, 0));
}

}  // namespace

Verdict checkHeaderPickers(const char* numberMissing, bool multiDitta,
                           const common::LoginState& login, const HeaderEntry& e) {
    // The tests run in a fixed order and the first failure is the one reported, so a header
    // lacking both number and client names the number.
    if (e.TxtNum.trimmed().isEmpty()) return fail(numberMissing, HeaderFocus::TxtNum);
    if (!e.TxtData || !e.TxtData->isValid()) return fail("Data non valida.", HeaderFocus::TxtData);
    if (e.agenzia.isEmpty())
        return fail("Occorre specificare l'agenzia.", HeaderFocus::DbCmbAgenzia);
    // A multi-firm document may leave its firm empty.
    if (e.ditta.isEmpty() && !multiDitta)
        return fail("Occorre specificare la ditta.", HeaderFocus::DbCmbDit);
    if (e.agente.isEmpty()) return fail("Occorre specificare l'agente.", HeaderFocus::DbCmbAge);
    // A limited user may only use their own agent code, and the comparison is made on
    // agenteCorrente, not on the agente tested just above.
    if (login.UtenteLimitato && e.agenteCorrente != login.CodAgenteUtente)
        return fail("Impossibile impostare agenti diversi", HeaderFocus::DbCmbAge);
    if (e.cliente.isEmpty()) return fail("Occorre specificare il cliente.", HeaderFocus::DbCmbCli);
    if (e.listino.isEmpty()) return fail("Occorre specificare il listino.", HeaderFocus::DbCmbList);
    if (e.valuta.isEmpty()) return fail("Occorre specificare la valuta.", HeaderFocus::DbCmbVal);
    return {};
}

Verdict ValidaTestata(db::Database& main, const OrderWindowState& state,
                      const common::LoginState& login, const HeaderEntry& entry) {
    // This has to come first: it guarantees that TxtData holds a valid date, which the number
    // search below dereferences without testing.
    if (Verdict v = checkHeaderPickers("Occorre specificare il numero dell'ordine.",
                                       state.DocMultiDitta, login, entry);
        !v.ok)
        return v;
    // When the header is not being changed, the search for a duplicate number is skipped.
    if (!state.ModificaTestata) return {};
    // Any type other than kOrdine is searched as an offer.
    const auto kind = state.TipoDocumento == QLatin1String(kOrdine)
                          ? common::TipoDocumento::Ordine
                          : common::TipoDocumento::Offerta;
    if (common::EsisteNumeroDocumento(main, kind, entry.TxtNum, *entry.TxtData,
                                      entry.dittaTestata, state.IdDocumento))
        return fail("Riferimento al documento già esistente.", HeaderFocus::TxtNum);
    return {};
}

QString verdictText(const Verdict& verdict) {
    return QStringLiteral("Attenzione !!! Dati non validi:\r") + verdict.message;
}

// Null counts as the empty code and gives entry 0. An unknown code keeps the current entry: "X"
// with current 2 returns 2.
int condEcEntry(const QVariant& tipoCondEc, int current) {
    const QString code = text(tipoCondEc);
    for (int i = 0; i < 3; ++i)
        if (code == QLatin1String(kCondEc[i])) return i;
    return current;
}

int condEcEntry(const QVariant& tipoCondEc) { return condEcEntry(tipoCondEc, 0); }

QVariant condEcCode(int entry) {
    // Entry 0 gives an empty string, while an entry outside the table, such as -1, gives Null.
    return entry >= 0 && entry < 3 ? QVariant(QString(kCondEc[entry])) : QVariant();
}

// Unlike condEcEntry with a current entry, an unknown code falls back to entry 0 here.
int calcEntry(const QVariant& tipoCalcolo) {
    const QString code = text(tipoCalcolo);
    for (int i = 0; i < 6; ++i)
        if (code == QLatin1String(kCalc[i])) return i;
    return 0;
}

QVariant calcCode(int entry) {
    return entry >= 0 && entry < 6 ? QVariant(QString(kCalc[entry])) : QVariant();
}

namespace {

// SC1 to SC5 of the card, each numeric one appended: 10, 5, 0, 0, 0 give "10+5+0+0+0".
std::optional<QString> discountChain(const db::Recordset& cliente) {
    // The chain stays unset when none of the five is numeric, which differs from a chain of "0".
    // Values that are not numeric are left out with no gap: 10, Null, 5, Null, Null give "10+5".
    std::optional<QString> chain;
    for (const char* f : {"SC1", "SC2", "SC3", "SC4", "SC5"}) {
        const vb::Variant v = vb::Variant::fromQVariant(cliente.value(f));
        if (!vb::IsNumeric(v)) continue;
        const QString term = vb::CStr(v);
        chain = chain ? *chain + "+" + term : term;
    }
    return chain;
}

void fromClientCard(const db::Recordset& cliente, HeaderEdits& e) {
    // Without a chain SCONTOTESTO stays out of the edits, so the discount box keeps its text.
    if (const std::optional<QString> chain = discountChain(cliente))
        e.fields["SCONTOTESTO"] = *chain;
    // Each pair is the header field, then the card's column; only the account differs in name, CC
    // from C/C.
    const std::pair<const char*, const char*> bank[] = {
        {"BANCA", "BANCA"}, {"ABI", "ABI"}, {"CAB", "CAB"},
        {"CC", "C/C"},      {"CIN", "CIN"}, {"IBAN", "IBAN"}};
    for (const auto& [to, from] : bank) e.fields[to] = text(cliente.value(from));
    // Shipping and payment are set to empty on purpose of clearing them: leaving them out would
    // keep the values of earlier terms.
    e.fields["SPEDIZ"] = QString();
    e.MODPAG = QString();
    e.btNoteRelCliDit = false;
}

void fromTerms(db::Recordset& cliDitt, db::Recordset& modPag, HeaderEdits& e) {
    const std::pair<const char*, const char*> copy[] = {
        {"SCONTOTESTO", "SCONTOTESTO"}, {"BANCA", "BANCADEST"}, {"ABI", "ABIDEST"},
        {"CAB", "CABDEST"},             {"CC", "CCDEST"},       {"SPEDIZ", "SPEDIZ"},
        {"SPEDIZ2", "SPEDIZ2"},         {"CIN", "CINDEST"},     {"IBAN", "IBAN"}};
    for (const auto& [to, from] : copy) e.fields[to] = text(cliDitt.value(from));
    const QString pagam = text(cliDitt.value("PAGAM"));
    e.MODPAG = QString();
    if (modPag.isOpen() && modPag.recordCount() > 0) {
        modPag.moveFirst();
        // Only a code found in the payment list is proposed; otherwise MODPAG stays empty, which
        // clears the payment. The search moves the caller's list.
        if (modPag.findFirst("COD=" + db::jetText(pagam))) e.MODPAG = text(modPag.value("COD"));
    }
    e.NoteCliDit = text(cliDitt.value("NOTE"));
    e.btNoteRelCliDit = true;
}

}  // namespace

// Entry 1 proposes from the client's card and entry 2 from the client-firm terms. Any other entry,
// a missing card, or entry 2 on a multi-firm document returns empty edits, so no box changes.
HeaderEdits AggiornaCondEc(int entry, const OrderWindowState& state,
                           const db::Recordset* cliente, db::Recordset& cliDitt,
                           db::Recordset& modPag) {
    HeaderEdits e;
    if (entry == 1) {
        if (cliente && !cliente->eof() && !cliente->bof()) fromClientCard(*cliente, e);
    } else if (entry == 2 && !state.CodCliente.isEmpty() && !state.CodDitta.isEmpty() &&
               !state.DocMultiDitta) {
        // A successful seek leaves cliDitt on the matching row, which fromTerms then reads.
        if (seekCliDitt(cliDitt, state.CodCliente, state.CodDitta)) {
            fromTerms(cliDitt, modPag, e);
        } else {
            // With no terms for this client and firm, the client's code at the firm, the bank
            // boxes and the payment are cleared and the discount becomes "0", so nothing from
            // another firm remains.
            e.TxtCodCliDit = QString();
            e.fields["SCONTOTESTO"] = "0";
            for (const char* f : {"BANCA", "ABI", "CAB", "CC", "SPEDIZ", "CIN", "IBAN"})
                e.fields[f] = QString();
            e.MODPAG = QString();
        }
    }
    return e;
}

std::optional<QString> AggiornaScFin(bool headerLoaded, const db::Recordset* modPag,
                                     const QString& paymentShown) {
    if (!headerLoaded || !modPag || modPag->eof() || modPag->bof()) return std::nullopt;
    if (paymentShown.isEmpty()) return std::nullopt;
    // The value is read from the payment list's current row, so the list must already stand on the
    // payment shown; paymentShown is only tested for being empty.
    return numberText(modPag->value("SCF"));
}

// Two outcomes need telling apart: nullopt leaves the commission boxes as they are, while a pair
// of "0" resets them.
std::optional<Commissions> AggiornaProvv(int entry, const QString& codCliente,
                                         const QString& codDitta, bool multiDitta,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt) {
    // A card that is not there keeps what the boxes hold rather than clearing them.
    auto from = [](const db::Recordset* rs) -> std::optional<Commissions> {
        if (!rs || !rs->isOpen() || rs->eof() || rs->bof()) return std::nullopt;
        return Commissions{numberText(rs->value("PROVAGE")), numberText(rs->value("PROVSUB"))};
    };
    switch (entry) {
    case 2:
        if (multiDitta) return std::nullopt;
        // Here a missing client-firm row means zero commissions, whereas a missing client or firm
        // card in entries 3 and 4 keeps the boxes.
        if (!seekCliDitt(cliDitt, codCliente, codDitta)) return Commissions{"0", "0"};
        return from(&cliDitt);
    case 3: return from(cliente);
    case 4: return from(ditta);
    // Entries 0, 1 and 5 land here along with any number out of range.
    default: return Commissions{"0", "0"};
    }
}

std::optional<Commissions> AggiornaProvv(int entry, const OrderWindowState& state,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt) {
    return AggiornaProvv(entry, state.CodCliente, state.CodDitta, state.DocMultiDitta, cliente,
                         ditta, cliDitt);
}

AgentMasking MascheraProvvigioniAgente(const common::UtenteAgente& user,
                                       const QString& documentAgent) {
    AgentMasking m;
    const common::AgentFieldMask agency = common::agentFieldMask(user, true, QString());
    const common::AgentFieldMask agent = common::agentFieldMask(user, false, documentAgent);
    // Positions follow the order in bindCommissions: 1, 4 and 5 hold PREMIOAGE_VAL, PROVAGEL_VAL
    // and PROVPERC, while 2, 3 and 6 hold Premiosub_VAL, PROVSUBL_VAL and PROVSUBP. Box 0 keeps
    // its default mask.
    for (int i : {1, 4, 5}) m.TxtProvv[i] = agency;
    // This mask depends on the document's agent, so the result has to be computed again whenever
    // that agent changes.
    for (int i : {2, 3, 6}) m.TxtProvv[i] = agent;
    m.TxtPAgz = agency;
    m.TxtPAge = agent;
    m.agencyCaptionVisible = !user.UtenteLimitato;
    m.columns = common::MascheraColonneAgente(user, documentAgent);
    return m;
}

}  // namespace ordivo::documents
