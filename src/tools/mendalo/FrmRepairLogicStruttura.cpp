// The comparison reads both sides through the layer's catalogue, so a file and a server
// archive mean the same; what only the archive has is never a problem.
#include "tools/mendalo/FrmRepairLogicStruttura.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <optional>

namespace ordivo::mendalo {

namespace {

// Compares a table of the master with the archive's and keeps the differences as short codes in
// the task's parameters, from which the list of corrections is later built. confrontaStruttura
// runs the field, index and property comparisons through one Confronto, which stores codes by way
// of AggiungiErroreStruttura and gathers the messages. P[0] is the table, P[1] the index of the
// last entry used, and P[2] to P[10] hold the codes, hence nine problems at most. RicavaDatoDaCod
// takes a code apart again, so both sides must agree on its form.
constexpr int kMaxProblemi = 9;
const QString kCrLf = QStringLiteral("\r\n");
const QString kAnziche = QStringLiteral(" anzichè ");

// Properties the forms of the old engine left on some tables and not on others.
bool proprietaIgnorata(const QString& nome)
{
    for (const char* n : {"Orientation", "OrderByOn", "RowHeight"})
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Eleven entries, 0 to 10, make the direct writes to P[1] and up to P[10] valid. A longer list is
// left as it is.
void preparaParametri(DatiTask& task)
{
    while (task.P.size() < 11)
        task.P << QString();
}

// The problems of one comparison: each recorded as a code, its message collected; full once
// the tenth would not fit.
class Confronto {
public:
    // Keeps a reference to the task, which must outlive this object.
    explicit Confronto(DatiTask& task) : m_task(task) {}

    // False when the task is full: the comparison stops, the message left out.
    bool problema(const QString& codice, const QString& messaggio)
    {
        // Set before the attempt to store, so a problem that finds no room still counts as found.
        m_trovati = true;
        if (!AggiungiErroreStruttura(m_task, codice)) {
            m_pieno = true;
            return false;
        }
        m_messaggi += messaggio;
        return true;
    }
    bool pieno() const { return m_pieno; }
    bool trovati() const { return m_trovati; }
    const QString& messaggi() const { return m_messaggi; }

private:
    DatiTask& m_task;
    bool m_trovati = false;
    bool m_pieno = false;
    QString m_messaggi;
};

// Nothing is returned both for a table that does not exist and for one whose definition throws
// db::Error; either way the comparison records NO-TAB.
std::optional<db::TableDef> tabellaArchivio(db::Database& archivio, const QString& nome)
{
    try {
        if (!archivio.hasTable(nome))
            return std::nullopt;
        return archivio.tableDef(nome);
    } catch (const db::Error&) {
        return std::nullopt;  // unreadable counts as missing
    }
}

// False means the task is full, and the caller must stop comparing. A pass that found problems but
// had room for them returns true.
bool confrontaCampi(Confronto& c, const db::TableDef& m, const db::TableDef& a)
{
    for (const db::Field& fm : m.fields) {
        const db::Field* fa = a.field(fm.name);
        if (!fa) {
            if (!c.problema(QStringLiteral("NO-FLD>") + fm.name,
                            QStringLiteral("Il Campo ") + fm.name + QStringLiteral(" è mancante")
                                + kCrLf))
                return false;
            continue;
        }
        const int tm = int(fm.type), ta = int(fa->type);
        // A wrong type ends the work on this field: its length and attributes are not looked at
        // until a comparison finds the type equal.
        if (tm != ta) {
            if (!c.problema(QStringLiteral("TIPO>%1#%2").arg(fm.name).arg(tm),
                            QStringLiteral("Tipo del campo ") + fm.name
                                + QStringLiteral(" non è corretto (%1").arg(ta) + kAnziche
                                + QStringLiteral("%1)").arg(tm) + kCrLf))
                return false;
            continue;
        }
        // Size counts for Text alone. With 50 in the master and 30 in the archive the code is
        // "LEN>Nome#50", the wanted value, and the message says "30 anzichè 50". The && calls
        // problema only when the sizes differ.
        if (fm.type == db::FieldType::Text && fm.size != fa->size
            && !c.problema(QStringLiteral("LEN>%1#%2").arg(fm.name).arg(fm.size),
                           QStringLiteral("Lunghezza del campo ") + fm.name
                               + QStringLiteral(" non è corretta (%1").arg(fa->size) + kAnziche
                               + QStringLiteral("%1)").arg(fm.size) + kCrLf))
            return false;
        // Not an else of the length test: one field can give both a LEN and an ATTR code.
        const int am = db::fieldAttributes(fm), aa = db::fieldAttributes(*fa);
        if (am != aa
            && !c.problema(QStringLiteral("ATTR>%1#%2").arg(fm.name).arg(am),
                           QStringLiteral("Gli attributi del campo ") + fm.name
                               + QStringLiteral(" non sono coretti (%1").arg(aa) + kAnziche
                               + QStringLiteral("%1)").arg(am) + kCrLf))
            return false;
    }
    return true;
}

bool haCampo(const db::Index& ix, const QString& campo)
{
    for (const db::IndexField& f : ix.fields)
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Looks only for the master's indexes by name and for their fields. The order of the fields and
// the primary and unique settings are not compared.
bool confrontaIndici(Confronto& c, const db::TableDef& m, const db::TableDef& a)
{
    for (const db::Index& im : m.indexes) {
        const db::Index* ia = a.index(im.name);
        if (!ia) {
            if (!c.problema(QStringLiteral("NO-IDX>") + im.name,
                            QStringLiteral("L'indice ") + im.name + QStringLiteral(" è mancante")
                                + kCrLf))
                return false;
            continue;
        }
        // Each missing field has its own code, the index before '#' and the field after it: if IX
        // covers A and B and the archive's has only A, the code is "NO-FLDIDX>IX#B".
        for (const db::IndexField& f : im.fields)
            if (!haCampo(*ia, f.name)
                && !c.problema(QStringLiteral("NO-FLDIDX>") + im.name + u'#' + f.name,
                               QStringLiteral("Il campo ") + f.name
                                   + QStringLiteral("dell'indice ") + im.name
                                   + QStringLiteral(" è mancante") + kCrLf))
                return false;
    }
    return true;
}

bool haProprieta(const db::TableDef& a, const QString& nome)
{
    for (const db::Property& p : a.properties)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Returns nothing because it runs last, with no later comparison to hold back. Only a property's
// presence is checked, not its value.
void confrontaProprieta(Confronto& c, const db::TableDef& m, const db::TableDef& a)
{
    for (const db::Property& p : m.properties) {
        if (haProprieta(a, p.name) || proprietaIgnorata(p.name))
            continue;
        if (!c.problema(QStringLiteral("NO-PROP>") + p.name,
                        QStringLiteral("La proprietà ") + p.name + QStringLiteral(" è mancante")
                            + kCrLf))
            return;
    }
}

// Gives the index of the last entry used, so 1 means no codes yet. A P[1] that is not a number is
// reset to "1"; the write needs P already padded by preparaParametri.
int contatore(DatiTask& task)
{
    bool ok = false;
    const int n = task.P.value(1).toInt(&ok);
    if (!ok) {
        task.P[1] = QStringLiteral("1");
        return 1;
    }
    return n;
}

}  // namespace

bool AggiungiErroreStruttura(DatiTask& task, const QString& COD)
{
    preparaParametri(task);
    const int n = contatore(task);
    // From n = 1 the first code goes to P[2] and P[1] becomes "2"; the ninth goes to P[10] and
    // P[1] becomes "10". At 10 the next one is refused and nothing is changed.
    if (n >= kMaxProblemi + 1)
        return false;
    task.P[n + 1] = COD;
    task.P[1] = QString::number(n + 1);
    return true;
}

// Looks the archive up under the name the master's definition carries, and passes a null pointer
// when the table cannot be had.
void StrutturaTabella(db::Database& master, db::Database& archivio, ElencoTask& elenco,
                      int riga)
{
    const db::TableDef m = master.tableDef(elenco.taskDellaRiga(riga).parametro(0));
    const std::optional<db::TableDef> a = tabellaArchivio(archivio, m.name);
    confrontaStruttura(m, a ? &*a : nullptr, elenco, riga);
}

void confrontaStruttura(const db::TableDef& m, const db::TableDef* a, ElencoTask& elenco,
                        int riga)
{
    DatiTask& task = elenco.taskDellaRiga(riga);
    preparaParametri(task);
    // Codes of an earlier comparison must go before new ones are stored, and the count restarts at
    // "1". With no problems found it stays "1", which later gives an empty list of corrections.
    for (int i = 2; i <= 10; ++i)
        task.P[i].clear();
    task.P[1] = QStringLiteral("1");
    Confronto c(task);
    if (a) {
        // The && stops at the first comparison that fills the task. The order also becomes the
        // order of the corrections, so fields must stay ahead of indexes.
        if (confrontaCampi(c, m, *a) && confrontaIndici(c, m, *a))
            confrontaProprieta(c, m, *a);
    } else {
        c.problema(QStringLiteral("NO-TAB>"),
                   QStringLiteral("La tabella ") + m.name + QStringLiteral(" è mancante"));
    }
    if (!c.trovati()) {
        elenco.ImpostaStato(riga, QStringLiteral("VER_OK"));
        return;
    }
    elenco.ImpostaStato(riga, QStringLiteral("VER_PRB"));
    task.Correggibile.clear();
    task.Dettaglio = c.messaggi();
}

// Splits at the first '>' and then at the first '#' after it: "LEN>Nome#50" gives LEN, Nome and
// 50. Kinds that carry a single name return all that follows '>', so "NO-FLD>A#1" names the field
// A#1. Asking for a part the kind does not have gives an empty string, and a code without '>' is
// all kind.
QString RicavaDatoDaCod(const QString& Cosa, const QString& COD)
{
    const int gt = COD.indexOf(u'>');
    const QString tipo = gt < 0 ? COD : COD.left(gt);
    const QString resto = gt < 0 ? QString() : COD.mid(gt + 1);
    const int diesis = resto.indexOf(u'#');
    const QString prima = diesis < 0 ? resto : resto.left(diesis);
    const QString dopo = diesis < 0 ? QString() : resto.mid(diesis + 1);
    if (Cosa == QLatin1String("CODICE"))
        return tipo;
    const bool conValore = tipo == QLatin1String("LEN") || tipo == QLatin1String("ATTR")
                           || tipo == QLatin1String("TIPO");
    if (Cosa == QLatin1String("CAMPO")) {
        if (tipo == QLatin1String("NO-FLD"))
            return resto;
        if (conValore)
            return prima;
        // Here the field is the part after '#', the reverse of LEN, ATTR and TIPO, because the
        // index name comes first.
        return tipo == QLatin1String("NO-FLDIDX") ? dopo : QString();
    }
    if (Cosa == QLatin1String("INDICE")) {
        if (tipo == QLatin1String("NO-IDX"))
            return resto;
        return tipo == QLatin1String("NO-FLDIDX") ? prima : QString();
    }
    if (Cosa == QLatin1String("LUNGHEZZA"))
        return tipo == QLatin1String("LEN") ? dopo : QString();
    if (Cosa == QLatin1String("ATTRIBUTO"))
        return tipo == QLatin1String("ATTR") ? dopo : QString();
    if (Cosa == QLatin1String("TIPO"))
        return tipo == QLatin1String("TIPO") ? dopo : QString();
    if (Cosa == QLatin1String("PROPRIETA"))
        return tipo == QLatin1String("NO-PROP") ? resto : QString();
    return {};
}

// The wording follows the same kinds as the corrections do; a code of an unknown kind is shown as
// it stands.
QString testoRigaStruttura(const QString& COD, const QString& tabella)
{
    const QString tipo = RicavaDatoDaCod(QStringLiteral("CODICE"), COD);
    const QString campo = RicavaDatoDaCod(QStringLiteral("CAMPO"), COD);
    const QString indice = RicavaDatoDaCod(QStringLiteral("INDICE"), COD);
    if (tipo == QLatin1String("NO-TAB"))
        return QStringLiteral("Aggiunta tabella ") + tabella;
    if (tipo == QLatin1String("NO-FLD"))
        return QStringLiteral("Aggiunta Campo ") + campo;
    if (tipo == QLatin1String("LEN"))
        return QStringLiteral("Correzione Lunghezza Campo ") + campo + QStringLiteral(" a ")
               + RicavaDatoDaCod(QStringLiteral("LUNGHEZZA"), COD);
    if (tipo == QLatin1String("ATTR"))
        return QStringLiteral("Correzione Attributi Campo ") + campo + QStringLiteral(" a ")
               + RicavaDatoDaCod(QStringLiteral("ATTRIBUTO"), COD);
    if (tipo == QLatin1String("TIPO"))
        return QStringLiteral("Correzione Tipo Campo ") + campo + QStringLiteral(" a ")
               + RicavaDatoDaCod(QStringLiteral("TIPO"), COD);
    if (tipo == QLatin1String("NO-IDX"))
        return QStringLiteral("Aggiunta Indice ") + indice;
    if (tipo == QLatin1String("NO-FLDIDX"))
        return QStringLiteral("Aggiunta Campo ") + campo + QStringLiteral(" all'indice ") + indice;
    if (tipo == QLatin1String("NO-PROP"))
        return QStringLiteral("Aggiunta Proprieta ")
               + RicavaDatoDaCod(QStringLiteral("PROPRIETA"), COD);
    return COD;
}

std::vector<RigaStruttura> AttivaCorrezioneStruttura(const DatiTask& task)
{
    std::vector<RigaStruttura> righe;
    if (task.parametro(1).isEmpty())
        return righe;  // never compared
    bool ok = false;
    int n = task.parametro(1).toInt(&ok);
    if (!ok)
        n = 1;
    // P[1] = "4" gives the codes in P[2], P[3] and P[4]. A count that is not a number is taken as
    // 1 and gives no rows, and the min keeps a larger count from reading past P[10].
    for (int i = 2; i <= std::min(n, kMaxProblemi + 1); ++i) {
        RigaStruttura r;
        r.codice = task.parametro(i);
        r.testo = testoRigaStruttura(r.codice, task.parametro(0));
        righe.push_back(r);
    }
    return righe;
}

// After a new comparison the rows are new, and a failure is found again by its identical code.
// Only failures are carried over; a new row without one keeps its own state.
void riportaEsiti(std::vector<RigaStruttura>& nuove, const std::vector<RigaStruttura>& vecchie)
{
    for (RigaStruttura& n : nuove)
        for (const RigaStruttura& v : vecchie)
            if (v.codice == n.codice && v.stato == QLatin1String(kNonCorretto)) {
                n.stato = v.stato;
                n.icona = v.icona;
                n.dettaglio = v.dettaglio;
                break;
            }
}

QString dettaglioConEsiti(const QString& dettaglio, const std::vector<RigaStruttura>& righe)
{
    QString testo = dettaglio;
    for (const RigaStruttura& r : righe) {
        if (r.stato != QLatin1String(kNonCorretto))
            continue;
        // The message of a missing table ends without a line break, so one is added before the
        // first outcome; otherwise the two would run together.
        if (!testo.isEmpty() && !testo.endsWith(kCrLf))
            testo += kCrLf;
        // Gives one line per failed row: what was to be done, the failed state, and the reason
        // after a full stop when there is one.
        testo += r.testo + QStringLiteral(": ") + QString::fromLatin1(kNonCorretto)
                 + (r.dettaglio.isEmpty() ? QString() : QStringLiteral(". ") + r.dettaglio)
                 + kCrLf;
    }
    return testo;
}

}  // namespace ordivo::mendalo
