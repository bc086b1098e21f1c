// A stock document's rows.
#include "stock/MOVMAGDLogic.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QDateTime>
#include <QTimeZone>

namespace ordivo::stock {

namespace {

// Opens an edit only when none is pending. A row that AggiungiRigaVuota left in editing, or a
// header already being changed, keeps its open edit, and the caller's update() stores the earlier
// values together with the new ones.
void inModifica(db::Recordset& rs) {
    if (rs.editMode() == db::EditMode::None) rs.edit();
}

// Works on a buffer already opened by addNew. The key fields set here tie the row to its document,
// so a row stored without them would not be found by ApriRighe. STATO starts at "N", while
// ModificaConsentita and EliminaRiga block "S".
void impostaTestata(db::Recordset& righe, const TestataRiga& t) {
    righe.setValue("CAUS", t.chiave.CAUS);
    righe.setValue("DATA", t.chiave.DATA);
    righe.setValue("DATADOC", t.DATADOC);
    righe.setValue("SEGNO", t.SEGNO);
    righe.setValue("COD", t.chiave.COD);
    righe.setValue("NDOC", t.chiave.NDOC);
    righe.setValue("STATO", QStringLiteral("N"));
}

double numero(const QString& t) { return common::LeggiValoreNumerico(QVariant(t), 0); }

// PRERIF of a picked product: the first QPREZ of its code, whatever the firm, 1 when 0 or empty.
double prezzoRiferito(db::Database& db, const QString& codice) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT QPREZ FROM PRODOTTI WHERE CODICE=?"),
                                        db::RecordsetType::Snapshot, {codice});
    const double q = rs.eof() ? 0 : common::readNumberExact(rs.value(0), 0);
    return q == 0 ? 1 : q;
}

// Picker rows may be shorter than the highest index read: in a row of 8 cells, indexes 8 and 11
// give an empty string instead of an access past the end.
QString campo(const QStringList& f, int i) { return i < f.size() ? f[i] : QString(); }

}  // namespace

db::Recordset ApriRighe(db::Database& db, const ChiaveDoc& chiave) {
    // condizioneChiave() supplies the placeholders and valoriChiave() their values in the same
    // order. The two must be used as a pair, as in RighePresenti and CambiaData.
    return db.openRecordset(QStringLiteral("SELECT * FROM DETT_MAG WHERE ") + condizioneChiave(),
                            db::RecordsetType::Dynaset, valoriChiave(chiave));
}

bool ProdottiPresenti(db::Database& db) {
    return !db.openRecordset(QStringLiteral("SELECT TOP 1 CODICE FROM PRODOTTI"),
                             db::RecordsetType::Snapshot)
                .eof();
}

bool RighePresenti(db::Database& db, const ChiaveDoc& chiave) {
    return !db.openRecordset(QStringLiteral("SELECT TOP 1 CODPRO FROM DETT_MAG WHERE ") +
                                 condizioneChiave(),
                             db::RecordsetType::Snapshot, valoriChiave(chiave))
                .eof();
}

QList<Destinazione> ElencoDestinazioni(db::Database& db, const QString& cf, const QString& cod) {
    QList<Destinazione> elenco;
    // Any value of cf other than "C" is looked up among the suppliers.
    if (cf == u"C") {
        db::Recordset c = db.openRecordset(
            QStringLiteral("SELECT RAGSOC, INDIR, LOC FROM CLIENTI WHERE CODICE=?"),
            db::RecordsetType::Snapshot, {cod});
        if (!c.eof())
            elenco << Destinazione{0, QStringLiteral("* ") + testo(c.value(0)), testo(c.value(1)),
                                   testo(c.value(2))};
        // This query does not depend on the one above: destinations are listed even when the
        // client's own record was not found.
        db::Recordset d = db.openRecordset(
            QStringLiteral("SELECT NUM, RAG, IND, LOC FROM DESTINAZ WHERE CODCLI=? ORDER BY NUM"),
            db::RecordsetType::Snapshot, {cod});
        for (; !d.eof(); d.moveNext())
            elenco << Destinazione{d.value(0).toInt(), testo(d.value(1)), testo(d.value(2)),
                                   testo(d.value(3))};
        return elenco;
    }
    db::Recordset f = db.openRecordset(
        QStringLiteral("SELECT RAGSOC, INDIR, LOC FROM FORNIT WHERE COD=?"),
        db::RecordsetType::Snapshot, {cod});
    if (!f.eof())
        elenco << Destinazione{0, testo(f.value(0)), testo(f.value(1)), testo(f.value(2))};
    return elenco;
}

