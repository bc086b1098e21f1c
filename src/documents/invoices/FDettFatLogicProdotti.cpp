// The product is found by a keyed query on the list, the last price by one query on the client's
// rows of that product: neither walks a large list or archive.
#include "documents/invoices/FDettFatLogicProdotti.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ApplicaRegoleRiga.h"
#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDate>

#include <cmath>
#include <optional>

namespace ordivo::documents {

namespace {

float numero(const QVariant& v, float predefinito = 0) {
    return common::LeggiValoreNumerico(v, predefinito);
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A list value times a factor; Null stays Null.
QVariant perFattore(const QVariant& valore, double fattore) {
    if (valore.isNull()) return {};
    return valore.toDouble() * fattore;
}

void scrivi(db::Recordset& row, const char* campo, const QVariant& valore) {
    scriviAdattato(row, campo, valore);
}

// Empty or unreadable text gives no date, which the callers take as no limit or no match.
std::optional<QDate> data(const QString& testo) {
    if (testo.trimmed().isEmpty()) return std::nullopt;
    const auto serial = vb::parseDate(testo.trimmed());
    if (!serial) return std::nullopt;
    // The whole part of the serial is the day, so the floor drops any time typed with it.
    return vb::toDateTime(std::floor(*serial)).date();
}

// A closed list, a missing firm on a single-firm invoice and a code not in the list all answer
// false, and the caller shows one message for them.
bool trovaProdotto(db::Database& main, const RsListino& l, const QString& codice,
                   const QString& ditta, bool multiDitta, db::Recordset& trovato,
                   ui::Prompter& prompter) {
    if (!l.isOpen()) return false;
    if (!multiDitta && ditta.isEmpty()) return false;  // asks for a product of no firm
    trovato = cercaProdotti(main, l, "CODICE", codice, ditta);
    if (trovato.eof()) return false;
    // Only a search without a firm on a multi-firm invoice can be ambiguous in this way; the user
    // is warned and the first match is used.
    if (multiDitta && ditta.isEmpty() && trovato.recordCount() > 1) {
        prompter.msgBox(QString::fromUtf8("Attenzione esiste + di un prodotto con il codice "
                                          "immesso.\rDi questi ne verrà selezionato il primo. "
                                          "Per includere gli altri si consiglia di effettuare "
                                          "una selezione dalla lista prodotti."),
                        ui::vbInformation);
        trovato.moveFirst();
    }
    return true;
}

// Codes, logistic units, quantity, descriptions, packaging, line, VAT and cost.
void riempiDatiProdotto(db::Recordset& row, const db::Recordset& p,
                        const ContestoRigaFattura& c) {
    scrivi(row, "CODPRO", p.value("CODICE"));
    scrivi(row, "COD_AGENTE", testo(p.value("COD_AGENTE")));
    scrivi(row, "COD_RIFCLI", testo(p.value("COD_CLIENTE")));
    // Written before the quantity below, which reads it back from the row.
    row.setValue("QTAMIN", numero(p.value("QTAMIN")));
    const float strati = numero(p.value("COMP"));
    // STRATI and PALLET are not stored as 0: a list value read as 0 becomes 1.
    row.setValue("STRATI", strati == 0 ? 1.0f : strati);
    const float pallet = numero(p.value("PALLET"));
    row.setValue("PALLET", pallet == 0 ? 1.0f : pallet);
    // A quantity already on the row is kept. An empty one takes QTAMIN, or 1 when there is no
    // minimum, unless the row carries free goods: QTAMIN 6 gives QTA 6, while QTAMIN 0 with QOMAG
    // 3 leaves QTA at 0.
    if (numero(row.value("QTA")) == 0 && c.tipoFattura) {
        const float qtaMin = numero(row.value("QTAMIN"));
        if (qtaMin != 0)
            row.setValue("QTA", qtaMin);
        else if (numero(row.value("QOMAG")) == 0)
            row.setValue("QTA", 1);
    }
    scrivi(row, "DESCR", p.value("DESCR"));
    scrivi(row, "DESCR2", p.value("DESCR2"));
    scrivi(row, "DITTA", p.value("FORNITORE"));
    const float confezione = numero(p.value("CONFEZIONE"), 1);
    // A pack size of 0 would make the row's total weight 0 whatever its pieces, so it becomes 1.
    row.setValue("CONFEZIONE", confezione == 0 ? 1.0f : confezione);
    if (testo(row.value("TIPOCONF")).isEmpty()) row.setValue("TIPOCONF", "Confezioni");
    scrivi(row, "LINEA", p.value("LINEA"));
    scrivi(row, "COD_TIPO", p.value("COD_TIPO"));
    // An exempt invoice ignores the product's rate: the row gets 0 and the nature code that goes
    // with the exemption.
    if (!c.eseIva) {
        row.setValue("IVA", p.value("IVA"));
    } else {
        row.setValue("IVA", 0);
        scrivi(row, "NATURAESIVA", c.naturaEsIva);
    }
    const float qprez = numero(p.value("QPREZ"));
    row.setValue("PRERIF", qprez != 0 ? qprez : 1.0f);
    row.setValue("COSTO_VAL", perFattore(p.value("COSTO"), c.fattori.FattListinoDoc));
}

// Base and invoice currency amounts. A price taken from the list is converted once into each
// currency; a price the row kept is in the base currency and reaches the invoice's through its
// factor.
void riempiPrezzi(db::Recordset& row, const db::Recordset& p, bool codiceCambiato,
                  const ContestoRigaFattura& c) {
    const FattoriConversione& f = c.fattori;
    // Read before PREZZO is rewritten, because both the choice below and the invoice-currency
    // amount depend on the price the row came with.
    const QVariant prezzoRiga = row.value("PREZZO");
    // Entering the same code again on a row priced 12 keeps 12; another code, or a Null or 0
    // price, takes the list's. A row that had no code does not count as changed, so a price
    // already on it is kept too.
    const bool daListino = codiceCambiato || prezzoRiga.isNull() || prezzoRiga.toDouble() == 0;
    if (daListino) row.setValue("PREZZO", perFattore(p.value("PREZZO"), f.FattConvListino));
    row.setValue("SCLIRE", perFattore(p.value("SCONTOLIRE"), f.FattConvListino));
    row.setValue("IMPFAB", perFattore(p.value("IMPFAB"), f.FattConvListino));
    row.setValue("TRASPORTO_PERC", p.value("TRASPORTO_PERC"));
    row.setValue("TRASP", p.value("TRASP"));
    scrivi(row, "CODPRO_LISTINO", testo(p.value("CODPRO_LISTINO")));
    // A factor of 0 counts as 1, which keeps the divisions below defined.
    const double doc = f.FattConvDoc != 0 ? f.FattConvDoc : 1.0;
    // Lire to Euro goes through ConvertiLireInEuro instead of the list's factor, and returns so
    // that the general conversion below does not overwrite these amounts. A kept price is still
    // divided by the document's factor.
    if (c.valutaListino == "Lire" && c.ValutaDocumento == "Euro") {
        const auto euro = [&](const char* campo) {
            return common::ConvertiLireInEuro(numero(p.value(campo)));
        };
        row.setValue("PREZZO_VAL", daListino ? euro("PREZZO")
                                             : numero(row.value("PREZZO")) / doc);
        row.setValue("SCLIRE_VAL", euro("SCONTOLIRE"));
        row.setValue("IMPFAB_VAL", euro("IMPFAB"));
        row.setValue("PROVV_PESO_AGZ", euro("PROVV_PESO_AGZ"));
        row.setValue("PROVV_PESO_AGE", euro("PROVV_PESO_AGE"));
        return;
    }
    // A list price of 100 with FattListinoDoc 0.5 gives 50; a kept base price of 100 with
    // FattConvDoc 2 also gives 50.
    row.setValue("PREZZO_VAL", daListino ? perFattore(p.value("PREZZO"), f.FattListinoDoc)
                                         : perFattore(prezzoRiga, 1.0 / doc));
    for (const auto& [campoRiga, campoListino] :
         {std::pair{"SCLIRE_VAL", "SCONTOLIRE"}, std::pair{"IMPFAB_VAL", "IMPFAB"},
          std::pair{"PROVV_PESO_AGZ", "PROVV_PESO_AGZ"},
          std::pair{"PROVV_PESO_AGE", "PROVV_PESO_AGE"}})
        row.setValue(campoRiga, perFattore(p.value(campoListino), f.FattListinoDoc));
}

// Discount text, weight, commissions, the client-firm rules and the direct client.
void riempiCondizioni(db::Database& main, db::Recordset& row, const db::Recordset& p,
                      const ContestoRigaFattura& c) {
    // A fixed discount replaces the one composed from the list's own discounts.
    scrivi(row, "SCONTOTESTO", c.scontoFisso ? c.testoScontoFisso : scontoComposto(p));
    row.setValue("PESO", p.value("PESO"));
    row.setValue("PROVV", numero(p.value("PROVV")));
    row.setValue("PROVSUBP", numero(p.value("PROVSUB")));
    scrivi(row, "UNM", p.value("UNM"));
    row.setValue("MODMANUALE", false);
    // The rules run after the list's conditions are on the row, so what they set there is not
    // overwritten by the list.
    common::ApplicaRegoleRiga(main, row, c.condDaRelazione, c.provvDaRelazione, c.multiDitta);
    // The position is tested first, so CLIDIREZ is read only from a current record. The zero comes
    // after the rules, so they cannot put a PROVSUBP back for a direct client.
    if (!common::RecordNonPosizionato(c.cliDitt) && c.cliDitt->value("CLIDIREZ").toBool())
        row.setValue("PROVSUBP", 0);
}

}  // namespace

// The product is looked up before the row is touched, so a false answer leaves the row as it was.
// After that the last price is tried when asked for, and the list's prices and conditions are the
// fallback.
bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn,
                         const ContestoRigaFattura& c, ui::Prompter& prompter) {
    // Must be read before riempiDatiProdotto overwrites CODPRO, or a changed code would go
    // unnoticed.
    const QString prima = testo(row.value("CODPRO"));
    const bool codiceCambiato = !prima.isEmpty() && prima != CdProd;
    db::Recordset p;
    if (!trovaProdotto(main, listino, CdProd, CdForn, c.multiDitta, p, prompter)) {
        prompter.msgBox("Prodotto inesistente nel listino <<" + c.descrListino + ">>",
                        ui::vbInformation);
        return false;
    }
    row.edit();
    riempiDatiProdotto(row, p, c);
    // The callback needs the CODPRO and DITTA just written. A true answer must mean that it has
    // saved the row, as ApplicaUltimoPrezzo does, because update() is skipped here; false falls
    // through to the list's prices.
    if (c.ultimeCondizioni && c.ultimoPrezzo && c.ultimoPrezzo(row)) return true;
    riempiPrezzi(row, p, codiceCambiato, c);
    riempiCondizioni(main, row, p, c);
    row.update();
    return true;
}

namespace {

// The client's rows of the product and firm, latest first: by date, then on one date by the
// invoice number's value, so invoice 10 comes after 9.
db::Recordset ultimeRighe(db::Database& main, const db::Recordset& row,
                          const ContestoUltimoPrezzo& c) {
    // The second row is the one to fall back on when the first belongs to the invoice being
    // written.
    QString sql = "SELECT TOP 2 * FROM DETT_FAT WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ?";
    QVariantList params{c.CodiceCliente, testo(row.value("CODPRO")), testo(row.value("DITTA"))};
    // An empty or unreadable DataUltFat sets no lower limit. The parameter is added together with
    // its placeholder to keep the two in step.
    if (const auto limite = data(c.DataUltFat)) {
        sql += " AND DATA >= ?";
        params << *limite;
    }
    // The last term settles numbers of equal value: 10/A and 10/B are both 10 for Val, so 10/B
    // comes first.
    sql += " ORDER BY DATA DESC, Val(NUMFAT) DESC, NUMFAT DESC";
    return main.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

// The invoice is recognised by number and date together, since a number can return in another
// year. Without a readable date nothing matches.
bool propriaFattura(const db::Recordset& r, const ContestoUltimoPrezzo& c) {
    const auto oggi = data(c.TxtData);
    return testo(r.value("NUMFAT")) == c.TxtNum && oggi &&
           r.value("DATA").toDate() == *oggi;
}

// The default leaves an amount unchanged. When lire is set, fattore is ignored.
struct Conversione {
    bool lire = false;
    double fattore = 1;
    double applica(const QVariant& v) const {
        if (lire) return common::ConvertiLireInEuro(numero(v));
        return v.toDouble() * fattore;
    }
};

Conversione conversione(db::Database& main, const db::Recordset& vecchia,
                        const ContestoUltimoPrezzo& c, ui::Prompter& prompter) {
    // The old row's own amounts are in its invoice's currency, which only that invoice's header
    // tells.
    db::Recordset t = main.openRecordset(
        "SELECT VALUTA, FATTCONV FROM FATTURE WHERE CODCLI = ? AND NUMFAT = ? AND DATA = ?",
        db::RecordsetType::Snapshot,
        {c.CodiceCliente, vecchia.value("NUMFAT"), vecchia.value("DATA")});
    if (t.eof()) {
        prompter.msgBox("Impossibile reperire ultimo prezzo.", ui::vbOKOnly);
        return {};
    }
    const QString valuta = testo(t.value("VALUTA"));
    if (valuta == "Lire" && c.ValutaDocumento == "Euro") return {true, 1};
    // Amounts already in the currency shown need no factor.
    if (c.valutaMostrata == valuta) return {};
    const float doc = c.FattoreDocumento != 0 ? c.FattoreDocumento : 1.0f;
    // Goes through the base currency: an old amount of 100 with FATTCONV 2 is 200 in base, and
    // with a document factor of 4 becomes 50, so the factor is 0.5.
    return {false, static_cast<float>(numero(t.value("FATTCONV")) / doc)};
}

// Percentages, texts and base-currency amounts are copied as they stand; amounts in the old
// invoice's currency go through the conversion.
void copiaCondizioni(db::Recordset& row, const db::Recordset& v, const Conversione& k,
                     const ContestoUltimoPrezzo& c) {
    const auto copia = [&](const char* f) { row.setValue(f, v.value(f)); };
    const auto converti = [&](const char* f) {
        // A Null is written too, so that no earlier value of the row survives among the old
        // conditions.
        if (!v.value(f).isNull()) row.setValue(f, k.applica(v.value(f)));
        else row.setValue(f, QVariant());
    };
    copia("TRASPORTO_PERC");
    copia("TRASP");
    for (const char* f : {"SCLIRE_VAL", "IMPFAB_VAL", "PROVV_PESO_AGZ", "PROVV_PESO_AGE",
                          "COSTO_VAL"})
        converti(f);
    copia("PROVV_CLI_PERC");
    converti("PROVV_CLI_VAL");
    converti("PROVV_VALORE");
    // A fixed discount wins only when it works out above 0; otherwise the old row's text is taken.
    const bool fisso =
        !c.ScFisso.isEmpty() && common::CalcolaScontoComposto(c.ScFisso) > 0;
    scrivi(row, "SCONTOTESTO", fisso ? QVariant(c.ScFisso) : v.value("SCONTOTESTO"));
    for (const char* f : {"SCLIRE", "IMPFAB", "PESO", "UNM"}) copia(f);
    // A Null free quantity on the old row leaves the new row's own in place.
    if (!v.value("QOMAG").isNull()) copia("QOMAG");
    copia("PROVV");
    copia("PROVSUBP");
    row.setValue("CONFEZIONE", numero(v.value("CONFEZIONE"), 1));
    copia("NOSCONTO");
}

}  // namespace

// The row must already be in edit, with CODPRO and DITTA set. False means that no earlier row was
// found; nothing has been written or saved, and the caller can go on to the list's prices.
bool ApplicaUltimoPrezzo(db::Database& main, db::Recordset& row, const ContestoUltimoPrezzo& c,
                         ui::Prompter& prompter) {
    db::Recordset v = ultimeRighe(main, row, c);
    if (v.eof()) return false;
    // An invoice must not take its own row as the last price, so the search moves on to the row
    // before it.
    if (propriaFattura(v, c)) {
        v.moveNext();
        if (v.eof()) return false;
    }
    const Conversione k = conversione(main, v, c, prompter);
    // PREZZO is in the base currency and is copied as it is; only PREZZO_VAL needs converting.
    row.setValue("PREZZO", v.value("PREZZO"));
    row.setValue("PREZZO_VAL", v.value("PREZZO_VAL").isNull()
                                   ? QVariant()
                                   : QVariant(k.applica(v.value("PREZZO_VAL"))));
    // Without condizioni only the two prices and the VAT rate come from the old row.
    if (c.condizioni) copiaCondizioni(row, v, k, c);
    // The exemption of the present invoice prevails over the rate the old row was sold at.
    row.setValue("IVA", c.eseIva ? QVariant(0) : v.value("IVA"));
    row.update();
    return true;
}

}  // namespace ordivo::documents
