// The dashboard's lists: periods, queries, columns, print rows and moved activities.
#include "shell/AAMainDashboardLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace ordivo::shell {

namespace {

QString dataBreve(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The leading space lets the text follow a list title directly, as in "Attività svolte dal
// 01/03/2026 al 31/03/2026".
QString dalAl(const QDate& inizio, const QDate& fine)
{
    return QStringLiteral(" dal ") + dataBreve(inizio) + QStringLiteral(" al ") + dataBreve(fine);
}

// Floor division: months before January belong to earlier years.
int divBasso(int a, int b)
{
    // Plain integer division truncates towards zero: -1 / 12 would give 0 and keep the current
    // year, where the floor gives -1.
    return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

// Months are counted from January of oggi's year as 1, so 0 is the previous December. From January
// 2026 with k = -1, t is 0, mese becomes 12 and the year is 2026 + floor(-1/12) = 2025. The t - 1
// in the division keeps December (t = 12) in its own year.
PeriodoDashboard periodoMese(const QDate& oggi, int k)
{
    const int t = oggi.month() + k;
    int mese = t % 12;
    if (mese < 1)
        mese += 12;
    const int anno = oggi.year() + divBasso(t - 1, 12);
    PeriodoDashboard p;
    p.inizio = QDate(anno, mese, 1);
    // The last day is the day before the next month's first, which also gets February right in
    // leap years. December is set apart because month 13 is no valid QDate.
    p.fine = mese == 12 ? QDate(anno, 12, 31) : QDate(anno, mese + 1, 1).addDays(-1);
    p.testo = k == 0 ? QStringLiteral(" questo mese") : dalAl(p.inizio, p.fine);
    return p;
}

using Col = ColonnaDashboard;

// Both layouts yield eleven columns in the same positions: three for day, date and time, then
// eight shared ones. A column added to one branch needs its counterpart in the other, or the later
// ones shift.
std::vector<Col> colonneAttivita(bool giorno, bool ditte)
{
    const QString nome = ditte ? QStringLiteral("Ditta") : QStringLiteral("Cliente");
    std::vector<Col> c;
    if (giorno) {
        // Two blank columns hold the places of "Giorno" and "Data"; with no field they are hidden,
        // and "Ora" stays third.
        c.push_back({});
        c.push_back({});
        c.push_back({"Ora", "DATA", 0.03, "hh:mm", false, true, QStringLiteral("00:00")});
    } else {
        c.push_back({"Giorno", "DATA", 0.04, "Dddd", false, false});
        c.push_back({"Data", "DATA", 0.045, "dd-mm-yyyy", false, false});
        c.push_back({"Ora", "DATA", 0.03, "hh:mm", false, false, QStringLiteral("00:00")});
    }
    c.push_back({nome, "RAGSOC", 0.2, {}, false, true});
    c.push_back({"Località", "LOC", 0.08, {}, false, true});
    // The day layout shows the agent's code as stored in the activity, the others the name from
    // the joined AGENTI row, which is empty when the code has no match there.
    c.push_back(giorno ? Col{"Agente", "AGENTE", 0.06, {}, false, true}
                       : Col{"Agente", "NOME_AGENTE", 0.06, {}, false, true});
    c.push_back({"Tipo", "DESCR", 0.15, {}, false, true});
    c.push_back({"Data esec.", "DATAESEC", 0.047, {}, false, true});
    c.push_back({"Esito", "ESITO", 0.045, {}, false, true});
    c.push_back({"Giorni", "GIORNI", 0.025, {}, false, true});
    c.push_back({"Note", "TESTO2", 0.28, {}, false, true});
    return c;
}

// Six columns are filled in either layout, the first two blank in the day one. The resize adds
// five default columns, whose empty field hides them, to reach the same eleven as the activity
// lists.
std::vector<Col> colonneScadenze(bool giorno)
{
    const QString importo = QStringLiteral("###,###,##0.00");
    std::vector<Col> c;
    if (giorno) {
        c.push_back({});
        c.push_back({});
        c.push_back({"Cliente", "RAGSOC", 0.4, {}, false, true});
        c.push_back({"N.Fattura", "NUMFAT", 0.2, {}, false, true});
        c.push_back({"del", "DATFAT", 0.2, {}, false, true});
        c.push_back({"Importo", "RESIDUO", 0.2, importo, true, false});
    } else {
        c.push_back({"Giorno", "SCADENZA", 0.15, "Dddd", false, false});
        c.push_back({"Data", "SCADENZA", 0.15, "dd-mm-yyyy", false, false});
        c.push_back({"Cliente", "RAGSOC", 0.3, {}, false, true});
        c.push_back({"N.Fattura", "NUMFAT", 0.1, {}, false, true});
        c.push_back({"del", "DATFAT", 0.15, "dd-mm-yyyy", false, true});
        c.push_back({"Importo", "RESIDUO", 0.15, importo, true, false});
    }
    c.resize(11);  // the activity lists' last columns have no place here
    return c;
}

// Agent and activity type are joined outward: an activity whose agent or type code is
// missing from its table must still be listed.
QString selectAttivita(bool ditte)
{
    // Both statements end inside a WHERE clause, so callers can append " AND ..." straight away.
    // They share the aliases CODICE_CLIENTE and NOME_AGENTE, which lets the columns and the print
    // rows read either without knowing which was run. The INNER JOIN drops an activity whose
    // client or firm is not on file.
    if (ditte)
        return QStringLiteral(
            "SELECT NOTECLI.ID_ATTIV,NOTECLI.DATA,FORNIT.COD AS CODICE_CLIENTE,FORNIT.RAGSOC,"
            "FORNIT.INDIR,FORNIT.LOC,FORNIT.PROV,TIPOINT.DESCR,NOTECLI.TESTO2,NOTECLI.COSTO,"
            "NOTECLI.DATAESEC,NOTECLI.GIORNI,NOTECLI.ESITO,NOTECLI.AGENTE,NOTECLI.STATO,"
            "AGENTI.RAGSOC AS NOME_AGENTE "
            "FROM ((NOTECLI LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD) "
            "INNER JOIN FORNIT ON NOTECLI.CODCLI=FORNIT.COD) "
            "LEFT JOIN AGENTI ON NOTECLI.AGENTE=AGENTI.CODAGE "
            "WHERE TIPOATT='D'");
    return QStringLiteral(
        "SELECT NOTECLI.ID_ATTIV,NOTECLI.DATA,CLIENTI.CODICE AS CODICE_CLIENTE,CLIENTI.RAGSOC,"
        "CLIENTI.INDIR,CLIENTI.TEL_UF,CLIENTI.PORT,CLIENTI.LOC,CLIENTI.PROV,TIPOINT.DESCR,"
        "NOTECLI.TESTO2,NOTECLI.COSTO,NOTECLI.DATAESEC,NOTECLI.GIORNI,NOTECLI.ESITO,"
        "NOTECLI.AGENTE,NOTECLI.STATO,AGENTI.RAGSOC AS NOME_AGENTE "
        "FROM ((NOTECLI LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD) "
        "INNER JOIN CLIENTI ON NOTECLI.CODCLI=CLIENTI.CODICE) "
        "LEFT JOIN AGENTI ON NOTECLI.AGENTE=AGENTI.CODAGE "
        "WHERE TIPOATT='C'");
}

// STATO decides the list: any text in it means done, while empty or Null means still to do. The
// Null test is needed because a comparison with Null is not true, so such a row would otherwise
// appear in neither list. Any tipo other than kAttOk is treated as to do.
void componiAttivita(const RichiestaDashboard& r, const QString& tipo, QueryDashboard& q)
{
    q.sql = selectAttivita(r.ditte);
    if (tipo == QLatin1String(kAttOk)) {
        q.sql += QStringLiteral(" AND NOTECLI.STATO<>''");
        q.titolo = QStringLiteral("Attività svolte");
    } else {
        q.sql += QStringLiteral(" AND (NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO))");
        q.titolo = QStringLiteral("Attività da svolgere");
    }
    // A limited user sees just the activities under their own agent code. This is the statement's
    // single parameter; the dates are added later as literals.
    if (r.login.UtenteLimitato) {
        q.sql += QStringLiteral(" AND NOTECLI.AGENTE = ?");
        q.parametri << r.login.CodAgenteUtente;
    }
    q.campoData = QStringLiteral("NOTECLI.DATA");
}

// A due date with no paid amount recorded counts as nothing paid yet.
void componiScadenze(const RichiestaDashboard& r, const QString& tipo, QueryDashboard& q)
{
    // RESIDUO is what is left to pay: 100 with 30 paid gives 70, and 100 with PAGATO_VAL Null
    // gives 100. Fully paid rows are left out by the same Nz test. The text stops after SCADENZA
    // because the comparison with today is appended next.
    q.sql = QStringLiteral(
        "SELECT PAGAM.SCADENZA,CLIENTI.CODICE AS CODICE_CLIENTE,CLIENTI.RAGSOC,CLIENTI.LOC,"
        "PAGAM.NUMFAT,PAGAM.DATFAT,(PAGAM.IMPORTO_VAL-Nz(PAGAM.PAGATO_VAL,0)) AS RESIDUO "
        "FROM (PAGAM INNER JOIN CLIENTI ON PAGAM.CODCLI=CLIENTI.CODICE) "
        "WHERE (Nz(PAGAM.PAGATO_VAL,0)<PAGAM.IMPORTO_VAL) AND SCADENZA");
    // Today's due dates belong to kScadenze; the other list starts from yesterday backwards. The
    // chosen period narrows this further, so on 10 March the overdue list for "questo mese" covers
    // 1 to 9 March.
    q.sql += tipo == QLatin1String(kScadenze) ? QStringLiteral(">=") : QStringLiteral("<");
    q.sql += db::jetDate(r.oggi);
    q.titolo = tipo == QLatin1String(kScadenze) ? QStringLiteral("Scadenze da saldare")
                                                : QStringLiteral("Insoluti in scadenza");
    if (r.login.UtenteLimitato) {
        // Here the limit goes by the agent assigned to the client, not by one stored on the
        // payment.
        q.sql += QStringLiteral(" AND CLIENTI.CODAGE = ?");
        q.parametri << r.login.CodAgenteUtente;
    }
    q.campoData = QStringLiteral("PAGAM.SCADENZA");
}

}  // namespace

// Both ends of the period are inclusive whole days. The text starts with a space because it is
// appended to the list's title, and the daily mode is the one that asks for the day layout.
PeriodoDashboard CalcolaPeriodo(const QDate& oggi, int k, int modo)
{
    PeriodoDashboard p;
    switch (modo) {
    case Giornaliero:
        p.inizio = p.fine = oggi.addDays(k);
        p.testo = k == 0 ? QStringLiteral(" oggi: ") +
                               vb::Format(vb::Variant::date(oggi),
                                          QStringLiteral("dddd dd-mmm-yyyy"))
                         : QStringLiteral(" il ") + dataBreve(p.inizio);
        p.layoutGiorno = true;
        return p;
    case Settimanale: {
        // Shifts by whole weeks, then goes back to Monday, which Qt numbers 1. For Wednesday 4
        // March 2026 (day 3) the offset is -2, giving 2 March to 8 March.
        const QDate x = oggi.addDays(7LL * k);
        p.inizio = x.addDays(1 - x.dayOfWeek());
        p.fine = p.inizio.addDays(6);
        p.testo = k == 0 ? QStringLiteral(" questa settimana") : dalAl(p.inizio, p.fine);
        return p;
    }
    case Mensile:
        return periodoMese(oggi, k);
    // Tutto and any unknown mode land here and ignore k. Wide but real dates are used so that the
    // query can add its two date limits in every mode; a row with no date matches neither and is
    // not listed.
    default:
        p.inizio = QDate(1900, 1, 1);
        p.fine = QDate(2100, 12, 31);
        p.testo = QStringLiteral(" tutto");
        return p;
    }
}

QString tipoElencoValido(const QString& tipo)
{
    for (const char* t : {kAttNo, kAttOk, kScadenze, kInsoluti})
        if (tipo == QLatin1String(t))
            return tipo;
    return QLatin1String(kAttNo);
}

QString tipoElencoDaIndice(int indice)
{
    static const char* const tipi[] = {kAttNo, kAttOk, kScadenze, kInsoluti};
    // The empty text for an index out of range becomes kAttNo once it goes through
    // tipoElencoValido.
    return indice >= 0 && indice < 4 ? QLatin1String(tipi[indice]) : QString();
}

bool elencoAttivita(const QString& tipo)
{
    // This tests the prefix alone, so an empty or unknown kind counts as due dates, while
    // tipoElencoValido would turn it into an activity list. Validate the kind first where it may
    // be empty, as ComponiQueryDashboard does.
    return tipo.startsWith(QLatin1String("ATT"));
}

QueryDashboard ComponiQueryDashboard(const RichiestaDashboard& r)
{
    // The validated kind is used from here on, so the query and its columns are chosen from the
    // same value.
    const QString tipo = tipoElencoValido(r.tipoElenco);
    const PeriodoDashboard periodo = CalcolaPeriodo(r.oggi, r.scostamento, r.modo);
    QueryDashboard q;
    if (elencoAttivita(tipo)) {
        componiAttivita(r, tipo, q);
        q.colonne = colonneAttivita(periodo.layoutGiorno, r.ditte);
    } else {
        componiScadenze(r, tipo, q);
        q.colonne = colonneScadenze(periodo.layoutGiorno);
    }
    q.titolo += periodo.testo;
    const QString& f = q.campoData;
    // Activities carry a time of day, so the upper limit is the last second of the final day: an
    // activity on 31/03 at 15:30 would be lost with a limit at midnight. The ORDER BY must come
    // last, after every condition has been appended.
    q.sql += QStringLiteral(" AND ") + f + QStringLiteral(">=") +
             db::jetDate(QDateTime(periodo.inizio, QTime(0, 0))) + QStringLiteral(" AND ") + f +
             QStringLiteral("<=") + db::jetDate(QDateTime(periodo.fine, QTime(23, 59, 59))) +
             QStringLiteral(" ORDER BY ") + f + QStringLiteral(" Asc");
    return q;
}

int larghezzaColonna(double frazione, int larghezzaGrigliaTwips)
{
    // With a grid of 10300 twips, a fraction of 0.045 gives 0.045 * 10000 = 450.
    return static_cast<int>(std::lround(frazione * (larghezzaGrigliaTwips - 300)));
}

// minime needs an entry for each proposed column; a shorter list makes at() throw. Example:
// proposals 500, 300, 100 with minimums of 200 and 800 available. The third is raised to 200, the
// total is 1000 and the surplus 300 + 100 = 400. The excess of 200 is taken as 150 and 50, leaving
// 350, 250, 200.
std::vector<int> adattaLarghezze(const std::vector<int>& proposte, const std::vector<int>& minime,
                                 int disponibile)
{
    std::vector<int> larghezze(proposte.size());
    long long totale = 0;
    long long margine = 0;  // what the columns hold above their minimum
    for (std::size_t i = 0; i < proposte.size(); ++i) {
        larghezze[i] = std::max(proposte[i], minime.at(i));
        totale += larghezze[i];
        margine += larghezze[i] - minime[i];
    }
    const long long eccesso = totale - disponibile;
    // A zero margin means that every column is at its minimum; returning here also avoids dividing
    // by zero below.
    if (eccesso <= 0 || margine == 0)
        return larghezze;
    for (std::size_t i = 0; i < larghezze.size(); ++i) {
        const long long sopra = larghezze[i] - minime[i];
        // The share is rounded up so that the sum never stays above the space through lost
        // fractions; the total may end a few units short. The min stops a column at its minimum
        // when the excess is larger than the whole surplus.
        const long long resa = std::min(sopra, (eccesso * sopra + margine - 1) / margine);
        larghezze[i] -= static_cast<int>(resa);
    }
    return larghezze;
}

int ElencoDashboard::indiceCampo(const QString& nome) const
{
    for (int i = 0; i < campi.size(); ++i)
        if (campi[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The position of a name in campi doubles as the column number in sorgente, so campi must keep the
// order of the query's fields. Rows not yet counted in righe give Null, even if the source could
// supply them.
QVariant ElencoDashboard::valore(int riga, const QString& campo) const
{
    const int i = indiceCampo(campo);
    if (i < 0 || riga < 0 || riga >= righe.quante || !sorgente)
        return {};
    // A row deleted elsewhere must not bring up an error box on every repaint.
    return sorgente->valueShownAt(riga, i);
}

int ElencoDashboard::conteggio() const
{
    return sorgente ? sorgente->recordCount() : righe.quante;
}

int ElencoDashboard::conteggioFino(int fine) const
{
    return sorgente ? sorgente->recordCountUpTo(fine) : std::min(fine, righe.quante);
}

// Appends to what is already read and may be called again at the end of the list, where it changes
// nothing. With 256 rows read of 300, the walk starts at row 256 (from zero), meets the end after
// row 299 and leaves quante at 300.
void ElencoDashboard::leggiAltre(int quante)
{
    if (!sorgente)
        return;
    db::Recordset& rs = *sorgente;
    int k = righe.quante;
    const int fine = k + quante;
    // Walked rather than counted first: the rows past those the list knows of are read as
    // reached, and the end shows as the end of the walk.
    if (k == 0)
        rs.moveFirst();
    else {
        // The cursor is shared with copies of the list and may be anywhere, so it is put on the
        // last row read and moved on by one. This reaches either the first unread row or the end.
        rs.setAbsolutePosition(k - 1);
        rs.moveNext();
    }
    for (; k < fine && !rs.eof(); ++k) {
        if (k + 1 < fine)
            rs.moveNext();  // not past the block: that would read the next one
    }
    righe.quante = k;
}

void ElencoDashboard::leggiTutte()
{
    const int letti = righe.quante;
    const int blocco = kRigheBloccoDashboard;
    // Asking for one row beyond the next block tells whether more than a block is left without
    // counting the whole list. With 256 read, a list of 400 answers 400 and one more block is
    // enough; a list of 1000 answers at least 513, so a single statement is used instead. Without
    // base no new statement can be opened, and the current source is walked to its end.
    if (!base || conteggioFino(letti + blocco + 1) - letti <= blocco) {
        leggiAltre(base ? blocco : conteggio());
        return;
    }
    // One statement for every row; the list's rows are those it read from now on.
    sorgente = std::make_shared<db::Recordset>(
        base->openRecordset(sql, db::RecordsetType::Snapshot, parametri));
    // Only this object moves to the new source; copies made earlier keep the paged one. The field
    // names stay valid because the same statement was run.
    righe.quante = sorgente->recordCount();
}

// The result keeps a pointer to db for a later whole read, so db must outlive it. Page size and
// first block are the same number, so that first read stays within one page.
ElencoDashboard CaricaElencoDashboard(db::Database& db, const QueryDashboard& query)
{
    ElencoDashboard elenco;
    elenco.base = &db;
    elenco.sql = query.sql;
    elenco.parametri = query.parametri;
    // The first block is read as the opening's one statement.
    elenco.sorgente = std::make_shared<db::Recordset>(
        db::openPagedDynaset(db, query.sql, query.parametri, std::nullopt, kRigheBloccoDashboard));
    const int campi = elenco.sorgente->fieldCount();
    for (int i = 0; i < campi; ++i)
        elenco.campi << elenco.sorgente->field(i).name;
    elenco.leggiAltre();
    return elenco;
}

QString testoCella(const ColonnaDashboard& colonna, const ElencoDashboard& elenco, int riga)
{
    if (colonna.field.isEmpty())
        return {};
    const QVariant v = elenco.valore(riga, colonna.field);
    // A date goes through Format even without a pattern, since QVariant's own text for it would be
    // in ISO form.
    if (colonna.formato.isEmpty() && v.metaType().id() != QMetaType::QDateTime)
        return v.toString();
    return vb::Format(vb::Variant::fromQVariant(v), colonna.formato);
}

QString LeggiPIvaAgenzia(db::Database& db)
{
    // Two values of the one agency row, read alone: a statement would be translated and
    // described at every start.
    const QString agenzia = QStringLiteral("AGENZIA");
    const std::optional<QVariant> piva = db.firstRowValue(agenzia, QStringLiteral("PIVA"));
    if (!piva)
        return {};
    // An empty or Null PIVA falls through to CFISC; if that is missing too, the result is empty.
    if (const QString text = piva->toString(); !text.isEmpty())
        return text;
    return db.firstRowValue(agenzia, QStringLiteral("CFISC")).value_or(QVariant()).toString();
}

QString reportDashboard(const QString& tipo)
{
    return elencoAttivita(tipo) ? QStringLiteral("StaMainAtt.rpt")
                                : QStringLiteral("StaMainScad.rpt");
}

// The due-date lists used to print under the activities' title.
QString formulaTitoloStampa(const QString& tipo)
{
    // The single quotes are part of the value: it is a formula consisting of a text literal.
    return elencoAttivita(tipo) ? QStringLiteral("'Stampa attività'")
                                : QStringLiteral("'Stampa scadenze'");
}

namespace {

// CONFIG's text fields hold 50 characters; longer values are cut as the name always was.
QVariant testo50(const QVariant& v)
{
    // Null stays Null instead of turning into an empty text.
    return v.isNull() ? QVariant() : QVariant(v.toString().left(50));
}

QVariant soloGiorno(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toDateTime().date());
}

// The values are bound by position to the activity INSERT in ScriviConfigDashboard, so the order
// and the count of twelve must change together there and here. ESITO fills both TESTO3 and TESTO4,
// and the activity's own TESTO2 goes uncut into TESTOMEMO.
QVariantList rigaConfigAttivita(const ElencoDashboard& e, int i)
{
    const QVariant data = e.valore(i, QStringLiteral("DATA"));
    const QVariant indir = e.valore(i, QStringLiteral("INDIR"));
    const QVariant loc = e.valore(i, QStringLiteral("LOC"));
    QString indirizzo;
    // The address is composed when both parts are present, as in "Via Roma 1 - Torino"; with
    // either one Null it stays empty.
    if (!indir.isNull() && !loc.isNull())
        indirizzo = indir.toString().trimmed() + QStringLiteral(" - ") + loc.toString().trimmed();
    return {soloGiorno(data),
            data.isNull() ? QVariant() : QVariant(data.toDateTime().time().toString("HH:mm")),
            testo50(e.valore(i, QStringLiteral("RAGSOC"))),
            testo50(e.valore(i, QStringLiteral("DESCR"))),
            testo50(e.valore(i, QStringLiteral("ESITO"))),
            e.valore(i, QStringLiteral("TESTO2")),
            e.valore(i, QStringLiteral("COSTO")),
            e.valore(i, QStringLiteral("ESITO")).toString().left(50),
            e.valore(i, QStringLiteral("STATO")).toString(),
            indirizzo.left(50),
            e.valore(i, QStringLiteral("DATAESEC")),
            e.valore(i, QStringLiteral("CODICE_CLIENTE"))};
}

// Five values in the order of the due-date INSERT: DATA1, TESTO1, TESTO2, DATA2, NUM1.
QVariantList rigaConfigScadenza(const ElencoDashboard& e, int i)
{
    return {e.valore(i, QStringLiteral("SCADENZA")),
            testo50(e.valore(i, QStringLiteral("RAGSOC"))),
            testo50(e.valore(i, QStringLiteral("NUMFAT"))),
            e.valore(i, QStringLiteral("DATFAT")),
            e.valore(i, QStringLiteral("RESIDUO"))};
}

}  // namespace

// attivita must agree with the kind of list passed in: fields that the list does not have are read
// as Null, so a mismatch would fill CONFIG with blanks without raising an error.
void ScriviConfigDashboard(db::Database& scratch, const ElencoDashboard& elenco, bool attivita)
{
    const QString insert =
        attivita ? QStringLiteral("INSERT INTO CONFIG (DATA1, ORA, TESTO1, TESTO2, TESTO3, "
                                  "TESTOMEMO, NUM1, TESTO4, TESTO5, TESTO6, DATA2, COD_DITTA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 : QStringLiteral("INSERT INTO CONFIG (DATA1, TESTO1, TESTO2, DATA2, NUM1) "
                                  "VALUES (?, ?, ?, ?, ?)");
    // The print holds every row of the list, not only those the grid has shown.
    ElencoDashboard tutte = elenco;
    // Reading everything before the transaction means that a failed read leaves CONFIG as it was.
    // The copy keeps the caller's row count and source unchanged, so its grid goes on from where
    // it stood.
    tutte.leggiTutte();
    db::Transaction tx(scratch);
    scratch.execute(QStringLiteral("DELETE FROM CONFIG"), db::ExecuteMode::FailOnError);
    for (int i = 0; i < static_cast<int>(tutte.righe.size()); ++i)
        scratch.execute(insert, db::ExecuteMode::FailOnError,
                        attivita ? rigaConfigAttivita(tutte, i) : rigaConfigScadenza(tutte, i));
    tx.commit();
}

int SpostaAttivita(db::Database& db, const std::vector<AttivitaDaSpostare>& righe,
                   const QDate& giorno)
{
    int spostate = 0;
    for (const AttivitaDaSpostare& r : righe) {
        const QDateTime vecchia = r.data.toDateTime();
        // An activity with no date is not skipped: it is placed on giorno at 00:00. One at 15:30
        // on 12/03 moved to 20/03 stays at 15:30.
        if (!r.data.isNull() && vecchia.date() == giorno)
            continue;
        const QTime ora = r.data.isNull() ? QTime(0, 0) : vecchia.time();
        db.execute(QStringLiteral("UPDATE NOTECLI SET DATA = ? WHERE ID_ATTIV = ?"),
                   db::ExecuteMode::FailOnError, {QDateTime(giorno, ora), r.id});
        ++spostate;
    }
    return spostate;
}

}  // namespace ordivo::shell
