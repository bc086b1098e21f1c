/*
 * Turns the state of a campaign window into database work, and database values back into screen
 * state, without touching a widget. An objective carries a bit mask, its type, that says which of
 * seven criteria apply and which measure is counted; the card, the expansion, the analysis and the
 * sentence all read or build that mask. Functions that take a database either run inside a
 * transaction of their own or leave that to the caller. Expansion runs in steps: read the
 * objective, list its members, then create one objective per member. The analysis clears its work
 * tables, then writes a sentence per objective and, on request, the document rows behind it.
 */
#include "statistics/campaigns/FBudgetLogic.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::statistics {

namespace {

// Where a criterion lives: its column in ORDIVO, then the lookup table, the index used to seek a
// code in it, and the columns holding the code and the text shown.
struct TabellaCriterio {
    const char* campo;   // ORDIVO field
    const char* tabella;
    const char* indice;
    const char* codice;  // bound column
    const char* lista;   // list field
};

// The position of a row is the criterion number used throughout: 0 product, 1 line, 2 firm, 3
// agent, 4 client, 5 category, 6 zone. BitCriterio, RegolaCriterio and the analysis rely on these
// numbers, so reordering rows would change the meaning of the stored types. Category and zone have
// no separate code: code and text are the same column.
constexpr TabellaCriterio kTabelle[kCriteri] = {
    {"CODPROD", "PRODOTTI", "PROCOD", "CODICE", "DESCR"},
    {"LINEA", "LINEE", "LINEE", "LINEA", "DESCR"},
    {"DITTA", "FORNIT", "CODICE", "COD", "RAGSOC"},
    {"AGENTE", "AGENTI", "CODICE", "CODAGE", "RAGSOC"},
    {"CLIENTE", "CLIENTI", "CLICOD", "CODICE", "RAGSOC"},
    {"CATEGORIA", "CATEG", "CATEGORIA", "CATEGORIA", "CATEGORIA"},
    {"ZONA", "ZONE", "DESCR", "DESCR", "DESCR"},
};

bool numerico(const QString& testo) { return vb::IsNumeric(vb::Variant(testo)); }
// Callers check the text with numerico first, or pass it through ConvCorretto, because the
// conversion expects a number.
double numero(const QString& testo) { return vb::CDbl(vb::Variant(testo)); }
// Val reads the leading number and gives 0 for text without one, so an empty box becomes 0 here
// and Intervallo then raises it to 1.
int intero(const QString& testo) { return int(vb::CLng(vb::Variant(vb::Val(testo)))); }

// COUNT(*) yields one row even for a campaign without objectives, so the value is read without
// testing for the end of the recordset.
int conta(db::Database& db, const QString& codice)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS N FROM ORDIVO WHERE IDCAMPAGNA=?"),
        db::RecordsetType::Snapshot, {codice});
    return rs.value(0).toInt();
}

// Adds a bare objective: just its campaign and the amount measure, with no criterion bit, so it
// covers all sales. It opens no transaction; the callers hold one. AggiungiObiettivo uses it for
// later objectives too, not just the first.
void inserisciPrimo(db::Database& db, const QString& codice)
{
    db.execute(QStringLiteral("INSERT INTO ORDIVO (IDCAMPAGNA, TIPO) VALUES (?, ?)"),
               db::ExecuteMode::FailOnError, {codice, kMisuraImporto});
}

}  // namespace

const char* const kMsgCodiceEsistente = "Il codice per la campagna immesso e' gia' esistente.";
const char* const kMsgErroreImmissione = "Errore di immissione.";
const char* const kMsgEliminaCampagna
    = "Eliminare la campagna vendite selezionata e tutti gli obiettivi a questa collegati ?";
const char* const kMsgUnicoObiettivo
    = "Impossibile eliminare l'obiettivo.\rOgni campagna di vendita deve averne almeno uno.";
const char* const kMsgEliminaObiettivo = "Eliminare l'obiettivo selezionato ?";
const char* const kMsgTuttiObiettivi
    = "Attenzione non e'possibile eliminare tutti gli obiettivi: ne deve esistere almeno uno.";

QString DomandaIntervallo(int quanti)
{
    return QStringLiteral("Verranno eliminati %1 obiettivi/o.\rProseguire ?").arg(quanti);
}

