// Settling one due date collection by collection.
#include "accounts/collections/FSaldaInsolutoLogic.h"

#include "accounts/collections/FSaldaPartiteLogic.h"
#include "accounts/collections/RegistraRisoluzione.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::accounts {

namespace {

using db::RecordsetType;

// Opens, lists, edits and settles the collections behind one due date, talking to the user only
// through a Prompter. Collections live in RISOLTI and are tied to the due date in PAGAM through
// PAGAM_RISOLTI, so most steps work on the join of the last two. Edits to cells leave PAGAM alone:
// its paid, open and commission fields are rewritten only by ChiudiInsoluto, which validates the
// rows, totals them, asks how to close and then writes. Additions, deletions and the settlement
// each write inside their own transaction, committed as the last step. Amounts come in pairs, a
// `_VAL` field and a twin holding that value times the conversion factor.
const QString kMoneta = QStringLiteral("###,###,##0.00");

double num(const db::Recordset& rs, const QString& campo) {
    return common::readNumberExact(rs.value(campo), 0);
}

// Brings an amount to two decimals so that later tests against 0 or against the due amount can use
// plain equality.
double centesimi(double x) { return common::ArrotondaValore(x, 2); }

// A null field and an empty string both count as not filled in, so clearing a cell has the same
// effect as never typing in it.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// Opened as a dynaset because ChiudiInsoluto edits the row it gets back; the read-only callers
// share the same query. A missing key throws instead of returning an empty recordset, so callers
// can read fields without testing eof.
db::Recordset rigaScadenza(db::Database& db, int idPag) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG = ?"),
                                        RecordsetType::Dynaset, {idPag});
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    return rs;
}

// Both joined tables have an IDRIS column, hence the prefixed name. The recordset must be one from
// ApriPagamentiInsoluto, or a clone of it, standing on a row.
int idRisCorrente(const db::Recordset& rs) {
    return rs.value(QStringLiteral("RISOLTI.IDRIS")).toInt();
}

// The reasons a collection cannot be accepted, empty when it can.
QString motivi(const db::Recordset& rs) {
    QString m;
    if (rs.value(QStringLiteral("CODICE")).isNull())
        m = QStringLiteral("  * E' Necessario immettere un codice di risoluzione.");
    if (rs.value(QStringLiteral("DATAASS")).isNull())
        m += QStringLiteral("\r  * E' Indispensabile immettere una data corretta.");
    // Cheque number and bank go together: both filled or both empty pass, one alone is a reason to
    // refuse. ValidaDati relies on this when it later looks at NUMERO alone.
    const bool numero = !vuoto(rs.value(QStringLiteral("NUMERO")));
    const bool banca = !vuoto(rs.value(QStringLiteral("BANCA")));
    if (numero && !banca) m += QStringLiteral("\r *  Manca il nome della banca.");
    if (banca && !numero) m += QStringLiteral("\r *  Manca il numero dell' assegno.");
    return m;
}

// How "&Chiudi" settles: wholly, and with the commissions re-proportioned.
struct Chiusura {
    bool completa = false;
    bool riproporziona = false;
};

// Works out the closing choice from the due amount `a`, the paid total `p` and their difference
// `d`. No value means the user cancelled and the settlement must stop; a default Chiusura means
// settle with what was paid and leave the rest open.
std::optional<Chiusura> DomandeChiusura(double a, double p, double d, ui::Prompter& prompter) {
    Chiusura c;
    // No question when the amounts match or when nothing was paid. With 100 due, 100 paid gives d
    // = 0 and 0 paid gives d = 100, equal to `a`; 90 paid (d = 10) or 120 paid (d = -20) goes on
    // to ask.
    if (d == 0 || d == a) return c;
    const int stile = ui::vbYesNoCancel | ui::vbInformation | ui::vbDefaultButton2;
    const int r = prompter.msgBox(
        QStringLiteral("La scadenza risulta pagata parzialmente o oltre l'importo.\rSi desidera "
                       "chiuderla completamente ?\r\r(NB: Scegliendo <SI> l'importo da pagare "
                       "viene posto uguale all'importo pagato finora.)"),
        stile);
    if (r == ui::vbCancel) return std::nullopt;
    if (r != ui::vbYes) return c;
    // Only Yes closes the due date wholly. No and Cancel alike fall back to a partial settlement
    // here, unlike Cancel on the first question, which stops everything.
    c.completa = prompter.msgBox(QStringLiteral("Attenzione, vuoi davvero saldare l'importo di ") +
                                     vb::CStr(a) + QStringLiteral(" con ") + vb::CStr(p) +
                                     QStringLiteral("?"),
                                 stile) == ui::vbYes;
    if (c.completa)
        c.riproporziona =
            prompter.msgBox(QStringLiteral("L'importo totale e' diverso di quello della scadenza. "
                                           "\rSi desidera riaggiornare in maniera proporzionale "
                                           "le provvigioni ?"),
                            ui::vbYesNo | ui::vbInformation,
                            QStringLiteral("Attenzione")) == ui::vbYes;
    return c;
}

