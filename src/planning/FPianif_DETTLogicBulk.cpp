/*
 * Changes or inserts many NOTECLI rows in one run, asking through the prompter first and reporting
 * to an optional progress callback. PulsMod passes its checks and questions in a fixed order, then
 * scriviRighe builds one UPDATE from the ticked boxes and runs it row by row, moving the date on
 * with DataSuccessiva. ImportaClienti works the same way with one INSERT per client code. Both
 * commit a single transaction after the last row. IncrementoLasciato and DefaultTipoAttivita only
 * prepare text and defaults and write nothing.
 */
#include "planning/FPianif_DETTLogicBulk.h"

#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FTabAttivitaLogic.h"

#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

namespace ordivo::planning {

namespace {

// Indexed by ModificaMassa: entry i is the column written when imposta[i] is ticked. A change of
// order here has to be made in the enum and in the value list of scriviRighe too.
const char* const kCampiMassa[] = {"DATA",  "TIPO",     "AGENTE", "COSTO",
                                   "STATO", "PRIORITA", "TESTO2"};

// Accepts one to nine digits with blanks around them, so the largest value, 999999999, still fits
// an int. A sign, a decimal part or empty text gives nullopt; "0" is accepted and gives 0.
std::optional<int> interoPositivo(const QString& testo)
{
    static const QRegularExpression kIntero(QStringLiteral(R"(^\s*\d{1,9}\s*$)"));
    if (!kIntero.match(testo).hasMatch())
        return std::nullopt;
    return testo.trimmed().toInt();
}

// Calling an empty std::function throws, and the callback defaults to empty, so progress goes
// through this test.
void avanza(const Avanzamento& pbar, int valore, int massimo)
{
    if (pbar)
        pbar(valore, massimo);
}

// Returns false in every case, so a check can show its message and fail in one statement.
bool attenzione(ui::Prompter& p, const QString& testo)
{
    p.msgBox(testo, ui::vbInformation);
    return false;
}

// The first failing check of the ticked boxes, shown; true when all pass.
bool verificaValori(ui::Prompter& p, const ModificheMassa& m)
{
    if (m.imposta[kImpData]) {
        if (!LeggiData(m.dataIni).isValid())
            return attenzione(p, QStringLiteral("Data iniziale non valida."));
        // Without a unit the increment is not looked at, because DataSuccessiva then returns the
        // date unchanged.
        if (m.unita != kNonDefinita && !vb::IsNumeric(vb::Variant(m.incremento)))
            return attenzione(p, QStringLiteral("Incremento non valido."));
    }
    if (m.imposta[kImpTipo] && m.tipo.isEmpty())
        return attenzione(p, QStringLiteral("Attività non definita."));
    if (m.imposta[kImpAgente] && m.agente.isEmpty())
        return attenzione(p, QStringLiteral("Agente non definito."));
    // Tests whether the text could be read, not its value: a cost of zero passes.
    if (m.imposta[kImpCosto] && !LeggiImporto(m.costo))
        return attenzione(p, QStringLiteral("Importo non valido."));
    if (m.imposta[kImpPriorita] && m.priorita.size() > 2)
        return attenzione(p, QStringLiteral("La priorità non può eccedere i due caratteri."));
    return true;
}

// Whether the scope holds a done activity (asked only while the list shows done ones alone).
bool contieneSvolte(db::Database& db, const AmbitoMassa& a, bool tutte, const Avanzamento& pbar)
{
    // For the whole list one count over the list's conditions replaces a query per row.
    // CondizioneAttivita lands right after AND and CondizioneClienti right after it, so the first
    // must be a complete condition and the second must bring its own connective.
    if (tutte) {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM NOTECLI WHERE NOTECLI.STATO<>'' AND ")
                + a.condizioni.CondizioneAttivita + a.condizioni.CondizioneClienti,
            db::RecordsetType::ForwardOnly);
        avanza(pbar, 0, int(a.elenco.size()));
        return rs.value(0).toInt() > 0;
    }
    // Stops at the first done activity found; an id whose row no longer exists is passed over.
    for (int i = 0; i < a.selezione.size(); ++i) {
        avanza(pbar, i + 1, int(a.selezione.size()));
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT STATO FROM NOTECLI WHERE ID_ATTIV = ?"),
            db::RecordsetType::Snapshot, {a.selezione.at(i)});
        if (!rs.eof() && !rs.value(0).toString().isEmpty())
            return true;
    }
    return false;
}