QString CampoCriterio(int i) { return QString::fromLatin1(kTabelle[i].campo); }
QString CampoListaCriterio(int i) { return QString::fromLatin1(kTabelle[i].lista); }
QString CampoCodiceCriterio(int i) { return QString::fromLatin1(kTabelle[i].codice); }

// Table and column names cannot be bound as parameters, so they are put into the text; they come
// from kTabelle and not from user input.
QString SqlListaCriterio(int i)
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2")
        .arg(QString::fromLatin1(kTabelle[i].tabella), CampoListaCriterio(i));
}

// Gives the position of the measure choice: 0 amount, 1 quantity, 2 weight. Weight is the
// fallback, so a type without a measure bit also gives 2. ValoriDaScheda makes the opposite
// conversion.
int MisuraDaTipo(int tipo)
{
    if (tipo & kMisuraImporto)
        return 0;
    if (tipo & kMisuraQuantita)
        return 1;
    return 2;
}

// Builds the type by adding one bit per valid criterion and then one measure bit. Each bit is
// added at most once, so the sum equals a bitwise or.
ValoriObiettivo ValoriDaScheda(const SchedaObiettivo& scheda)
{
    ValoriObiettivo v;
    v.tipo = 0;
    for (int i = 0; i < kCriteri; ++i) {
        // A ticked criterion whose description is empty has no entry chosen, so neither its bit
        // nor its code is kept.
        const bool vale = scheda.spunta[i] && !scheda.descrizione[i].isEmpty();
        if (vale) {
            v.tipo += BitCriterio(i);
            v.codici[i] = scheda.codice[i];
        }
    }
    v.tipo += scheda.misura == 0 ? kMisuraImporto
              : scheda.misura == 1 ? kMisuraQuantita
                                   : kMisuraPeso;
    // A product objective also stores the firm of the product, although the firm bit stays off:
    // RegolaCriterio unticks the firm when the product is ticked. The analysis needs both values
    // to match a row.
    if (v.tipo & BitCriterio(0))
        v.codici[2] = scheda.dittaProdotto;
    // Text that is not a number counts as a target of zero instead of stopping the save.
    v.valore = numerico(scheda.valore) ? numero(scheda.valore) : 0.0;
    v.conv = numero(ConvCorretto(scheda.conv));
    v.unMis = scheda.unMis;
    v.note = scheda.note;
    return v;
}

// The factor is a divisor in the analysis, so zero, empty or non-numeric text becomes "1", which
// leaves the quantities unchanged. Other text is returned as typed.
QString ConvCorretto(const QString& testo)
{
    if (!numerico(testo) || numero(testo) == 0)
        return QStringLiteral("1");
    return testo;
}

StatoCriteri StatoIniziale()
{
    StatoCriteri s;
    s.spuntaAbilitata.fill(true);
    return s;
}

// Applies the consequences of ticking or unticking criterion i, whose tick must already be set in
// s. A product fixes its line and firm, and a client fixes its category and zone, so ticking 0 or
// 4 unticks and locks the two dependent boxes. Unticking unlocks them but does not restore their
// ticks.
void RegolaCriterio(StatoCriteri& s, int i)
{
    const bool c = s.spunta[i];
    s.campiAbilitati[i] = c;
    const auto fissa = [&](int a, int b) {
        if (c) {
            for (int k : {a, b}) {
                s.spunta[k] = false;
                // The recursion stops after one level, because 1, 2, 5 and 6 have no dependents.
                // It is needed so that the dependent fields are disabled and marked for emptying
                // as well.
                RegolaCriterio(s, k);
            }
        }
        s.spuntaAbilitata[a] = !c;
        s.spuntaAbilitata[b] = !c;
    };
    if (i == 0)
        fissa(1, 2);
    else if (i == 4)
        fissa(5, 6);
    // Set on unticking and not reset here: it tells the caller to empty the fields of this
    // criterion.
    if (!c)
        s.svuotato[i] = true;
}

// Replays the stored type as ticks in ascending order. For a product objective, step 0 locks line
// and firm; steps 1 and 2 then find their bits off and disable their fields, while the lock set by
// step 0 stays.
StatoCriteri CriteriDaTipo(int tipo)
{
    StatoCriteri s = StatoIniziale();
    for (int i = 0; i < kCriteri; ++i) {
        s.spunta[i] = (tipo & BitCriterio(i)) != 0;
        RegolaCriterio(s, i);
    }
    return s;
}