// Keeps the pair in step: `valore` goes to the `_VAL` field and `valore * fattore` to its twin.
// Writing through here avoids changing one without the other.
void impostaConTwin(db::Recordset& due, const QString& campo, double valore, double fattore) {
    due.setValue(campo + QStringLiteral("_VAL"), valore);
    due.setValue(campo, valore * fattore);
}

// The due date's settlement fields from what was paid.
void ScriviSaldoScadenza(db::Recordset& due, double a, double p, double d, const Chiusura& c,
                         double f) {
    // Closing wholly leaves nothing open whatever the difference; otherwise the difference stays
    // open, and it is negative when more was paid than due.
    const double e = c.completa ? 0 : d;
    impostaConTwin(due, QStringLiteral("PAGATO"), p, f);
    impostaConTwin(due, QStringLiteral("PARTESALDATA"), p, f);
    impostaConTwin(due, QStringLiteral("PARTEAPERTA"), e, f);
    // From here `importo` is the amount the due date ends up with, the old one or, when closed
    // wholly, the paid total. The status and the commission share below are measured against it.
    double importo = a;
    if (c.completa) {
        importo = p;
        impostaConTwin(due, QStringLiteral("IMPORTO"), p, f);
        if (c.riproporziona) {
            // Scales the total commissions by paid over due. With 100 due, 90 paid and a
            // TOTPROV_VAL of 5, r is 0.9 and the new total is 4.5. A due amount of 0 gives no
            // ratio, so the totals become 0.
            const double r = a != 0 ? p / a : 0;
            for (const QString& t : {QStringLiteral("TOTPROV"), QStringLiteral("TOTPROVSUB")})
                impostaConTwin(due, t, num(due, t + QStringLiteral("_VAL")) * r, f);
        }
    }
    due.setValue(QStringLiteral("SALDATA"), common::StatoSaldata(importo, p));
    // Share of the commission earned so far, with 0 when dividing would be meaningless. Paying 90
    // of 100 and leaving the rest open gives 0.9; closing wholly at 90 gives 1, because `importo`
    // is then 90 too.
    const double q = p == 0 || importo == 0 ? 0 : p / importo;
    // Must follow the re-proportioning, which rewrites the TOTPROV and TOTPROVSUB values read
    // here. Commissions keep four decimals, not the two used for amounts.
    impostaConTwin(due, QStringLiteral("VALPROV"),
                   common::ArrotondaValore(num(due, QStringLiteral("TOTPROV_VAL")) * q, 4), f);
    impostaConTwin(due, QStringLiteral("VALPROVSUB"),
                   common::ArrotondaValore(num(due, QStringLiteral("TOTPROVSUB_VAL")) * q, 4), f);
}

}  // namespace

ScadenzaInsoluta LeggiScadenzaInsoluta(db::Database& db, int idPag) {
    const db::Recordset rs = rigaScadenza(db, idPag);
    ScadenzaInsoluta s;
    s.idPag = idPag;
    s.ditta = rs.value(QStringLiteral("DITTA")).toString();
    s.codcli = rs.value(QStringLiteral("CODCLI")).toString();
    s.valuta = rs.value(QStringLiteral("VALUTA")).toString();
    s.fattConv = FattoreConversione(rs.value(QStringLiteral("FATTCONV")));
    s.importoVal = num(rs, QStringLiteral("IMPORTO_VAL"));
    // Kept as the stored variant, not turned into a number, because AggiungiPagamento copies it as
    // it is into IMPSCAD.
    s.importo = rs.value(QStringLiteral("IMPORTO"));
    s.scadenza = rs.value(QStringLiteral("SCADENZA"));
    s.numFat = rs.value(QStringLiteral("NUMFAT"));
    s.datFat = rs.value(QStringLiteral("DATFAT"));
    return s;
}

