// The schedule is the archive's, written by its own window; a deleted commitment row's schedule
// goes only with the write-back, so an abandoned document keeps its schedules.
#include "documents/textile/FDettOrdTLogicGreggio.h"

#include "platform/db/Database.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QDate>

namespace ordivo::documents::textile {

namespace {

// Keeps the twelve-line schedule of a commitment row in IMPGREG and ties disposition rows to
// commitments. apriImpGreg opens a schedule, lineeDa turns it into box texts, controllaLinee
// checks those texts and salvaImpGreg stores them. The check has to come before the save, because
// salvaImpGreg writes an unreadable date as Null and unreadable metres as 0 without an error.
// Dispositions point to their commitment through ID_KEY_GREGGIO, which collegaGreggio sets and
// RicavaDispOrdine sums over.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The schedule's fields of each line ("METRO1", "ENTRO1", "CONS1", …), named once: a schedule
// is read and written box by box, each time a commitment row is opened or saved.
struct CampiLinea {
    QString metro, entro, cons;
};
// The index counts from 0 and the field names from 1: campi(0) holds METRO1, campi(11) METRO12. i
// must stay within 0 to 11. The names are built at the first call and kept.
const CampiLinea& campi(int i) {
    static const auto kCampi = [] {
        std::array<CampiLinea, kRigheImpegno> c;
        for (int k = 0; k < kRigheImpegno; ++k) {
            const QString n = QString::number(k + 1);
            c[size_t(k)] = {"METRO" + n, "ENTRO" + n, "CONS" + n};
        }
        return c;
    }();
    return kCampi[size_t(i)];
}

// The serial counts days from 30 December 1899, so 45000 becomes 15 March 2023; the time of day is
// cut off. Empty and unreadable texts both give Null, so only dataValida tells them apart.
QVariant dataDa(const QString& t) {
    if (t.trimmed().isEmpty()) return {};
    const std::optional<double> s = vb::parseDate(t.trimmed());
    if (!s) return {};
    return QDate(1899, 12, 30).addDays(qint64(*s)).startOfDay();
}

bool dataValida(const QString& t) { return t.trimmed().isEmpty() || vb::parseDate(t.trimmed()); }

}  // namespace

db::Recordset apriImpGreg(db::Database& main, qint32 idKey, double riga) {
    const QString sql = "SELECT * FROM IMPGREG WHERE ID_KEY = ? AND RIGA = ?";
    db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Dynaset, {idKey, riga});
    if (rs.eof()) {
        rs.addNew();
        rs.setValue("ID_KEY", idKey);
        rs.setValue("RIGA", riga);
        rs.update();
        // Read again so that the caller gets the new row as its current record, just as with a
        // schedule that already existed.
        rs = main.openRecordset(sql, db::RecordsetType::Dynaset, {idKey, riga});
    }
    return rs;
}

// With one ID_KEY_GREGGIO in the filter the grouping gives one row at most, and none when nothing
// matches. The sum is Null when every QTA is Null. It covers the whole commitment document, not a
// single RIGA.
QString RicavaDispOrdine(db::Database& main, qint32 idKey, const QString& codPro,
                         const QString& ditta) {
    db::Recordset rs = main.openRecordset(
        "SELECT SUM(QTA) AS TOTALE FROM DETT_ORD WHERE ID_KEY_GREGGIO = ? AND CODPRO = ? "
        "AND DITTA = ? GROUP BY ID_KEY_GREGGIO",
        db::RecordsetType::Snapshot, {idKey, codPro, ditta});
    if (rs.eof() || rs.value("TOTALE").isNull()) return "0";
    return vb::numberText(rs.value("TOTALE").toDouble());
}

double totaleMetri(const QStringList& metri) {
    double t = 0;
    for (const QString& m : metri) {
        if (m.isEmpty()) continue;
        t += vb::parseNumber(m).value_or(0);
    }
    return t;
}

QString testoMetri(double metri) { return vb::numberText(metri); }

// A total of 100 with "30" drawn gives 70; with "120" drawn it gives -20, as nothing holds the
// result at 0.
QString differenzaMetri(double totale, const QString& scaricati) {
    if (scaricati.trimmed().isEmpty()) return testoMetri(totale);
    return testoMetri(totale - vb::parseNumber(scaricati).value_or(0));
}