// Fills the five page labels around the zero-based position p of n objectives. With p = 7 and n =
// 9 the page starts at 6, the labels read 6, 7, 8, 9 and one stays blank, and label 2, the "8", is
// lit. A negative p means no current objective and leaves the labels as they start.
EtichettePagina Etichette(int p, int n)
{
    EtichettePagina e;
    if (p < 0)
        return e;
    const int primo = (p / 5) * 5 + 1;
    for (int k = 0; k < 5; ++k) {
        if (primo + k <= n)
            e.testo[k] = QString::number(primo + k);
    }
    e.accesa = p % 5;
    return e;
}

// n is the count before the deletion. The next objective slides into the freed position, so p
// stays, except for the last one: deleting p = 4 of 5 moves to 3. With a single objective the
// result is -1.
int PosizioneDopoEliminazione(int p, int n) { return p == n - 1 ? p - 1 : p; }

// Moves by five, back when verso is 0 and forward otherwise. Going back from the first page stays
// put; going forward stops at the last objective: with n = 12, position 3 goes to 8 and 8 goes to
// 11.
int PosizionePagina(int p, int n, int verso)
{
    if (verso == 0)
        return p >= 5 ? p - 5 : p;
    return p + 5 < n ? p + 5 : n - 1;
}

// Columns 3, 4 and 5 therefore give criteria 4, 5 and 6, and column 6 gives 3. A column outside
// the seven gives -1, which callers must test before using it as an index.
int CriterioDiColonna(int colonna)
{
    // The grid shows the agent after the zone.
    constexpr int mappa[] = {0, 1, 2, 4, 5, 6, 3};
    return colonna >= 0 && colonna < 7 ? mappa[colonna] : -1;
}

// Corrects the box just changed (indice 0 for the start, 1 for the end) and drags the other one
// along so that the start does not pass the end. With "3" to "5" of 10, typing "8" as the start
// makes the range "8" to "8"; typing "2" as the end makes it "2" to "2".
void CorreggiIntervallo(QString& da, QString& a, int indice, int n)
{
    const auto valida = [n](QString& t) {
        if (!numerico(t))
            t = QStringLiteral("1");
        else if (vb::Val(t) > n)
            t = QString::number(n);
        // Below the first objective the deletion would start before the list.
        if (vb::Val(t) < 1)
            t = QStringLiteral("1");
    };
    // Only the changed box is validated; the other is overwritten just when the order would be
    // broken.
    QString& cambiata = indice == 0 ? da : a;
    valida(cambiata);
    if (indice == 1 && vb::Val(da) > vb::Val(a))
        da = a;
    if (indice == 0 && vb::Val(a) < vb::Val(da))
        a = da;
}

// Turns the one-based range of the two boxes into zero-based positions, clamped to the list. For
// "3" to "5" of 10: quanti is 3, da is 2, posizioneFinale is 1 and fineIntervallo is "2", the
// objective just before the deleted ones. It expects the start not to exceed the end, as
// CorreggiIntervallo leaves them.
PianoIntervallo Intervallo(const QString& da, const QString& a, int n)
{
    PianoIntervallo p;
    const int inizio = qMax(1, intero(da));
    const int fine = qMin(n, intero(a));
    p.quanti = fine - inizio + 1;
    // A range covering the whole list is refused, because a campaign must keep at least one
    // objective. An empty list is refused too, since quanti is then 0 or less only together with n
    // = 0 or a reversed range.
    if (p.quanti >= n) {
        p.rifiutato = true;
        return p;
    }
    p.da = inizio - 1;
    // A range starting at the first objective has nothing before it, so the position becomes 0,
    // the first one left after the deletion.
    p.posizioneFinale = inizio >= 2 ? inizio - 2 : 0;
    p.fineIntervallo = QString::number(inizio == 1 ? 1 : inizio - 1);
    return p;
}

QString SqlCampagne() { return QStringLiteral("SELECT * FROM CAMPAGNE ORDER BY DATAINI,DATAFINE"); }

