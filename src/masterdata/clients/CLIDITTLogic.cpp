/*
 * Builds the queries, input rules and database changes behind the client-firm relations, with no
 * widget involved. A relation travels as a map from upper-case column name to value:
 * LeggiRelazione fills it from a row, NuovaRelazione from defaults, and SalvaRelazione writes it
 * back. Copying, changing and deleting work straight on the rows instead. Each writing function
 * opens its own transaction and commits as its last database step, and the current time comes in
 * as a parameter. Database errors are not caught here, so callers must handle them.
 */
#include "masterdata/clients/CLIDITTLogic.h"

#include "common/LeggiValoreNumerico.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"

namespace ordivo::masterdata {

// The columns SalvaRelazione may write. The keys CODCLI and CODDIT and the LASTUPDATE stamp are
// handled apart.
const QStringList kCampiRelazione = {
    "CODINT", "PAGAM", "BANCADEST", "STATO_IBAN", "CINDEST", "ABIDEST", "CABDEST", "CCDEST",
    "IBAN", "BIC", "SCONTOTESTO", "TRASPORTO_PERC", "SPEDIZ", "SPEDIZ2", "PROVAGE", "PROVSUB",
    "CLIDIREZ", "FIDOBASE", "CODAGE", "COD_AGENZIA", "RESPCOMMMAND", "RESPSALESUPP",
    "ID_LISTINO", "CAT_CLI", "NOTE", "SPED1", "SPED2"};

// The columns copied between firms. CODINT stays out, so each relation keeps its own; discount,
// commissions and transport are copied on request only. The order also fixes the order of the SQL
// parameters.
const QStringList kCampiCopia = {
    "PAGAM", "SPEDIZ", "NOTE", "IBAN", "BIC", "BANCADEST", "ABIDEST", "CABDEST", "CINDEST",
    "CCDEST", "STATO_IBAN", "FIDOBASE", "CODAGE", "COD_AGENZIA", "CAT_CLI", "SPEDIZ2",
    "RESPCOMMMAND", "RESPSALESUPP", "ID_LISTINO"};

namespace {

// Gives an invalid QVariant when the query finds no row, which EsisteRelazione relies on.
QVariant primoValore(db::Database& db, const QString& sql, const QVariantList& parametri = {}) {
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    return rs.eof() ? QVariant() : rs.value(0);
}

QString testo(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The copy list of the source, PAGAM as text.
QVariantList valoriCopia(const db::Recordset& sorgente) {
    QVariantList valori;
    for (const QString& campo : kCampiCopia) {
        const QVariant v = sorgente.value(campo);
        valori << (campo == u"PAGAM" ? QVariant(testo(v)) : v);
    }
    return valori;
}

}  // namespace

QString SqlDitteRelazionate() {
    return QStringLiteral(
        "SELECT COD, RAGSOC, LOC, PROV FROM FORNIT WHERE COD IN "
        "(SELECT CODDIT FROM CLIDITT WHERE CODCLI = ?) ORDER BY RAGSOC");
}

QString SqlRelazioniCliente() { return QStringLiteral("SELECT * FROM CLIDITT WHERE CODCLI = ?"); }

// Nz counts a null INATTIVO as 0, so a firm without that flag is offered.
QString SqlDitteLibere() {
    return QStringLiteral(
        "SELECT COD, RAGSOC FROM FORNIT WHERE COD NOT IN "
        "(SELECT CODDIT FROM CLIDITT WHERE CODCLI = ?) AND Nz(INATTIVO, 0) = 0 ORDER BY RAGSOC");
}

QString SqlListiniOfferti(const QDate& oggi) {
    // The date goes into the text as a month-first literal: 8 June 2024 becomes #06/08/2024#.
    const QString data = QLatin1Char('#') + oggi.toString(QStringLiteral("MM/dd/yyyy")) +
                         QLatin1Char('#');
    // A list valid today gains 1024 and PRINCIPALE gains 1, so the order is 1025, 1024, 1, 0:
    // validity outweighs the main list.
    const QString priorita =
        QStringLiteral("(IIf(%1 >= VAL_DA AND %1 <= VAL_AL, 1024, 0) + "
                       "IIf(ID_INTERNO = 'PRINCIPALE', 1, 0))").arg(data);
    return QStringLiteral("SELECT ID_INTERNO, DESCR, CD_DITTA, VAL_DA, VAL_AL, %1 AS PRIORITA "
                          "FROM LISTINI WHERE CD_DITTA = '' OR CD_DITTA = ? "
                          "ORDER BY %1 DESC, VAL_DA")
        .arg(priorita);
}

QString TitoloCliDitt(const QString& ragsoc) {
    return QStringLiteral("Gestione relazioni tra [") + ragsoc + QStringLiteral("] e le ditte");
}

// Removes leading spaces but keeps trailing ones: "  ab1 " becomes "AB1 ". Blank input becomes one
// space, never an empty text.
QString RegolaCodInt(const QString& testo) {
    QString t = testo.toUpper();
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ') ++i;
    t = t.mid(i);
    return t.trimmed().isEmpty() ? QStringLiteral(" ") : t;
}

QString RegolaNumero(const QString& testo) {
    const auto n = vb::parseNumber(testo);
    return n ? vb::numberText(*n) : QStringLiteral("0");
}

// Unticked gives an invalid value, distinct from 0; ticked with unreadable text gives 0.
QVariant ValoreTrasporto(bool spuntato, const QString& testo) {
    if (!spuntato) return {};
    const auto n = vb::parseNumber(testo);
    // The step through float keeps single precision: 2.1 is returned as about 2.0999999.
    return QVariant(static_cast<double>(static_cast<float>(n ? *n : 0.0)));
}

QString TestoTrasporto(const QVariant& valore) {
    return vb::singleText(common::LeggiValoreNumerico(valore, 0.0f));
}

std::optional<Relazione> LeggiRelazione(db::Database& db, const QString& codcli,
                                        const QString& coddit) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
        db::RecordsetType::Snapshot, {codcli, coddit});
    if (rs.eof()) return std::nullopt;
    Relazione r;
    // Names are put in upper case because the map is read with upper-case keys.
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.field(i).name.toUpper(), rs.value(i));
    return r;
}

