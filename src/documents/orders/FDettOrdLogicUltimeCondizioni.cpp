// The amounts in the earlier document's currency follow the ratio of the two documents' factors;
// a header no longer found, or an earlier document in Lire, still gives a sound factor.
#include "documents/orders/FDettOrdLogicUltimeCondizioni.h"

#include "documents/linetools/UltimaRiga.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QDate>

#include <optional>

namespace ordivo::documents {

namespace {

// Fills a row being typed with the prices, and on request the other conditions, of the customer's
// earlier row for the same product and firm. RicavaUltimeCondizioni finds that row, gets a
// currency factor from fattoreDa, then copies the plain fields and multiplies the currency ones.
// Each field is written in its own passo, so one that fails does not stop the next.
constexpr double kLirePerEuro = 1936.27;

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Steps that fail from here on are skipped: what was written stays.
template <class F> void passo(F&& f) {
    // Only ordivo::Error is swallowed; any other exception still leaves the function.
    try {
        f();
    } catch (const ordivo::Error&) {
    }
}

QVariant perFattore(const QVariant& v, float f) {
    // A null amount stays null and does not become 0.
    if (v.isNull()) return {};
    return static_cast<double>(static_cast<float>(v.toDouble() * f));
}

float fattoreDa(db::Database& main, const ContestoUltimeCondizioni& c, const QString& numero,
                const QVariant& data, const QString& tipo, ui::Prompter& prompter) {
    db::Recordset h = main.openRecordset(
        "SELECT VALUTA, FATTCONV FROM VENDITE WHERE CODCLI = ? AND NUMORD = ? AND DATA = ? "
        "AND TIPODEP = ?",
        db::RecordsetType::Snapshot, {c.CodCliente, numero, data, tipo});
    // A missing header is reported to the user, and factor 1 carries the amounts over unchanged.
    if (h.eof()) {
        prompter.msgBox("Impossibile reperire ultimo prezzo.", ui::vbOKOnly, QString());
        return 1;
    }
    const QString valuta = testo(h.value("VALUTA"));
    // An earlier 100000 Lire becomes about 51.65 Euro. This is tested first, so the stored factors
    // play no part in it.
    if (valuta == "Lire" && c.CodValuta == "Euro")
        return static_cast<float>(1.0 / kLirePerEuro);
    if (valuta == c.valutaMostrata) return 1;
    const QVariant fc = h.value("FATTCONV");
    // Guards the division below: a zero document factor or a null earlier one gives 1.
    if (c.FattConvDoc == 0 || fc.isNull()) return 1;
    // With an earlier factor of 2 and a document factor of 4 the result is 0.5, so 10 becomes 5.
    return static_cast<float>(fc.toDouble() / c.FattConvDoc);
}

}  // namespace

bool RicavaUltimeCondizioni(db::Database& main, db::Recordset& row,
                            const ContestoUltimeCondizioni& c, ui::Prompter& prompter) {
    const QString tipo = testo(row.value("LIB3"));
    const QString codPro = testo(row.value("CODPRO"));
    QString sql = "SELECT * FROM DETT_ORD WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ?";
    QVariantList params{c.CodCliente, codPro, testo(row.value("DITTA"))};
    const QDate limite = QDate::fromString(c.DataUltFat.trimmed(), "dd/MM/yyyy");
    // A blank or unreadable date simply leaves the search without a lower limit; a valid one
    // includes that whole day.
    if (limite.isValid()) {
        sql += " AND DATA >= ?";
        params << QVariant(limite.startOfDay());
    }
    db::Recordset prec = main.openRecordset(sql, db::RecordsetType::Snapshot, params);
    const QDate dataDoc = c.TxtData.isNull() ? QDate() : c.TxtData.toDateTime().date();
    const std::optional<int> posizione = posizioneUltimaRiga(prec, c.TxtNum, dataDoc);
    // Leaves before anything is written, so the row is untouched when there is no earlier one.
    if (!posizione) return false;
    // Every prec.value below reads this record, so prec must not be moved again.
    prec.setAbsolutePosition(*posizione);
    const QString numero = testo(prec.value("NUMORD"));

    // Stays 1 if the lookup fails.
    float f = 1;
    passo([&] {
        f = fattoreDa(main, c, numero, prec.value("DATA"), tipo, prompter);
    });
    // A row already being edited or added is used as it is, which keeps what has been staged in
    // it.
    if (row.editMode() == db::EditMode::None) row.edit();
    auto copia = [&](const char* campo) { passo([&] { row.setValue(campo, prec.value(campo)); }); };
    auto converti = [&](const char* campo) {
        passo([&] { row.setValue(campo, perFattore(prec.value(campo), f)); });
    };
    copia("PREZZO");
    converti("PREZZO_VAL");
    // Without this option only the two prices are taken, plus the VAT code below.
    if (c.ultimeCondizioni) {
        copia("TRASPORTO_PERC");
        copia("TRASP");
        for (const char* campo : {"SCLIRE_VAL", "IMPFAB_VAL", "COSTO_VAL", "PROVV_PESO_AGZ",
                                  "PROVV_PESO_AGE"})
            converti(campo);
        passo([&] {
            // The customer's fixed discount wins only if it works out above 0; otherwise the
            // earlier row's discount text is used.
            const bool fisso = !c.ScFisso.isEmpty() && common::CalcolaScontoComposto(c.ScFisso) > 0;
            row.setValue("SCONTOTESTO", fisso ? QVariant(c.ScFisso) : prec.value("SCONTOTESTO"));
        });
        copia("SCLIRE");
        copia("IMPFAB");
        copia("PROVV_CLI_PERC");
        converti("PROVV_CLI_VAL");
        converti("PROVV_VALORE");
        passo([&] {
            // A null here leaves the row's own value standing, unlike the plain copies.
            if (!prec.value("QOMAG").isNull()) row.setValue("QOMAG", prec.value("QOMAG"));
        });
        copia("PROVV");
        copia("PROVSUBP");
        passo([&] {
            // Falls back to 1 because pieces are quantity times packaging, and 0 would wipe them
            // out.
            row.setValue("CONFEZIONE", common::LeggiValoreNumerico(prec.value("CONFEZIONE"), 1));
        });
        copia("NOSCONTO");
    }
    passo([&] {
        if (!c.listino.isOpen()) return;
        // The VAT code comes from the product list as it is now, not from the earlier row; a
        // product not found keeps its LIB1.
        db::Recordset p = cercaProdotti(main, c.listino, "CODICE", codPro, QString());
        if (!p.eof()) row.setValue("LIB1", p.value("IVA"));
    });
    // Outside any passo, so a failure to store the row reaches the caller.
    row.update();
    return true;
}

}  // namespace ordivo::documents