// Ordering by IDOVD gives the objectives a fixed sequence, on which the zero-based positions used
// for paging and deletion depend.
QString SqlObiettivi()
{
    return QStringLiteral("SELECT * FROM ORDIVO WHERE IDCAMPAGNA=? ORDER BY IDOVD");
}

// Inserts the campaign when precedente is empty, otherwise updates the one stored under that code,
// which may be renamed at the same time. Check and writes share a transaction, and the duplicate
// error is thrown before anything is written.
void SalvaCampagna(db::Database& db, const Campagna& c, const QString& precedente)
{
    // Until commit is reached, an error in a later statement leaves the campaign without a lasting
    // half-written state, such as a renamed campaign whose objectives keep the old code.
    db::Transaction tx(db);
    // Checked here too: an old archive may repeat a code and so keep a plain index.
    db::Recordset esiste = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM CAMPAGNE WHERE IDCAMPAGNA=?%1")
            .arg(precedente.isEmpty() ? QString() : QStringLiteral(" AND IDCAMPAGNA<>?")),
        db::RecordsetType::Snapshot,
        precedente.isEmpty() ? QVariantList{c.codice} : QVariantList{c.codice, precedente});
    if (esiste.value(0).toInt() > 0)
        throw db::Error(db::err::DuplicateKey, QString::fromLatin1(kMsgCodiceEsistente));
    // Parameters are positional: this order matches both the INSERT and the SET list, and the
    // UPDATE appends the old code for its WHERE.
    const QVariantList campi{c.codice, c.descrizione, c.dal, c.al, c.modo, c.note};
    if (precedente.isEmpty()) {
        db.execute(QStringLiteral("INSERT INTO CAMPAGNE (IDCAMPAGNA, DESCR, DATAINI, DATAFINE, "
                                  "MODO, [NOTE]) VALUES (?, ?, ?, ?, ?, ?)"),
                   db::ExecuteMode::FailOnError, campi);
        // A new campaign gets its first objective in the same transaction, so it is not stored
        // without one.
        inserisciPrimo(db, c.codice);
    } else {
        db.execute(QStringLiteral("UPDATE CAMPAGNE SET IDCAMPAGNA=?, DESCR=?, DATAINI=?, "
                                  "DATAFINE=?, MODO=?, [NOTE]=? WHERE IDCAMPAGNA=?"),
                   db::ExecuteMode::FailOnError, campi + QVariantList{precedente});
        // Objectives refer to the campaign by its code, so a rename has to carry them along.
        if (c.codice != precedente)
            db.execute(QStringLiteral("UPDATE ORDIVO SET IDCAMPAGNA=? WHERE IDCAMPAGNA=?"),
                       db::ExecuteMode::FailOnError, {c.codice, precedente});
    }
    tx.commit();
}

// Objectives and campaign go together in one transaction, so a failure cannot leave objectives
// whose campaign is gone.
void EliminaCampagna(db::Database& db, const QString& codice)
{
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE * FROM ORDIVO WHERE IDCAMPAGNA=?"),
               db::ExecuteMode::FailOnError, {codice});
    db.execute(QStringLiteral("DELETE * FROM CAMPAGNE WHERE IDCAMPAGNA=?"),
               db::ExecuteMode::FailOnError, {codice});
    tx.commit();
}

// Repairs a campaign found without objectives. Returns true only when one was added, so the caller
// knows that its list must be read again; the early return has written nothing.
bool AssicuraPrimoObiettivo(db::Database& db, const QString& codice)
{
    db::Transaction tx(db);
    if (conta(db, codice) > 0)
        return false;
    inserisciPrimo(db, codice);
    tx.commit();
    return true;
}

// Returns the number of objectives including the new one, counted before the commit in the same
// transaction.
int AggiungiObiettivo(db::Database& db, const QString& codice)
{
    db::Transaction tx(db);
    inserisciPrimo(db, codice);
    const int n = conta(db, codice);
    tx.commit();
    return n;
}

// Does not check that another objective remains, nor open a transaction: both are up to the
// caller.
void EliminaObiettivo(db::Database& db, int id)
{
    db.execute(QStringLiteral("DELETE * FROM ORDIVO WHERE IDOVD=?"), db::ExecuteMode::FailOnError,
               {id});
}

