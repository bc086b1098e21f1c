/*
 * Turns the way the activity list was opened, and the state of its filters, into Jet SQL, captions
 * and control states. StatoDaApertura settles one mode; ImpostaModalita derives the parent query
 * and layout from it, and LeggiRecordPadre runs that query for the caption and the defaults.
 * CostruisciCondizioni then writes the client terms in two forms, one for the joined list and one
 * for a count on NOTECLI alone. Both forms must select the same rows, since ApriElenco gives the
 * count to the paged list. Nothing is kept between calls: callers hold the state, and the period
 * and sort rules work on what they are passed.
 */
#include "planning/FPianif_DETTLogic.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"

namespace ordivo::planning {

namespace {

QString testo(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).toString();  // Null reads as empty text
}

// One entry of the field list. campo has no table name, because terminiRiga puts the table in
// front or uses the bare name inside its sub-query.
struct VoceFiltro {
    const char* voce;
    const char* valori;    // the value list; null for a text entry
    const char* campo;     // the compared field
    // True for a field of CLIENTI, false for one of NOTECLI; it decides which conditions the term
    // joins.
    bool diCliente;
};

// The position is the field number used by the combo boxes and by CampoAValori, so moving an entry
// means changing that test too. Each value query must name its columns CAMPO_COD and CAMPO_DESCR,
// the names the filter tab reads.
const VoceFiltro kVoci[kVociCampo] = {
    {"Indirizzo", nullptr, "INDIR", true},
    {"Località", nullptr, "LOC", true},
    {"C.A.P.", nullptr, "CAP", true},
    {"Provincia", nullptr, "PROV", true},
    {"Categoria",
     "SELECT CATEGORIA AS CAMPO_COD,CATEGORIA AS CAMPO_DESCR FROM CATEG ORDER BY CATEGORIA",
     "CATEG", true},
    {"Zona", "SELECT DESCR AS CAMPO_COD,DESCR AS CAMPO_DESCR FROM ZONE ORDER BY DESCR", "ZONA",
     true},
    {"Agente", "SELECT CODAGE AS CAMPO_COD,RAGSOC AS CAMPO_DESCR  FROM AGENTI ORDER BY RAGSOC",
     "AGENTE", false},
    {"Attività", "SELECT COD AS CAMPO_COD,DESCR AS CAMPO_DESCR  FROM TIPOINT ORDER BY DESCR",
     "TIPO", false},
    {"Priorità",
     "SELECT DISTINCT PRIORITA AS CAMPO_COD,PRIORITA AS CAMPO_DESCR  FROM NOTECLI ORDER BY "
     "PRIORITA",
     "PRIORITA", false},
    {"Agenzia (banca)", nullptr, "AGENZIA", true},
    {"Esito attività",
     "SELECT DESCR AS CAMPO_COD,DESCR AS CAMPO_DESCR FROM ESITIATT ORDER BY DESCR", "ESITO",
     false},
};

// The grid's fields; activity fields are qualified so that a client field of the same name
// never makes the order ambiguous.
const char* const kCampiOrdine[kColonneElenco] = {
    "NOTECLI.DATA", "NOTECLI.DATA", "RAGSOC", "INDIR", "LOC", "CAP", "PROV", "TEL_UF",
    "TEL_AB", "FAX", "PORT", "CATEG", "ZONA", "EMAIL", "NOTECLI.AGENTE", "NOTECLI.STATO",
    "NOTECLI.DATAESEC", "NOTECLI.ESITO", "NOTECLI.GIORNI", "NOTECLI.ID_PIANO", "DESCR",
    "NOTECLI.COSTO", "NOTECLI.PRIORITA", "NOTECLI.TESTO2"};

// DESCR_STATO applies the same test as condizioneStato, with an empty or Null STATO meaning still
// to do; the two must change together. The closing space lets QueryElenco append its WHERE.
const QString kSelectElenco = QStringLiteral(
    "SELECT NOTECLI.*,CLIENTI.RAGSOC,CLIENTI.INDIR,CLIENTI.LOC,"
    "CLIENTI.CAP,CLIENTI.PROV,CLIENTI.TEL_UF,CLIENTI.TEL_AB,CLIENTI.PORT,CLIENTI.FAX,"
    "CLIENTI.CATEG,CLIENTI.ZONA,CLIENTI.EMAIL,TIPOINT.DESCR,"
    "IIF(NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO),'Da Svolgere','Svolta') AS DESCR_STATO "
    "FROM(NOTECLI "
    "LEFT JOIN CLIENTI ON NOTECLI.CODCLI=CLIENTI.CODICE) LEFT JOIN TIPOINT ON "
    "NOTECLI.TIPO=TIPOINT.COD ");

// Accepts two-digit days and months first, then single digits such as 5/3/2024. Empty text or an
// impossible day such as 31/02/2024 gives an invalid date, which the caller treats as no bound.
QDate dataBox(const QString& box)
{
    const QString t = box.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"})
        if (const QDate d = QDate::fromString(t, QLatin1String(f)); d.isValid())
            return d;
    return {};
}

// Only one ticked state restricts the list; both or neither add no term. A Null STATO never
// satisfies <>'', so it needs no mention for done activities but must be named for those to do.
QString condizioneStato(const FiltriElenco& f)
{
    if (f.svolte && !f.daSvolgere)
        return QStringLiteral(" AND NOTECLI.STATO<>''");
    if (f.daSvolgere && !f.svolte)
        return QStringLiteral(" AND (NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO))");
    return {};
}

QString condizionePeriodo(const FiltriElenco& f)
{
    if (!f.periodo)
        return {};
    // The two bounds are independent, so one empty or unreadable box leaves just that side open.
    // With 01/03/2024 and 31/03/2024 the terms are DATA from 1 March and DATA before 1 April.
    QString out;
    if (const QDate dal = dataBox(f.dal); dal.isValid())
        out += QStringLiteral(" AND DATA>=") + db::jetDate(dal) + QStringLiteral(" ");
    // The day after the last one, so the last day counts whatever the time of day.
    if (const QDate al = dataBox(f.al); al.isValid())
        out += QStringLiteral(" AND DATA<") + db::jetDate(al.addDays(1)) + QStringLiteral(" ");
    return out;
}

// One row's term on a client field, written once on the join and once as a sub-query.
void terminiRiga(const RigaFiltro& r, CondizioniElenco& c)
{
    // A number outside the table, such as -1 for no entry, falls back to entry 0. CampoAValori is
    // false for it as well, so both agree on a text search in INDIR.
    const int e = r.campo >= 0 && r.campo < kVociCampo ? r.campo : 0;
    const VoceFiltro& v = kVoci[e];
    const QString campo = QLatin1String(v.campo);
    QString confronto;
    if (!CampoAValori(r.campo)) {
        // No term at all, because a LIKE on bare asterisks would still drop the rows whose field
        // is Null.
        if (r.testo.isEmpty())
            return;
        // The text as typed, quoted: an apostrophe in it is searched for, not dropped.
        confronto = QStringLiteral(" LIKE ") + db::jetText(u'*' + r.testo + u'*');
    } else {
        if (!r.valore)
            return;
        confronto = QStringLiteral(" =") + db::jetText(r.valore->toString());
    }
    // Both queries read NOTECLI, so an activity term is written once in the shared condition.
    if (!v.diCliente) {
        c.CondizioneAttivita += QStringLiteral(" AND NOTECLI.") + campo + confronto;
        return;
    }
    // For "Provincia" with MI, the list gets a LIKE on CLIENTI.PROV, while the count gets CODCLI
    // IN a sub-query with the same LIKE on PROV. Changing one form without the other would make
    // the count disagree with the list.
    c.clientiUnite += QStringLiteral(" AND CLIENTI.") + campo + confronto;
    c.CondizioneClienti += QStringLiteral(
                               " AND CODCLI IN (SELECT DISTINCT CODICE FROM CLIENTI WHERE ")
                           + campo + confronto + u')';
}

// A client's list, or a firm's: its client columns always hidden.
void impostaCliente(const StatoElenco& s, ImpostazioniModo& m)
{
    m.CampoChiave = QStringLiteral("CODCLI");
    m.ChiaveLayout = QStringLiteral("LC_Pianif_Cli");
    // Type D reads the name from FORNIT by CodDitta and hides the client picker. The early return
    // leaves the firm picker at its default, enabled and visible.
    if (s.TipoAttElenco == u"D") {
        m.recordPadre = {QStringLiteral("SELECT COD,RAGSOC FROM FORNIT WHERE COD=?"),
                         {s.CodDitta}};
        m.prefissoTitolo = QStringLiteral("Elenco attività per la Ditta [ ");
        m.ColonneFisse = QStringLiteral("*0|*1|*2X*3X*4X*5X*6X*7X*8X*9X*10X*11X*12X*13X*15|");
        m.picker[kPickerCli] = {false, false};
        return;
    }
    m.recordPadre = {QStringLiteral("SELECT CODICE,RAGSOC,CODAGE FROM CLIENTI WHERE CODICE=?"),
                     {s.CodCliente}};
    m.prefissoTitolo = QStringLiteral("Elenco attività per il cliente [ ");
    m.ColonneFisse = QStringLiteral("*0|*1|");
    // The client is fixed by the opening, so its picker is shown but can't be changed.
    m.picker[kPickerCli] = {false, true};
    m.picker[kPickerDitta] = {false, false};
}

}  // namespace