TestataRiga testataRiga(const db::Recordset& header) {
    return {chiaveDi(header), header.value("DATADOC"), testo(header.value("SEGNO"))};
}

int AggiungiDaPicker(db::Database& db, db::Recordset& righe, const TestataRiga& t,
                     const documents::picker::Risultato& scelte, const WriteProbe& p) {
    int aggiunte = 0;
    db::Transaction tx(db);
    // Counting starts at 1, so entry 0 of scelte is never stored as a row.
    for (int i = 1; i < scelte.size(); ++i) {
        const QStringList& f = scelte[i];
        // An entry whose cells are all empty is skipped and not counted.
        if (f.isEmpty() || f.join(QString()).isEmpty()) continue;
        const QString codice = campo(f, 0);
        // The probe gets the ordinal of the row about to be written, not the index in scelte: with
        // entry 2 blank, entries 1 and 3 are announced as 1 and 2.
        probe(p, aggiunte + 1);
        righe.addNew();
        impostaTestata(righe, t);
        righe.setValue("QTA", numero(campo(f, 7)));
        righe.setValue("CODBAR", campo(f, 8));
        righe.setValue("CODPRO", codice.toUpper());
        righe.setValue("DESCR", campo(f, 5));
        // The picked price is multiplied by the conversion factor of cell 4: a price of 2 with a
        // factor of 1.5 is stored as 3.
        righe.setValue("PREZZO", numero(campo(f, 3)) *
                                     common::RicavaFattoreConversione(db, campo(f, 4)));
        righe.setValue("DITTA", campo(f, 1));
        righe.setValue("COSTO", numero(campo(f, 11)));
        righe.setValue("PRERIF", prezzoRiferito(db, codice));
        righe.update();
        ++aggiunte;
    }
    // Reached only when no row has thrown, so the chosen products are committed together.
    tx.commit();
    return aggiunte;
}

void AggiungiRigaVuota(db::Recordset& righe, const TestataRiga& t) {
    righe.addNew();
    impostaTestata(righe, t);
    righe.setValue("QTA", 0);
    righe.update();
    // update() does not leave the cursor on the added record. The bookmark of the last modified
    // one brings it there, so that the edit() below opens the new row and not the one that was
    // current before.
    righe.setBookmark(righe.lastModified());
    righe.edit();
}

bool CompletaDaCodice(db::Database& db, db::Recordset& righe, const QString& codice) {
    db::Recordset prodotti = db.openRecordset(QStringLiteral("PRODOTTI"), db::RecordsetType::Table);
    // seek() searches the index set here, so this must come first, on a recordset of type Table.
    prodotti.setIndex(QStringLiteral("PROCOD"));
    if (!prodotti.seek(QStringLiteral("="), {codice})) return false;
    inModifica(righe);
    // The code is taken from the product found and not from the typed text, then put in upper case
    // as AggiungiDaPicker does.
    righe.setValue("CODPRO", testo(prodotti.value("CODICE")).toUpper());
    righe.setValue("DESCR", prodotti.value("DESCR"));
    righe.setValue("PREZZO", prodotti.value("PREZZO"));
    righe.setValue("COSTO", prodotti.value("COSTO"));
    righe.setValue("DITTA", prodotti.value("FORNITORE"));
    righe.setValue("PRERIF", prodotti.value("QPREZ"));
    righe.update();
    return true;
}