// Writes the type and all seven criterion columns together, so a code left from a criterion now
// unticked is replaced as well.
void ConfermaObiettivo(db::Database& db, int id, const ValoriObiettivo& v)
{
    QStringList set{QStringLiteral("TIPO=?")};
    QVariantList par{v.tipo};
    // Column names and values grow in step because the placeholders are positional; the id goes
    // last, for the WHERE.
    for (int i = 0; i < kCriteri; ++i) {
        set << CampoCriterio(i) + QStringLiteral("=?");
        par << v.codici[i];
    }
    set << QStringLiteral("VALOVD=?") << QStringLiteral("CONV=?") << QStringLiteral("UNMISOVD=?")
        << QStringLiteral("[NOTE]=?");
    par << v.valore << v.conv << v.unMis << v.note << id;
    db.execute(QStringLiteral("UPDATE ORDIVO SET %1 WHERE IDOVD=?").arg(set.join(QLatin1Char(','))),
               db::ExecuteMode::FailOnError, par);
}

// Deletes the list as a unit. passo receives 1, 2, 3 and so on after each deletion but before the
// commit, so the count shows progress and not stored results. Intervallo is what refuses a range
// covering every objective.
void EliminaObiettivi(db::Database& db, const QList<int>& ids,
                      const std::function<void(int)>& passo)
{
    db::Transaction tx(db);
    int k = 0;
    for (int id : ids) {
        EliminaObiettivo(db, id);
        if (passo)
            passo(++k);
    }
    tx.commit();
}

// Looks a code up through the named index of its table. An empty or unknown code returns an entry
// with trovata not set, not an error. For a product it also returns the firm, which must be saved
// with the product code.
VoceCriterio CercaCodice(db::Database& db, int i, const QString& codice)
{
    VoceCriterio v;
    if (codice.isEmpty())
        return v;
    db::Recordset rs = db.openRecordset(QString::fromLatin1(kTabelle[i].tabella),
                                        db::RecordsetType::Table);
    rs.setIndex(QString::fromLatin1(kTabelle[i].indice));
    if (!rs.seek(QStringLiteral("="), {codice}))
        return v;
    v.trovata = true;
    v.descrizione = rs.value(CampoListaCriterio(i)).toString();
    if (i == 0)
        v.ditta = rs.value(QStringLiteral("FORNITORE")).toString();
    return v;
}

// Reads the current row into plain values, so expansion and analysis no longer depend on the
// recordset. Null text becomes empty, and value and factor are rounded to four decimals.
ObiettivoSviluppo LeggiObiettivoSviluppo(const db::Recordset& r)
{
    const auto t = [&](const char* f) {
        const QVariant v = r.value(QString::fromLatin1(f));
        return v.isNull() ? QString() : v.toString();
    };
    ObiettivoSviluppo o;
    o.tipo = r.value(QStringLiteral("TIPO")).toInt();
    o.agente = t("AGENTE");
    o.unMis = t("UNMISOVD");
    o.linea = t("LINEA");
    o.ditta = t("DITTA");
    o.codprod = t("CODPROD");
    o.categoria = t("CATEGORIA");
    o.zona = t("ZONA");
    o.cliente = t("CLIENTE");
    o.valore = QuattroDecimali(r.value(QStringLiteral("VALOVD")).toDouble());
    o.conv = QuattroDecimali(r.value(QStringLiteral("CONV")).toDouble());
    return o;
}

// Swaps the group criteria for the single member. For clients, 911 clears bits 16, 32 and 64 and
// then 16 is added; for products, 1016 clears 1, 2 and 4 and then 1 is added. Type 226
// (128+64+32+2) expanded by client gives 130 + 16 = 146. Clearing first keeps an already set bit
// from being added twice.
int TipoSviluppo(int indice, int tipo)
{
    return indice == kSviluppoCliente ? 16 + (tipo & 911) : 1 + (tipo & 1016);
}

