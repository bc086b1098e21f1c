// The invoice's economic conditions.
#include "documents/linetools/InvoiceConditions.h"

#include "documents/linetools/DocumentOpening.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A null pointer, a closed list and a position off either end all count as no card. The pointer is
// tested first because the other tests use it.
bool current(const db::Recordset* rs) { return rs && rs->isOpen() && !rs->eof() && !rs->bof(); }

// A card's bank (client or firm); the shipping box is emptied with it.
void fromBankCard(const db::Recordset* card, HeaderEdits& e) {
    // Leaves before SPEDIZ is emptied too, so without a card none of these boxes enters the edits.
    if (!current(card)) return;
    // Each pair is the header box, then the card's field; the two differ only for CC, read from
    // "C/C".
    const std::pair<const char*, const char*> bank[] = {
        {"BANCA", "BANCA"}, {"ABI", "ABI"}, {"CAB", "CAB"}, {"CC", "C/C"},
        {"CIN", "CIN"},     {"IBAN", "IBAN"}, {"BIC", "BIC"}};
    for (const auto& [to, from] : bank) e.fields[to] = text(card->value(from));
    e.fields["SPEDIZ"] = QString();
}

// cliDitt must already stand on the client-firm row; seekCliDitt places it there in
// AggiornaCondEc.
void fromTerms(db::Recordset& cliDitt, db::Recordset& modPag, HeaderEdits& e) {
    const std::pair<const char*, const char*> copy[] = {
        {"SCONTOTESTO", "SCONTOTESTO"}, {"BANCA", "BANCADEST"}, {"ABI", "ABIDEST"},
        {"CAB", "CABDEST"},             {"CC", "CCDEST"},       {"SPEDIZ", "SPEDIZ"},
        {"CIN", "CINDEST"},             {"IBAN", "IBAN"},       {"BIC", "BIC"}};
    for (const auto& [to, from] : copy) e.fields[to] = text(cliDitt.value(from));
    // Emptied first, so a payment code that is not in modPag clears the header's payment instead
    // of leaving the earlier one.
    e.MODPAG = QString();
    if (modPag.isOpen() && modPag.recordCount() > 0) {
        modPag.moveFirst();
        if (modPag.findFirst("COD=" + db::jetText(text(cliDitt.value("PAGAM")))))
            e.MODPAG = text(modPag.value("COD"));
    }
}

}  // namespace

bool bancaClienteValida(const db::Recordset& c) {
    const QVariant banca = c.value("BANCA");
    const QVariant iban = c.value("IBAN");
    // Both tests must pass: a name of 5 characters fails and one of 6 is enough, an IBAN of 10
    // fails and one of 11 is enough.
    return !banca.isNull() && banca.toString().trimmed().size() > 5 && !iban.isNull() &&
           iban.toString().trimmed().size() > 10;
}

HeaderEdits AggiornaCondEc(int entry, const CondizioniFattura& f, const db::Recordset* cliente,
                           const db::Recordset* ditta, db::Recordset& cliDitt,
                           db::Recordset& modPag) {
    // Returned empty when the entry is neither 1 nor 2, when the client card is missing, or when
    // entry 2 lacks a code or the invoice has several firms.
    HeaderEdits e;
    if (entry == 1) {
        if (!current(cliente)) return e;
        e.fields["SCONTOTESTO"] = text(cliente->value("SCONTOTESTO"));
        fromBankCard(bancaClienteValida(*cliente) ? cliente : ditta, e);
    } else if (entry == 2 && !f.CodiceCliente.isEmpty() && !f.CodiceDitta.isEmpty() &&
               !f.FatturaMultiDitta) {
        if (seekCliDitt(cliDitt, f.CodiceCliente, f.CodiceDitta)) {
            fromTerms(cliDitt, modPag, e);
        } else {
            // Without terms for this pair, the discount and payment are emptied so that no earlier
            // values stay, and the bank comes from the firm's card.
            e.TxtCodCliDit = QString();
            e.fields["SCONTOTESTO"] = QString();
            fromBankCard(ditta, e);
            e.MODPAG = QString();
        }
    }
    return e;
}

}  // namespace ordivo::documents
