#include "documents/linetools/FSELPRODLogic.h"

#include "documents/linetools/CaricaListini.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ordivo::documents::picker {

PickerContext normalised(PickerContext c) {
    c.multiDitta = c.multiDitta || c.ditta.isEmpty();
    if (c.multiDitta) c.ditta.clear();
    return c;
}

namespace {

struct WorkingCopy {
    const char* table;
    QString condition;  // after WHERE; empty: every row
    QVariantList parameters;
    bool skipInsert = false;
};

// Replaces one copy whole, or leaves the previous one.
bool replaceCopy(db::Database& scratch, const QString& source, const WorkingCopy& c) {
    try {
        const QString table = QString::fromLatin1(c.table);
        // The archive is attached by a first read: attaching is refused inside a transaction.
        scratch.openRecordset("SELECT COUNT(*) FROM " + table + " IN " + source + " WHERE FALSE",
                              db::RecordsetType::Snapshot);
        if (c.skipInsert) {  // a copy already empty stays so: no transaction to write
            db::Recordset rows = scratch.openRecordset("SELECT COUNT(*) FROM " + table,
                                                       db::RecordsetType::Snapshot);
            if (rows.value(0).toInt() == 0) return true;
        }
        db::Transaction tx(scratch);
        scratch.execute("DELETE * FROM " + table, db::ExecuteMode::FailOnError);
        if (!c.skipInsert) {
            QString sql = "INSERT INTO " + table + " SELECT * FROM " + table + " IN " + source;
            if (!c.condition.isEmpty()) sql += " WHERE " + c.condition;
            scratch.execute(sql, db::ExecuteMode::FailOnError, c.parameters);
        }
        if (table == "PRODOTTI")
            scratch.execute("UPDATE PRODOTTI SET TIPOCONF = 'Confezioni'",
                            db::ExecuteMode::FailOnError);
        tx.commit();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QString failedCopies(db::Database& scratch, const QString& source,
                     std::initializer_list<WorkingCopy> copies);

}  // namespace

QString sorgenteElenchi(const QString& mainPath) {
    return settings::isServerLocation(mainPath) ? QString() : mainPath;
}

ArchivioAttaccato::ArchivioAttaccato(db::Database& scratch, const QString& mainPath) {
    const QString archivio = sorgenteElenchi(mainPath);
    if (archivio.isEmpty()) return;
    try {
        m_hold = scratch.openRecordset(
            "SELECT COUNT(*) FROM PRODOTTI IN " + db::jetText(archivio) + " WHERE FALSE",
            db::RecordsetType::Snapshot);
    } catch (const db::Error&) {
        // what cannot be read is reported by the statements that read it
    }
}

QString PreparaCopieLocali(db::Database& scratch, const QString& mainPath,
                           const PickerContext& context) {
    const ArchivioAttaccato attached(scratch, mainPath);
    const PickerContext c = normalised(context);
    const QString source = db::jetText(mainPath);
    const QString firm = c.ditta.isEmpty() ? QString() : QStringLiteral("FORNITORE=?");
    const QVariantList firmParams = c.ditta.isEmpty() ? QVariantList{} : QVariantList{c.ditta};
    // A file archive is read where it is: the copies hold only the rows the user chooses.
    const bool chosenOnly = !sorgenteElenchi(mainPath).isEmpty();
    const std::initializer_list<WorkingCopy> copies = {
        {"PRODOTTI", firm, firmParams, chosenOnly},
        {"LISTINI_DETT", firm, firmParams, chosenOnly},
        {"STORCLI", "CODCLI=?", {c.codCli}, c.codCli.isEmpty()},
    };
    return failedCopies(scratch, source, copies);
}

QString AggiornaStorico(db::Database& scratch, const QString& mainPath,
                        const PickerContext& context) {
    const PickerContext c = normalised(context);
    return failedCopies(scratch, db::jetText(mainPath),
                        {{"STORCLI", "CODCLI=?", {c.codCli}, c.codCli.isEmpty()}});
}

namespace {
QString failedCopies(db::Database& scratch, const QString& source,
                     std::initializer_list<WorkingCopy> copies) {
    QStringList failed;
    for (const WorkingCopy& copy : copies)
        if (!replaceCopy(scratch, source, copy)) failed << QString::fromLatin1(copy.table);
    if (failed.isEmpty()) return {};
    return QStringLiteral("Non è stato possibile aggiornare la copia di lavoro di %1: "
                          "restano i dati della volta precedente.")
        .arg(failed.join(", "));
}
}  // namespace

void AzzeraQuantita(db::Database& scratch) {
    scratch.execute("UPDATE PRODOTTI SET TMP = 0, QTAOMAGGIO = 0, RIPETUTO = 1");
}

Statement listiniStatement(const PickerContext& context) {
    const PickerContext c = normalised(context);
    // The group term has no test on an empty list group: such a list scores 256 for any group.
    const QList<ScoreTerm> terms = {
        {c.codCli, "+IIF(CD_CLIENTE=?,512,0)"},
        {c.gruppo, "+IIF(INSTR(UCASE(?),UCASE(CD_GRUPPO))=1,256+LEN(CD_GRUPPO),0)"},
        {c.zona, "+IIF(CD_ZONA=?,128,0)"},
        {c.categoria, "+IIF(CD_CATEGORIA=?,64,0)"},
        {c.agente, "+IIF(CD_AGENTE=?,32,0)"},
        {c.agenzia, "+IIF(CD_AGENZIA=?,16,0)"},
        {c.ditta, "+IIF(CD_DITTA=?,8,0)"},
        {c.linea, "+IIF(CD_LINEA=?,4,0)"},
        {c.stagione, "+IIF(CD_STAGIONE=?,2,0)"},
    };
    return rankedListsQuery(c.dataDoc, terms, c.ditta);
}

db::Recordset CaricaListini(db::Database& main, const PickerContext& context) {
    const Statement s = listiniStatement(context);
    db::Recordset rs = main.openRecordset(s.sql, db::RecordsetType::Snapshot, s.parameters);
    if (!rs.eof()) rs.moveFirst();
    return rs;
}

const QList<ProductColumn>& productColumns() {
    static const QList<ProductColumn> columns = {
        {"Codice", "CODICE", "LISTINI_DETT.CODICE"},
        {"Cod.Cliente", "COD_CLIENTE", "COD_CLIENTE"},
        {"Cod.Agente", "COD_AGENTE", "COD_AGENTE"},
        {"Linea", "LINEA", "LINEA"},
        {"Descrizione", "DESCR", "DESCR"},
        {"Dettaglio descr", "DESCR2", "DESCR2"},
        {"Quantità", "TMP", "TMP"},
        {"Qtà Om.", "QTAOMAGGIO", "QTAOMAGGIO"},
        {"Tipo Conf", "TIPOCONF", "TIPOCONF"},
        {"Ripetuto per...", "RIPETUTO", "RIPETUTO"},
        {"Q.tà minima", "QTAMIN", "QTAMIN"},
        {"Prezzo", "PREZZO", "LISTINI_DETT.PREZZO", "General Number"},
        {"Cod.Ditta", "FORNITORE", "LISTINI_DETT.FORNITORE"},
        {"Q.tà rif.pre", "QPREZ", "LISTINI_DETT.QPREZ"},
        {"Iva", "IVA", "LISTINI_DETT.IVA"},
        {"Un.Mis.", "UNM", "UNM"},
        {"Confez.", "CONFEZIONE", "LISTINI_DETT.CONFEZIONE"},
        {"Pz. x Pallet", "PALLET", "LISTINI_DETT.PALLET"},
        {"Strati", "STRATI", "LISTINI_DETT.STRATI"},
        {"P.zi x strato", "COMP", "LISTINI_DETT.COMP"},
        {"Disponibilità", "QTA_DISPONIBILE", "QTA_DISPONIBILE", "###,###,##0.00"},
        {"Giacenza", "GIACENZA", "GIACENZA", "Standard"},
        {"Sc. 1", "SCONTO", "LISTINI_DETT.SCONTO", "Standard"},
        {"Sc. 2", "SC2", "LISTINI_DETT.SC2", "Standard"},
        {"Sc. 3", "SC3", "LISTINI_DETT.SC3", "Standard"},
        {"Sc. 4", "SC4", "LISTINI_DETT.SC4", "Standard"},
        {"Sc. 5", "SC5", "LISTINI_DETT.SC5", "Standard"},
        {"Prov. age.", "PROVV", "LISTINI_DETT.PROVV"},
        {"Prov.sub.", "PROVSUB", "LISTINI_DETT.PROVSUB"},
        {"Cod. barre", "CODBAR", "CODBAR"},
        {"Costo", "COSTO", "LISTINI_DETT.COSTO", "###,###,##0.00"},
        {"Peso (Kg)", "PESO", "LISTINI_DETT.PESO"},
        {"Stagione", "STAGIONE", "STAGIONE"},
    };
    return columns;
}

QStringList formatiColonne(int decimaliListino) {
    QStringList formati;
    for (const ProductColumn& c : productColumns()) formati << QString::fromLatin1(c.format);
    const QString prezzo = "###,###,##0." + QString(std::max(0, decimaliListino), QChar('0'));
    formati[ColRipetuto] = "###";
    formati[ColPrezzo] = prezzo;
    formati[ColProvv] = prezzo;
    return formati;
}

namespace {

// The working columns: what the user types lives in the copy of the rows chosen; a row not
// chosen shows what AzzeraQuantita and the preparation leave.
struct WorkingColumn {
    const char* field;
    const char* unchosen;
};
constexpr WorkingColumn kWorking[] = {
    {"TMP", "0"}, {"QTAOMAGGIO", "0"}, {"RIPETUTO", "1"}, {"TIPOCONF", "'Confezioni'"}};

const WorkingColumn* workingColumn(const QString& field) {
    for (const WorkingColumn& w : kWorking)
        if (field.compare(QLatin1String(w.field), Qt::CaseInsensitive) == 0) return &w;
    return nullptr;
}

// The list's tables: the archive's products (P) and, for a list other than the main one, its
// rows (L) joined to their products; the copy of the chosen rows (W) beside them. A server
// archive, which no file attaches, is read from the whole copies the preparation made.
QString fromList(bool principale, const QString& archivio) {
    const QString in = archivio.isEmpty() ? QString() : " IN " + db::jetText(archivio);
    const QString working = " LEFT JOIN PRODOTTI AS W ON (W.CODICE=P.CODICE AND "
                            "W.FORNITORE=P.FORNITORE)";
    if (principale) return " FROM PRODOTTI" + in + " AS P" + working;
    return " FROM (LISTINI_DETT" + in + " AS L INNER JOIN PRODOTTI" + in +
           " AS P ON (L.CODICE=P.CODICE AND L.FORNITORE=P.FORNITORE))" + working;
}

// A column of the grid as the list's statement reads it. A list other than the main one takes
// the join's two firms as equal, so the firm is listed once; it has no quantity for the price.
QString columnExpression(const ProductColumn& c, bool principale) {
    const QString field = QString::fromLatin1(c.field);
    if (const WorkingColumn* w = workingColumn(field))
        return "Nz(W." + field + "," + QLatin1String(w->unchosen) + ")";
    if (principale) return "P." + field;
    if (field == "QPREZ") return QStringLiteral("NULL");
    if (QString::fromLatin1(c.sortOtherList).startsWith("LISTINI_DETT.")) return "L." + field;
    return "P." + field;
}

// The sort of a column: the main list by the column's field, any other by its list field.
QString sortExpression(const ProductColumn& c, bool principale) {
    const QString sort = QString::fromLatin1(principale ? c.field : c.sortOtherList);
    if (sort.startsWith("LISTINI_DETT.")) return "L." + sort.mid(13);
    const QString field = sort.contains('.') ? sort.section('.', 1) : sort;
    if (const WorkingColumn* w = workingColumn(field))
        return "Nz(W." + field + "," + QLatin1String(w->unchosen) + ")";
    return "P." + field;
}

// The grid's fields in column order, then the picture path (none outside the main list).
QString selectList(bool principale) {
    QStringList fields;
    for (const ProductColumn& c : productColumns())
        fields << columnExpression(c, principale) + " AS " + QString::fromLatin1(c.field);
    fields << (principale ? QStringLiteral("P.LINK AS LINK") : QStringLiteral("NULL AS LINK"));
    return "SELECT " + fields.join(",");
}

// Products the client bought, from the copy of the client's history. In one firm's document
// code and firm match as a pair.
QString historyCondition(const PickerContext& c, const QString& prefix, bool byDest,
                         QVariantList& params) {
    const QString dest = byDest ? QStringLiteral(" AND DEST=?") : QString();
    QString sql;
    if (c.multiDitta) {
        sql = prefix + "CODICE IN (SELECT CODPRO FROM STORCLI WHERE CODCLI=?" + dest + ")";
        params << c.codCli;
    } else {
        sql = "EXISTS (SELECT 1 FROM STORCLI WHERE STORCLI.CODPRO=" + prefix +
              "CODICE AND STORCLI.DITTA=" + prefix + "FORNITORE" + dest + ")";
    }
    if (byDest) params << c.dest;
    return sql;
}

// The list's statement up to its order; codice, when given, keeps that product's rows only.
Statement listStatement(const PickerContext& context, const QString& listino,
                        const ProductFilters& f, const QString& mainPath,
                        const std::optional<QString>& codice) {
    const PickerContext c = normalised(context);
    const bool principale = listino == QLatin1String(kListinoPrincipale);
    const QString prefix = principale ? QStringLiteral("P.") : QStringLiteral("L.");
    Statement s;
    QStringList where;
    s.sql = selectList(principale) + fromList(principale, sorgenteElenchi(mainPath));
    if (principale) {
        if (c.multiDitta) where << "TRUE";
    } else {
        where << "L.ID_INTERNO=?";
        s.parameters << listino;
    }
    if (!c.multiDitta) {
        where << prefix + "FORNITORE=?";
        s.parameters << c.ditta;
    }
    if (f.stagione) {
        where << "P.STAGIONE=?";
        s.parameters << c.stagione;
    }
    if (f.giacenza) where << "P.GIACENZA>0";
    if (f.giaOrdinati)
        where << historyCondition(c, prefix, f.filtroDestinazione && c.dest != 0, s.parameters);
    if (!f.testo.isEmpty()) {
        where << "P.DESCR LIKE ?";
        s.parameters << f.testo + "*";
    }
    if (codice) {
        where << prefix + "CODICE=?";
        s.parameters << *codice;
    }
    const QList<ProductColumn>& cols = productColumns();
    const ProductColumn& col = cols.value(f.colonna, cols.first());
    // The row's key last: equal values keep one order, the one the confirm finds them in.
    s.sql += " WHERE " + where.join(" AND ") + " ORDER BY " + sortExpression(col, principale) +
             (f.discendente ? " DESC" : " ASC") + ", " + prefix + "CODICE, " + prefix +
             "FORNITORE";
    return s;
}

}  // namespace

Statement prodottiStatement(const PickerContext& context, const QString& listino,
                            const ProductFilters& f, const QString& mainPath) {
    return listStatement(context, listino, f, mainPath, std::nullopt);
}

db::Recordset CaricaProdotti(db::Database& scratch, const PickerContext& context,
                             const QString& listino, const ProductFilters& filters,
                             const QString& mainPath) {
    const Statement s = prodottiStatement(context, listino, filters, mainPath);
    return db::openPagedDynaset(scratch, s.sql, s.parameters);
}

CodiciScelti::Esito CodiciScelti::registra(const QString& codice) {
    if (m_codici.contains(codice)) return Esito::Gia;
    if (m_codici.size() >= kCapacity) return Esito::Rifiutato;
    m_codici << codice;
    return m_codici.size() >= kWarnFrom ? Esito::Avviso : Esito::Aggiunto;
}

QString numeroRisultato(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) return value.toString();
    QString text = QString::number(d, 'f', 10);
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    if (text == "-0") text = "0";
    return text.replace('.', ',');
}

namespace {

double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A Single read back as double carries float noise (12.3 as 12.300000190734863).
// single: a field kept in single precision, read from a join that no longer says so.
QVariant singleAware(const QVariant& v, bool single = false) {
    if (v.typeId() == QMetaType::Float) return QString::number(v.toFloat(), 'g', 7).toDouble();
    if (single && !v.isNull())
        return QString::number(float(v.toDouble()), 'g', 7).toDouble();
    return v;
}

// The main list's price and cost are the product's own, which are Single; a list's are Double.
ProdottoScelto prodottoScelto(const db::Recordset& p, const QString& idListino,
                              const QString& valuta, double qtaMin) {
    const bool principale = idListino == QLatin1String(kListinoPrincipale);
    auto text = [&](const char* f) { return p.value(QString::fromLatin1(f)).toString(); };
    auto num = [&](const char* f, bool single = false) {
        return numeroRisultato(singleAware(p.value(QString::fromLatin1(f)), single));
    };
    return {text("CODICE"), text("FORNITORE"), idListino, num("PREZZO", principale), valuta,
            text("DESCR"), numeroRisultato(qtaMin), num("TMP"), text("CODBAR"),
            num("QTAOMAGGIO"), text("TIPOCONF"), num("COSTO", principale)};
}

}  // namespace

Risultato costruisciRisultato(db::Database& scratch, const PickerContext& context,
                              const QString& listino, const ProductFilters& filters,
                              const QString& mainPath, const QStringList& codici,
                              const QString& valuta) {
    // Every product hidden by a description search is found again.
    const ArchivioAttaccato attached(scratch, mainPath);
    ProductFilters all = filters;
    all.testo.clear();
    Risultato out = risultatoVuoto();
    for (const QString& codice : codici) {
        // The first row of the code in the list's order, as a find from the top gives it.
        const Statement s = listStatement(context, listino, all, mainPath, codice);
        db::Recordset products =
            scratch.openRecordset(s.sql, db::RecordsetType::Snapshot, s.parameters);
        if (products.eof()) continue;
        const int ripetuto = products.value("RIPETUTO").toInt();
        const double qtaMinField = number(products.value("QTAMIN"));
        const double qtaMin = qtaMinField != 0 ? qtaMinField : 1;
        const bool chosen = number(products.value("TMP")) != 0 ||
                            number(products.value("QTAOMAGGIO")) != 0;
        const ProdottoScelto row = prodottoScelto(products, listino, valuta, qtaMin);
        for (int i = 0; i < ripetuto; ++i) out << (chosen ? row : ProdottoScelto{});
    }
    return out;
}

namespace {

// The product's row in the copy of the chosen rows, taken from the archive the first time,
// with the working columns as a row not chosen shows them.
void copiaScelto(db::Database& scratch, const QString& mainPath, const QString& codice,
                 const QString& ditta) {
    const QString archivio = sorgenteElenchi(mainPath);
    if (archivio.isEmpty()) return;  // the whole copies hold it already
    const QVariantList key{codice, ditta};
    db::Recordset there = scratch.openRecordset(
        "SELECT COUNT(*) FROM PRODOTTI WHERE CODICE=? AND FORNITORE=?",
        db::RecordsetType::Snapshot, key);
    if (there.value(0).toInt() > 0) return;
    // The archive is attached by a first read: attaching is refused inside a transaction.
    const QString source = db::jetText(archivio);
    scratch.openRecordset("SELECT COUNT(*) FROM PRODOTTI IN " + source + " WHERE FALSE",
                          db::RecordsetType::Snapshot);
    db::Transaction tx(scratch);
    scratch.execute("INSERT INTO PRODOTTI SELECT * FROM PRODOTTI IN " + source +
                        " WHERE CODICE=? AND FORNITORE=?",
                    db::ExecuteMode::FailOnError, key);
    scratch.execute("UPDATE PRODOTTI SET TMP=0, QTAOMAGGIO=0, RIPETUTO=1, "
                    "TIPOCONF='Confezioni' WHERE CODICE=? AND FORNITORE=?",
                    db::ExecuteMode::FailOnError, key);
    tx.commit();
}

}  // namespace

void preparaSceltaRapida(db::Database& scratch, const QString& mainPath, const QString& codice,
                         const QString& ditta) {
    copiaScelto(scratch, mainPath, codice, ditta);
    scratch.execute("UPDATE PRODOTTI SET TMP=IIF(QTAMIN>0,QTAMIN,1), RIPETUTO=1 "
                    "WHERE CODICE=? AND FORNITORE=? AND (TMP IS NULL OR TMP=0)",
                    db::ExecuteMode::FailOnError, {codice, ditta});
}

void scriviQuantita(db::Database& scratch, const QString& mainPath, const QString& codice,
                    const QString& ditta, const QString& campo, const QVariant& valore) {
    static const QStringList kCampi = {"TMP", "QTAOMAGGIO", "RIPETUTO", "TIPOCONF"};
    if (!kCampi.contains(campo)) return;
    copiaScelto(scratch, mainPath, codice, ditta);
    scratch.execute("UPDATE PRODOTTI SET " + campo + "=? WHERE CODICE=? AND FORNITORE=?",
                    db::ExecuteMode::FailOnError, {valore, codice, ditta});
}

int ySplit(int y, int height) {
    return std::min(std::max(y, int(0.3 * height)), int(0.7 * height));
}

std::optional<std::pair<QString, QString>> ultimoAcquisto(db::Database& main,
                                                          const PickerContext& context,
                                                          const QString& codice,
                                                          const QString& ditta) {
    QString table;
    if (context.chiamante == "O") table = "DETT_ORD";
    else if (context.chiamante == "F") table = "DETT_FAT";
    else return std::nullopt;
    db::Recordset rs = main.openRecordset(
        "SELECT DATA, QTA FROM " + table +
            " WHERE CODCLI=? AND DITTA=? AND CODPRO=? ORDER BY DATA DESC",
        db::RecordsetType::Snapshot, {context.codCli, ditta, codice});
    if (rs.eof() || !rs.value("DATA").canConvert<QDate>() || rs.value("DATA").isNull())
        return std::pair<QString, QString>{"Data ult. acquisto: -", "Q.tà ult. acquisto: -"};
    return std::pair<QString, QString>{
        "Data ult. acquisto: " + rs.value("DATA").toDate().toString("dd/MM/yyyy"),
        "Q.tà ult. acquisto: " + numeroRisultato(rs.value("QTA"))};
}

QString campoRicerca(int indice) {
    static const char* const kCampi[] = {"CODICE", "COD_CLIENTE", "COD_AGENTE",
                                         "FORNITORE", "DESCR", "LINEA"};
    return QString::fromLatin1(kCampi[(indice >= 0 && indice < 6) ? indice : 0]);
}

Trovato cercaProdotto(db::Recordset& products, int corrente, const QString& campo,
                      const QString& testo) {
    if (!products.isOpen() || products.recordCount() == 0) return {};
    const QString criterion = campo + " LIKE " + db::jetText(testo + "*");
    if (corrente >= 0 && corrente < products.recordCount()) {
        products.setAbsolutePosition(corrente);
        if (products.findNext(criterion)) return {products.absolutePosition(), false};
        if (products.findFirst(criterion)) return {products.absolutePosition(), true};
        return {};
    }
    if (products.findFirst(criterion)) return {products.absolutePosition(), false};
    return {};
}

QString percorsoImmagine(const QString& link) { return QString(link).replace('\\', '/'); }

}  // namespace ordivo::documents::picker