// Selects the clients of the objective's zone and category, or the products of its line and firm.
// Criteria not set add no condition, so with neither set the whole table is returned. Values are
// appended to parametri in the order of the placeholders.
QString SqlMembriSviluppo(int indice, const ObiettivoSviluppo& o, QVariantList& parametri)
{
    QStringList dove;
    const bool clienti = indice == kSviluppoCliente;
    const int bitA = clienti ? 64 : 2;
    const int bitB = clienti ? 32 : 4;
    if (o.tipo & bitA) {
        dove << (clienti ? QStringLiteral("ZONA=?") : QStringLiteral("LINEA=?"));
        parametri << (clienti ? o.zona : o.linea);
    }
    if (o.tipo & bitB) {
        dove << (clienti ? QStringLiteral("CATEG=?") : QStringLiteral("FORNITORE=?"));
        parametri << (clienti ? o.categoria : o.ditta);
    }
    QString sql = clienti ? QStringLiteral("SELECT CODICE FROM CLIENTI")
                          : QStringLiteral("SELECT CODICE, FORNITORE FROM PRODOTTI");
    if (!dove.isEmpty())
        sql += QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND "));
    // One order on every engine, so the objective made current last is the same.
    return sql + QStringLiteral(" ORDER BY CODICE");
}

QList<MembroSviluppo> MembriSviluppo(db::Database& db, int indice, const ObiettivoSviluppo& o)
{
    QVariantList parametri;
    const QString sql = SqlMembriSviluppo(indice, o, parametri);
    QList<MembroSviluppo> membri;
    for (db::Recordset r = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri); !r.eof();
         r.moveNext()) {
        MembroSviluppo m;
        m.codice = r.value(0).toString();
        // Only the product query has a second column.
        if (indice == kSviluppoProdotto)
            m.ditta = r.value(1).isNull() ? QString() : r.value(1).toString();
        membri << m;
    }
    return membri;
}

QString MsgNessunMembro(int indice)
{
    return QStringLiteral("Attenzione lo sviluppo richiesto non contiene nessun ")
           + (indice == kSviluppoCliente ? QStringLiteral("cliente.") : QStringLiteral("prodotto"));
}

QString DomandaSviluppo(int membri)
{
    return QStringLiteral("Lo sviluppo richiesto creera' %1 nuovi obiettivi.\rProseguire ?")
        .arg(membri);
}

// Goes through the currency type, which holds four decimals: 2.71828 becomes 2.7183.
double QuattroDecimali(double valore)
{
    return vb::CCur(vb::Variant(valore)).toDouble();
}