bool ModificaConsentita(const QString& stato, int colonna) {
    // Relies on RigaCodice, RigaDescrizione and RigaQuantita being the consecutive values 0 to 2.
    // With stato "S", column 1 is refused and column 4 allowed; with "N" both are allowed.
    return !(stato == u"S" && colonna >= RigaCodice && colonna <= RigaQuantita);
}

EsitoCellaRiga ControllaCellaRiga(int colonna, const QVariant& valore, int dimensione) {
    EsitoCellaRiga e;
    QString t = valore.isNull() ? QString() : valore.toString();
    if (colonna == RigaCodice) t = t.toUpper();
    // This test precedes the one for blanks, so a quantity that is not a number is refused with a
    // message, while a blank description is refused below without one.
    if (colonna == RigaQuantita && !vb::IsNumeric(vb::Variant(t))) {
        e.ok = false;
        e.messaggio = QString::fromUtf8(kDatoNumerico);
        return e;
    }
    if (t.trimmed().isEmpty()) {
        e.ok = false;
        return e;
    }
    const bool taglia = colonna == RigaCodice || colonna == RigaDescrizione || colonna == RigaStato;
    // The length is measured without outer blanks, and a longer text loses its tail: with
    // dimensione 5, "ABCDEFG" becomes "ABCDE". A dimensione of 0 or less turns the cut off.
    if (taglia && dimensione > 0 && t.trimmed().size() > dimensione) t = t.left(dimensione);
    // Text columns return the string as changed above; the others return the original variant, so
    // its type is kept.
    e.valore = colonna == RigaCodice || taglia ? QVariant(t) : valore;
    return e;
}

std::optional<QString> AvvisoGiacenza(db::Database& db, const QString& segnoTestata,
                                      const QString& ditta, const QString& codice,
                                      const QString& quantita) {
    if (segnoTestata == u"+") return std::nullopt;
    // A quantity that is not numeric counts as 0.
    const double qta = vb::IsNumeric(vb::Variant(quantita)) ? vb::CDbl(vb::Variant(quantita)) : 0;
    const float giacenza = common::LeggiGiacenza(db, ditta, codice);
    // Taking out the whole stock is accepted: with 5 in stock, 5 gives no warning and 6 does.
    if (qta <= giacenza) return std::nullopt;
    return QStringLiteral("Attenzione !!! La quantità immessa per l'articolo supera la giacenza "
                          "in magazzino che è di ") +
           vb::Format(vb::Variant(double(giacenza)));
}

bool VerificaMultiDitta(const db::Recordset& righe, db::Recordset& header) {
    bool piuDitte = false;
    QString riferimento;
    // The scan runs on a clone, so the current row of righe does not move.
    db::Recordset giro = righe.clone();
    if (giro.recordCount() > 0) {
        giro.moveFirst();
        riferimento = testo(giro.value("DITTA"));
        for (giro.moveNext(); !giro.eof(); giro.moveNext()) {
            const QVariant d = giro.value("DITTA");
            // Rows without a firm do not count as a different one. Firms A, null, A give "N" and
            // "A"; A, A, B give "S" and "AGENZIA".
            if (!d.isNull() && d.toString() != riferimento) {
                piuDitte = true;
                break;
            }
        }
    }
    inModifica(header);
    header.setValue("PIUDITTE", piuDitte ? QStringLiteral("S") : QStringLiteral("N"));
    // Without rows DITTADDT becomes empty. The value matters beyond display: ControllaNumero and
    // MemorizzaProgressivo use it as the key of the firm's series when the agency issues the note.
    header.setValue("DITTADDT", piuDitte ? QStringLiteral("AGENZIA") : riferimento);
    header.update();
    return piuDitte;
}

