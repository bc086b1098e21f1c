// The manager's client and product rules: lists, provisional rules, rewrites, bulk rules.
#include "pricing/promotions/FNewPromoLogicRegole.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace ordivo::pricing {
namespace {

// Only the two rule tables are ever named here.
QString tabellaRegole(const QString& t)
{
    // A table name can't be bound as a parameter, so it is chosen here from fixed text. Any name
    // other than PROMO_CLIENTI means the product rules, so a misspelt name would make the delete
    // functions work on those.
    return t == QLatin1String("PROMO_CLIENTI") ? QStringLiteral("PROMO_CLIENTI")
                                               : QStringLiteral("PROMO_PRODOTTI");
}

// Shared by all five parts of the product rules UNION, which must have the same columns in the
// same order. Each part has to give PROMO_PRODOTTI the alias R.
const QString kValoriSelect = QStringLiteral(
    "R.TIPO_REGOLA, R.COD1, R.COD2, R.SC1, R.SC2, R.SC3, R.SC1_EXTRA, R.SC2_EXTRA, R.SC3_EXTRA, "
    "R.SC_MERCE_BASE, R.SC_MERCE_OMAGGI, R.P_NETTO, R.SC_MERCE_PERC, R.SC_MERCE_PERC_MIN, "
    "R.P_NETTO_QTAMIN, R.IDREC, R.SC_MERCE_VAL, R.SC_MERCE_VAL_MIN, R.DATARIFPROMO");

// Null and text that isn't a number both count as 0, the value that stands for "nothing granted".
double numero(const QVariant& v)
{
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

void scriviValori(db::Recordset& rs, const ValoriRegolaPromo& r, bool dataRif)
{
    // The index into kCampiValore is also the index into v, here and in every other loop over the
    // values. Reordering one side alone would write values into the wrong fields.
    for (int i = 0; i < 14; ++i) rs.setValue(QLatin1String(kCampiValore[i]), r.v[size_t(i)]);
    // A new rule receives the reference date carried in r. A rewrite of an existing rule passes
    // false and leaves its stored date alone.
    if (dataRif) rs.setValue(QStringLiteral("DATARIFPROMO"), r.dataRif);
}

qint32 aggiungi(db::Database& db, const QString& tabella, const QVariantMap& campi,
                const ValoriRegolaPromo* valori)
{
    db::Recordset rs = db.openRecordset(tabellaRegole(tabella));
    rs.addNew();
    for (auto it = campi.begin(); it != campi.end(); ++it) rs.setValue(it.key(), it.value());
    // Client rules have no values and pass null here.
    if (valori) scriviValori(rs, *valori, true);
    rs.update();
    // After update() the new row isn't the current one. The recordset has to move to it through
    // lastModified before the IDREC given by the database can be read.
    rs.setBookmark(rs.lastModified());
    return rs.value(QStringLiteral("IDREC")).toInt();
}

db::Recordset regola(db::Database& db, const QString& tabella, qint32 idRec)
{
    // A dynaset, because the callers that rewrite a rule need an updatable row. The result is
    // empty when the rule no longer exists, so callers test eof() first.
    return db.openRecordset("SELECT * FROM " + tabellaRegole(tabella) + " WHERE IDREC=?",
                            db::RecordsetType::Dynaset, {idRec});
}

// The condition on PRODOTTI of a kind: firm, line, type; all for 0.
QString condizioneProdotti(int tipo)
{
    // Kinds 1 to 3 contain one question mark and the others none, so callers must bind cod1 only
    // when the kind is above 0. The query has to name PRODOTTI as P.
    switch (tipo) {
    case 1: return QStringLiteral(" WHERE P.FORNITORE=?");
    case 2: return QStringLiteral(" WHERE P.LINEA=?");
    case 3: return QStringLiteral(" WHERE P.COD_TIPO=?");
    default: return {};
    }
}

}  // namespace

// The first column is taken as the code and colonnaTesto as the shown text. A query with a single
// column needs 0, so that the same value serves as both.
std::vector<VoceLista> LeggiValori(db::Database& db, const QString& sql,
                                   const QVariantList& parametri, int colonnaTesto)
{
    std::vector<VoceLista> out;
    for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
         !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toString(), rs.value(colonnaTesto).toString()});
    return out;
}