// Creates one objective per member, all or none, and returns how many the campaign then has.
// Value, unit, factor and agent are copied to each one, so the target is repeated and not divided
// among the members.
int CreaObiettiviSviluppo(db::Database& db, const QString& campagna, int indice,
                          const ObiettivoSviluppo& o, const QList<MembroSviluppo>& membri,
                          const std::function<void(int)>& passo)
{
    const int tipo = TipoSviluppo(indice, o.tipo);
    const bool clienti = indice == kSviluppoCliente;
    db::Transaction tx(db);
    int k = 0;
    for (const MembroSviluppo& m : membri) {
        db.execute(QStringLiteral("INSERT INTO ORDIVO (IDCAMPAGNA, TIPO, AGENTE, VALOVD, UNMISOVD, "
                                  "CONV, CATEGORIA, ZONA, CLIENTE, LINEA, DITTA, CODPROD) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   db::ExecuteMode::FailOnError,
                   {campagna, tipo, o.agente, o.valore, o.unMis, o.conv,
                    clienti ? QString() : o.categoria, clienti ? QString() : o.zona,
                    clienti ? m.codice : o.cliente, clienti ? o.linea : QString(),
                    clienti ? o.ditta : m.ditta, clienti ? o.codprod : m.codice});
        if (passo)
            passo(++k);
    }
    const int n = conta(db, campagna);
    tx.commit();
    return n;
}

// Builds the INSERT that copies the document rows counting towards an objective, from orders when
// modo is "O" and from invoices otherwise. Each condition must append its values to par right
// where its placeholders enter the text, since binding is by position.
QString SqlAnalisiObiettivo(const Campagna& c, const ObiettivoSviluppo& o, int nmob,
                            const QString& destinazione, QVariantList& par)
{
    const bool ordini = c.modo == u"O";
    const QString numero = ordini ? QStringLiteral("NUMORD") : QStringLiteral("NUMFAT");
    const auto bit = [&](int b) { return (o.tipo & b) != 0; };
    // The measured amount of one row. Weight includes QOMAG, quantity does not: with QTA 2,
    // CONFEZIONE 6, QOMAG 1 and PESO 0.5, quantity gives 12 and weight 6.5. The query divides this
    // by the factor to fill QTACONV.
    const QString contributo = bit(kMisuraImporto)    ? QStringLiteral("R.IMPNETTO_VAL*T.FATTCONV")
                               : bit(kMisuraQuantita) ? QStringLiteral("R.QTA*R.CONFEZIONE")
                                                      : QStringLiteral("(R.QTA*R.CONFEZIONE+R.QOMAG)*R.PESO");
    QString sql = QStringLiteral("INSERT INTO OVD_ANALISI ");
    if (!destinazione.isEmpty())
        sql += QStringLiteral("IN ") + db::jetText(destinazione) + QLatin1Char(' ');
    sql += QStringLiteral("(NMOB, NUMDOC, DATADOC, CODPRO, DESCRPRO, QTA, PESO, IMP, QTACONV) "
                          "SELECT ?, R.%1, R.DATA, R.CODPRO, R.DESCR, R.QTA*R.CONFEZIONE, "
                          "(R.QTA*R.CONFEZIONE+R.QOMAG)*R.PESO, R.IMPNETTO_VAL*T.FATTCONV, "
                          "(%2)/? FROM %3 AS R INNER JOIN %4 AS T ON R.ID_KEY=T.ID_KEY "
                          "WHERE R.DATA>=? AND R.DATA<?")
               .arg(numero, contributo,
                    ordini ? QStringLiteral("DETT_ORD") : QStringLiteral("DETT_FAT"),
                    ordini ? QStringLiteral("VENDITE") : QStringLiteral("FATTURE"));
    // The end is the day after al, excluded, so a document on the last day counts even if its date
    // carries a time. The factor is a divisor and must not be zero.
    par << nmob << o.conv << c.dal << c.al.addDays(1);
    // Category and zone belong to the client and not to the document row, so both go into one
    // subquery on CLIENTI, which a client must satisfy as a whole.
    if (bit(BitCriterio(5)) || bit(BitCriterio(6))) {
        QStringList dove;
        if (bit(BitCriterio(5))) {
            dove << QStringLiteral("CATEG=?");
            par << o.categoria;
        }
        if (bit(BitCriterio(6))) {
            dove << QStringLiteral("ZONA=?");
            par << o.zona;
        }
        sql += QStringLiteral(" AND R.CODCLI IN (SELECT CODICE FROM CLIENTI WHERE %1)")
                   .arg(dove.join(QStringLiteral(" AND ")));
    }
    // The row's own header: another firm's document of the same number and day is not it.
    if (bit(BitCriterio(3))) {
        sql += QStringLiteral(" AND T.CODAGE=?");
        par << o.agente;
    }
    if (bit(BitCriterio(1))) {
        sql += QStringLiteral(" AND R.CODPRO IN (SELECT CODICE FROM PRODOTTI WHERE LINEA=?)");
        par << o.linea;
    }
    if (bit(BitCriterio(4))) {
        sql += QStringLiteral(" AND R.CODCLI=?");
        par << o.cliente;
    }
    // The product is matched by code and firm together, so an equal code from another firm does
    // not count.
    if (bit(BitCriterio(0))) {
        sql += QStringLiteral(" AND R.CODPRO=? AND R.DITTA=?");
        par << o.codprod << o.ditta;
    }
    if (bit(BitCriterio(2))) {
        sql += QStringLiteral(" AND R.DITTA=?");
        par << o.ditta;
    }
    if (ordini)
        sql += QStringLiteral(" AND R.LIB3='Ordine'");
    return sql;
}

// numeri must hold a number for each objective, in the same order; that number links its sentence
// to its rows. Sentences are written for any tipoAnalisi, rows only for 1. The row query runs on
// main, which holds the documents, and writes into scratch by name.
void AnalisiCampagna(db::Database& main, db::Database& scratch, const Campagna& c,
                     const QList<ObiettivoSviluppo>& obiettivi, const QList<int>& numeri,
                     int tipoAnalisi, const std::function<void(int)>& passo)
{
    // Checked deletes: a table left full would print the last analysis as this one.
    scratch.execute(QStringLiteral("DELETE * FROM OVD_DESCR"), db::ExecuteMode::FailOnError);
    if (tipoAnalisi == 1)
        scratch.execute(QStringLiteral("DELETE * FROM OVD_ANALISI"), db::ExecuteMode::FailOnError);
    for (qsizetype k = 0; k < obiettivi.size(); ++k) {
        const ObiettivoSviluppo& o = obiettivi[k];
        scratch.execute(QStringLiteral("INSERT INTO OVD_DESCR (NMOB, DESCR, IDCMP, VAL, UMIS) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        db::ExecuteMode::FailOnError,
                        {numeri[k], FraseObiettivo(main, o), c.codice, o.valore, o.unMis});
        if (tipoAnalisi == 1) {
            QVariantList par;
            const QString sql = SqlAnalisiObiettivo(c, o, numeri[k], scratch.name(), par);
            main.execute(sql, db::ExecuteMode::FailOnError, par);
        }
        if (passo)
            passo(int(k) + 1);
    }
}

// Composes the Italian sentence for the report from the same bits the analysis filters on, with
// names looked up by code. A code not found leaves its name empty.
QString FraseObiettivo(db::Database& db, const ObiettivoSviluppo& o)
{
    const auto bit = [&](int b) { return (o.tipo & b) != 0; };
    const auto nome = [&](int i, const QString& codice) {
        return CercaCodice(db, i, codice).descrizione;
    };
    const QString valore = vb::Format(vb::Variant(o.valore), QStringLiteral("###,###,##0.0#"));
    // The article is completed by the next piece: "del" joins "la quota" or "l'importo" without a
    // space, while the weight text brings its own.
    QString f = QStringLiteral("Raggiungimento del");
    if (bit(kMisuraQuantita))
        f += QStringLiteral("la quota di ") + valore + QLatin1Char(' ')
             + (o.unMis.isEmpty() ? QStringLiteral("Unita'") : o.unMis);
    else if (bit(kMisuraImporto))
        f += QStringLiteral("l'importo di ") + valore + QLatin1Char(' ')
             + (o.unMis.isEmpty() ? QString() : o.unMis + QLatin1Char(' '));
    else if (bit(kMisuraPeso))
        f += QStringLiteral(" peso di ") + valore + QLatin1Char(' ')
             + (o.unMis.isEmpty() ? QStringLiteral("Kg") : o.unMis);
    f += QLatin1Char(' ');
    // A product already implies its line and firm, so those are mentioned only without one.
    if (bit(BitCriterio(0))) {
        f += QStringLiteral("per l'articolo ") + nome(0, o.codprod);
    } else {
        f += QStringLiteral("per tutti gli articoli ");
        f += bit(BitCriterio(1)) ? QStringLiteral("della linea ") + nome(1, o.linea)
                                 : QStringLiteral("di tutte le linee");
        f += QLatin1Char(' ');
        f += bit(BitCriterio(2)) ? QStringLiteral("della ditta ") + nome(2, o.ditta)
                                 : QStringLiteral("di tutte le ditte");
    }
    f += QStringLiteral(". I Documenti validi sono ");
    f += bit(BitCriterio(3)) ? QStringLiteral("solo quelli dell'agente ") + nome(3, o.agente)
                             : QStringLiteral("quelli di tutti gli agenti");
    if (o.tipo & (BitCriterio(4) | BitCriterio(5) | BitCriterio(6))) {
        f += QStringLiteral(" relativi ");
        f += bit(BitCriterio(4)) ? QStringLiteral("al cliente ") + nome(4, o.cliente)
                                 : QStringLiteral("ai clienti ");
        // Zone and category are printed as stored, since for them the code is the text.
        if (bit(BitCriterio(6)))
            f += QStringLiteral("della zona ") + o.zona;
        if (bit(BitCriterio(6)) && bit(BitCriterio(5)))
            f += QStringLiteral(" e ");
        if (bit(BitCriterio(5)))
            f += QStringLiteral("della categoria ") + o.categoria;
    }
    f += QStringLiteral(". ");
    // A factor of 1 changes nothing and is left out. The value was rounded to four decimals on
    // reading, so 1.00001 also counts as 1.
    if (o.conv != 1)
        f += QStringLiteral("Fattore di conversione (") + o.unMis
             + QStringLiteral("/Unita' di vendita) = ") + vb::Format(vb::Variant(o.conv))
             + QLatin1Char('.');
    return f;
}

}  // namespace ordivo::statistics