// Reduces the opening to the keys the list needs and one mode. Later steps branch on Modalita, so
// the keys and the mode have to be set together here.
StatoElenco StatoDaApertura(const AperturaElenco& a, const common::LoginState& login)
{
    StatoElenco s;
    s.CodCliente = a.pcodcli;
    s.TipoAttElenco = a.pTipo;
    s.CodPiano = a.pIdPiano;
    // When agenteUnico holds, the login's own agent replaces the one the opener passed.
    s.CodAgenteElenco = agenteUnico(login) ? login.CodAgenteUtente : a.pCodAge;
    if (a.pTipo == u"D") {
        s.TipoAttElenco = QStringLiteral("D");
        s.CodDitta = a.pCodDitta;
    }
    // The first key that isn't empty wins, in the order plan, client, agent. An opening with both
    // a plan and a client is therefore a plan list, and its condition tests ID_PIANO and not
    // CODCLI.
    s.Modalita = !s.CodPiano.isEmpty()          ? kModoPiano
                 : !s.CodCliente.isEmpty()      ? kModoCliente
                 : !s.CodAgenteElenco.isEmpty() ? kModoAgente
                                                : kModoGenerale;
    return s;
}

// Fills in what differs from the defaults: a picker not mentioned for a mode stays enabled and
// visible. The parent query takes its key as a parameter and is run later by LeggiRecordPadre.
ImpostazioniModo ImpostaModalita(const StatoElenco& s)
{
    static const QString kListaP = QStringLiteral("*0|*1|*2|*15|");
    ImpostazioniModo m;
    StatoControllo nascosto{false, false};
    StatoControllo disattivo{false, true};
    m.picker[kPickerDitta2] = nascosto;  // shown in agent mode alone
    switch (s.Modalita) {
    case kModoPiano:
        m.recordPadre = {QStringLiteral("SELECT * FROM PIANIFICAZIONI WHERE COD=?"), {s.CodPiano}};
        m.prefissoTitolo = QStringLiteral("Elenco attività per la pianificazione [ ");
        m.ChiaveLayout = QStringLiteral("LC_Pianif_Piano");
        m.ColonneFisse = kListaP;
        m.CampoChiave = QStringLiteral("ID_PIANO");
        break;
    case kModoCliente:
        impostaCliente(s, m);
        break;
    case kModoAgente:
        m.recordPadre = {QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI WHERE CODAGE=?"),
                         {s.CodAgenteElenco}};
        m.prefissoTitolo = QStringLiteral("Elenco attività per l'agente  [ ");
        m.ChiaveLayout = QStringLiteral("LC_Pianif_Agente");
        m.ColonneFisse = QStringLiteral("*0|*1|*2|*14X*15|");
        m.CampoChiave = QStringLiteral("AGENTE");
        // Agent mode swaps the two firm pickers, undoing the hiding set before the switch, and
        // greys the agent because the opening fixes it.
        m.picker[kPickerDitta] = nascosto;
        m.picker[kPickerDitta2] = StatoControllo{};
        m.picker[kPickerAge] = disattivo;
        break;
    // The general list leaves recordPadre empty, which LeggiRecordPadre takes as the sign that the
    // prefix is the whole caption.
    default:
        m.prefissoTitolo = QStringLiteral("Elenco attività ");
        m.titoloConNome = false;
        m.ChiaveLayout = QStringLiteral("LC_Pianif_Gen");
        m.ColonneFisse = kListaP;
        m.CampoChiave = QStringLiteral("ID_PIANO");
        m.picker[kPickerCli] = disattivo;
        m.picker[kPickerDitta] = disattivo;
        break;
    }
    return m;
}