namespace {

QVariantMap mappaRecord(const db::Recordset& rs)
{
    QVariantMap r;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        QString nome = rs.field(i).name;
        // Joined queries can name a field with its table, so "R.Cod1" is stored as "COD1". Callers
        // can then use one upper case key for every query.
        nome = nome.mid(nome.lastIndexOf('.') + 1).toUpper();
        // When two fields end up with the same name, the first in the SELECT wins.
        if (!r.contains(nome)) r[nome] = rs.value(i);
    }
    return r;
}

}  // namespace

QVariantMap RecordCorrente(db::DataSource& lista)
{
    // With the list closed or no row current, the map is empty, and looking up any field in it
    // gives a null value.
    if (!lista.isOpen() || lista.position() < 0) return {};
    return mappaRecord(lista.recordset());
}

// Tries the rows in order and stops at the first match. Values are compared as text, so the same
// search works for a text code and a numeric IDREC.
bool PosizionaSu(db::DataSource& lista, const QString& campo, const QVariant& valore)
{
    if (!lista.isOpen()) return false;
    db::Recordset& rs = lista.recordset();
    for (int pos = 0; pos < rs.recordCount(); ++pos) {
        rs.setAbsolutePosition(pos);
        if (rs.value(campo).toString() != valore.toString()) continue;
        // RecordCorrente checks the list's own position, so the list has to be moved too, not just
        // its recordset.
        lista.setPosition(pos);
        return true;
    }
    return false;
}

// Gives the same upper case keys as RecordCorrente, so code that reads a rule can take it from
// either.
std::vector<QVariantMap> LeggiRighe(db::Database& db, const QueryPromo& q)
{
    std::vector<QVariantMap> out;
    for (db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
         !rs.eof(); rs.moveNext())
        out.push_back(mappaRecord(rs));
    return out;
}

QString QueryDinamiche() { return QStringLiteral("SELECT * FROM PROMO_DINAMICHE ORDER BY DESCR"); }

QString QueryDestinazioniCliente()
{
    // A destination numbered 3 shows as "3] " followed by its name and place. The & operator
    // treats Null as empty text, so a missing place doesn't blank the whole description.
    return QStringLiteral("SELECT NUM, CSTR(NUM) & '] ' & RAG & ' ' & LOC AS TAG_DESCR FROM "
                          "DESTINAZ WHERE CODCLI=? ORDER BY NUM");
}

QString QueryArticoliDitta()
{
    // Returns code and text in the first two columns, the shape LeggiValori reads with text column
    // 1.
    return QStringLiteral("SELECT CODICE, CODICE & ' - ' & DESCR AS TAG_DESCR FROM PRODOTTI "
                          "WHERE FORNITORE=?");
}

// Lists, for each option, the indexes of its values in v. Every index from 0 to 13 occurs exactly
// once; note that 11 belongs with the net price at 6, not with its neighbours 9 and 10.
const std::vector<int> kBoxOpzione[5] = {{0, 1, 2, 3, 4, 5}, {6, 11}, {7, 8}, {9, 10}, {12, 13}};

int IndiceTipo(const char* tipi, const QString& codice)
{
    // The length test is needed because indexOf finds an empty string at 0 and would also accept
    // several letters in a row. An unknown letter falls back to index 0.
    if (codice.size() != 1) return 0;
    const int i = QString::fromLatin1(tipi).indexOf(codice);
    return i < 0 ? 0 : i;
}

// The inverse of IndiceTipo: with the letters "*DLT-", "L" gives 2 and 2 gives "L" again. An index
// outside the text, such as -1 from a combo with no choice, gives "*".
QString CodiceTipo(const char* tipi, int indice)
{
    const QString t = QString::fromLatin1(tipi);
    return indice >= 0 && indice < t.size() ? QString(t[indice]) : QStringLiteral("*");
}

