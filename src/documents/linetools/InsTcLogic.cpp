/*
 * Turns the grid's colour rows into DETT_ORD records: leggiSorgente takes the values of the
 * starting row, and ScriviRighe inserts, updates or deletes one record per colour inside a
 * transaction on the document database. A record that is kept goes through ApplicaCondizioni while
 * still in add or edit mode, which puts down the price-list values first and the result of
 * RegolaRiga over them. That order matters, because later steps overwrite fields set by earlier
 * ones. Price lists and rules come from the main database, which the transaction does not cover.
 */
#include "documents/linetools/InsTcLogic.h"

#include "common/ApplicaRegoleRiga.h"
#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::documents {

namespace {

QString text(const db::Recordset& rs, const char* f) { return rs.value(QString::fromLatin1(f)).toString(); }
// A value that does not convert gives 0, so the caller cannot tell it from a stored zero.
double number(const db::Recordset& rs, const char* f) {
    const QVariant v = rs.value(QString::fromLatin1(f));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}
// Pads to two digits in base 10: column 1 gives T01, column 12 gives T12.
QString sizeField(int c) { return QString("T%1").arg(c, 2, 10, QChar('0')); }

// A discount as the system writes a number; Null leaves its term empty.
QString term(const QVariant& v) {
    return v.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(v));
}

// Leaves the record in add mode with no sizes and no QTA; the caller fills those and calls update.
void newRow(db::Recordset& rows, const SorgenteRiga& s, const CondizioniDocumento& c,
            const QString& idColore, const QString& idTaglia, int riga) {
    rows.addNew();
    const std::pair<const char*, QVariant> values[] = {
        {"ID_KEY", s.ID_KEY}, {"CODPRO", s.CODPRO}, {"COLORE", idColore}, {"CODCLI", s.CODCLI},
        {"NUMORD", s.NUMORD}, {"DATA", s.DATA}, {"DESCR", s.DESCR}, {"UNM", s.UNM},
        {"LIB1", s.LIB1}, {"COSTO_VAL", s.COSTO_VAL}, {"CODAGENZIA", s.CODAGENZIA},
        {"PREZZO", s.PREZZO}, {"PREZZO_VAL", s.PREZZO_VAL}, {"RIGA", riga}, {"DITTA", s.DITTA},
        {"CONFEZIONE", s.CONFEZIONE}, {"PESO", s.PESO}, {"TAGLIA", idTaglia},
        {"LINEA", s.LINEA}, {"LIB3", c.tipoDocumento}, {"NOSCONTO", s.NOSCONTO}, {"QTCONF", 0},
        {"PROMO_FLAG_STATO", 0}, {"PRERIF", 1},
    };
    for (const auto& [field, value] : values) rows.setValue(QString::fromLatin1(field), value);
    // Without a valid date the field is not written at all, so DATCONS keeps what a new record
    // starts with.
    if (c.dataConsegna.isValid()) rows.setValue("DATCONS", c.dataConsegna);
}

// Works on a row that already carries its product and price-list values, since RegolaRiga is given
// the row itself. When no rule is found the row stays as it is.
void applyRule(db::Database& main, db::Recordset& row, const CondizioniDocumento& c) {
    std::optional<db::Recordset> rule = common::RegolaRiga(main, row);
    if (!rule) return;
    bool priced = false;
    if (!rule->value("TRASPORTO_PERC").isNull()) {
        row.setValue("TRASPORTO_PERC", rule->value("TRASPORTO_PERC"));
        priced = true;
    }
    // The rule's discount text goes in even when empty.
    common::AccodaScontoTesto(c.cumulaScTrasp, row, text(*rule, "SCONTOTESTO"));
    if (!rule->value("PREZZO").isNull()) {
        // The rule has one price, which goes into both price fields.
        row.setValue("PREZZO", rule->value("PREZZO"));
        row.setValue("PREZZO_VAL", rule->value("PREZZO"));
        priced = true;
    }
    // Only a rule that brought a price or a transport percentage decides NOSCONTO, as the inverse
    // of CUMULA_SCONTI; a rule with just a discount text or commissions leaves the flag alone.
    if (priced) row.setValue("NOSCONTO", !rule->value("CUMULA_SCONTI").toBool());
    common::ApplicaProvvigioniRegola(*rule, row);
}

}  // namespace

