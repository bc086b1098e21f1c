// The product source is a query text built per list; each look-up adds the key it searches on,
// so a large list costs one indexed query per product, not a walk.
#include "documents/linetools/ListProducts.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ApplicaRegoleRiga.h"
#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/vb/Convert.h"
#include "platform/ui/Prompter.h"

#include <QStringList>

#include <algorithm>

namespace ordivo::documents {

namespace {

// Columns taken from the product whichever the list.
const char* const kDaProdotto[] = {"CODBAR", "COD_AGENTE", "COD_CLIENTE", "QTAMIN", "LINEA",
                                   "DESCR", "DESCR2", "RANGETAGLIA", "UNM", "QPREZ", "NOTE",
                                   "COD_TIPO", "LINK"};
// Columns a list other than the main one gives itself.
const char* const kDaListino[] = {
    "PREZZO", "SCONTO", "SC2", "SC3", "SC4", "SC5", "MARGINE", "SCONTOLIRE", "IVA", "COSTO",
    "IMPFAB", "PROVV", "PROVSUB", "CONFEZIONE", "PESO", "PALLET", "STRATI", "COMP",
    "TRASPORTO_PERC", "TRASP", "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "CODPRO_LISTINO"};

QString colonne(const QString& prodotto, const QString& listino) {
    QStringList c{listino + ".FORNITORE AS FORNITORE", listino + ".CODICE AS CODICE"};
    for (const char* f : kDaProdotto) c << QString("%1.%2 AS %2").arg(prodotto, f);
    for (const char* f : kDaListino) c << QString("%1.%2 AS %2").arg(listino, f);
    return c.join(", ");
}

float numero(const db::Recordset& p, const char* campo, float predefinito) {
    return common::LeggiValoreNumerico(p.value(campo), predefinito);
}

QString testo(const db::Recordset& p, const char* campo) {
    const QVariant v = p.value(campo);
    return v.isNull() ? QString() : v.toString();
}

// A product value times a factor; Null stays Null.
QVariant perFattore(const QVariant& valore, double fattore) {
    if (valore.isNull()) return {};
    return valore.toDouble() * fattore;
}

void scrivi(db::Recordset& row, const char* campo, const QVariant& valore) {
    scriviAdattato(row, campo, valore);
}

// Multi-firm look-up by code alone: the first product, with a notice when there are more.
bool trovaPerCodice(db::Database& main, const RsListino& l, const QString& codice,
                    db::Recordset& trovato, ui::Prompter& prompter) {
    trovato = cercaProdotti(main, l, "CODICE", codice, QString());
    if (trovato.eof()) return false;
    if (trovato.recordCount() > 1)
        prompter.msgBox(QString::fromUtf8("Attenzione esiste più di un prodotto con il codice "
                                          "immesso.\rDi questi ne verrà selezionato il primo. "
                                          "Per includere gli altri si consiglia di effettuare "
                                          "una selezione dalla lista prodotti."),
                        ui::vbInformation);
    return true;
}

bool trovaProdotto(db::Database& main, const RsListino& l, const QString& codice,
                   const QString& ditta, bool multiDitta, db::Recordset& trovato,
                   ui::Prompter& prompter) {
    if (multiDitta && ditta.isEmpty()) return trovaPerCodice(main, l, codice, trovato, prompter);
    trovato = cercaProdotti(main, l, "CODICE", codice, ditta);
    if (!trovato.eof()) return true;
    trovato = cercaProdotti(main, l, "CODBAR", codice, ditta);
    return !trovato.eof();
}

// Steps 1 to 21: the product's own data.
void riempiDatiProdotto(db::Recordset& row, const db::Recordset& p,
                        const ContestoCompletamento& c) {
    scrivi(row, "CODPRO", p.value("CODICE"));
    scrivi(row, "COD_AGENTE", testo(p, "COD_AGENTE"));
    scrivi(row, "COD_RIFCLI", testo(p, "COD_CLIENTE"));
    row.setValue("QTAMIN", numero(p, "QTAMIN", 0));
    const float strati = numero(p, "COMP", 0);  // the product's COMP, as the rows always took it
    row.setValue("STRATI", strati == 0 ? 1.0f : strati);
    const float pallet = numero(p, "PALLET", 0);
    row.setValue("PALLET", pallet == 0 ? 1.0f : pallet);
    const float qtaMin = common::LeggiValoreNumerico(row.value("QTAMIN"), 0);
    if (common::LeggiValoreNumerico(row.value("QTA"), 0) == 1 && qtaMin != 0)
        row.setValue("QTA", qtaMin);
    scrivi(row, "DESCR", p.value("DESCR"));
    scrivi(row, "DESCR2", p.value("DESCR2"));
    scrivi(row, "DITTA", p.value("FORNITORE"));
    const float confezione = numero(p, "CONFEZIONE", 1);
    row.setValue("CONFEZIONE", confezione == 0 ? 1.0f : confezione);
    row.setValue("QTCONF", 0);
    for (const char* f : {"NOTE", "UNM", "LINK"}) scrivi(row, f, testo(p, f));
    scrivi(row, "LINEA", p.value("LINEA"));
    row.setValue("MARGINE", p.value("MARGINE"));
    row.setValue("LIB1", c.eseIva ? QVariant(0) : p.value("IVA"));
    if (row.value("TIPOCONF").toString().isEmpty()) row.setValue("TIPOCONF", "Confezioni");
    const float qprez = numero(p, "QPREZ", 0);
    row.setValue("PRERIF", qprez != 0 ? qprez : 1.0f);
    row.setValue("PROMO_FLAG_STATO", 0);
    if (!c.txtDatCons.isNull() && !c.txtDatCons.toString().isEmpty())
        row.setValue("DATCONS", c.txtDatCons);
    scrivi(row, "TAGLIA", p.value("RANGETAGLIA"));
    row.setValue("COSTO_VAL", perFattore(p.value("COSTO"), c.fattori.FattListinoDoc));
    row.setValue("PESO", p.value("PESO"));
}

// Steps 22 to 31. A price taken from the list is converted once into each currency; a price
// the row already held is in the base currency and reaches the document's through its factor.
void riempiPrezzi(db::Recordset& row, const db::Recordset& p, const ContestoCompletamento& c) {
    const FattoriConversione& f = c.fattori;
    const QVariant prezzoRiga = row.value("PREZZO");
    const bool daListino = prezzoRiga.isNull() || prezzoRiga.toDouble() == 0 ||
                           common::ProdottoDaGriglia;
    common::ProdottoDaGriglia = false;
    if (daListino) {
        row.setValue("PREZZO", perFattore(p.value("PREZZO"), f.FattConvListino));
        row.setValue("PREZZO_VAL", perFattore(p.value("PREZZO"), f.FattListinoDoc));
    } else {
        const double doc = f.FattConvDoc != 0 ? f.FattConvDoc : 1.0;
        row.setValue("PREZZO_VAL", perFattore(prezzoRiga, 1.0 / doc));
    }
    row.setValue("SCLIRE", perFattore(p.value("SCONTOLIRE"), f.FattConvListino));
    row.setValue("IMPFAB", perFattore(p.value("IMPFAB"), f.FattConvListino));
    row.setValue("SCLIRE_VAL", perFattore(p.value("SCONTOLIRE"), f.FattListinoDoc));
    row.setValue("IMPFAB_VAL", perFattore(p.value("IMPFAB"), f.FattListinoDoc));
    row.setValue("PROVV_PESO_AGZ", perFattore(p.value("PROVV_PESO_AGZ"), f.FattListinoDoc));
    row.setValue("PROVV_PESO_AGE", perFattore(p.value("PROVV_PESO_AGE"), f.FattListinoDoc));
    row.setValue("TRASPORTO_PERC", p.value("TRASPORTO_PERC"));
    row.setValue("TRASP", p.value("TRASP"));
    scrivi(row, "CODPRO_LISTINO", testo(p, "CODPRO_LISTINO"));
}

// Steps 32 to 39: rules of the client and firm or the product's discounts and commissions.
void riempiCondizioni(db::Database& main, db::Recordset& row, const db::Recordset& p,
                      const ContestoCompletamento& c) {
    if (!common::ApplicaRegoleRiga(main, row, c.condDaRelazione, c.provvDaRelazione,
                                   c.multiDitta)) {
        scrivi(row, "SCONTOTESTO", c.scontoFisso ? c.testoScontoFisso : scontoComposto(p));
        row.setValue("PROVV", common::ArrotondaValore(double(numero(p, "PROVV", 0)), 3));
        row.setValue("PROVSUBP", numero(p, "PROVSUB", 0));
    }
    scrivi(row, "COD_TIPO", p.value("COD_TIPO"));
    row.setValue("MODMANUALE", false);
    row.setValue("DATCONS", c.dataConsTestata);
    if (!common::RecordNonPosizionato(c.cliDitt) && c.cliDitt->value("CLIDIREZ").toBool())
        row.setValue("PROVSUBP", 0);
}

}  // namespace

void scriviAdattato(db::Recordset& row, const char* campo, const QVariant& valore) {
    const int size = row.field(campo).size;
    if (valore.isNull() || size <= 0 || row.field(campo).type != db::FieldType::Text)
        row.setValue(campo, valore);
    else
        row.setValue(campo, valore.toString().left(size));
}

QString scontoComposto(const db::Recordset& p) {
    const QVariant primo = p.value("SCONTO");
    QString t = primo.isNull() ? QString() : vb::singleText(numero(p, "SCONTO", 0));
    for (const char* f : {"SC2", "SC3", "SC4", "SC5"}) {
        const float sc = numero(p, f, 0);
        if (sc > 0) t += "+" + vb::singleText(sc);
    }
    return t;
}

RsListino apriRsListino(const QString& idListino, const QString& ditta, bool multiDitta) {
    return RsListino{idListino, ditta, multiDitta};
}

db::Recordset cercaProdotti(db::Database& main, const RsListino& l, const QString& campo,
                            const QString& valore, const QString& ditta) {
    Q_ASSERT(campo == "CODICE" || campo == "CODBAR");
    const QString firm = !ditta.isEmpty() ? ditta : l.multiDitta ? QString() : l.ditta;
    const bool principale = l.idListino.compare(kListinoPrincipale, Qt::CaseInsensitive) == 0;
    QString sql;
    QVariantList params;
    if (principale) {
        sql = "SELECT " + colonne("P", "P") + " FROM PRODOTTI AS P WHERE P." + campo + " = ?";
        params << valore;
    } else {
        sql = "SELECT " + colonne("P", "L") +
              " FROM LISTINI_DETT AS L INNER JOIN PRODOTTI AS P"
              " ON (P.CODICE = L.CODICE AND P.FORNITORE = L.FORNITORE)"
              " WHERE L.ID_INTERNO = ? AND " +
              (campo == "CODICE" ? "L.CODICE" : "P.CODBAR") + " = ?";
        params << l.idListino << valore;
    }
    if (!firm.isEmpty()) {
        // The list row's own firm, so the look-up stands on the list's key.
        sql += principale ? " AND P.FORNITORE = ?" : " AND L.FORNITORE = ?";
        params << firm;
    }
    db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Snapshot, params);
    if (!rs.eof()) rs.moveFirst();
    return rs;
}

QString formatoPrezzi(int decimaliListino, int decimaliValuta) {
    const int decimali = std::max({decimaliListino, decimaliValuta, 0});
    QString f = QStringLiteral("###,###,###,##0");
    if (decimali > 0) f += "." + QString(decimali, QLatin1Char('0'));
    return f;
}

QString controllaDataUltimoPrezzo(const QString& testo) {
    if (testo.trimmed().isEmpty() || vb::IsDate(vb::Variant(testo))) return {};
    return QString::fromUtf8("Immettere una data valida oppure azzerare il campo (verrà presi "
                             "l'ultimo prezzo di qualunque data)");
}

bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn,
                         const ContestoCompletamento& c, ui::Prompter& prompter) {
    db::Recordset p;
    if (!trovaProdotto(main, listino, CdProd, CdForn, c.multiDitta, p, prompter)) {
        prompter.msgBox("Prodotto inesistente nel listino <<" + c.descrListino + ">>",
                        ui::vbInformation);
        return false;
    }
    row.edit();
    riempiDatiProdotto(row, p, c);
    if (c.ultimeCondizioni && c.cercaUltimoPrezzo && c.cercaUltimoPrezzo(row)) return true;
    riempiPrezzi(row, p, c);
    riempiCondizioni(main, row, p, c);
    row.update();
    return true;
}

}  // namespace ordivo::documents