QueryPromo QueryRegoleClienti(const QString& codice)
{
    QueryPromo q;
    // Each part of the UNION handles one rule type and builds its own description, while the first
    // part names the columns. Client and destination rules go through inner joins, so a rule whose
    // client or destination is gone doesn't appear. COD2 holds the destination number as text,
    // hence VAL in the join.
    q.sql = QStringLiteral(
        "SELECT 'Tutti' AS TAG_DESCR, TIPO_REGOLA, COD1, COD2, IDREC FROM PROMO_CLIENTI "
        "WHERE CODICE_PROMO=? AND TIPO_REGOLA='*' UNION "
        "SELECT 'Zona ---> ' & COD1, TIPO_REGOLA, COD1, COD2, IDREC FROM PROMO_CLIENTI "
        "WHERE CODICE_PROMO=? AND TIPO_REGOLA='Z' UNION "
        "SELECT 'Categoria ---> ' & COD1, TIPO_REGOLA, COD1, COD2, IDREC FROM PROMO_CLIENTI "
        "WHERE CODICE_PROMO=? AND TIPO_REGOLA='C' UNION "
        "SELECT 'Insegna ---> ' & COD1, TIPO_REGOLA, COD1, COD2, IDREC FROM PROMO_CLIENTI "
        "WHERE CODICE_PROMO=? AND TIPO_REGOLA='I' UNION "
        "SELECT 'Cliente ---> ' & C.RAGSOC, R.TIPO_REGOLA, R.COD1, R.COD2, R.IDREC "
        "FROM PROMO_CLIENTI R INNER JOIN CLIENTI C ON R.COD1=C.CODICE "
        "WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='-' UNION "
        "SELECT 'Destinazione ---> ' & R.COD2 & ' - ' & D.RAG & ' del cliente ' & C.RAGSOC, "
        "R.TIPO_REGOLA, R.COD1, R.COD2, R.IDREC "
        "FROM (PROMO_CLIENTI R INNER JOIN CLIENTI C ON R.COD1=C.CODICE) INNER JOIN DESTINAZ D "
        "ON (D.CODCLI=R.COD1 AND D.NUM=VAL(R.COD2)) "
        "WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='D' AND R.COD2<>''");
    // One code for each of the six parts. A new rule type needs its own part and a higher count
    // here.
    for (int i = 0; i < 6; ++i) q.parametri << codice;
    return q;
}

QueryPromo QueryRegoleProdotti(const QString& codice)
{
    QueryPromo q;
    const QString v = kValoriSelect;
    // Built like the client list, with five parts. An article is joined on both firm and code,
    // since COD1 holds the firm and COD2 the article, and the code alone could match another
    // firm's product.
    q.sql = "SELECT 'Tutti' AS TAG_DESCR, " + v + " FROM PROMO_PRODOTTI R "
            "WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='*' UNION "
            "SELECT 'Ditta ---> ' & F.RAGSOC, " + v + " FROM PROMO_PRODOTTI R INNER JOIN FORNIT F "
            "ON R.COD1=F.COD WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='D' UNION "
            "SELECT 'Linea ---> ' & L.DESCR, " + v + " FROM PROMO_PRODOTTI R INNER JOIN LINEE L "
            "ON R.COD1=L.LINEA WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='L' UNION "
            "SELECT 'Tipo ---> ' & T.DESCR, " + v + " FROM PROMO_PRODOTTI R INNER JOIN "
            "TIPI_PRODOTTO T ON R.COD1=T.COD WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='T' UNION "
            "SELECT 'Articolo ---> ' & P.DESCR, " + v + " FROM PROMO_PRODOTTI R INNER JOIN "
            "PRODOTTI P ON (R.COD1=P.FORNITORE AND R.COD2=P.CODICE) "
            "WHERE R.CODICE_PROMO=? AND R.TIPO_REGOLA='-'";
    for (int i = 0; i < 5; ++i) q.parametri << codice;
    return q;
}