bool EsisteRelazione(db::Database& db, const QString& codcli, const QString& coddit) {
    return primoValore(db, QStringLiteral("SELECT CODDIT FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
                       {codcli, coddit}).isValid();
}

// Fills a draft in memory: credit from the firm, bank details from the client, and the first
// agent, agency and payment term in order of description. Columns not set here are absent from the
// map.
Relazione NuovaRelazione(db::Database& db, const QString& codcli, const QString& coddit) {
    Relazione r;
    r.insert("CODCLI", codcli);
    r.insert("CODDIT", coddit);
    r.insert("FIDOBASE", static_cast<double>(common::LeggiValoreNumerico(
                             primoValore(db, "SELECT FIDOBASE FROM FORNIT WHERE COD = ?", {coddit}),
                             0.0f)));
    db::Recordset cli = db.openRecordset(
        QStringLiteral("SELECT BANCA, AGENZIA, ABI, CAB, [C/C], CIN, IBAN FROM CLIENTI WHERE CODICE = ?"),
        db::RecordsetType::Snapshot, {codcli});
    if (!cli.eof()) {
        // "Banca Uno" and "Roma" give "Banca Uno-Roma", cut to 50 characters.
        r.insert("BANCADEST", (testo(cli.value(0)) + u'-' + testo(cli.value(1))).trimmed().left(50));
        r.insert("ABIDEST", testo(cli.value(2)));
        r.insert("CABDEST", testo(cli.value(3)));
        r.insert("CCDEST", testo(cli.value(4)));
        r.insert("CINDEST", testo(cli.value(5)));
        r.insert("IBAN", testo(cli.value(6)));
    }
    r.insert("CODAGE", primoValore(db, "SELECT CODAGE FROM AGENTI ORDER BY RAGSOC"));
    r.insert("COD_AGENZIA", primoValore(db, "SELECT COD FROM AGENZIA ORDER BY RAG"));
    r.insert("PAGAM", primoValore(db, "SELECT COD FROM MODPAGAM ORDER BY DES"));
    return r;
}

void SalvaRelazione(db::Database& db, Relazione r, bool nuova, const QDateTime& adesso) {
    // A missing or null value in these two columns is stored as empty text.
    for (const char* campo : {"CAT_CLI", "CODINT"})
        if (r.value(campo).isNull()) r.insert(campo, QString());
    r.insert("LASTUPDATE", adesso);
    db::Transaction t(db);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
        db::RecordsetType::Dynaset, {r.value("CODCLI"), r.value("CODDIT")});
    // A relation deleted since it was read is added again, keys included; an existing row keeps
    // its keys.
    if (nuova || rs.eof()) {
        rs.addNew();
        rs.setValue(QStringLiteral("CODCLI"), r.value("CODCLI"));
        rs.setValue(QStringLiteral("CODDIT"), r.value("CODDIT"));
    } else {
        rs.edit();
    }
    // A column absent from the map is left alone, while one present with a null value is written.
    for (const QString& campo : kCampiRelazione + QStringList{"LASTUPDATE"})
        if (r.contains(campo)) rs.setValue(campo, r.value(campo));
    rs.update();
    t.commit();
}

