// The client-firm pricing rules and terms applied to one document row.
#include "common/ApplicaRegoleRiga.h"

#include "common/ArrotondaValore.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"

#include <QVariant>

#include <optional>

namespace ordivo::common {
namespace {

using db::RecordsetType;

QString text(const db::Recordset& rs, const char* field) {
    return rs.value(QString::fromLatin1(field)).toString();  // Null reads as ""
}

QVariant value(const db::Recordset& rs, const char* field) {
    return rs.value(QString::fromLatin1(field));
}

// The rule for the row's product, else the first one for its line with no product: a product
// rule wins wherever it stands.
std::optional<db::Bookmark> chooseRule(db::Recordset& rules, const QString& product,
                                       const QString& line) {
    std::optional<db::Bookmark> lineRule;
    for (; !rules.eof(); rules.moveNext()) {
        const QString ruleProduct = text(rules, "COD_PRODOTTO");
        if (ruleProduct.compare(product, Qt::CaseInsensitive) == 0) return rules.bookmark();
        // Only the first line rule is remembered, and the scan goes on because a product rule may
        // still follow. A Null product reads as empty here, so both mark a line rule.
        if (!lineRule && ruleProduct.isEmpty()
            && text(rules, "COD_LINEA").compare(line, Qt::CaseInsensitive) == 0)
            lineRule = rules.bookmark();
    }
    // By now the recordset is past its end; the caller has to go back to the bookmark before
    // reading the rule.
    return lineRule;
}

void applyPrice(const db::Recordset& rule, db::Recordset& row) {
    const settings::InstallationSettings& options = settings::ParametriIni;
    if (!value(rule, "TRASPORTO_PERC").isNull())
        row.setValue("TRASPORTO_PERC", value(rule, "TRASPORTO_PERC"));
    // A Null discount text means the rule sets no discount.
    if (!value(rule, "SCONTOTESTO").isNull())
        AccodaScontoTesto(options.CUMULA_SC_TRASP, row, text(rule, "SCONTOTESTO"));
    if (!value(rule, "PREZZO").isNull()) {
        row.setValue("PREZZO", value(rule, "PREZZO"));
        row.setValue("PREZZO_VAL", value(rule, "PREZZO"));
    }
    // The meaning is inverted on the way: a rule that cumulates discounts stores false in
    // NOSCONTO, and Null stays Null.
    const QVariant cumulate = value(rule, "CUMULA_SCONTI");
    row.setValue("NOSCONTO", cumulate.isNull() ? QVariant() : QVariant(!cumulate.toBool()));
    if (!options.APPLICA_SEMPRE_PROMO) row.setValue("PROMO_FLAG_STATO", 1);
}

bool applyProductCommissions(db::Database& db, db::Recordset& row) {
    db::Recordset product = db.openRecordset(
        QStringLiteral("SELECT PROVV, PROVSUB FROM PRODOTTI WHERE CODICE = ?"),
        RecordsetType::Snapshot, {text(row, "CODPRO")});
    if (product.eof()) return false;
    bool written = false;
    // Only a rate above 0 is copied, so a product with 0 or Null leaves the row's commission as it
    // is.
    if (value(product, "PROVV").toDouble() > 0) {
        row.setValue("PROVV", value(product, "PROVV"));
        written = true;
    }
    if (value(product, "PROVSUB").toDouble() > 0) {
        row.setValue("PROVSUBP", value(product, "PROVSUB"));
        written = true;
    }
    return written;
}

void applyClientFirmTerms(db::Database& db, db::Recordset& row, bool discountToo) {
    db::Recordset terms = db.openRecordset(
        QStringLiteral("SELECT TRASPORTO_PERC, SCONTOTESTO FROM CLIDITT "
                       "WHERE CODCLI = ? AND CODDIT = ?"),
        RecordsetType::Snapshot, {text(row, "CODCLI"), text(row, "DITTA")});
    if (terms.eof()) return;
    if (!value(terms, "TRASPORTO_PERC").isNull())
        row.setValue("TRASPORTO_PERC", value(terms, "TRASPORTO_PERC"));
    // Unlike the transport above, a Null discount is copied too and clears the row's text; it
    // replaces that text and is never appended to it.
    if (discountToo) row.setValue("SCONTOTESTO", value(terms, "SCONTOTESTO"));
}

}  // namespace

bool ApplicaProvvigioniRegola(const db::Recordset& rule, db::Recordset& row) {
    bool written = false;
    // Only Null means the rule gives no commission. An explicit 0 is written and counts as given,
    // unlike a product's 0 in applyProductCommissions.
    if (!value(rule, "PROVV_AGE").isNull()) {
        row.setValue("PROVSUBP", value(rule, "PROVV_AGE"));
        written = true;
    }
    if (!value(rule, "PROVV_AGZ").isNull()) {
        row.setValue("PROVV", value(rule, "PROVV_AGZ"));
        written = true;
    }
    if (written) row.setValue("NOPROVTOT", true);
    return written;
}

std::optional<db::Recordset> RegolaRiga(db::Database& db, const db::Recordset& row) {
    db::Recordset rules = db.openRecordset(
        QStringLiteral("SELECT * FROM REGOLE WHERE COD_DITTA = ? AND COD_CLIENTE = ?"),
        RecordsetType::Snapshot, {text(row, "DITTA"), text(row, "CODCLI")});
    const std::optional<db::Bookmark> chosen =
        chooseRule(rules, text(row, "CODPRO"), text(row, "LINEA"));
    if (!chosen) return std::nullopt;
    // The search has moved the recordset on, so it is put back on the chosen rule before being
    // handed over.
    rules.setBookmark(*chosen);
    return rules;
}

bool ApplicaRegoleRiga(db::Database& db, db::Recordset& row, bool prezzo, bool provvigioni,
                       bool multiDitta) {
    if (!prezzo && !provvigioni) return false;
    std::optional<db::Recordset> rule = RegolaRiga(db, row);
    const bool chosen = rule.has_value();

    bool result = false;
    if (rule) {
        if (prezzo) {
            applyPrice(*rule, row);
            result = true;
        }
        // Without provvigioni the product's own commissions are tried, but still only when a rule
        // matched. A rule with both commissions Null and prezzo false leaves the result false.
        if (provvigioni ? ApplicaProvvigioniRegola(*rule, row) : applyProductCommissions(db, row))
            result = true;
    }
    // This runs with or without a rule and does not affect the result. Coming last, a client-firm
    // transport of 5 replaces the 3 a rule has just set. The discount text is taken only when no
    // rule was chosen, so it cannot overwrite a rule's discount.
    if (prezzo) applyClientFirmTerms(db, row, multiDitta && !chosen);
    return result;
}

}  // namespace ordivo::common
