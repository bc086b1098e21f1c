// Rows are read a table at a time, sorted by key, and grouped by client or order in memory, so
// an agent of thousands of clients costs a handful of queries, not one per client.
#include "exchange/ipad/EsportaIPadLogic.h"

#include "exchange/ipad/MappaTabelleIPad.h"
#include "exchange/ipad/ValoriIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace ordivo::exchange::ipad {

namespace {

// The key order the base tables go out in.
struct OrdineBase {
    // Compared with the map's principale by qstrcmp, so the case must match exactly; ordine goes
    // into ORDER BY as written.
    const char* tabella;
    const char* ordine;
};
constexpr OrdineBase kOrdineBase[] = {
    {"AGENZIA", "COD"}, {"CATEG", "CATEGORIA"}, {"ESITI", "DESCR"},
    {"MODPAGAM", "COD"}, {"ZONE", "DESCR"},
};

// The rows between two ticks.
constexpr int kRigheTraTick = 200;

// Holds one placeholder, so each statement using it needs the agent's code as a parameter. Being a
// subquery and not a join, it gives a client once even when several CLIDITT rows tie that client
// to the agent.
const QString kClientiAgente =
    QStringLiteral("IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE = ?)");

}  // namespace

// The default covers index 0 and also -1, which a combo box reports when nothing is selected.
int GiorniOrdini(int Combo1) {
    switch (Combo1) {
    case 1: return 365;
    case 2: return 730;
    case 3: return 1095;
    default: return 180;
    }
}