DatiScope LeggiRecordPadre(db::Database& db, const StatoElenco& s, const ImpostazioniModo& m,
                           const common::LoginState& login, const QDate& oggi)
{
    DatiScope d;
    // Set before the early return, so the general list also gets today as its date and a caption
    // without the closing bracket.
    d.DefaultData = oggi;
    d.titolo = m.prefissoTitolo;
    if (m.recordPadre.sql.isEmpty())
        return d;
    db::Recordset rs = db.openRecordset(m.recordPadre.sql, db::RecordsetType::Snapshot,
                                        m.recordPadre.parametri);
    // A missing row is not an error: the caption keeps its brackets with no name between them, and
    // the plan's defaults stay empty with today as the date.
    const bool trovato = !rs.eof();
    const QString nome = trovato ? testo(rs, s.Modalita == kModoPiano ? "DESCR" : "RAGSOC")
                                 : QString();
    d.titolo += nome + QStringLiteral(" ]");
    switch (s.Modalita) {
    case kModoPiano:
        if (trovato) {
            d.DefaultAgente = testo(rs, "CODAGE");
            d.DefaultTipo = testo(rs, "TIPO_ATT");
            const QVariant ini = rs.value(QStringLiteral("DATA_INI"));
            // A plan without a start date keeps oggi, set above.
            if (!ini.isNull())
                d.DefaultData = ini.toDateTime().date();
        }
        break;
    case kModoCliente:
        d.DefaultCliente = s.CodCliente;
        // A restricted user's new activities start with their own agent; for others the agent
        // stays empty.
        if (login.UtenteLimitato)
            d.DefaultAgente = login.CodAgenteUtente;
        break;
    case kModoAgente:
        d.DefaultAgente = s.CodAgenteElenco;
        break;
    default:
        break;
    }
    return d;
}