std::optional<Totali> AggiornaTotali(const db::Recordset& righe) {
    db::Recordset giro = righe.clone();
    if (giro.recordCount() == 0) return std::nullopt;
    Totali t;
    for (giro.moveFirst(); !giro.eof(); giro.moveNext()) {
        const QVariant q = giro.value("QTA"), p = giro.value("PREZZO");
        // A row without quantity is left out, and one without price adds pieces only: (2, 10),
        // (null, 5) and (3, null) give pezzi 5 and importo 20.
        if (q.isNull()) continue;
        const double qta = q.toDouble();
        t.pezzi += common::ArrotondaValore(qta, 2);
        // Each row is rounded before it is added, so the total equals the sum of the rounded row
        // amounts.
        if (!p.isNull()) t.importo += common::ArrotondaValore(qta * p.toDouble(), 2);
    }
    return t;
}

QString FormatoTotale(double valore) {
    return vb::Format(vb::Variant(valore), QStringLiteral("###,###,##0.00"));
}

bool Sblocca(db::Recordset& header, ui::Prompter& prompter) {
    if (prompter.msgBox(QString::fromUtf8(kDomandaSblocca), ui::vbYesNo,
                        QStringLiteral("Attenzione")) == ui::vbNo)
        return false;
    inModifica(header);
    header.setValue("FATTURATA", QStringLiteral("N"));
    header.setValue("NUMFATT", QStringLiteral(" "));
    // 30/12/1899 at midnight is the zero of VB dates: the field is reset to a date value, not to
    // null.
    header.setValue("DATAFAT", QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    header.update();
    return true;
}

void CambiaData(db::Database& db, db::Recordset& header, const char* campo, const QDate& data,
                const WriteProbe& p) {
    // The key is read before anything changes. DATA belongs to it, so the rows must be searched
    // with the old date.
    const ChiaveDoc chiave = chiaveDi(header);
    const QDateTime valore(data, QTime(0, 0), Qt::UTC);
    const QVariant prima = header.value(campo);
    db::Transaction tx(db);
    try {
        probe(p, 1);
        // The new date comes first because the placeholder of SET precedes those of WHERE.
        QVariantList valori{valore};
        valori << valoriChiave(chiave);
        db.execute(QStringLiteral("UPDATE DETT_MAG SET %1=? WHERE ").arg(QLatin1String(campo)) +
                       condizioneChiave(),
                   db::ExecuteMode::FailOnError, valori);
        probe(p, 2);
        inModifica(header);
        header.setValue(campo, valore);
        header.update();
        tx.commit();
    } catch (...) {
        // If the header is still in editing, it gets its old date back; otherwise a later
        // SalvaTestata would store the date whose rewrite failed. Other pending values stay.
        if (header.editMode() != db::EditMode::None) header.setValue(campo, prima);
        throw;
    }
}

EsitoEliminaRiga EliminaRiga(db::Recordset& righe, ui::Prompter& prompter) {
    // With an edit pending, the call only drops that edit. A row from AggiungiRigaVuota is already
    // stored, so it remains and a second call is needed to delete it.
    if (righe.editMode() != db::EditMode::None) {
        righe.cancelUpdate();
        if (righe.recordCount() > 0) righe.moveLast();
        return EsitoEliminaRiga::ModificaAnnullata;
    }
    if (righe.recordCount() == 0 || righe.eof() || righe.bof()) return EsitoEliminaRiga::Nessuna;
    if (testo(righe.value("STATO")) == u"S") {
        prompter.msgBox(QString::fromUtf8(kRigaContabilizzataElimina));
        return EsitoEliminaRiga::Contabilizzata;
    }
    if (prompter.msgBox(QStringLiteral("Conferma cancellazione voce."), ui::vbOKCancel,
                        QStringLiteral("Attenzione")) != ui::vbOK)
        return EsitoEliminaRiga::Rinunciato;
    righe.deleteRecord();
    if (righe.recordCount() > 0) {
        // Puts the cursor back on an existing row: of rows 1, 2, 3, deleting 2 leads to 1, while
        // deleting 1 reaches the start and moveFirst goes to 2.
        righe.movePrevious();
        if (righe.bof()) righe.moveFirst();
    }
    return EsitoEliminaRiga::Eliminata;
}

void SalvaTestata(db::Recordset& header) {
    if (header.editMode() != db::EditMode::None) header.update();
}

}  // namespace ordivo::stock
