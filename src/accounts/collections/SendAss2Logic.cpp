// The cheque dispatch list's queries, totals, protocol check and marking.
#include "accounts/collections/SendAss2Logic.h"

#include "accounts/collections/DistintaAssegni.h"

#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProfileFile.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <functional>

namespace ordivo::accounts {

namespace {

// The engines take a bounded number of parameters in one statement.
constexpr int kBlocco = 400;

// Three keys give "?,?,?"; none gives an empty text.
QString segnaposti(qsizetype n) {
    QStringList q;
    for (qsizetype i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(u',');
}

// Runs the statement once per block of keys; its text ends with "IDRIS IN (%1)".
void perBlocchi(db::Database& db, const QString& sql, const QVariantList& primi,
                const QList<int>& chiavi) {
    // With 950 keys it runs three times, for 400, 400 and 150; with no keys it does not run at
    // all. The blocks are separate statements, so they take effect together only inside a caller's
    // transaction.
    for (qsizetype da = 0; da < chiavi.size(); da += kBlocco) {
        const QList<int> blocco = chiavi.mid(da, kBlocco);
        // The fixed values come first because parameters are matched by position, and the key list
        // stands at the end of the statement.
        QVariantList p = primi;
        for (const int k : blocco) p << k;
        db.execute(sql.arg(segnaposti(blocco.size())), db::ExecuteMode::FailOnError, p);
    }
}

// A Null amount counts as 0 in the totals.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QString formato(double v) {
    return vb::Format(vb::Variant::fromQVariant(v), QStringLiteral("###,###,##0.00"));
}

// P marks cash already covered by the agency's own cheque, as RegistraDistinta writes it; it still
// counts as cash here.
bool contanti(const RigaIncasso& r) { return r.contanti == u"S" || r.contanti == u"P"; }

// A date that cannot be read falls back to the current year.
int annoDistinta(const QString& data) {
    const std::optional<double> serial = vb::parseDate(data);
    return serial ? vb::dateOf(*serial).year() : vb::today().year();
}

}  // namespace

// Empty result for a text that is not a date; callers must test it before using the value.
std::optional<QDate> LeggiData(const QString& testo) {
    const std::optional<double> serial = vb::parseDate(testo);
    if (!serial) return std::nullopt;
    return vb::dateOf(*serial);
}

// The test comes before CDbl, which has no number to give for other texts.
std::optional<double> LeggiImporto(const QString& testo) {
    const vb::Variant v = vb::Variant::fromQVariant(testo.trimmed());
    if (!vb::IsNumeric(v)) return std::nullopt;
    return vb::CDbl(v);
}

// Each added condition appends its parameters at once, keeping them in the order of the question
// marks.
QueryIncassi CaricaIncassi(const SelezioneIncassi& s) {
    QueryIncassi q;
    // The inner join drops collections whose client is not in CLIENTI, and a Null FLAG fails the
    // comparison, so such rows are not listed either.
    q.sql = QStringLiteral("SELECT RISOLTI.*, CLIENTI.RAGSOC FROM RISOLTI INNER JOIN CLIENTI ON "
                           "RISOLTI.CODCLI = CLIENTI.CODICE WHERE RISOLTI.FLAG <> 'S'");
    if (s.opzione != OpzioneIncassi::TutteLeDitte) {
        q.sql += QStringLiteral(" AND RISOLTI.DITTA = ?");
        q.parametri << s.ditta;
    }
    if (s.opzione == OpzioneIncassi::Cliente) {
        q.sql += QStringLiteral(" AND RISOLTI.CODCLI = ?");
        q.parametri << s.cliente;
    } else if (s.opzione == OpzioneIncassi::Periodo) {
        // The end day is whole: a collection stamped later that day is in the period.
        q.sql += QStringLiteral(" AND RISOLTI.DATAASS >= ? AND RISOLTI.DATAASS < ?");
        // From 01/03 to 31/03 this asks for dates from 1 March 00:00 and before 1 April 00:00, so
        // 31 March at 17:30 is included.
        q.parametri << QDateTime(s.dal, QTime(0, 0)) << QDateTime(s.al.addDays(1), QTime(0, 0));
    }
    // The order also decides which row comes first, and with it the agency the window puts in the
    // header.
    q.sql += QStringLiteral(" ORDER BY CLIENTI.RAGSOC, RISOLTI.DATAASS");
    return q;
}

// Adds amounts only within one currency, that of the first row. Rows of 100 and 50.5 in the same
// currency give 150.50; one row in another currency drops the sum and returns question marks. Case
// is ignored in the comparison.
TotaleSelezione Conteggio(const QList<RigaIncasso>& righe) {
    if (righe.isEmpty()) return {QStringLiteral("0"), QString::fromLatin1(kValutaIgnota)};
    const QString valuta = righe.first().valuta;
    double totale = 0;
    for (const RigaIncasso& r : righe) {
        if (r.valuta.compare(valuta, Qt::CaseInsensitive) != 0)
            return {QStringLiteral(" ?????? "), QString::fromLatin1(kValutaIgnota)};
        totale += numero(r.importo);
    }
    return {formato(totale), valuta};
}

// Sums whatever the currency. A cash row of 100 with an allowance of 2 and a cheque of 50 with an
// allowance of 1 give total 150, cash 100 and allowance 2, since allowances count for cash rows
// only.
TotaliDistinta TotaliPannello(const QList<RigaIncasso>& righe) {
    TotaliDistinta t;
    for (const RigaIncasso& r : righe) {
        t.totale += numero(r.importo);
        if (!contanti(r)) continue;
        t.contanti += numero(r.importo);
        t.abbuono += numero(r.abbuono);
    }
    return t;
}

// When a collection settles several due dates, the one with the lowest IDPAG decides. No link or a
// Null agency gives an empty text.
QString AgenziaIncasso(db::Database& db, int idRis) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT TOP 1 PAGAM.AGENZIA FROM PAGAM_RISOLTI INNER JOIN PAGAM ON "
                       "PAGAM_RISOLTI.IDPAG = PAGAM.IDPAG WHERE PAGAM_RISOLTI.IDRIS = ? "
                       "ORDER BY PAGAM_RISOLTI.IDPAG"),
        db::RecordsetType::Snapshot, {idRis});
    return rs.eof() ? QString() : rs.value(0).toString();
}