// Cuts at the first separator only, so "A01 - Alfa - Nord" gives "A01". An entry without one is
// taken whole as the code.
QStringList DitteSelezionate(const QStringList& voci) {
    QStringList codici;
    for (const QString& voce : voci) {
        const qsizetype fine = voce.indexOf(QStringLiteral(" - "));
        codici << (fine < 0 ? voce : voce.left(fine));
    }
    return codici;
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failure midway
// leaves an earlier script as it was.
void ScriptIPad::salva(const QString& file) const {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile scrivere il file %1").arg(file).toStdString());
    for (const QString& riga : m_righe) {
        // Plain ASCII, most of a script, is the same byte in every 8-bit code page.
        const bool ascii = std::all_of(riga.cbegin(), riga.cend(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        // Other lines are converted to Windows-1252, where "è" is the single byte E8 and not the
        // two bytes of UTF-8.
        f.write(ascii ? riga.toLatin1() : vb::toWindows1252(riga));
        f.write("\r\n", 2);
    }
    // The results of the writes above are not tested one by one, because QSaveFile remembers a
    // write error and commit then returns false.
    if (!f.commit())
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile scrivere il file %1").arg(file).toStdString());
}

EsportaIPad::EsportaIPad(db::Database& db, const StrutturaIPad& struttura,
                         const SceltaIPad& scelta, ScriptIPad& script, std::function<void()> tick)
    : m_db(db), m_struttura(struttura), m_scelta(scelta), m_script(script),
      m_tick(std::move(tick)) {}

// The counter runs on across tables, so the tick comes at rows 200, 400 and so on, not afresh for
// each section. Without a tick function it doesn't move.
void EsportaIPad::avanza() {
    if (m_tick && ++m_righe % kRigheTraTick == 0) m_tick();
}

// extra names the columns this class looks up itself to group or filter rows. They have to be in
// the SELECT for fieldIndex to find them, whatever the map asks for.
QString EsportaIPad::campi(const QString& tabella, const QStringList& extra) const {
    return CampiLettiIPad(m_db, tabella, m_struttura.righe(tabella), extra);
}

// Expects m_ditteSelezionate in upper case, as EsportaProdottiMandanti fills it. With Check2 on,
// that method must therefore run before EsportaOrdini, or the list is still empty and no order
// passes.
bool EsportaIPad::dittaScelta(const QString& codice) const {
    return m_ditteSelezionate.contains(codice.toUpper());
}

// Both names are put into the statement as text, so they must come from the fixed tables above and
// not from typed input. An empty table adds no line.
void EsportaIPad::tabellaIntera(const QString& tabella, const QString& ordine) {
    db::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(campi(tabella, {}), tabella, ordine),
        db::RecordsetType::Snapshot);
    if (rs.eof()) return;
    const LettoreRigaIPad lettore(tabella, m_struttura.righe(tabella), rs, m_scelta.codAge);
    for (; !rs.eof(); rs.moveNext()) {
        m_script.aggiungi(lettore.riga(rs));
        avanza();
    }
}

// The sections follow the order of the map, not that of kOrdineBase. The RigaSvuotaIPad line goes
// out for each 'T' row, also when its table has no entry in kOrdineBase or no rows to send.
void EsportaIPad::EsportaTabelleBase() {
    for (const RigaMappaTabelle& r : CaricaMappaTabelle()) {
        if (r.tipo != 'T') continue;
        m_script.aggiungi(RigaSvuotaIPad(QString::fromLatin1(r.ipad)));
        for (const OrdineBase& o : kOrdineBase)
            if (qstrcmp(o.tabella, r.principale) == 0)
                tabellaIntera(QString::fromLatin1(r.principale), QString::fromLatin1(o.ordine));
    }
}

// The lines of the rows of sql, written client by client in the order of the client list.
void EsportaIPad::scriviGruppi(const QString& tabella, const QString& sql,
                               const QVariantList& parametri, const QString& campoCliente) {
    // Needs m_clienti filled beforehand: rows whose client isn't in it are read but never written.
    // With clients C1 and C2, rows arriving as c2, C1, C2 go out as C1, c2, C2.
    db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    if (rs.eof()) return;
    const LettoreRigaIPad lettore(tabella, m_struttura.righe(tabella), rs, m_scelta.codAge);
    // Callers pass this column to campi as an extra, so the index is found even if the map leaves
    // the column out.
    const int cliente = rs.fieldIndex(campoCliente);
    QHash<QString, QStringList> perCliente;
    for (; !rs.eof(); rs.moveNext()) {
        // Upper case on both sides joins codes that differ only in case between tables. Appending
        // keeps the order of the query within each client.
        perCliente[rs.value(cliente).toString().toUpper()].append(lettore.riga(rs));
        avanza();
    }
    for (const QString& codice : m_clienti)
        for (const QString& riga : perCliente.value(codice.toUpper())) m_script.aggiungi(riga);
}

// The relations come first because, for a single agent, their rows also give the client list by
// which scriviGruppi then orders clients, destinations and contacts.
void EsportaIPad::EsportaClienti() {
    // One value for the one placeholder each statement has when limited to the agent, none when
    // Check1 takes everything. The two must change together, or parameters and placeholders no
    // longer match.
    const QVariantList agente = m_scelta.Check1 ? QVariantList{} : QVariantList{m_scelta.codAge};
    // Fits DESTINAZ alone, whose client column is CODCLI; CLIENTI and CONTATTI_DITTE name theirs
    // differently and build their own condition.
    const QString dove =
        m_scelta.Check1 ? QString() : QStringLiteral(" WHERE CODCLI ") + kClientiAgente;
    m_clienti.clear();
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM CLIDITT%2 ORDER BY CODCLI, CODDIT")
                .arg(campi(QStringLiteral("CLIDITT"), {QStringLiteral("CODCLI")}),
                     m_scelta.Check1 ? QString() : QStringLiteral(" WHERE CODAGE = ?")),
            db::RecordsetType::Snapshot, agente);
        // With no relation at all the RELAZIONI line is left out too, unlike the three sections
        // below, which write theirs in any case.
        if (!rs.eof()) {
            m_script.aggiungi(RigaSvuotaIPad(QStringLiteral("RELAZIONI")));
            const LettoreRigaIPad lettore(QStringLiteral("CLIDITT"),
                                          m_struttura.righe(QStringLiteral("CLIDITT")), rs,
                                          m_scelta.codAge);
            const int codcli = rs.fieldIndex(QStringLiteral("CODCLI"));
            for (; !rs.eof(); rs.moveNext()) {
                m_script.aggiungi(lettore.riga(rs));
                const QString codice = rs.value(codcli).toString();
                // The rows are sorted by CODCLI, so a repeated code can only follow itself and a
                // look at the last entry is enough: C1, c1, C2 gives C1, C2.
                if (m_clienti.isEmpty() ||
                    m_clienti.last().compare(codice, Qt::CaseInsensitive) != 0)
                    m_clienti << codice;
                avanza();
            }
        }
    }
    const QString clienti =
        QStringLiteral("SELECT %1 FROM CLIENTI%2 ORDER BY CODICE")
            .arg(campi(QStringLiteral("CLIENTI"), {QStringLiteral("CODICE")}),
                 m_scelta.Check1 ? QString() : QStringLiteral(" WHERE CODICE ") + kClientiAgente);
    // The list gathered from the relations is replaced by the whole of CLIENTI, so that clients
    // without any relation are written as well.
    if (m_scelta.Check1) {
        m_clienti.clear();
        db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
                                              db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) m_clienti << rs.value(0).toString();
    }
    m_script.aggiungi(RigaSvuotaIPad(QStringLiteral("CLIENTE")));
    scriviGruppi(QStringLiteral("CLIENTI"), clienti, agente, QStringLiteral("CODICE"));
    m_script.aggiungi(RigaSvuotaIPad(QStringLiteral("DESTINAZIONI")));
    scriviGruppi(QStringLiteral("DESTINAZ"),
                 QStringLiteral("SELECT %1 FROM DESTINAZ%2 ORDER BY CODCLI, NUM")
                     .arg(campi(QStringLiteral("DESTINAZ"), {QStringLiteral("CODCLI")}), dove),
                 agente,
                 QStringLiteral("CODCLI"));
    m_script.aggiungi(RigaSvuotaIPad(QStringLiteral("CONTATTI")));
    // The condition on TIPO already opens the WHERE, so the agent's limit is joined with AND here.
    scriviGruppi(QStringLiteral("CONTATTI_DITTE"),
                 QStringLiteral("SELECT %1 FROM CONTATTI_DITTE WHERE TIPO = 'C'%2 "
                                "ORDER BY COD_DITTA, ID_CONTATTO")
                     .arg(campi(QStringLiteral("CONTATTI_DITTE"), {QStringLiteral("COD_DITTA")}),
                          m_scelta.Check1 ? QString()
                                          : QStringLiteral(" AND COD_DITTA ") + kClientiAgente),
                 agente, QStringLiteral("COD_DITTA"));
}