QString QueryValoriCliente(int tipo)
{
    // The first column is the value a rule keeps in COD1. Zones, signs and categories are kept by
    // name, which is why QueryRegoleClienti can show COD1 without a join. Kind 0 covers everyone
    // and has nothing to choose, so its query is empty.
    switch (tipo) {
    case 1: return QStringLiteral("SELECT DESCR FROM ZONE ORDER BY DESCR");
    case 2: return QStringLiteral("SELECT DESCR FROM INSEGNE ORDER BY DESCR");
    case 3: return QStringLiteral("SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA");
    case 4: return QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC");
    case 5:
        // A destination rule makes sense only for a client that has destinations, so the others
        // are left out.
        return QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI WHERE CODICE IN (SELECT "
                              "DISTINCT CODCLI FROM DESTINAZ) ORDER BY RAGSOC");
    default: return {};
    }
}

QString QueryValoriProdotto(int tipo)
{
    switch (tipo) {
    case 1:
    // An article rule also starts from the firm; QueryArticoliDitta then lists that firm's
    // articles.
    case 4: return QStringLiteral("SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC");
    case 2: return QStringLiteral("SELECT LINEA,DESCR FROM LINEE ORDER BY LINEA");
    case 3: return QStringLiteral("SELECT COD,DESCR FROM TIPI_PRODOTTO ORDER BY DESCR");
    default: return {};
    }
}

// With no rule given, or one deleted meanwhile, the result is a default set of values and not an
// error.
ValoriRegolaPromo CopiaValoriRegolaProdotto(db::Database& db, std::optional<qint32> idRec)
{
    ValoriRegolaPromo r;
    if (!idRec) return r;
    db::Recordset rs = regola(db, QStringLiteral("PROMO_PRODOTTI"), *idRec);
    if (rs.eof()) return r;
    for (int i = 0; i < 14; ++i) r.v[size_t(i)] = numero(rs.value(QLatin1String(kCampiValore[i])));
    // The reference date travels with the values, so a rule added from this copy keeps it.
    r.dataRif = rs.value(QStringLiteral("DATARIFPROMO"));
    return r;
}

std::array<bool, 5> OpzioniRegola(const ValoriRegolaPromo& r)
{
    auto v = [&](int i) { return r.v[size_t(i)] != 0; };
    // The paired options count as on only when both values are set: v[7] at 10 with v[8] at 0
    // leaves the third option off. The net price depends on v[6] alone, and index 11 isn't looked
    // at.
    return {v(0) || v(1) || v(2) || v(3) || v(4) || v(5), v(6), v(7) && v(8), v(9) && v(10),
            v(12) && v(13)};
}

QString TestoValorePromo(double v)
{
    return vb::Format(vb::Variant(v), QStringLiteral("##0.00"));
}

// Clears in place whatever can't be read as a number, so the boxes show what ValoriDaTesti will
// take as 0.
void ValidaValori(std::array<QString, 14>& testi)
{
    for (QString& t : testi)
        if (!vb::parseNumber(t)) t.clear();
}

ValoriRegolaPromo ValoriDaTesti(const std::array<QString, 14>& testi)
{
    ValoriRegolaPromo r;
    // Only the fourteen numbers are filled. The reference date stays at its default, which does no
    // harm in ScriviRegolaProdotto because it doesn't write that field.
    for (size_t i = 0; i < 14; ++i) r.v[i] = vb::parseNumber(testi[i]).value_or(0);
    return r;
}

qint32 AggiungiRegolaCliente(db::Database& db, const QString& codice)
{
    // The rule is stored at once as "*" so that it has an IDREC. ScriviRegolaCliente then uses
    // that number to give it its real type and codes.
    return aggiungi(db, QStringLiteral("PROMO_CLIENTI"),
                    {{"CODICE_PROMO", codice}, {"TIPO_REGOLA", "*"}}, nullptr);
}