bool PreparaSaldaInsoluto(db::Database& db, int idPag, ui::Prompter& prompter) {
    const db::Recordset due = rigaScadenza(db, idPag);
    // Nothing to prepare, so the window may open without a question.
    if (!RichiedeIncassoAutomatico(db, idPag, num(due, QStringLiteral("PAGATO_VAL"))))
        return true;
    if (prompter.msgBox(QString::fromUtf8("Per il pagamento selezionato sono già stati inseriti "
                                          "incassi non registrati.\rProseguire generando un "
                                          "incasso fittizio che cumula quelli registrati "
                                          "manualmente ?"),
                        ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return false;
    // Started only after the user has agreed, so no transaction stays open while the message box
    // waits.
    db::Transaction tx(db);
    IncassoAutomatico(db, idPag, QString(), QString(), due.value(QStringLiteral("DATPAG")),
                      true);
    tx.commit();
    return true;
}

db::Recordset ApriPagamentiInsoluto(db::Database& db, int idPag) {
    // Ordered by collection so that every engine lists them alike.
    return db.openRecordset(
        QStringLiteral("SELECT RISOLTI.*, PAGAM_RISOLTI.* FROM RISOLTI INNER JOIN PAGAM_RISOLTI "
                       "ON RISOLTI.IDRIS = PAGAM_RISOLTI.IDRIS WHERE PAGAM_RISOLTI.IDPAG = ? "
                       "ORDER BY RISOLTI.IDRIS"),
        RecordsetType::Dynaset, {idPag});
}

// Creates the collection first and its link second, since the link needs the IDRIS that storing
// the collection yields. CODICE and DATAASS are not set here, although ValidaDati demands them
// before the window can settle.
int AggiungiPagamento(db::Database& db, const ScadenzaInsoluta& s) {
    db::Transaction tx(db);
    // The condition is there to get the table's columns for addNew without loading its
    // collections.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS = 0"),
                                        RecordsetType::Dynaset);
    rs.addNew();
    rs.setValue(QStringLiteral("VALUTA"), s.valuta);
    rs.setValue(QStringLiteral("FATTCONV"), s.fattConv);
    rs.setValue(QStringLiteral("DITTA"), s.ditta);
    rs.setValue(QStringLiteral("CODCLI"), s.codcli);
    rs.setValue(QStringLiteral("IMPSCAD"), s.importo);
    rs.setValue(QStringLiteral("SCADENZA"), s.scadenza);
    rs.setValue(QStringLiteral("NFATTURA"), s.numFat);
    rs.setValue(QStringLiteral("DATAFATTURA"), s.datFat);
    rs.setValue(QStringLiteral("FLAG"), QStringLiteral("N"));
    rs.setValue(QStringLiteral("IMPORTO_VAL"), 0.0);
    rs.setValue(QStringLiteral("IMPORTO"), 0.0);
    rs.update();
    // After update the recordset is not on the added row, so it is moved there before IDRIS is
    // read; without this the id could be that of another row or of none.
    rs.setBookmark(rs.lastModified());
    const int idRis = rs.value(QStringLiteral("IDRIS")).toInt();
    db.execute(QStringLiteral("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, VALUTA, FATTCONV) "
                              "VALUES (?, ?, ?, ?)"),
               db::ExecuteMode::FailOnError, {s.idPag, idRis, s.valuta, s.fattConv});
    tx.commit();
    return idRis;
}

EsitoCella ControllaCella(db::Database& db, int idPag, int idRis, int colonna,
                          const QVariant& digitato, ui::Prompter& prompter) {
    EsitoCella e;
    e.valore = digitato;
    // Tested before the column is looked at, so a collection that settles other due dates too
    // refuses a change in any cell.
    if (common::ControllaRisoluzioneCondivisa(db, idPag, idRis)) {
        prompter.msgBox(QStringLiteral("La risoluzione salda piu' scadenze ... Impossibile "
                                       "modificare"),
                        ui::vbInformation);
        e.annulla = true;
        return e;
    }
    const QString testo = digitato.toString();
    switch (colonna) {
    // The code must exist in TIPRISOL. On an unknown one the caller is also told to move the focus
    // to the type list.
    case kColCodRis: {
        const db::Recordset t = db.openRecordset(
            QStringLiteral("SELECT COD FROM TIPRISOL WHERE COD = ?"), RecordsetType::Snapshot,
            {testo});
        if (t.eof()) {
            prompter.msgBox(QStringLiteral("Codice Risoluzione Non Valido"), ui::vbCritical,
                            QStringLiteral("Attenzione"));
            e.annulla = true;
            e.focusTipo = true;
        }
        break;
    }
    // CompletaData returns the completed date as dd/MM/yyyy text, or nothing when it can't make
    // one. The cell then stores a real date in place of the typed text.
    case kColDataAss: {
        const QString data = common::CompletaData(testo);
        if (data.isEmpty()) {
            prompter.msgBox(QStringLiteral("Data non valida !"), ui::vbCritical,
                            QStringLiteral("Attenzione"));
            e.annulla = true;
        } else {
            e.valore = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        }
        break;
    }
    case kColImporto:
        // Text that is not a number is not refused: it is stored as 0 without a message.
        e.valore = vb::IsNumeric(vb::Variant(testo)) ? vb::CDbl(vb::Variant(testo)) : 0.0;
        break;
    default: break;
    }
    return e;
}

// Starts from the link's `_VAL` amount, just stored by the grid, and derives the other three. With
// 50 typed and a factor of 2, RISOLTI.IMPORTO_VAL becomes 50 and both IMPORTO fields 100. Copying
// the link's amount onto the collection is right only while the collection has a single link,
// which ControllaCella ensures by refusing edits on shared ones.
void AllineaImportoPagamento(db::Recordset& rs, double fattore) {
    const double importo = num(rs, QStringLiteral("PAGAM_RISOLTI.IMPORTO_VAL"));
    rs.edit();
    rs.setValue(QStringLiteral("PAGAM_RISOLTI.IMPORTO"), importo * fattore);
    rs.setValue(QStringLiteral("RISOLTI.IMPORTO_VAL"), importo);
    rs.setValue(QStringLiteral("RISOLTI.IMPORTO"), importo * fattore);
    rs.update();
}

void ImpostaTipoPagamento(db::Recordset& rs, const QString& cod, const QString& descr) {
    rs.edit();
    rs.setValue(QStringLiteral("CODICE"), cod);
    rs.setValue(QStringLiteral("DESCRTIPO"), descr);
    rs.update();
}

// Asks first, with an extra warning when FLAG is S, and only then checks for sharing. The rows are
// deleted through `db`, not through `rs`, so the caller has to reload its list after a true
// result.
bool EliminaPagamento(db::Database& db, int idPag, db::Recordset& rs, ui::Prompter& prompter) {
    QString domanda = QStringLiteral("Cancellare il pagamento ?");
    if (rs.value(QStringLiteral("RISOLTI.FLAG")).toString() == u"S")
        domanda += QStringLiteral("\r\rAttenzione: questo pagamento e' gia' stato stampato !");
    if (prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation,
                        QStringLiteral("Cancellazione Pagamento")) == ui::vbNo)
        return false;
    const int idRis = idRisCorrente(rs);
    if (common::ControllaRisoluzioneCondivisa(db, idPag, idRis)) {
        prompter.msgBox(QStringLiteral("Attenzione la risoluzione che si intende eliminare salda "
                                       "anche altre scadenze."));
        return false;
    }
    db::Transaction tx(db);
    // The link goes before the collection, so no link is ever left pointing at a deleted
    // collection.
    db.execute(QStringLiteral("DELETE * FROM PAGAM_RISOLTI WHERE IDPAG = ? AND IDRIS = ?"),
               db::ExecuteMode::FailOnError, {idPag, idRis});
    db.execute(QStringLiteral("DELETE * FROM RISOLTI WHERE IDRIS = ?"),
               db::ExecuteMode::FailOnError, {idRis});
    tx.commit();
    return true;
}