void EsportaIPad::EsportaProdottiMandanti() {
    if (m_scelta.Check2) {
        // Emptied first so that a second call doesn't keep earlier choices. The codes are stored
        // in upper case because dittaScelta looks them up that way.
        m_ditteSelezionate.clear();
        for (const QString& c : DitteSelezionate(m_scelta.selezionate))
            m_ditteSelezionate << c.toUpper();
    }
    // The firm filter is applied row by row in memory, after the RigaSvuotaIPad line. That line is
    // therefore written when the table has rows, even if none belongs to a chosen firm.
    const auto sezione = [&](const QString& tabella, const QString& ordine,
                             const QString& campoDitta) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(campi(tabella, {campoDitta}), tabella, ordine),
            db::RecordsetType::Snapshot);
        if (rs.eof()) return;
        m_script.aggiungi(RigaSvuotaIPad(TabellaIPad(tabella)));
        const LettoreRigaIPad lettore(tabella, m_struttura.righe(tabella), rs, m_scelta.codAge);
        const int ditta = rs.fieldIndex(campoDitta);
        for (; !rs.eof(); rs.moveNext()) {
            // The tick is skipped along with the row, so only rows actually written count towards
            // it.
            if (m_scelta.Check2 && !dittaScelta(rs.value(ditta).toString())) continue;
            m_script.aggiungi(lettore.riga(rs));
            avanza();
        }
    };
    // The same firm codes are matched in both tables: FORNITORE on a product, COD on the firm
    // itself.
    sezione(QStringLiteral("PRODOTTI"), QStringLiteral("DESCR, CODICE"),
            QStringLiteral("FORNITORE"));
    sezione(QStringLiteral("FORNIT"), QStringLiteral("RAGSOC, COD"), QStringLiteral("COD"));
}