qint32 AggiungiRegolaProdotto(db::Database& db, const QString& codice, const QString& tipo,
                              const QString& cod1, const QString& cod2, const ValoriRegolaPromo& r)
{
    QVariantMap campi{{"CODICE_PROMO", codice}, {"TIPO_REGOLA", tipo}};
    // An empty code isn't written at all, so the field keeps the table's default.
    if (!cod1.isEmpty()) campi["COD1"] = cod1;
    if (!cod2.isEmpty()) campi["COD2"] = cod2;
    return aggiungi(db, QStringLiteral("PROMO_PRODOTTI"), campi, &r);
}

// Returns false when the rule no longer exists, with nothing written. For cod1 and cod2, nullopt
// keeps the stored code, while an empty string replaces it.
bool ScriviRegolaCliente(db::Database& db, qint32 idRec, const QString& tipo,
                         const std::optional<QString>& cod1, const std::optional<QString>& cod2)
{
    db::Recordset rs = regola(db, QStringLiteral("PROMO_CLIENTI"), idRec);
    if (rs.eof()) return false;
    // edit() has to come before the first setValue, and nothing is stored until update().
    rs.edit();
    rs.setValue(QStringLiteral("TIPO_REGOLA"), tipo);
    if (cod1) rs.setValue(QStringLiteral("COD1"), *cod1);
    if (cod2) rs.setValue(QStringLiteral("COD2"), *cod2);
    rs.update();
    return true;
}

bool ScriviRegolaProdotto(db::Database& db, qint32 idRec, const QString& tipo,
                          const std::optional<QString>& cod1, const std::optional<QString>& cod2,
                          const ValoriRegolaPromo& r)
{
    db::Recordset rs = regola(db, QStringLiteral("PROMO_PRODOTTI"), idRec);
    if (rs.eof()) return false;
    rs.edit();
    rs.setValue(QStringLiteral("TIPO_REGOLA"), tipo);
    if (cod1) rs.setValue(QStringLiteral("COD1"), *cod1);
    if (cod2) rs.setValue(QStringLiteral("COD2"), *cod2);
    // false keeps the DATARIFPROMO already stored on the rule.
    scriviValori(rs, r, false);
    rs.update();
    return true;
}

void EliminaRegole(db::Database& db, const QString& tabella, const QList<qint32>& idRec)
{
    // Several rules go together or not at all: an error on one leaves before the commit.
    db::Transaction tx(db);
    for (const qint32 id : idRec)
        db.execute("DELETE * FROM " + tabellaRegole(tabella) + " WHERE IDREC=?",
                   db::ExecuteMode::FailOnError, {id});
    tx.commit();
}

void EliminaTutteRegole(db::Database& db, const QString& tabella, const QString& codice)
{
    // Removes only the rules. The promotion itself stays, and until a rule is added it has none of
    // that kind.
    db.execute("DELETE * FROM " + tabellaRegole(tabella) + " WHERE CODICE_PROMO=?",
               db::ExecuteMode::FailOnError, {codice});
}

void EliminaPromozione(db::Database& db, const QString& codice)
{
    // The rules go with it through the cascading relations.
    db.execute(QStringLiteral("DELETE * FROM PROMO_DEFINIZIONI WHERE CODICE=?"),
               db::ExecuteMode::FailOnError, {codice});
}

void ImportaClienti(db::Database& db, const QString& codice, const QStringList& clienti)
{
    // The whole choice is one transaction, so a client that can't be added leaves none of the
    // others behind. Each gets a "-" rule, the type for a single client.
    db::Transaction tx(db);
    for (const QString& c : clienti)
        db.execute(QStringLiteral("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, TIPO_REGOLA, COD1, "
                                  "COD2) VALUES (?, '-', ?, '')"),
                   db::ExecuteMode::FailOnError, {codice, c});
    tx.commit();
}

qint16 ContaDestinazioni(db::Database& db, const QString& cliente)
{
    // COUNT(*) without grouping returns one row even for a client with no destinations, so the
    // value is read without an eof() test.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS VALORE FROM DESTINAZ WHERE CODCLI=?"),
        db::RecordsetType::Snapshot, {cliente});
    return qint16(rs.value(0).toInt());
}