// Works on the caller's boxes in place. When a date fails, the lines up to and including that one
// may already have "0" metres and totale holds only the lines before it, so use the total only if
// presente() is false.
DataErrata controllaLinee(LineeImpegno& l, double& totale) {
    totale = 0;
    for (int i = 0; i < kRigheImpegno; ++i) {
        const size_t k = size_t(i);
        if (!vb::parseNumber(l.metri[k])) l.metri[k] = "0";
        if (!dataValida(l.entro[k])) return {i, false};
        if (!dataValida(l.cons[k])) return {i, true};
        totale += vb::parseNumber(l.metri[k]).value_or(0);
    }
    return {};
}

void salvaImpGreg(db::Recordset& ig, const LineeImpegno& l) {
    // An edit already open is continued, so its pending values are saved together with the twelve
    // lines.
    if (ig.editMode() == db::EditMode::None) ig.edit();
    for (int i = 0; i < kRigheImpegno; ++i) {
        const size_t k = size_t(i);
        const CampiLinea& f = campi(i);
        ig.setValue(f.metro, vb::parseNumber(l.metri[k]).value_or(0));
        ig.setValue(f.entro, dataDa(l.entro[k]));
        ig.setValue(f.cons, dataDa(l.cons[k]));
    }
    ig.update();
}

// Null metres give an empty box, but salvaImpGreg stores 0 for an empty box: opening and saving a
// schedule turns Null metres into 0.
LineeImpegno lineeDa(const db::Recordset& ig) {
    LineeImpegno l;
    auto data = [](const QVariant& v) {
        return v.isNull() ? QString()
                          : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (int i = 0; i < kRigheImpegno; ++i) {
        const size_t k = size_t(i);
        const CampiLinea& f = campi(i);
        const QVariant m = ig.value(f.metro);
        l.metri[k] = m.isNull() ? QString() : vb::numberText(m.toDouble());
        l.entro[k] = data(ig.value(f.entro));
        l.cons[k] = data(ig.value(f.cons));
    }
    return l;
}

// Nothing is stored until the caller runs update() on the row.
void applicaMetri(db::Recordset& row, double totale) {
    if (row.editMode() == db::EditMode::None) row.edit();
    row.setValue("QTA", totale);
    row.setValue("PREZZO_VAL", 0);
    row.setValue("IMPORTO_VAL", 0);
    row.setValue("IMPNETTO_VAL", 0);
}

db::Recordset impegniCliente(db::Database& main, const QString& codCli, const QString& codPro,
                             const QString& codAgente, const QString& ditta) {
    return main.openRecordset(
        "SELECT DISTINCT ID_KEY, RIGA, DATA AS DATADOC, NUMORD AS NUMDOC FROM DETT_ORD "
        "WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ? AND RICHIESTA = 'Impegno di greggio' "
        "AND COD_AGENTE = ? ORDER BY NUMORD, DATA",
        db::RecordsetType::Snapshot, {codCli, codPro, ditta, codAgente});
}

// Searches a clone, so the caller's current row stays put. Only ID_KEY is compared: with keys 7,
// 7, 9 a link to 9 gives 2 and a link to 7 gives 0, whatever its RIGA. 0 also stands for no link,
// no match and an empty list.
int posizioneImpegno(const db::Recordset& impegni, const QVariant& idKeyGreggio) {
    if (!idKeyGreggio.isNull() && idKeyGreggio.toInt() != 0) {
        db::Recordset copia = impegni.clone();
        if (copia.recordCount() > 0) copia.moveFirst();
        for (int i = 0; !copia.eof(); copia.moveNext(), ++i)
            if (copia.value("ID_KEY").toInt() == idKeyGreggio.toInt()) return i;
    }
    return 0;
}

// impegno must stand on a row and carry the names DATADOC and NUMDOC that impegniCliente gives its
// columns.
void collegaGreggio(db::Recordset& row, const db::Recordset& impegno) {
    if (row.editMode() == db::EditMode::None) row.edit();
    row.setValue("ID_KEY_GREGGIO", impegno.value("ID_KEY"));
    row.setValue("NUM_ORD_GREGGIO", testo(impegno.value("NUMDOC")));
    row.setValue("DATA_ORD_GREGGIO", impegno.value("DATADOC"));
    row.setValue("RIGA_GREGGIO", impegno.value("RIGA"));
    row.update();
}

// Compares with the rows stored in DETT_ORD, so the document's rows must be written first. A
// document left without rows loses all its schedules.
void eliminaSchedeOrfane(db::Database& main, qint32 idKey) {
    main.execute("DELETE FROM IMPGREG WHERE ID_KEY = ? AND RIGA NOT IN "
                 "(SELECT RIGA FROM DETT_ORD WHERE ID_KEY = ?)",
                 db::ExecuteMode::FailOnError, {idKey, idKey});
}

}  // namespace ordivo::documents::textile