// Returns the message to show, or nothing when the number is free. Only rows with FLAG 'S' are
// looked at, so a provisional list does not use up its number, and a number can return in another
// year.
std::optional<QString> ControllaProtocollo(db::Database& db, const QString& ditta,
                                           const QString& protocollo,
                                           const QString& dataDistinta) {
    const QString p = protocollo.trimmed();
    if (p.isEmpty()) return QStringLiteral("Progressivo non valido");
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT DISTINCT PROTOCOLLO FROM RISOLTI WHERE FLAG = 'S' AND DITTA = ? "
                       "AND YEAR(DATAINVIO) = ?"),
        db::RecordsetType::Snapshot, {ditta, annoDistinta(dataDistinta)});
    const vb::Variant digitato = vb::Variant::fromQVariant(p);
    const bool numerico = vb::IsNumeric(digitato);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(0);
        if (v.isNull()) continue;
        const QString usato = v.toString().trimmed();
        const vb::Variant u = vb::Variant::fromQVariant(usato);
        // Texts are compared without case, and numbers by value as well, so 007 counts as used
        // when 7 is.
        if (usato.compare(p, Qt::CaseInsensitive) == 0 ||
            (numerico && vb::IsNumeric(u) && vb::CDbl(u) == vb::CDbl(digitato)))
            return QStringLiteral(
                "Protocollo già utilizzato nell'anno specificato per la ditta selezionata");
    }
    return std::nullopt;
}

// Copies the chosen rows into the print file and changes only the copies; RegistraDistinta does
// the marking in the archive.
void PreparaStampaDistinta(db::Database& db, const QString& fileStampe,
                           const DistintaDaStampare& d) {
    SvuotaStampaDistinta(fileStampe);
    perBlocchi(db,
               "INSERT INTO RISOLTI IN " + db::jetText(fileStampe) +
                   " SELECT * FROM RISOLTI WHERE IDRIS IN (%1)",
               {}, d.idRis);
    db::Database scratch = db::Database::open(fileStampe);
    // No condition is needed: the table was emptied first and holds only this list's rows. The
    // added space keeps NOTEINVIO from being an empty text when there is no note.
    scratch.execute(QStringLiteral("UPDATE RISOLTI SET GRUPPOINVIO = 'R', NOTEINVIO = ?, "
                                   "DATAINVIO = ?, PROTOCOLLO = ?"),
                    db::ExecuteMode::FailOnError,
                    {d.note + u' ', QDateTime(d.data, QTime(0, 0)), d.protocollo});
    // Each cash row carries the same covering cheque with its full amount. Without cover, rows
    // copied as P go back to S so that they print as plain cash.
    if (d.copriContanti)
        scratch.execute(QStringLiteral("UPDATE RISOLTI SET CONTANTI = 'P', DATAASS2 = ?, "
                                       "BANCA2 = ?, NUMERO2 = ?, IMPASS2_VAL = ? "
                                       "WHERE CONTANTI IN ('S', 'P')"),
                        db::ExecuteMode::FailOnError,
                        {QDateTime(d.assegno.data, QTime(0, 0)), d.assegno.banca,
                         d.assegno.numero, d.assegno.importo});
    else
        scratch.execute(QStringLiteral("UPDATE RISOLTI SET CONTANTI = 'S' WHERE CONTANTI = 'P'"),
                        db::ExecuteMode::FailOnError);
    scratch.close();
    PreparaTestiDistinta(fileStampe, d.intestazione);
}