// The order of righe decides which date each row gets. The values come from text that
// verificaValori has already accepted, so it must run first.
void scriviRighe(db::Database& db, const ModificheMassa& m, const QList<int>& righe,
                 const QDateTime& adesso, const Avanzamento& pbar)
{
    // A start time that cannot be read counts as midnight, and seconds are dropped.
    const QTime ora = LeggiOra(m.oraIni).value_or(QTime(0, 0));
    QDateTime data(LeggiData(m.dataIni), QTime(ora.hour(), ora.minute()));
    const int n = interoPositivo(m.incremento).value_or(0);
    QString set;
    // Each ticked column leaves a trailing comma, which the LastUpdate that follows always closes.
    // The 7 must stay equal to the size of imposta and of kCampiMassa.
    for (int i = 0; i < 7; ++i)
        if (m.imposta[size_t(i)])
            set += QLatin1String(kCampiMassa[i]) + QStringLiteral(" = ?, ");
    const QString sql = QStringLiteral("UPDATE NOTECLI SET ") + set
                        + QStringLiteral("LastUpdate = ? WHERE ID_ATTIV = ?");
    db::Transaction tx(db);
    for (int k = 0; k < righe.size(); ++k) {
        // The placeholders are positional: values are added in the order of kCampiMassa, then the
        // timestamp and the id.
        QVariantList valori;
        // The date is bound before it is moved on, so the first row gets the start itself. From
        // the 1st at 08:00 with kGiorni and 2, three rows get the 1st, 3rd and 5th at 08:00.
        if (m.imposta[kImpData]) {
            valori << data;
            data = DataSuccessiva(data, m.unita, n);
        }
        if (m.imposta[kImpTipo])
            valori << m.tipo;
        if (m.imposta[kImpAgente])
            valori << m.agente;
        if (m.imposta[kImpCosto])
            valori << LeggiImporto(m.costo).value_or(0.0);
        // With the box ticked and svolta false the state is written as empty text, which turns a
        // done activity back to one still to do.
        if (m.imposta[kImpStato])
            valori << (m.svolta ? QStringLiteral("S") : QString());
        if (m.imposta[kImpPriorita])
            valori << m.priorita.trimmed();
        if (m.imposta[kImpNote])
            valori << m.note.trimmed();
        valori << adesso << righe.at(k);
        db.execute(sql, db::ExecuteMode::FailOnError, valori);
        avanza(pbar, k + 1, int(righe.size()));
    }
    tx.commit();
}

}  // namespace

QString IncrementoLasciato(const QString& testo, int unita)
{
    const std::optional<int> n = interoPositivo(testo);
    if (!n || unita == kNonDefinita)
        return QStringLiteral("0");
    // Minutes must be 1 to 59 and hours 1 to 23; days and months have only the lower limit of 1.
    // So "75" with kMinuti becomes "0", while " 12 " with kOre comes back as "12".
    if ((unita == kMinuti && *n > 59) || (unita == kOre && *n > 23) || *n < 1)
        return QStringLiteral("0");
    return testo.trimmed();
}

QDateTime DataSuccessiva(const QDateTime& data, int unita, int n)
{
    switch (unita) {
    case kMinuti:
        // Widened before multiplying: an increment of nine digits times 60 would overflow a 32-bit
        // int.
        return data.addSecs(qint64(n) * 60);
    case kOre:
        return data.addSecs(qint64(n) * 3600);
    case kGiorni:
        return data.addDays(n);
    case kMesi:
        // From 31 January one step leads to 2 March, or 1 March in a leap year.
        return data.addDays(qint64(n) * 30);
    default:
        return data;
    }
}

std::optional<DefaultTipo> DefaultTipoAttivita(db::Database& db, const QString& codice)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COSTO_DEF, DURATA_U, DURATA_V FROM TIPOINT WHERE COD = ?"),
        db::RecordsetType::Snapshot, {codice});
    if (rs.eof())
        return std::nullopt;
    DefaultTipo d;
    const QVariant costo = rs.value(QStringLiteral("COSTO_DEF"));
    d.costo = vb::Format(vb::Variant(costo.isNull() ? 0.0 : costo.toDouble()),
                         QStringLiteral("###,###,##0.00"));
    // Upper-cased first, so the letter case stored in DURATA_U makes no difference to the unit
    // picked.
    d.unita = Durata2IdCombo(rs.value(QStringLiteral("DURATA_U")).toString().toUpper());
    const QVariant durata = rs.value(QStringLiteral("DURATA_V"));
    d.incremento = durata.isNull() ? QStringLiteral("0") : durata.toString();
    return d;
}

