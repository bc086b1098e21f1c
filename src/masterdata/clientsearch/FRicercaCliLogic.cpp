// The client search engine: statements, the chain of steps and its undo.
#include "masterdata/clientsearch/FRicercaCliLogic.h"

#include "common/ProgramState.h"

#include "platform/db/JetLiteral.h"

namespace ordivo::masterdata {

namespace {

// Builds the SQL of client searches and keeps the state that lets them be combined. A saved
// statement is first chosen for the user, then filled with values, and becomes one step that
// selects client codes; ComponiCatena joins the steps into a single query on CLIENTI.
// MotoreRicerca holds the steps, the lines describing them and at most one earlier result. A new
// step is opened as a recordset before any of that state is replaced.
const QString kInattivo = QStringLiteral(" and INATTIVO=FALSE ");

// The step's statement becomes a subquery of IN, so it has to return a single column of client
// codes. An inverted step reads CODICE NOT IN (...).
QString condizione(const PassoRicerca& p)
{
    return QStringLiteral("CODICE ") + (p.inverti ? QStringLiteral("NOT") : QString())
           + QStringLiteral(" IN (") + p.sql + u')';
}

QString separatore()
{
    return QString(30, u'=');
}

}  // namespace

UtenteRicerca UtenteCorrente()
{
    const auto& l = common::Login;
    // Both flags are needed: a limited user outside the restricted mode searches like anyone else.
    return {l.UtenteLimitato && l.ModalitaRistretta, l.CodAgenteUtente};
}

QString StatementElencoCompleto(const UtenteRicerca& utente)
{
    if (!utente.ristretto) return QStringLiteral("SELECT * FROM CLIENTI WHERE INATTIVO=FALSE");
    // A subquery is used because a client may have several rows in CLIDITT; a join would list it
    // once for each.
    return QStringLiteral("SELECT * FROM CLIENTI WHERE INATTIVO=FALSE AND CODICE IN "
                          "(SELECT CODCLI FROM CLIDITT WHERE CODAGE = %1)")
        .arg(db::jetText(utente.codAgente));
}

std::optional<QString> StatementRicerca(const QVariant& sql, const QVariant& sqlLimitata,
                                        const UtenteRicerca& utente)
{
    if (utente.ristretto) {
        if (sqlLimitata.isNull() || sqlLimitata.toString() == u"**") return std::nullopt;
        // The condition is appended as plain text starting with "and", so the saved statement must
        // end inside its WHERE clause.
        QString s = sqlLimitata.toString() + kInattivo;
        QString codice = utente.codAgente;
        // Each XXXX becomes the agent's code with its quotes doubled, so D'1 goes in as D''1 and
        // reads as one quote within a quoted literal.
        return s.replace(QStringLiteral("XXXX"), codice.replace(u'\'', QStringLiteral("''")));
    }
    const QString s = sql.toString();
    // The test is case-sensitive on purpose: a search that names INATTIVO decides it itself.
    return s.contains(QStringLiteral("INATTIVO")) ? s : s + kInattivo;
}

// Needs at least one step, or the WHERE would be left empty. The first step's connective is not
// used.
QString ComponiCatena(const std::vector<PassoRicerca>& passi, const UtenteRicerca& utente)
{
    QString cond;
    for (const PassoRicerca& p : passi) {
        if (cond.isEmpty()) {
            cond = condizione(p);
            continue;
        }
        const QString conn = p.connettivo == Connettivo::Or ? QStringLiteral(" OR ")
                                                            : QStringLiteral(" AND ");
        // What was built so far is bracketed before each new step, because AND binds tighter than
        // OR in SQL. Steps A, OR B, AND C give ((A) OR B) AND C; without brackets B AND C would be
        // taken first.
        cond = u'(' + cond + u')' + conn + condizione(p);
    }
    // The agent's condition is joined outside the bracketed chain, so no OR within it can widen
    // the result. arg works on the last literal alone, leaving any percent sign in the steps'
    // values untouched.
    if (utente.ristretto)
        cond = u'(' + cond + QStringLiteral(") AND CODICE IN (SELECT CODCLI FROM CLIDITT "
                                            "WHERE CODAGE = %1)").arg(db::jetText(utente.codAgente));
    return QStringLiteral("SELECT * FROM CLIENTI WHERE ") + cond;
}

QString MotoreRicerca::statementCorrente() const
{
    return m_passi.empty() ? QString() : ComponiCatena(m_passi, m_utente);
}

db::Recordset MotoreRicerca::ElencoCompleto(const UtenteRicerca& utente)
{
    m_righe = QStringList{QString::fromLatin1(kNessunFiltro)};
    m_passi.clear();
    m_precedente.reset();
    return m_db.openRecordset(StatementElencoCompleto(utente));
}

// Combining needs both the request and an existing chain; otherwise the step starts a new chain.
// Searching for empty fields overrides the inversion.
db::Recordset MotoreRicerca::Esegui(const RichiestaRicerca& r, const db::Recordset* mostrato)
{
    const bool combinato = r.combina && !m_passi.empty();
    const bool inverti = r.inverti && !r.escludiNulli;
    const StatementConValori s = ApplicaValori(r.statement, r.valori, inverti, r.escludiNulli);

    QStringList righe = (!combinato || m_righe.size() == 1) ? QStringList() : m_righe;
    righe << separatore();
    if (combinato) righe << (r.connettivo == Connettivo::Or ? u"OR"_qs : u"AND"_qs);
    righe << r.intestazione;
    righe << s.righe;

    // The new chain is built in a copy and the query opened from it. If opening raises, the
    // members have not been touched and still describe the result on screen.
    std::vector<PassoRicerca> passi = combinato ? m_passi : std::vector<PassoRicerca>{};
    passi.push_back({combinato ? r.connettivo : Connettivo::Nessuno, inverti, s.sql});
    db::Recordset nuovo = m_db.openRecordset(ComponiCatena(passi, r.utente));

    // Steps and lines are saved with the clone before they are overwritten below, so that an undo
    // brings back all three together.
    if (combinato && mostrato && mostrato->isOpen())
        m_precedente = Precedente{mostrato->clone(), m_passi, m_righe};
    else
        m_precedente.reset();  // a plain step starts a new chain: nothing to go back to
    m_passi = std::move(passi);
    m_righe = std::move(righe);
    m_utente = r.utente;
    return nuovo;
}

std::optional<db::Recordset> MotoreRicerca::Annulla()
{
    if (!m_precedente) return std::nullopt;
    // The saved state is moved out and cleared, so there is one step back only: after A, B and C,
    // the first call returns to A and B and a second returns nothing.
    Precedente p = std::move(*m_precedente);
    m_precedente.reset();
    m_passi = std::move(p.passi);
    m_righe = std::move(p.righe);
    return std::move(p.risultato);
}

db::Recordset ApriListaParametro(db::Database& db, const DefinizioneParametro& d)
{
    // Table and fields come from the shipped store, never from what the user types.
    return db.openRecordset(QStringLiteral("SELECT %1,%2 FROM %3 ORDER BY %1")
                                .arg(d.campoVisualizzato, d.campoValore, d.tabella),
                            db::RecordsetType::Snapshot);
}

QString TestoTrovati(int n)
{
    if (n <= 0) return QStringLiteral("Nessun cliente trovato.");
    return QStringLiteral("Trovati %1 clienti.").arg(n);
}

}  // namespace ordivo::masterdata