int FiltraTastoDecimale(int tasto, const QString& importo) {
    // TastoImporto may drop the key or answer with a different character; an empty answer becomes
    // 0, which the grid takes as no key.
    const std::optional<QChar> c = TastoImporto(importo, QChar(tasto));
    return c ? c->unicode() : 0;
}

// Computes figures and texts together for the window, while ChiudiInsoluto uses only the figures
// and therefore passes an empty `importoMostrato`.
TotaliInsoluto AggiornaTotali(db::Recordset& rs, double importoVal,
                              const QString& importoMostrato) {
    TotaliInsoluto t;
    t.vuoto = !rs.isOpen() || rs.recordCount() == 0;
    if (t.vuoto) {
        t.testoTotale = QStringLiteral("0");
        t.testoDifferenza = importoMostrato;
        t.differenza = centesimi(importoVal);
    } else {
        double somma = 0;
        // Walks a clone so that the current row of the list does not move under the user.
        db::Recordset c = rs.clone();
        for (c.moveFirst(); !c.eof(); c.moveNext())
            somma += common::readNumberExact(c.value(QStringLiteral("PAGAM_RISOLTI.IMPORTO_VAL")),
                                             0);
        t.totale = centesimi(somma);
        // Rounded once, after the sum. Paying 0.1 and 0.2 against 0.3 leaves a tiny binary
        // remainder that becomes 0 here, so the `d == 0` tests at closing hold.
        t.differenza = centesimi(importoVal - somma);
        t.testoTotale = vb::Format(vb::Variant(somma), kMoneta);
        t.testoDifferenza = vb::Format(vb::Variant(importoVal - somma), kMoneta);
    }
    // Rows whose amounts add up to 0 count as no payment, the same as an empty list.
    if (t.totale == 0)
        t.stato = QStringLiteral("Nessun Pagamento Effettuato");
    else if (t.totale < importoVal)
        t.stato = QStringLiteral("Pagato Parzialmente");
    else
        t.stato = QStringLiteral("Risolto");
    return t;
}