int PulsMod(db::Database& db, ui::Prompter& p, const ModificheMassa& m, const AmbitoMassa& a,
            const QDateTime& adesso, const Avanzamento& pbar)
{
    // attenzione returns false; the comma drops it and makes the result 0, the count of rows
    // changed.
    if (std::none_of(m.imposta.begin(), m.imposta.end(), [](bool b) { return b; }))
        return attenzione(p, QStringLiteral("Nessuna modifica selezionata.")), 0;
    if (a.elenco.isEmpty())
        return attenzione(p, QStringLiteral("Nessuna selezione possibile.")), 0;
    // An empty selection stands for the whole list, which is why it takes a question of its own.
    const bool tutte = a.selezione.isEmpty();
    if (tutte
        && p.msgBox(QStringLiteral("Nessuna selezione è attiva.\rSi desidera apportare le "
                                   "modifiche a tutte le attività ?"),
                    ui::vbInformation | ui::vbYesNo)
               != ui::vbYes)
        return 0;
    // The database is asked only when soloSvolte is set. The answer does not stop the change, it
    // only adds a warning to the last question.
    const bool svolte = a.soloSvolte && contieneSvolte(db, a, tutte, pbar);
    // Resets the bar that contieneSvolte may have moved, before a message or a question can end
    // the run.
    avanza(pbar, 0, 0);
    if (!verificaValori(p, m))
        return 0;
    QString domanda = QStringLiteral("Applicare le modifiche impostate a tutti i clienti "
                                     "selezionati ?");
    if (svolte)
        domanda += QStringLiteral("\r\rAttenzione esistono alcune attività già svolte.");
    if (p.msgBox(domanda, ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return 0;
    const QList<int>& righe = tutte ? a.elenco : a.selezione;
    scriviRighe(db, m, righe, adesso, pbar);
    avanza(pbar, 0, 0);
    return int(righe.size());
}

int ImportaClienti(db::Database& db, ui::Prompter& p, const QStringList& scelta,
                   const DestinazioneImport& d, const common::LoginState& login,
                   const QDateTime& adesso, const Avanzamento& pbar)
{
    // The first entry is a marker and the codes follow it, so a cancelled search, or one with no
    // codes, ends here without a question.
    if (scelta.size() < 2 || scelta.first() != u"S")
        return 0;
    const int n = int(scelta.size()) - 1;
    if (p.msgBox(QStringLiteral("Aggiungere i %1 clienti selezionati alla pianificazione ?").arg(n),
                 ui::vbInformation | ui::vbYesNo)
        != ui::vbYes)
        return 0;
    // Stays 0 when the type is unknown. It is read once, so all the new activities carry the same
    // cost.
    double costo = 0;
    db::Recordset tipo = db.openRecordset(
        QStringLiteral("SELECT COSTO_DEF FROM TIPOINT WHERE COD = ?"), db::RecordsetType::Snapshot,
        {d.DefaultTipo});
    // The default cost is a single: written as its shortest decimal, 0.1 stays 0.1.
    if (!tipo.eof())
        costo = QString::number(common::LeggiValoreNumerico(tipo.value(0), 0), 'g', 7).toDouble();
    const QString creatore = CreatoreAttivita(login);
    avanza(pbar, 0, n);
    db::Transaction tx(db);
    // Starts at 1 to skip the marker. A code present twice in scelta gets two activities.
    for (int i = 1; i <= n; ++i) {
        // The empty STATO marks the activity as still to do, and DATA is the default day at
        // midnight.
        db.execute(QStringLiteral("INSERT INTO NOTECLI (ID_PIANO, CODCLI, DATA, AGENTE, TIPO, "
                                  "STATO, COSTO, CREATOR, LastUpdate) "
                                  "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)"),
                   db::ExecuteMode::FailOnError,
                   {d.CodPiano, scelta.at(i), QDateTime(d.DefaultData, QTime(0, 0)),
                    d.DefaultAgente, d.DefaultTipo, costo, creatore, adesso});
        avanza(pbar, i, n);
    }
    tx.commit();
    avanza(pbar, 0, 0);
    return n;
}

}  // namespace ordivo::planning
