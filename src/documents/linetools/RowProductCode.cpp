// The history is written at once and apart from the document: a product typed into a row stays
// in the client's history even when the document is abandoned.
#include "documents/linetools/RowProductCode.h"

#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

namespace ordivo::documents {

namespace {

QString testo(const db::Recordset& rs, const char* campo) {
    const QVariant v = rs.value(campo);
    return v.isNull() ? QString() : v.toString();
}

bool confermaDoppione(const QString& codice, ui::Prompter& p) {
    return p.msgBox(QString::fromUtf8("Il codice [") + codice +
                        QString::fromUtf8("] è già stato inserito in quest'ordine.\r"
                                          "La notifica del superamento delle assegnazioni non è "
                                          "supportata per inserimenti multipli dello stesso "
                                          "articolo.\rInserire comunque ?"),
                    ui::vbInformation + ui::vbYesNo) == ui::vbYes;
}

}  // namespace

bool notificaCodiceEsistente() {
    return settings::LeggiParametro("Parametri", "NOTIFICA_CODESISTENTE", QString())
        .startsWith(QLatin1Char('S'));
}

// The comparison is exact, so the code must come in the case the rows hold;
// InserisciCodiceProdotto passes it upper-cased. The row numbered riga is left out because it may
// already hold the code itself. Rows with a Null code or a Null number never count as duplicates.
bool CodiceGiaPresente(const db::Recordset& rows, const QString& codPro, qint16 riga) {
    db::Recordset copia = rows.clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        const QVariant c = copia.value("CODPRO");
        const QVariant r = copia.value("RIGA");
        if (!c.isNull() && !r.isNull() && c.toString() == codPro && r.toInt() != riga)
            return true;
    }
    return false;
}

Esito InserisciCodiceProdotto(CellaRiga& cella, db::Recordset& row, const ContestoCodice& x,
                              ui::Prompter& prompter) {
    const QString codice = cella.testo.toUpper();
    // Evaluated left to right: the rows are searched only when the notice is on, and the user is
    // asked only when a duplicate is found. A refusal returns before the row is touched.
    if (x.notificaCodiceEsistente &&
        CodiceGiaPresente(row, codice, static_cast<qint16>(row.value("RIGA").toInt())) &&
        !confermaDoppione(codice, prompter))
        return Esito::Rifiuta;
    // Shared program state, set before the row is completed and not reset here, even when the
    // completion refuses the code.
    common::ProdottoDaGriglia = true;
    const ContestoCompletamento& c = x.completamento;
    // A multi-firm document passes no firm to the completion; otherwise the firm of the current
    // price list is passed.
    const QString ditta = c.multiDitta ? QString() : x.listino.ditta;
    if (!CompletaInsProdotto(*x.main, x.listino, row, codice, ditta, c, prompter))
        return Esito::Rifiuta;
    // Read back from the completed row, since the product's own code can differ from the typed
    // text.
    cella.testo = testo(row, "CODPRO").toUpper();
    // Reached only after a successful completion, so a refused code leaves no trace in the
    // history.
    AggiornaStoricoCliente(*x.main, row, x.testata);
    return Esito::Prosegui;
}

// The empty last member means no discount is given, so the SCONTOTESTO of an existing entry is
// kept.
void AggiornaStoricoCliente(db::Database& main, const db::Recordset& row,
                            const TestataStorico& t) {
    AggiornaStoricoCliente(main, {testo(row, "DITTA"), testo(row, "CODPRO"), row.value("QTA"), {}},
                           t);
}

void AggiornaStoricoCliente(db::Database& main, const AcquistoStorico& a,
                            const TestataStorico& t) {
    try {
        const QString& ditta = a.DITTA;
        const QString& codPro = a.CODPRO;
        // The date is stored as the midnight that starts the day; an invalid date is stored as
        // Null.
        const QVariant giorno = t.DATA.isValid() ? QVariant(t.DATA.startOfDay()) : QVariant();
        // The once-only entry: any row for this client, firm and product, whatever its
        // destination, ends the work. A snapshot is enough because the row is only looked for, not
        // changed.
        if (!t.ultimoAcquisto) {
            db::Recordset s = main.openRecordset(
                "SELECT TOP 1 CODCLI FROM STORCLI WHERE CODCLI = ? AND DITTA = ? AND CODPRO = ?",
                db::RecordsetType::Snapshot, {t.CODCLI, ditta, codPro});
            if (!s.eof()) return;
            main.execute("INSERT INTO STORCLI (CODCLI, DITTA, CODPRO, DATA) VALUES (?, ?, ?, ?)",
                         db::ExecuteMode::FailOnError, {t.CODCLI, ditta, codPro, giorno});
            return;
        }
        // The destination is part of the search here, so one product bought for destinations 1 and
        // 2 keeps two entries. The recordset is a dynaset because the row found is edited through
        // it.
        db::Recordset s = main.openRecordset(
            "SELECT * FROM STORCLI WHERE CODCLI = ? AND DITTA = ? AND CODPRO = ? AND DEST = ?",
            db::RecordsetType::Dynaset, {t.CODCLI, ditta, codPro, t.DEST});
        // The four identifying fields are written only for a new entry. The quantity and date
        // below are written either way, which is how an existing entry becomes the latest
        // purchase.
        if (s.eof()) {
            s.addNew();
            s.setValue("CODCLI", t.CODCLI);
            s.setValue("DITTA", ditta);
            s.setValue("CODPRO", codPro);
            s.setValue("DEST", t.DEST);
        } else {
            s.edit();
        }
        s.setValue("QTA", a.QTA);
        if (a.SCONTOTESTO) s.setValue("SCONTOTESTO", *a.SCONTOTESTO);
        s.setValue("DATA", giorno);
        s.update();
    } catch (const ordivo::Error&) {
        // The history never holds up order entry: the next product written tries again.
    }
}

}  // namespace ordivo::documents
