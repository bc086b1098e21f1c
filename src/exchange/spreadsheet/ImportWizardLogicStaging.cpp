// Staging sheet rows in the scratch work tables, and copying them into the main tables.
#include "exchange/spreadsheet/ImportWizardLogicStaging.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <exception>

namespace ordivo::exchange {

namespace {

// Reads the chosen sheet range row by row into a work table of a scratch database, and later
// copies those rows into the main table of the same name. analizzaRighe drives the first half: it
// hands each data row to a callback, while Cadenza holds the open transaction and paces the
// progress calls. RigaLavoro builds one work row and gathers its errors as text, and esitoStaging
// counts the row and writes its outcome beside it. copiaRighe is the second half: it needs the
// work rows already staged, and ends at the first database error.
const QString kCr = QStringLiteral("\r");

}  // namespace

db::Database apriDatabaseLavoro() {
    return db::Database::open(
        settings::fileInFolder(settings::PathLocale, QStringLiteral("stampe.db")));
}

// An empty area gives 0, so analizzaRighe makes no pass over it. Only the first area counts: rows
// 4 to 8 give 8 - 4 + 1 = 5.
int DatiAnalisi::righe() const {
    return area.isEmpty() ? 0 : area.front().last.row - area.front().first.row + 1;
}

// r and c count from 1 but the area's corner from 0, hence the - 1: with the corner at row 4, r =
// 3 reads row 6. The area must not be empty.
const sheet::Cell& DatiAnalisi::cella(int r, int c) const {
    const sheet::CellArea& a = area.front();
    return foglio->cell(a.first.row + r - 1, a.first.column + c - 1);
}

QString DatiAnalisi::testo(int r, int c) const { return sheet::cellText(cella(r, c)); }

// No - 1 here, since the result counts from 1: a corner at row 4 makes r = 1 sheet row 5.
int DatiAnalisi::rigaFoglio(int r) const { return area.front().first.row + r; }

void DatiAnalisi::scriviEsito(int r, const QString& tipo, const QString& messaggio) const {
    ScriviLog(*foglio, rigaFoglio(r), colonnaRisultati, tipo, messaggio);
}

Cadenza::Cadenza(db::Database& lavoro, AvanzamentoAnalisi avanza)
    : m_lavoro(lavoro), m_avanza(std::move(avanza)),
      m_lotto(std::make_unique<db::Transaction>(lavoro)) {
    m_t.start();
}

// A normal end writes the rows staged since the last commit. The batch is missing if confermaStop
// threw, hence the null test.
Cadenza::~Cadenza() {
    // On an error the batch is undone with its transaction.
    if (m_lotto && std::uncaught_exceptions() == 0) m_lotto->commit();
}

bool Cadenza::dopoRiga(int r, bool ultima, const Contatori& contatori) {
    // Without mostra there is neither progress nor a way to stop. Otherwise a row that comes 30 ms
    // after the last call is passed over, unless it is the last.
    if (!m_avanza.mostra || (!ultima && m_t.elapsed() < 50)) return true;
    const bool stop = m_avanza.mostra(r, contatori);
    // Restarted after the call, so the time spent drawing does not count toward the 50 ms.
    m_t.restart();
    if (!stop) return true;
    m_lotto->commit();
    m_lotto.reset();
    const bool fine = !m_avanza.confermaStop || m_avanza.confermaStop();
    // A new batch opens whatever the answer, as the staging may go on; after a confirmed stop it
    // stays empty.
    m_lotto = std::make_unique<db::Transaction>(m_lavoro);
    return !fine;
}

Contatori analizzaRighe(const DatiAnalisi& dati, db::Database& lavoro,
                        const AvanzamentoAnalisi& avanza,
                        const std::function<void(int r, Contatori& c)>& analizza) {
    Contatori c{};
    Cadenza cadenza(lavoro, avanza);
    const int ultima = dati.righe();
    // With a header the count starts at 2, so a range holding the header alone gives no pass.
    for (int r = dati.primaRiga(); r <= ultima; ++r) {
        analizza(r, c);
        // Summed again after each row, so analizza must raise one of the four: 3 added, 1 changed,
        // 0 discarded and 2 with problems make 6.
        c[Analizzate] = c[Aggiunte] + c[Modificate] + c[Scartate] + c[ConProblemi];
        if (!cadenza.dopoRiga(r, r == ultima, c)) break;
    }
    return c;
}

// errore wins over esiste, so a row that exists but has a refused value counts as a problem.
// Exactly one counter rises per call.
void esitoStaging(const DatiAnalisi& dati, int r, bool errore, const QString& messaggio,
                  bool esiste, Contatori& c) {
    if (errore) {
        ++c[ConProblemi];
        dati.scriviEsito(r, QStringLiteral("E"), messaggio);
    } else if (esiste) {
        ++c[Modificate];
        dati.scriviEsito(r, QStringLiteral("O"), QStringLiteral("Modificato"));
    } else {
        ++c[Aggiunte];
        dati.scriviEsito(r, QStringLiteral("O"), QStringLiteral("Aggiunto"));
    }
}

QString rigaConversione(const QString& campo) {
    return QStringLiteral("Errore conversione tipo dati per il campo ") + campo + kCr;
}

// The new record stays open from here until salva or annulla ends it.
RigaLavoro::RigaLavoro(db::Recordset& lavoro) : m_rs(lavoro) { m_rs.addNew(); }

// Only db::Error counts as a refusal; other exceptions reach the caller. The row stays open, so
// the remaining fields can be tried and their errors told together.
template <typename Scrittura>
bool RigaLavoro::scrivi(const QString& campo, Scrittura&& scrittura) {
    try {
        scrittura();
        return true;
    } catch (const db::Error& e) {
        m_ultimo = QString::fromStdString(e.what());
        rifiuta(campo);
        return false;
    }
}

bool RigaLavoro::impostaValore(const QString& campo, const QVariant& valore) {
    return scrivi(campo, [&] { m_rs.setValue(campo, valore); });
}

bool RigaLavoro::imposta(const QString& campo, const QString& testo) {
    return imposta(m_rs.fieldIndex(campo), campo, testo);
}

bool RigaLavoro::imposta(int i, const QString& campo, const QString& testo) {
    if (i < 0) return impostaValore(campo, testo);  // the table lacks it: told as refused
    // The conversion runs inside the guarded call, so a db::Error from it is a refusal like one
    // from setValue.
    return scrivi(campo, [&] { m_rs.setValue(i, valoreDaTesto(m_rs.field(i), testo)); });
}

bool RigaLavoro::impostaCella(const QString& campo, const sheet::Cell& cella) {
    const int i = m_rs.fieldIndex(campo);
    if (i < 0) return impostaValore(campo, sheet::cellText(cella));
    return scrivi(campo, [&] { m_rs.setValue(i, valoreDaCella(m_rs.field(i), cella)); });
}

// Adds to the message, so two refused fields leave two lines, and the flag stays up for the rest
// of the row.
void RigaLavoro::rifiuta(const QString& campo) {
    m_messaggio += rigaConversione(campo);
    m_errore = true;
}

// Saves whatever was set, even after refusals: a caller that wants no partial row asks errore()
// first.
bool RigaLavoro::salva() {
    try {
        m_rs.update();
        return true;
    } catch (const db::Error& e) {
        m_ultimo = QString::fromStdString(e.what());
        m_messaggio += QStringLiteral("Errore in fase di inserimento ") + m_ultimo + kCr;
        m_errore = true;
        annulla();
        return false;
    }
}

void RigaLavoro::annulla() {
    if (m_rs.editMode() != db::EditMode::None) m_rs.cancelUpdate();
}

QString ProblemaTrasferimento::testo() const {
    QString t = QStringLiteral("Codice ") + chiave;
    if (!campo.isEmpty()) t += QStringLiteral(", campo ") + campo;
    return t + QStringLiteral(": ") + descrizione;
}

QStringList campiCollegati(const std::vector<CampoCollegato>& campi,
                           std::optional<bool> listino) {
    QStringList out;
    for (size_t k = 1; k < campi.size(); ++k)
        if (!listino || campi[k].ListinoSecondario == *listino) out << campi[k].NomeCampo;
    return out;
}

namespace {

// The work table's columns to copy, each with its place in the main table; the key fields
// first. Names come from the tables' own definitions.
struct Mappa {
    QStringList colonne;
    std::vector<int> dest;   // per column, in the main table
    int lastUpdate = -1;     // in the main table
};

// Skips a name that either table lacks, and a repeated one whatever its case, as campi holds the
// keys again: keys {A} with fields {a, B} give columns A, B. copiaRighe takes column k for key k,
// so every key must exist in both tables.
Mappa mappa(const db::Database& lavoro, const db::Recordset& dest, const QString& tabella,
            const QStringList& chiavi, const QStringList& campi) {
    Mappa m;
    const db::TableDef def = lavoro.tableDef(tabella);
    for (const QString& nome : chiavi + campi) {
        const db::Field* f = def.field(nome);
        const int d = dest.fieldIndex(nome);
        if (!f || d < 0 || m.colonne.contains(f->name, Qt::CaseInsensitive)) continue;
        m.colonne << f->name;
        m.dest.push_back(d);
    }
    m.lastUpdate = dest.fieldIndex(QStringLiteral("LASTUPDATE"));
    return m;
}

// The brackets let names with spaces or reserved words stand in the SELECT.
QString elenco(const QStringList& colonne) {
    QStringList quoted;
    for (const QString& c : colonne) quoted << u'[' + c + u']';
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

EsitoCopia copiaRighe(db::Database& lavoro, db::Database& principale, const QString& tabella,
                      const QString& indice, const QStringList& chiavi, const QStringList& campi,
                      const std::function<void(int fatte, int totale)>& avanza) {
    EsitoCopia esito;
    db::Recordset rd = principale.openRecordset(tabella, db::RecordsetType::Table);
    rd.setIndex(indice);
    const Mappa m = mappa(lavoro, rd, tabella, chiavi, campi);
    const int totale = lavoro.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + tabella,
                                            db::RecordsetType::Snapshot).value(0).toInt();
    if (totale == 0) return esito;
    db::Recordset rl = lavoro.openRecordset(
        QStringLiteral("SELECT ") + elenco(m.colonne) + QStringLiteral(" FROM ") + tabella,
        db::RecordsetType::ForwardOnly);
    // Read once, so all the rows stamped by one copy carry the same time.
    const QDateTime adesso = vb::Clock::instance().now();
    const int nChiavi = int(chiavi.size());
    QVariantList chiave;  // its room kept from row to row
    for (; !rl.eof(); rl.moveNext()) {
        chiave.clear();
        for (int k = 0; k < nChiavi; ++k) chiave << rl.value(k);
        // The key's text is written only for a row that stops the copy.
        ProblemaTrasferimento p;
        try {
            if (rd.seek(QStringLiteral("="), chiave))
                rd.edit();
            else
                rd.addNew();
            bool conData = false;
            for (int c = 0; c < int(m.colonne.size()); ++c) {
                const QVariant v = c < nChiavi ? chiave[c] : rl.value(c);  // keys read once
                if (v.isNull()) continue;
                // Noted before the write, so an error names the field it came from; cleared below,
                // so a failed update is told of the row as a whole.
                p.campo = m.colonne[c];
                rd.setValue(m.dest[size_t(c)], v);
                if (m.dest[size_t(c)] == m.lastUpdate) conData = true;
            }
            p.campo.clear();
            // A date brought by the row itself is kept; the copy's own time fills in only where
            // there was none.
            if (m.lastUpdate >= 0 && !conData) rd.setValue(m.lastUpdate, adesso);
            rd.update();
        } catch (const db::Error& e) {
            // The half-written record is dropped here; rows already copied are left to the
            // caller's transaction.
            if (rd.editMode() != db::EditMode::None) rd.cancelUpdate();
            QStringList testi;
            for (const QVariant& v : chiave) testi << v.toString();
            p.chiave = testi.join(QStringLiteral(" / "));
            p.descrizione = QString::fromStdString(e.what());
            esito.problema = p;
            return esito;
        }
        ++esito.copiate;
        if (avanza) avanza(esito.copiate, totale);
    }
    return esito;
}

}  // namespace ordivo::exchange