SorgenteRiga leggiSorgente(const db::Recordset& d) {
    SorgenteRiga s;
    s.CODPRO = text(d, "CODPRO");
    // The key passes through a double, which holds every 32-bit integer exactly, so the cast loses
    // nothing.
    s.ID_KEY = static_cast<qint32>(number(d, "ID_KEY"));
    s.CODCLI = text(d, "CODCLI");
    s.NUMORD = text(d, "NUMORD");
    s.DATA = d.value("DATA");
    s.DESCR = text(d, "DESCR");
    s.UNM = text(d, "UNM");
    s.CODAGENZIA = text(d, "CODAGENZIA");
    s.PREZZO = number(d, "PREZZO");
    s.PREZZO_VAL = number(d, "PREZZO_VAL");
    s.DITTA = text(d, "DITTA");
    s.CONFEZIONE = number(d, "CONFEZIONE");
    s.PESO = number(d, "PESO");
    s.TAGLIA = text(d, "TAGLIA");
    s.LINEA = text(d, "LINEA");
    s.NOSCONTO = static_cast<qint16>(number(d, "NOSCONTO"));
    s.LIB1 = number(d, "LIB1");
    s.COSTO_VAL = number(d, "COSTO_VAL");
    return s;
}

double RigaColore::totale() const {
    double sum = 0;
    for (double p : pezzi) sum += p;
    return sum;
}

db::Recordset rigaListino(db::Database& main, const QString& codice, const QString& ditta,
                          const QString& listino) {
    // The IIF puts the requested list first and leaves the others in identifier order: with lists
    // A, B, C and listino B the rows come as B, A, C, and the caller reads just the first.
    return main.openRecordset(
        "SELECT * FROM LISTINI_DETT WHERE CODICE=? AND FORNITORE=? "
        "ORDER BY IIF(ID_INTERNO=?,0,1), ID_INTERNO",
        db::RecordsetType::Snapshot, {codice, ditta, listino});
}

void ApplicaCondizioni(db::Database& main, db::Recordset& row, const QString& ditta,
                       const CondizioniDocumento& c) {
    db::Recordset list = rigaListino(main, text(row, "CODPRO"), ditta, c.listino);
    const bool hasList = !list.eof();
    // The fixed discount wins over the list's; with neither, SCONTOTESTO keeps its present value.
    if (c.scontoFisso) {
        row.setValue("SCONTOTESTO", c.testoScontoFisso);
    } else if (hasList) {
        // Empty terms keep their place between the plus signs: 10, 5 and three Nulls give
        // "10+5+++".
        QStringList terms;
        for (const char* f : {"SCONTO", "SC2", "SC3", "SC4", "SC5"})
            terms << term(list.value(QString::fromLatin1(f)));
        row.setValue("SCONTOTESTO", terms.join("+"));
    }
    if (hasList) {
        row.setValue("PROVV", common::ArrotondaValore(
                                  double(common::LeggiValoreNumerico(list.value("PROVV"), 0)), 3));
        if (!c.clienteDirezionale)
            row.setValue("PROVSUBP", common::LeggiValoreNumerico(list.value("PROVSUB"), 0));
        row.setValue("PESO", list.value("PESO"));
        const QVariant qprez = list.value("QPREZ");
        // A Null or zero QPREZ leaves PRERIF alone: 1 on a new row, the stored value on an edited
        // one.
        if (!qprez.isNull() && qprez.toDouble() != 0) row.setValue("PRERIF", qprez);
    }
    // Stands outside the price-list branch so that the zero is also written for a product found in
    // no list.
    if (c.clienteDirezionale) row.setValue("PROVSUBP", 0);
    row.setValue("MODMANUALE", false);
    applyRule(main, row, c);
}

int ScriviRighe(db::Database& doc, db::Database& main, const SorgenteRiga& s,
                const CondizioniDocumento& c, const QString& idTaglia,
                const QList<RigaColore>& colori, int contatoreRiga) {
    db::Transaction tx(doc);
    for (const RigaColore& colore : colori) {
        db::Recordset rows = doc.openRecordset(
            "SELECT * FROM DETT_ORD WHERE CODPRO=? AND ID_KEY=? AND COLORE=?",
            db::RecordsetType::Dynaset, {s.CODPRO, s.ID_KEY, colore.idColore});
        const double totale = colore.totale();
        if (rows.eof()) {
            // Starting at 5 with three colours not yet stored, of totals 10, 0 and 4, the rows get
            // 5 and 7 and the answer is 8. A colour already stored takes no number.
            const int riga = contatoreRiga++;  // a colour at 0 uses up its number too
            if (totale == 0) continue;
            newRow(rows, s, c, colore.idColore, idTaglia, riga);
        } else if (totale == 0) {
            rows.deleteRecord();
            continue;
        } else {
            // A stored row does not go through newRow, so it keeps its RIGA, TAGLIA and
            // description.
            rows.edit();
        }
        // pezzi counts from 0 and the fields from T01, hence the shift by one; fields beyond the
        // last piece are not written.
        for (int i = 0; i < colore.pezzi.size(); ++i) rows.setValue(sizeField(i + 1), colore.pezzi[i]);
        rows.setValue("QTA", totale);
        // Needs CODPRO already in the row, and must come before update because it sets fields on
        // the open record.
        ApplicaCondizioni(main, rows, s.DITTA, c);
        rows.update();
    }
    tx.commit();
    return contatoreRiga;
}

}  // namespace ordivo::documents