// Copies one relation either to firms that have none or to the client's other relations. The three
// group options are read in the second case only.
EsitoIncolla IncollaRelazione(db::Database& db, const QString& codcli, const QString& coddit,
                              const OpzioniIncolla& o, const QDateTime& adesso) {
    db::Recordset sorgente = db.openRecordset(
        QStringLiteral("SELECT * FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
        db::RecordsetType::Snapshot, {codcli, coddit});
    if (sorgente.eof()) return EsitoIncolla::NessunaSorgente;
    const QVariantList copia = valoriCopia(sorgente);
    db::Transaction t(db);
    if (o.creaMancanti) {
        // One placeholder per copied column: 19, plus client, firm and timestamp, makes 22
        // parameters.
        QStringList segnaposti(kCampiCopia.size(), QStringLiteral("?"));
        const QString inserisci =
            QStringLiteral("INSERT INTO CLIDITT (CODCLI, CODDIT, %1, LASTUPDATE) VALUES (?, ?, %2, ?)")
                .arg(kCampiCopia.join(u", "), segnaposti.join(u", "));
        // The snapshot keeps the list of firms fixed while the loop inserts into the table its
        // subquery reads.
        db::Recordset ditte = db.openRecordset(
            QStringLiteral("SELECT COD FROM FORNIT WHERE COD NOT IN "
                           "(SELECT CODDIT FROM CLIDITT WHERE CODCLI = ?)"),
            db::RecordsetType::Snapshot, {codcli});
        for (; !ditte.eof(); ditte.moveNext())
            db.execute(inserisci, db::ExecuteMode::FailOnError,
                       QVariantList{codcli, ditte.value(0)} + copia + QVariantList{adesso});
    } else {
        // Assignments and values grow side by side and must stay in step, since the parameters are
        // matched by position.
        QStringList assegna;
        QVariantList valori;
        for (int i = 0; i < kCampiCopia.size(); ++i) {
            assegna << kCampiCopia[i] + QStringLiteral(" = ?");
            valori << copia[i];
        }
        QStringList gruppi;
        if (o.sconti) gruppi << "SCONTOTESTO";
        if (o.provvigioni) gruppi << "PROVAGE" << "PROVSUB";
        if (o.trasporto) gruppi << "TRASPORTO_PERC";
        for (const QString& campo : gruppi) {
            assegna << campo + QStringLiteral(" = ?");
            valori << sorgente.value(campo);
        }
        // Has no placeholder, so it adds no value. A CODINT equal to '*#*' is emptied, any other
        // is kept.
        assegna << QStringLiteral("CODINT = IIf(CODINT = '*#*', '', CODINT)")
                << QStringLiteral("LASTUPDATE = ?");
        // Timestamp first, then the two WHERE parameters; CODDIT <> ? leaves the source row out.
        valori << adesso << codcli << coddit;
        const int righe = db.execute(
            QStringLiteral("UPDATE CLIDITT SET %1 WHERE CODCLI = ? AND CODDIT <> ?")
                .arg(assegna.join(u", ")),
            db::ExecuteMode::FailOnError, valori);
        // No row matched, so the source is the client's only relation; leaving without a commit
        // loses nothing.
        if (righe == 0) return EsitoIncolla::NessunDato;
    }
    t.commit();
    return EsitoIncolla::Completata;
}

// Indexed by the enum value, which must lie between 0 and 4. The name is built into the SQL
// because a placeholder cannot stand for a column.
QString CampoDaCambiare(CampoCambia campo) {
    static const char* const campi[] = {"CODAGE", "PAGAM", "IBAN", "BANCADEST", "CAT_CLI"};
    return QString::fromLatin1(campi[static_cast<int>(campo)]);
}

// The first column is the value to store; an empty result means free text.
QString SqlValoriCambia(CampoCambia campo) {
    switch (campo) {
    case CampoCambia::Agente: return QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC");
    case CampoCambia::Pagamento: return QStringLiteral("SELECT COD, DES FROM MODPAGAM ORDER BY DES");
    case CampoCambia::Categoria: return QStringLiteral("SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA");
    default: return {};
    }
}

// Names the key column of the lookup table, not the one written in CLIDITT: COD here for payment,
// PAGAM in CampoDaCambiare.
QString CampoValoreCambia(CampoCambia campo) {
    switch (campo) {
    case CampoCambia::Agente: return QStringLiteral("CODAGE");
    case CampoCambia::Pagamento: return QStringLiteral("COD");
    case CampoCambia::Categoria: return QStringLiteral("CATEGORIA");
    default: return {};
    }
}

int CambiaPerTutte(db::Database& db, const QString& codcli, CampoCambia campo,
                   const QVariant& valore, const QDateTime& adesso) {
    db::Transaction t(db);
    const int righe = db.execute(
        QStringLiteral("UPDATE CLIDITT SET %1 = ?, LASTUPDATE = ? WHERE CODCLI = ?")
            .arg(CampoDaCambiare(campo)),
        db::ExecuteMode::FailOnError, {valore, adesso, codcli});
    t.commit();
    return righe;
}

// Rules and relation go in one transaction, so neither delete is committed without the other.
// REGOLE takes the firm first, CLIDITT the client.
void EliminaRelazione(db::Database& db, const QString& codcli, const QString& coddit) {
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM REGOLE WHERE COD_DITTA = ? AND COD_CLIENTE = ?"),
               db::ExecuteMode::FailOnError, {coddit, codcli});
    db.execute(QStringLiteral("DELETE FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
               db::ExecuteMode::FailOnError, {codcli, coddit});
    t.commit();
}

// The count returned covers the relations, not the rules deleted with them.
int EliminaTutteRelazioni(db::Database& db, const QString& codcli) {
    db::Transaction t(db);
    const int righe = db.execute(QStringLiteral("DELETE FROM CLIDITT WHERE CODCLI = ?"),
                                 db::ExecuteMode::FailOnError, {codcli});
    db.execute(QStringLiteral("DELETE FROM REGOLE WHERE COD_CLIENTE = ?"),
               db::ExecuteMode::FailOnError, {codcli});
    t.commit();
    return righe;
}

// An empty firm code leaves out the second condition, so the report covers the client's relations
// with all firms.
QString SelezioneStampaCliDitt(const QString& codcli, const QString& coddit) {
    QString s = QStringLiteral("{CLIDITT.CODCLI} = ") + common::FormulaTextLiteral(codcli);
    if (!coddit.isEmpty())
        s += QStringLiteral(" AND {CLIDITT.CODDIT}=") + common::FormulaTextLiteral(coddit);
    return s;
}

}  // namespace ordivo::masterdata
