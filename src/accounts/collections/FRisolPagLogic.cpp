// The collection detail: opening, totals, saving, taking the collection off its due dates.
#include "accounts/collections/FRisolPagLogic.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace ordivo::accounts {

namespace {

using db::RecordsetType;

// Opens, totals, saves and deletes one collection: a RISOLTI row plus the PAGAM_RISOLTI rows that
// link it to due dates in PAGAM. ApriRisoluzione copies the row into a Risoluzione, SommaImporti
// derives the totals from the list ApriCollegamenti returns, and SalvaRisoluzione takes both back
// with the edited data. Amounts are compared and subtracted as whole cents. Both deletion
// functions undo links before they remove the RISOLTI row, inside one transaction, so the row
// never goes while a link is left.
const QString kSincronizzazione = QStringLiteral("Problemi di sincronizzazione dei dati.");

// Whole cents make amounts comparable with == and !=: 0.1 + 0.2 is not exactly 0.3 as a double,
// but both give 30 here.
qint64 centesimi(double v) { return std::llround(v * 100); }

// The allowance rounded to cents. The text shown, the total and the saved value all go through
// here, so they agree on the same figure.
double abbuono(const QVariant& abbuonoVal) {
    return static_cast<double>(centesimi(common::readNumberExact(abbuonoVal, 0))) / 100;
}

// The caller picks the type: a snapshot to show the row, a dynaset when edit and update follow.
db::Recordset risoluzione(db::Database& db, int idRis, RecordsetType tipo) {
    return db.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS = ?"), tipo, {idRis});
}

bool haCollegamenti(db::Database& db, int idRis) {
    return !db.openRecordset(QStringLiteral("SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDRIS = ?"),
                             RecordsetType::ForwardOnly, {idRis})
                .eof();
}

// Removes the RISOLTI row alone and does not look at PAGAM_RISOLTI. Call it only once
// haCollegamenti, or an equal query, has found no link.
void eliminaRiga(db::Database& db, int idRis) {
    db.execute(QStringLiteral("DELETE * FROM RISOLTI WHERE IDRIS = ?"),
               db::ExecuteMode::FailOnError, {idRis});
}

QString testoData(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// The inner join lists only links whose due date exists in PAGAM, while haCollegamenti counts
// links without that condition. The two IMPORTO_VAL columns get distinct aliases, and SommaImporti
// depends on the name IMPORTOPAGATO. IDPAG in the ordering keeps due dates of the same day in a
// fixed order.
db::Recordset ApriCollegamenti(db::Database& db, int idRis) {
    return db.openRecordset(
        QStringLiteral("SELECT PAGAM.IDPAG, PAGAM_RISOLTI.IDRIS, PAGAM.SCADENZA, PAGAM.AGENTE, "
                       "PAGAM_RISOLTI.TIPO AS TIPO, PAGAM.NUMFAT, PAGAM.DATFAT, "
                       "PAGAM.IMPORTO_VAL AS IMPORTOSCAD, PAGAM_RISOLTI.IMPORTO_VAL AS "
                       "IMPORTOPAGATO FROM PAGAM_RISOLTI INNER JOIN PAGAM ON "
                       "PAGAM_RISOLTI.IDPAG = PAGAM.IDPAG WHERE PAGAM_RISOLTI.IDRIS = ? "
                       "ORDER BY PAGAM.SCADENZA, PAGAM.IDPAG"),
        RecordsetType::Snapshot, {idRis});
}

std::optional<Risoluzione> ApriRisoluzione(db::Database& db, int idRis, ui::Prompter& prompter) {
    const bool senzaCollegamenti = !haCollegamenti(db, idRis);
    if (senzaCollegamenti) prompter.msgBox(kSincronizzazione, ui::vbInformation);
    const db::Recordset rs = risoluzione(db, idRis, RecordsetType::Snapshot);
    if (rs.eof()) {
        prompter.msgBox(kSincronizzazione, ui::vbInformation);
        return std::nullopt;
    }
    // Asked only when the row is known to exist. Whatever the answer, a collection without links
    // is not opened.
    if (senzaCollegamenti) {
        if (prompter.msgBox(QStringLiteral("Eliminare il documento ?"), ui::vbYesNo) == ui::vbYes)
            eliminaRiga(db, idRis);
        return std::nullopt;
    }
    auto t = [&](const char* c) { return rs.value(QString::fromLatin1(c)).toString(); };
    Risoluzione r;
    r.idRis = idRis;
    r.data = testoData(rs.value(QStringLiteral("DATAASS")));
    r.codice = t("CODICE");
    r.descrTipo = t("DESCRTIPO");
    r.valuta = t("VALUTA");
    r.contanti = t("CONTANTI");
    r.banca = t("BANCA");
    // Kept as the raw column value; rounding happens in abbuono each time it is used.
    r.abbuonoVal = rs.value(QStringLiteral("ABBUONO_VAL"));
    r.numero = t("NUMERO");
    r.note = t("ANNOT");
    r.flag = t("FLAG");
    r.importoVal = common::readNumberExact(rs.value(QStringLiteral("IMPORTO_VAL")), 0);
    r.fattConv = FattoreConversione(rs.value(QStringLiteral("FATTCONV")));
    return r;
}

// The test is on the rounded value, so 0.004 gives "0" and not "0.00" in the money format.
QString TestoAbbuono(const QVariant& abbuonoVal) {
    const double a = abbuono(abbuonoVal);
    return a == 0 ? QStringLiteral("0") : TestoImporto(a);
}

QString TestoImporto(double importo) {
    return vb::Format(vb::Variant(importo), QStringLiteral("###,###,##0.00"));
}

TotaliRisoluzione SommaImporti(db::Recordset& collegamenti, const QVariant& abbuonoVal) {
    double somma = 0;
    // An empty list leaves the sum at 0, and the collected total is then the allowance with its
    // sign turned.
    if (collegamenti.recordCount() > 0) {
        // A clone walks the list, so the grid's current row stays where it is.
        db::Recordset giro = collegamenti.clone();
        for (giro.moveFirst(); !giro.eof(); giro.moveNext())
            somma += common::readNumberExact(giro.value(QStringLiteral("IMPORTOPAGATO")), 0);
    }
    // The sum is rounded once, after the loop, and the allowance is taken off in cents. Links of
    // 100.00 and 50.50 with an allowance of 0.50 give 15050 and 15050 - 50 = 15000, that is 150.50
    // and 150.00.
    const qint64 scadenze = centesimi(somma);
    return {static_cast<double>(scadenze) / 100,
            static_cast<double>(scadenze - centesimi(abbuono(abbuonoVal))) / 100};
}

EsitoRisoluzione SalvaRisoluzione(db::Database& db, const Risoluzione& r, const DatiRisoluzione& d,
                                  int collegamenti, const TotaliRisoluzione& totali,
                                  ui::Prompter& prompter) {
    EsitoRisoluzione e;
    e.banca = d.banca.trimmed();
    e.numero = d.numero.trimmed();
    // Ends the save with a message and the field to go back to. The result has salvata still false
    // but already carries the trimmed bank and number.
    auto rifiuta = [&](const char* testo, CampoRisoluzione campo) {
        prompter.msgBox(QString::fromUtf8(testo), ui::vbInformation);
        e.campo = campo;
        return e;
    };
    const std::optional<double> giorno = vb::parseDate(d.data);
    if (!giorno) return rifiuta("Data non valida.", CampoRisoluzione::Data);
    // Bank and cheque number go together: both filled or both empty. Blanks alone count as empty
    // because the trimmed texts are tested, and the field reported is the missing one.
    if (e.numero.isEmpty() && !e.banca.isEmpty())
        return rifiuta("Manca il numero dell'assegno.", CampoRisoluzione::Numero);
    if (e.banca.isEmpty() && !e.numero.isEmpty())
        return rifiuta("Manca il nome della banca.", CampoRisoluzione::Banca);

    // The row is read again because it may have gone since the window opened. No field is at fault
    // then, hence Nessuno.
    db::Recordset rs = risoluzione(db, r.idRis, RecordsetType::Dynaset);
    if (rs.eof())
        return rifiuta("Problemi di sincronizzazione dei dati.", CampoRisoluzione::Nessuno);
    double importoVal = common::readNumberExact(rs.value(QStringLiteral("IMPORTO_VAL")), 0);
    // The second button is the default, so a plain Enter keeps the stored amount. With 200.00
    // stored and 150.00 collected, Yes writes 150.00 and No leaves 200.00.
    if (centesimi(importoVal) != centesimi(totali.incassato) &&
        prompter.msgBox(QString::fromUtf8("Modificare l'importo dell'incasso in base alle sole "
                                          "scadenze saldate ?\r\rNB. Rispondendo [Si] verrà persa "
                                          "l'eventuale parte relativa ad acconti non abbuonati."),
                        ui::vbYesNo | ui::vbDefaultButton2) == ui::vbYes)
        importoVal = totali.incassato;
    // The factor comes from the row as it is now, not from the copy in r.
    const double fattore = FattoreConversione(rs.value(QStringLiteral("FATTCONV")));
    const double abbuonoVal = abbuono(r.abbuonoVal);
    // "P" (cash covered by the agency's cheque in a dispatch list) stays while the box is ticked.
    const QString contanti = !d.contanti ? QStringLiteral("N")
                             : r.contanti == u"P" ? QStringLiteral("P")
                                                  : QStringLiteral("S");

    // Starts after the last question, so no transaction stays open while the user decides.
    db::Transaction tx(db);
    rs.edit();
    const QDate data = vb::dateOf(*giorno);
    rs.setValue(QStringLiteral("DATAASS"), data);
    rs.setValue(QStringLiteral("DATA"), data);
    rs.setValue(QStringLiteral("CONTANTI"), contanti);
    // "S" only from two links up; the count comes from the caller and is not checked against
    // PAGAM_RISOLTI here.
    rs.setValue(QStringLiteral("MULTIPLA"),
                collegamenti > 1 ? QStringLiteral("S") : QStringLiteral("N"));
    rs.setValue(QStringLiteral("BANCA"), e.banca);
    rs.setValue(QStringLiteral("NUMERO"), e.numero);
    if (d.tipo) {
        rs.setValue(QStringLiteral("CODICE"), d.tipo->cod);
        rs.setValue(QStringLiteral("DESCRTIPO"), d.tipo->descr);
    }
    // An empty note is stored as null, unlike bank and number, which are stored as empty text.
    rs.setValue(QStringLiteral("ANNOT"), d.note.isEmpty() ? QVariant() : QVariant(d.note));
    rs.setValue(QStringLiteral("IMPORTO_VAL"), importoVal);
    // Each _VAL amount has a twin multiplied by the factor: 100.00 with factor 2 writes 200.00.
    // Both must be written together or the pair no longer matches.
    rs.setValue(QStringLiteral("IMPORTO"), importoVal * fattore);
    rs.setValue(QStringLiteral("ABBUONO_VAL"), abbuonoVal);
    rs.setValue(QStringLiteral("ABBUONO"), abbuonoVal * fattore);
    rs.update();
    tx.commit();
    e.salvata = true;
    return e;
}

QString DomandaEliminazione(const QString& domanda, bool stampato) {
    return stampato ? domanda + QStringLiteral("\r\rAttenzione il documento e' gia' stato stampato")
                    : domanda + u'\r';
}

bool EliminaScadenzaRisoluzione(db::Database& db, int idPag, int idRis) {
    db::Transaction tx(db);
    common::StornaRisoluzionePagamento(db, idPag, idRis);
    // Tested after the link has been undone and within the same transaction, so the answer already
    // reflects that removal.
    const bool ultima = !haCollegamenti(db, idRis);
    if (ultima) eliminaRiga(db, idRis);
    tx.commit();
    return ultima;
}

void EliminaRisoluzione(db::Database& db, int idRis) {
    db::Transaction tx(db);
    // The query is reopened on each pass because the step before changes its rows. The loop ends
    // only when no link is found, so it relies on each StornaRisoluzionePagamento call removing
    // the link it was given.
    for (;;) {
        db::Recordset primo = db.openRecordset(
            QStringLiteral("SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDRIS = ?"),
            RecordsetType::Snapshot, {idRis});
        if (primo.eof()) break;
        common::StornaRisoluzionePagamento(db, primo.value(0).toInt(), idRis);
    }
    eliminaRiga(db, idRis);
    tx.commit();
}

// For idRis 42 the text is {RISOLTI.IDRIS}=42.
QString SelezioneStampa(int idRis) {
    return QStringLiteral("{RISOLTI.IDRIS}=") + QString::number(idRis);
}

}  // namespace ordivo::accounts