void RegolePerDestinazione(db::Database& db, const QString& codice, const QString& cliente,
                           std::optional<qint32> eliminaRegola)
{
    // The client's old rule and the destination rules that replace it change in one transaction.
    // If the insert fails, the old rule is still there.
    db::Transaction tx(db);
    if (eliminaRegola)
        db.execute(QStringLiteral("DELETE * FROM PROMO_CLIENTI WHERE IDREC=?"),
                   db::ExecuteMode::FailOnError, {*eliminaRegola});
    // One "D" rule for each destination, created by a single statement. CSTR stores the number as
    // text in COD2, and QueryRegoleClienti turns it back with VAL.
    db.execute(QStringLiteral("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, TIPO_REGOLA, COD1, COD2) "
                              "SELECT ?, 'D', CODCLI, CSTR(NUM) FROM DESTINAZ WHERE CODCLI=?"),
               db::ExecuteMode::FailOnError, {codice, cliente});
    tx.commit();
}

qint32 ImportaArticoli(db::Database& db, const QString& codice,
                       const std::vector<ArticoloScelto>& articoli, const ValoriRegolaPromo& base)
{
    // Stays 0 when no article was chosen; otherwise it ends as the IDREC of the last rule added,
    // which a caller can use to select it.
    qint32 ultimo = 0;
    db::Transaction tx(db);
    for (const ArticoloScelto& a : articoli) {
        // Copied afresh for each article, so that only the price differs and the shared base stays
        // unchanged.
        ValoriRegolaPromo r = base;
        r.v[6] = a.prezzo;  // P_NETTO: the price the picker showed
        ultimo = AggiungiRegolaProdotto(db, codice, QStringLiteral("-"), a.ditta, a.codice, r);
    }
    tx.commit();
    return ultimo;
}

std::optional<int> ContaArticoliRegola(db::Database& db, int tipo, const QString& cod1)
{
    // Only everything, firm, line and type cover a group of articles. For any other kind there is
    // no count, which nullopt keeps apart from a count of 0.
    if (tipo < 0 || tipo > 3) return std::nullopt;
    QVariantList p;
    if (tipo > 0) p << cod1;
    db::Recordset rs = db.openRecordset("SELECT COUNT(*) FROM PRODOTTI P" +
                                            condizioneProdotti(tipo),
                                        db::RecordsetType::Snapshot, p);
    return rs.value(0).toInt();
}

// Turns one group rule into a "-" rule for each article in the group, with a single INSERT from
// PRODOTTI. The kinds are those of ContaArticoliRegola, and any other kind does nothing.
void CreaRegolePerArticolo(db::Database& db, const QString& codice, int tipo, const QString& cod1,
                           const ValoriRegolaPromo& valori, bool prezziListino)
{
    if (tipo < 0 || tipo > 3) return;
    QStringList campi, segni;
    QVariantList p{codice};
    for (int i = 0; i < 14; ++i) {
        campi << QLatin1String(kCampiValore[i]);
        // Index 6 is P_NETTO. With list prices each rule takes the price of its own product row,
        // so this column gets a field name and no parameter.
        if (i == 6 && prezziListino) {
            segni << QStringLiteral("P.PREZZO");
        } else {
            segni << QStringLiteral("?");
            p << valori.v[size_t(i)];
        }
    }
    // cod1 comes last because its question mark is in the WHERE clause, after those of the SELECT.
    // For a line with list prices that makes 15 values: the promotion code, 13 rule values and the
    // line; without list prices it is 16.
    if (tipo > 0) p << cod1;
    db.execute("INSERT INTO PROMO_PRODOTTI (CODICE_PROMO, COD1, COD2, TIPO_REGOLA, " +
                   campi.join(", ") + ") SELECT ?, P.FORNITORE, P.CODICE, '-', " +
                   segni.join(", ") + " FROM PRODOTTI P" + condizioneProdotti(tipo),
               db::ExecuteMode::FailOnError, p);
}

}  // namespace ordivo::pricing