// Marks the list's rows in the archive within one transaction, as the keys may need several
// statements; commit is reached only if none of them throws. The old group is cleared first, since
// clearing it later would wipe the marks just set.
void RegistraDistinta(db::Database& db, const DistintaDaStampare& d) {
    db::Transaction tx(db);
    // Another workstation's list of another firm keeps its group.
    db.execute(QStringLiteral("UPDATE RISOLTI SET GRUPPOINVIO = '' WHERE DITTA = ? AND "
                              "GRUPPOINVIO = 'R'"),
               db::ExecuteMode::FailOnError, {d.ditta});
    // FLAG 'S' takes the rows out of the list of unsent collections and makes the protocol count
    // as used.
    const QString marca = d.definitiva ? QStringLiteral(", FLAG = 'S'") : QString();
    perBlocchi(db,
               "UPDATE RISOLTI SET GRUPPOINVIO = 'R', NOTEINVIO = ?, DATAINVIO = ?, "
               "PROTOCOLLO = ?" + marca + " WHERE IDRIS IN (%1)",
               {d.note + u' ', QDateTime(d.data, QTime(0, 0)), d.protocollo}, d.idRis);
    if (d.copriContanti) {
        // A provisional list gives the cash back: it is covered only once it is sent.
        perBlocchi(db,
                   QStringLiteral("UPDATE RISOLTI SET DATAASS2 = ?, BANCA2 = ?, NUMERO2 = ?, "
                                  "IMPASS2_VAL = ?, CONTANTI = ? WHERE CONTANTI IN ('S', 'P') "
                                  "AND IDRIS IN (%1)"),
                   {QDateTime(d.assegno.data, QTime(0, 0)), d.assegno.banca, d.assegno.numero,
                    d.assegno.importo, d.definitiva ? QStringLiteral("P") : QStringLiteral("S")},
                   d.idRis);
    } else {
        perBlocchi(db,
                   QStringLiteral("UPDATE RISOLTI SET CONTANTI = 'S' WHERE CONTANTI = 'P' AND "
                                  "IDRIS IN (%1)"),
                   {}, d.idRis);
    }
    tx.commit();
}

// Firm 01 is stored under Prot01, while lists of several firms share the one key ProtVARIE.
void ScriviProtocolloDistinta(const QString& datiIni, const QString& ditta, bool multiDitta,
                              const QString& protocollo) {
    settings::ProfileFile(datiIni).writeString(
        QStringLiteral("PartiteAperte"),
        multiDitta ? QStringLiteral("ProtVARIE") : QStringLiteral("Prot") + ditta, protocollo);
}

void SvuotaStampaDistinta(const QString& fileStampe) {
    common::SvuotaTabella(fileStampe, QStringLiteral("TESTI"));
    common::SvuotaTabella(fileStampe, QStringLiteral("RISOLTI"));
}

}  // namespace ordivo::accounts

namespace ordivo::accounts {

// Rows come back in the order of the bookmarks, so the first pick sets the currency Conteggio
// compares with. A closed list gives no rows.
QList<RigaIncasso> RigheScelte(const db::Recordset& lista, const QList<db::Bookmark>& scelte) {
    QList<RigaIncasso> righe;
    if (!lista.isOpen()) return righe;
    // Moving through a clone leaves the current row of the grid where it is.
    db::Recordset rs = lista.clone();
    for (const db::Bookmark b : scelte) {
        rs.setBookmark(b);
        // The values must follow the member order of RigaIncasso. The two amounts stay variants,
        // so a Null reaches numero() as Null.
        righe.append({rs.value(QStringLiteral("RISOLTI.VALUTA")).toString(),
                      rs.value(QStringLiteral("RISOLTI.IMPORTO_VAL")),
                      rs.value(QStringLiteral("RISOLTI.ABBUONO_VAL")),
                      rs.value(QStringLiteral("RISOLTI.CONTANTI")).toString(),
                      rs.value(QStringLiteral("RISOLTI.IDRIS")).toInt()});
    }
    return righe;
}

QList<int> IdScelti(const db::Recordset& lista, const QList<db::Bookmark>& scelte) {
    QList<int> id;
    for (const RigaIncasso& r : RigheScelte(lista, scelte)) id << r.idRis;
    return id;
}

}  // namespace ordivo::accounts
