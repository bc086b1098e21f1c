// The card's client list: the codes in order, a page at a time, and the one row shown.
#include "masterdata/clients/FClientiLogicElenco.h"

#include "common/CriterioRicerca.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/TableDef.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QStringList>

namespace ordivo::masterdata {

namespace {

QString colonna(const QString& campo) { return u'[' + campo + u']'; }

// Goes by the name, not by the column's type: "DATAINS" counts as a date field, "LASTUPDATE" does
// not.
bool campoData(const QString& campo) {
    return campo.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive);
}

// An index leads with the field over every row: a page of the list in its order seeks there.
// In another order each page would sort the whole table again, and a search walking the list
// reads page after page: such a list is read whole, once.
bool ordineConIndice(const db::TableDef& def, const QString& campo) {
    // An index that ignores nulls would leave out clients whose field is empty, and a descending
    // one runs against the ORDER BY. A field that comes second or later in an index does not count
    // either.
    for (const db::Index& i : def.indexes)
        if (!i.ignoreNulls && !i.fields.empty() && !i.fields.front().descending &&
            i.fields.front().name.compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

ElencoClienti::ElencoClienti(db::Database& db, QString agente)
    : m_db(db), m_agente(std::move(agente)) {}

// The order field and the paging choice are set before apriChiavi, which reads both. An unknown
// field throws before any member changes, so the list already loaded stays usable.
void ElencoClienti::Caricadati(QString& campoOrd) {
    if (campoOrd.isEmpty()) campoOrd = QStringLiteral("RAGSOC");
    // The field names an ORDER BY: only a column of CLIENTI may stand there.
    const db::TableDef def = m_db.tableDef(QStringLiteral("CLIENTI"));
    const db::Field* campo = def.field(campoOrd);
    if (!campo) throw db::Error(db::err::ItemNotFound, QStringLiteral("Elemento non trovato in questo insieme."));
    // Takes the table's own spelling of the name, whatever case the caller used.
    m_campoOrd = campo->name;
    m_paginato = ordineConIndice(def, m_campoOrd);
    m_campoExtra.clear();
    apriChiavi({});
    primo();
}

QueryClienti QueryElencoClienti(const QString& campoOrd, const QString& campoExtra,
                                const QString& agente) {
    // CODICE has to stay the first column, because codiceCorrente and oltreEliminati read it as
    // value(0). A field already listed is not added twice: order "ragsoc" with search field "CAP"
    // selects [CODICE],[RAGSOC],[CAP].
    QStringList campi{QStringLiteral("CODICE"), QStringLiteral("RAGSOC")};
    for (const QString& c : {campoOrd, campoExtra})
        if (!c.isEmpty() && !campi.contains(c, Qt::CaseInsensitive)) campi << c;
    QStringList colonne;
    for (const QString& c : campi) colonne << colonna(c);
    QueryClienti q;
    q.sql = QStringLiteral("SELECT ") + colonne.join(u',') + QStringLiteral(" FROM CLIENTI");
    if (!agente.isEmpty()) {
        // One row per client, however many firms the agent serves it for.
        q.sql += QStringLiteral(" WHERE CODICE IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE = ?)");
        q.parametri << agente;
    }
    q.sql += QStringLiteral(" ORDER BY ") + colonna(campoOrd);
    return q;
}

// Replaces the key recordset, so the place in the list is lost: each caller moves to a client
// afterwards. The extra field is recorded only once the open has succeeded.
void ElencoClienti::apriChiavi(const QString& campoExtra) {
    const QueryClienti q = QueryElencoClienti(m_campoOrd, campoExtra, m_agente);
    m_chiavi = m_paginato ? db::openPagedDynaset(m_db, q.sql, q.parametri)
                          : m_db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
    m_campoExtra = campoExtra;
}

void ElencoClienti::apriRiga() {
    // With no current client the parameter is null, and a comparison with null matches no row:
    // m_riga is then open but empty.
    const QVariant codice = haCorrente() ? QVariant(codiceCorrente()) : QVariant();
    m_riga = m_db.openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"),
                                db::RecordsetType::Dynaset, {codice});
}

int ElencoClienti::conteggio() const { return m_chiavi.isOpen() ? m_chiavi.recordCount() : 0; }

bool ElencoClienti::vuoto() const {
    // Looks for one row at most, so a paged list is not counted just to learn whether it has any.
    return !m_chiavi.isOpen() || m_chiavi.recordCountUpTo(1) == 0;
}

int ElencoClienti::posizione() const {
    if (vuoto()) return -1;
    return m_chiavi.absolutePosition();
}

QString ElencoClienti::codiceCorrente() const {
    return haCorrente() ? m_chiavi.value(0).toString() : QString();
}

// True means a living client was found in the direction asked. False can still leave the list on a
// client, the nearest one the other way, so callers must not read it as "no current row".
bool ElencoClienti::oltreEliminati(int verso) {
    for (int giro = 0; giro < 2; ++giro) {
        while (!m_chiavi.eof() && !m_chiavi.bof()) {
            try {
                // The value is thrown away: reading it is what raises RecordDeleted for a row that
                // has gone. Any other error goes up to the caller.
                m_chiavi.value(0);
                return giro == 0;
            } catch (const db::Error& e) {
                if (e.number() != db::err::RecordDeleted) throw;
            }
            if (verso > 0) m_chiavi.moveNext();
            else m_chiavi.movePrevious();
        }
        // Past an end: the nearest client the other way.
        verso = -verso;
        if (vuoto()) return false;
        // The direction has just been turned: a forward walk that ran off the end restarts from
        // the last row and goes backwards, a backward one from the first row and forwards.
        if (verso > 0) m_chiavi.moveFirst();
        else m_chiavi.moveLast();
    }
    return false;
}

void ElencoClienti::primo() {
    if (!vuoto()) {
        m_chiavi.moveFirst();
        oltreEliminati(1);
    }
    // Runs for an empty list too, so m_riga does not keep showing a client of the list loaded
    // before.
    apriRiga();
}

void ElencoClienti::ultimo() {
    if (!vuoto()) {
        m_chiavi.moveLast();
        oltreEliminati(-1);
    }
    apriRiga();
}

// Moved on without a count: the list's end is where the next code is missing.
bool ElencoClienti::successivo() {
    if (!haCorrente()) return false;
    m_chiavi.moveNext();
    if (!oltreEliminati(1)) return false;  // back on the last client, where it stood
    apriRiga();
    return true;
}

bool ElencoClienti::precedente() {
    // The first client stops here, before any move, so the list is not taken past its beginning.
    if (!haCorrente() || posizione() <= 0) return false;
    m_chiavi.movePrevious();
    if (!oltreEliminati(-1)) return false;
    apriRiga();
    return true;
}

void ElencoClienti::vaiA(int pos) {
    // Reads only as far as the position asked. With 25 clients, position 40 gives fino 25 and
    // lands on 24; position -3 asks for one row and lands on 0.
    const int fino = m_chiavi.isOpen() ? m_chiavi.recordCountUpTo(std::max(pos, 0) + 1) : 0;
    if (fino == 0) return;
    m_chiavi.setAbsolutePosition(std::clamp(pos, 0, fino - 1));
    oltreEliminati(1);
    apriRiga();
}

bool ElencoClienti::trovaCodice(const QString& codice) {
    if (vuoto() || !m_chiavi.findFirst(QStringLiteral("[CODICE] = ") + db::jetText(codice)))
        return false;
    apriRiga();
    return true;
}

void ElencoClienti::ricarica(const QString& codice) {
    // Keeps the extra search column, so a repeated search on the same field need not open the list
    // again.
    apriChiavi(m_campoExtra);
    if (!trovaCodice(codice)) primo();
}

void ElencoClienti::rileggiRiga() { apriRiga(); }

QString ElencoClienti::criterio(const QString& campo, const QString& valore, bool esatta,
                                bool* dataNonValida) const {
    // No criterion comes back as an empty text with the flag set, so the flag has to be tested
    // before the text is used.
    const std::optional<QString> c = common::CriterioRicerca(campo, valore, esatta);
    *dataNonValida = !c;
    return c.value_or(QString());
}

ElencoClienti::Esito ElencoClienti::Ricerca(const QString& campo, const QString& valore,
                                            bool indietro, bool esatta, ui::Prompter& prompter) {
    // A blank value is reported only through the result; the other failures show a message as
    // well.
    if (valore.trimmed().isEmpty()) return Esito::ValoreVuoto;
    bool dataNonValida = false;
    const QString crit = criterio(campo, valore, esatta, &dataNonValida);
    if (dataNonValida) {
        prompter.msgBox(QStringLiteral("Data di ricerca non valida"));
        return Esito::DataNonValida;
    }
    // The criterion can only test a column the keys carry, so a new field reopens them with it in
    // place of the previous extra one. The code is read before the reopening and found again after
    // it, so the search goes on from the same client and not from the top.
    if (m_chiavi.isOpen() && m_chiavi.fieldIndex(campo) < 0) {
        const QString codice = codiceCorrente();
        apriChiavi(campo);
        if (!codice.isEmpty()) m_chiavi.findFirst(QStringLiteral("[CODICE] = ") + db::jetText(codice));
    }
    if (!common::TrovaNelGiro(m_chiavi, crit, indietro, esatta)) {
        prompter.msgBox(QStringLiteral("Impossibile trovare il cliente richiesto."),
                        ui::vbInformation);
        return Esito::NonTrovato;
    }
    apriRiga();
    return Esito::Trovato;
}

bool ElencoClienti::Lettera(int indice) {
    // A date order has no letters: the bar leaves the card where it is.
    if (vuoto() || campoData(m_campoOrd)) return false;
    // Index 0 is A, 2 is C; the caller keeps it within the alphabet. When no name starts with C,
    // the >= test lands on the first later one, such as a D.
    const QString lettera(QChar(u'A' + indice));
    if (!m_chiavi.findFirst(colonna(m_campoOrd) + QStringLiteral(" >= ") + db::jetText(lettera)))
        return false;
    apriRiga();
    return true;
}

std::optional<QList<VoceRecente>> LeggiRecenti(const settings::UserStore& store) {
    const auto valori = store.values(QLatin1String(kSezioneRecenti));
    if (valori.isEmpty()) return std::nullopt;
    QList<VoceRecente> voci;
    // Gives five entries, Pos0 to Pos4, whatever is stored: a value that is missing or has no bar
    // becomes a hidden entry, so the others keep their index.
    for (int i = 0; i < 5; ++i) {
        const QString chiave = QStringLiteral("Pos%1").arg(i);
        const QString valore = store.value(QLatin1String(kSezioneRecenti), chiave);
        VoceRecente v;
        // Splits at the first bar, so "C01|ALFA|BETA" gives code "C01" and caption "ALFA|BETA".
        const qsizetype barra = valore.indexOf(u'|');
        if (barra >= 0) {
            v.visibile = true;
            v.codice = valore.left(barra);
            v.didascalia = valore.mid(barra + 1);
        }
        voci << v;
    }
    return voci;
}

// LeggiRecenti takes this text apart again: the code must come first and the separator must match
// there.
QString VoceElencoRecenti(const QString& codice, const QString& ragSoc) {
    return codice + u'|' + ragSoc;
}

}  // namespace ordivo::masterdata