void EsportaIPad::EsportaOrdini() {
    // Counts back from adesso in the choices and not from the clock, so the caller fixes the day.
    // Starting at midnight takes in the whole first day: index 1 goes back 365 days.
    const QDate giorno = m_scelta.adesso.date().addDays(-GiorniOrdini(m_scelta.Combo1));
    QVariantList parametri{QDateTime(giorno, QTime(0, 0))};
    // Placeholders are filled by position, so the date must stay first and the agent second.
    // Orders and details share this condition and its parameters, which keeps the details to the
    // orders selected.
    QString dove = QStringLiteral("TIPODEP = 'Ordine' AND DATA >= ?");
    if (!m_scelta.Check1) {
        dove += QStringLiteral(" AND CODAGE = ?");
        parametri << m_scelta.codAge;
    }
    // Written before the check for rows, so a period without orders still sends both deletes.
    m_script.aggiungi(QStringLiteral("DELETE FROM orders;"));
    m_script.aggiungi(QStringLiteral("DELETE FROM ordersproduct;"));
    db::Recordset ordini = m_db.openRecordset(
        QStringLiteral("SELECT %1 FROM VENDITE WHERE %2 ORDER BY DATA, NUMORD, ID_KEY")
            .arg(campi(QStringLiteral("VENDITE"),
                       {QStringLiteral("DITTA"), QStringLiteral("ID_KEY"),
                        QStringLiteral("IMPORTO_VAL"), QStringLiteral("IVA_VAL")}),
                 dove),
        db::RecordsetType::Snapshot, parametri);
    if (ordini.eof()) return;
    // Details are gathered by ID_KEY in a single query before the orders are walked, which saves a
    // query per order. The sort by RIGA is kept inside each list.
    QHash<qint64, QStringList> righe;
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM DETT_ORD WHERE ID_KEY IN (SELECT ID_KEY FROM VENDITE "
                           "WHERE %2) ORDER BY ID_KEY, RIGA")
                .arg(campi(QStringLiteral("DETT_ORD"), {QStringLiteral("ID_KEY")}), dove),
            db::RecordsetType::Snapshot, parametri);
        if (!rs.eof()) {
            const LettoreRigaIPad lettore(QStringLiteral("DETT_ORD"),
                                          m_struttura.righe(QStringLiteral("DETT_ORD")), rs,
                                          m_scelta.codAge);
            const int chiave = rs.fieldIndex(QStringLiteral("ID_KEY"));
            for (; !rs.eof(); rs.moveNext()) {
                righe[rs.value(chiave).toLongLong()].append(lettore.riga(rs));
                avanza();
            }
        }
    }
    const LettoreRigaIPad lettore(QStringLiteral("VENDITE"),
                                  m_struttura.righe(QStringLiteral("VENDITE")), ordini,
                                  m_scelta.codAge);
    const int ditta = ordini.fieldIndex(QStringLiteral("DITTA"));
    const int chiave = ordini.fieldIndex(QStringLiteral("ID_KEY"));
    for (; !ordini.eof(); ordini.moveNext()) {
        // The details of an order skipped here were already read above, but they never reach the
        // script, because only this loop writes them.
        if (m_scelta.Check2 && !dittaScelta(ordini.value(ditta).toString())) continue;
        m_script.aggiungi(lettore.riga(ordini));
        // Each order's line goes out just before those of its details. An order without any gets
        // an empty list from value and adds only its own line.
        for (const QString& riga : righe.value(ordini.value(chiave).toLongLong()))
            m_script.aggiungi(riga);
        avanza();
    }
}

}  // namespace ordivo::exchange::ipad