// Moves `rs` itself, not a clone, so that on refusal the failing row is the current one. An empty
// list passes, which lets a due date be closed with nothing paid.
bool ValidaDati(db::Recordset& rs, ui::Prompter& prompter) {
    if (!rs.isOpen() || rs.recordCount() == 0) return true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString m = motivi(rs);
        if (!m.isEmpty()) {
            prompter.msgBox(QStringLiteral("Impossibile inserire il pagamento selezionato per i "
                                           "seguenti motivi:\r\r") + m,
                            ui::vbCritical, QStringLiteral("Attenzione"));
            return false;
        }
        // The number alone tells a cheque from cash, because motivi has already refused a number
        // without a bank and the reverse.
        const bool assegno = !vuoto(rs.value(QStringLiteral("NUMERO")));
        rs.edit();
        rs.setValue(QStringLiteral("CONTANTI"), assegno ? QStringLiteral("N") : QStringLiteral("S"));
        rs.update();
    }
    return true;
}

// Order matters: validate, read the amount again, total, ask, and only then open the transaction
// and write. Stopping at a question therefore leaves the due date and the links untouched.
bool ChiudiInsoluto(db::Database& db, const ScadenzaInsoluta& s, db::Recordset& rs,
                    ui::Prompter& prompter) {
    if (!ValidaDati(rs, prompter)) return false;
    // Reads the due date again so that the difference is measured against the amount stored now,
    // not the one read when the window opened.
    const ScadenzaInsoluta ora = LeggiScadenzaInsoluta(db, s.idPag);
    const double a = ora.importoVal;
    const TotaliInsoluto t = AggiornaTotali(rs, a, QString());
    const double p = t.totale;
    const double d = t.differenza;
    const std::optional<Chiusura> c = DomandeChiusura(a, p, d, prompter);
    if (!c) return false;
    const double f = s.fattConv;

    db::Transaction tx(db);
    db::Recordset due = rigaScadenza(db, s.idPag);
    due.edit();
    ScriviSaldoScadenza(due, a, p, d, *c, f);
    QVariant ultima;
    // One label for all the links: Saldo when closed wholly or paid to the cent, Acc.to otherwise.
    const QString tipo = c->completa || d == 0 ? QStringLiteral("Saldo") : QStringLiteral("Acc.to");
    if (!t.vuoto) {
        db::Recordset r = rs.clone();
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const int idRis = idRisCorrente(r);
            const QVariant data = r.value(QStringLiteral("DATAASS"));
            // Closing wholly has just changed the due amount to `p`, so the copy each collection
            // keeps in IMPSCAD follows, in the converted amount.
            if (c->completa)
                db.execute(QStringLiteral("UPDATE RISOLTI SET IMPSCAD = ? WHERE IDRIS = ?"),
                           db::ExecuteMode::FailOnError, {p * f, idRis});
            db.execute(QStringLiteral("UPDATE RISOLTI SET DATA = ? WHERE IDRIS = ?"),
                       db::ExecuteMode::FailOnError, {data, idRis});
            db.execute(QStringLiteral("UPDATE PAGAM_RISOLTI SET TIPO = ? WHERE IDPAG = ? AND "
                                      "IDRIS = ?"),
                       db::ExecuteMode::FailOnError, {tipo, s.idPag, idRis});
            // Keeps the latest DATAASS whatever the row order: 3 May then 28 April leaves 3 May.
            if (ultima.isNull() || data.toDateTime() > ultima.toDateTime()) ultima = data;
        }
    }
    // Set after the loop, which is what finds the date, and before the pending edit is stored.
    // With no collections the value is null and clears DATPAG.
    due.setValue(QStringLiteral("DATPAG"), ultima);
    due.update();
    tx.commit();
    return true;
}

}  // namespace ordivo::accounts