// A login tied to one agent gets a list of that agent alone, with the code passed as a parameter.
Interrogazione QueryAgentiElenco(const common::LoginState& login)
{
    if (agenteUnico(login))
        return {QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI WHERE CODAGE=? ORDER BY RAGSOC"),
                {login.CodAgenteUtente}};
    return {QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI ORDER BY RAGSOC"), {}};
}

QString QueryClientiElenco()
{
    return QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC");
}

QString QueryDitteElenco()
{
    return QStringLiteral("SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC");
}

// Lists the priorities already used by activities, so one that no row carries doesn't appear.
QString QueryPrioritaElenco()
{
    return QStringLiteral("SELECT DISTINCT PRIORITA AS DESCR FROM NOTECLI ORDER BY PRIORITA");
}

// Read as UTF-8 because names such as "Località" hold accented letters. A number outside the table
// gives an empty name.
QString VoceCampo(int campo)
{
    return campo >= 0 && campo < kVociCampo ? QString::fromUtf8(kVoci[campo].voce) : QString();
}

// True for 4 to 8 and for 10, the entries of kVoci with a value query; 9 is a text entry in
// between. It must match that table, and it is false for -1.
bool CampoAValori(int campo)
{
    return campo > 3 && campo != 9 && campo < kVociCampo;
}

QString QueryValoriCampo(int campo)
{
    return CampoAValori(campo) ? QString::fromUtf8(kVoci[campo].valori) : QString();
}

// Builds text to be placed after WHERE. The first part is a complete test, TRUE when no type is
// set, so each later term can simply begin with AND. The general list with only the activities to
// do ticked starts as TRUE AND (NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO)).
CondizioniElenco CostruisciCondizioni(const StatoElenco& s, const FiltriElenco& f)
{
    CondizioniElenco c;
    // Activities with no type recorded are kept in a list of any type.
    c.CondizioneAttivita = s.TipoAttElenco.isEmpty()
                               ? QStringLiteral("TRUE")
                               : QStringLiteral("(NOTECLI.TIPOATT=") + db::jetText(s.TipoAttElenco)
                                     + QStringLiteral(" OR NOTECLI.TIPOATT IS NULL)");
    switch (s.Modalita) {
    case kModoPiano:
        c.CondizioneAttivita += QStringLiteral(" AND ID_PIANO=") + db::jetText(s.CodPiano);
        break;
    case kModoCliente:
        c.CondizioneAttivita += QStringLiteral(" AND CODCLI=") + db::jetText(s.CodCliente);
        break;
    case kModoAgente:
        c.CondizioneAttivita += QStringLiteral(" AND AGENTE=") + db::jetText(s.CodAgenteElenco);
        break;
    default:
        break;
    }
    c.CondizioneAttivita += condizioneStato(f) + condizionePeriodo(f);
    // Neutral starts, so both strings remain valid SQL when no row is ticked or the ticked rows
    // are empty.
    c.clientiUnite = QStringLiteral(" AND TRUE ");
    c.CondizioneClienti = QStringLiteral(" AND TRUE ");
    for (const RigaFiltro& r : f.righe)
        if (r.attiva)
            terminiRiga(r, c);
    return c;
}

QVariant CampoAttivita(const db::Recordset& rs, const QString& campo)
{
    return rs.fieldIndex(campo) >= 0 ? rs.value(campo)
                                     : rs.value(QStringLiteral("NOTECLI.") + campo);
}

// An unknown column sorts by the first one, NOTECLI.DATA. The field name comes from the table, so
// no caller's text enters the ORDER BY.
QString CampoOrdine(int colonna)
{
    return QLatin1String(kCampiOrdine[colonna >= 0 && colonna < kColonneElenco ? colonna : 0]);
}

// Uses clientiUnite because CLIENTI is joined here. Any direction other than ASC, empty included,
// sorts descending.
QString QueryElenco(const CondizioniElenco& c, int ColonnaOrdine, const QString& VersoOrdine)
{
    return kSelectElenco + QStringLiteral("WHERE ") + c.CondizioneAttivita + c.clientiUnite
           + QStringLiteral(" ORDER BY ") + CampoOrdine(ColonnaOrdine) + u' '
           + (VersoOrdine == u"ASC" ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// CLIENTI isn't in this FROM, so the client terms come as sub-queries and CondizioneAttivita may
// name only fields of NOTECLI. COUNT(*) returns one row even when nothing matches, so the value is
// read without testing eof.
int ContaElenco(db::Database& db, const CondizioniElenco& c)
{
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM NOTECLI WHERE ")
                                            + c.CondizioneAttivita + c.CondizioneClienti,
                                        db::RecordsetType::ForwardOnly);
    return rs.value(0).toInt();
}

// The count and the list must be built from the same c, or the paging would rest on a wrong number
// of rows.
db::Recordset ApriElenco(db::Database& db, const CondizioniElenco& c, int ColonnaOrdine,
                         const QString& VersoOrdine, int righeSchermo)
{
    return db::openPagedDynaset(db, QueryElenco(c, ColonnaOrdine, VersoOrdine), {},
                                ContaElenco(db, c), righeSchermo);
}

// Updates the caller's sort in place. From column 2 ascending, a click on 2 gives 2 descending,
// and a click on 5 then gives 5, still descending.
void ClickIntestazione(int colonna, int& ColonnaOrdine, QString& VersoOrdine)
{
    if (colonna == ColonnaOrdine)
        VersoOrdine = VersoOrdine == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    else
        ColonnaOrdine = colonna;
}

std::pair<QDate, QDate> PeriodoAnnoMese(int anno, int mese)
{
    // Besides 0, any month outside 1 to 12 means the whole year.
    if (mese < 1 || mese > 12)
        return {QDate(anno, 1, 1), QDate(anno, 12, 31)};
    const QDate dal(anno, mese, 1);
    // The day before the first of the next month is the last of this one, leap years included:
    // February 2024 goes to 1 March and back to the 29th.
    return {dal, dal.addMonths(1).addDays(-1)};
}

std::pair<QDate, QDate> SettimanaRapida(const QDate& oggi, int i)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. Thursday 14 March 2024 moves back 3 days
    // to the 11th; index 0 then gives the 4th to the 10th, and index 2 the 18th to the 24th.
    // Sunday the 17th also belongs to the week of the 11th.
    const QDate lunedi = oggi.addDays(1 - oggi.dayOfWeek()).addDays(7 * (i - 1));
    return {lunedi, lunedi.addDays(6)};
}

// Applies the effects of box i after its tick has changed, and calls itself for each box it
// changes in turn. Every flag is set before the inner call, and that is what ends the recursion.
void ClickPeriodo(StatoPeriodo& p, int i)
{
    switch (i) {
    case 0:
        p.udAnno = p.anno;
        p.meseAttivo = p.anno;
        // Unticking "Anno" with "Mese" ticked clears the month and greys its list, then ticks
        // "dal", which opens the date boxes and greys "Anno". When the call comes from "dal"
        // itself, that box is already ticked and nothing more follows.
        if (!p.anno) {
            if (p.mese) {
                p.mese = false;
                ClickPeriodo(p, 1);
            }
            if (!p.dal) {
                p.dal = true;
                ClickPeriodo(p, 2);
            }
        }
        break;
    // The month refines the year, so it changes neither of the other boxes.
    case 1:
        p.cmbMese = p.mese;
        break;
    default:
        p.annoAttivo = !p.dal;
        p.dateAttive = p.dal;
        // Ticking "dal" clears year and month; unticking it brings the year back, since one of the
        // two must define the period. The month stays unticked.
        if (p.dal) {
            if (p.anno) {
                p.anno = false;
                ClickPeriodo(p, 0);
            }
            if (p.mese) {
                p.mese = false;
                ClickPeriodo(p, 1);
            }
        } else if (!p.anno) {
            p.anno = true;
            ClickPeriodo(p, 0);
        }
        break;
    }
}

// Gives no count without a planned date, or for a done activity without an execution date. Planned
// on the 10th and still to do on the 14th gives 4; a planned date in the future gives a negative
// number.
std::optional<int> GiorniAttivita(bool svolta, const QDate& data, const QDate& esecuzione,
                                  const QDate& oggi)
{
    if (!data.isValid())
        return std::nullopt;
    if (svolta)
        return esecuzione.isValid() ? std::optional<int>(int(data.daysTo(esecuzione)))
                                    : std::nullopt;
    return int(data.daysTo(oggi));
}

}  // namespace ordivo::planning
