/*
 * Turns a staged offer into an order and gathers a staged order's data for an invoice. The
 * conversion checks the date and number, remembers the old marks of header and rows, rewrites them
 * in the scratch tables and then writes the staged document back to the archive. If a step throws,
 * the old marks are put back and the user is told; the agency counters move only after success.
 * The document keeps its key throughout. The invoice part only reads the staged header and changes
 * nothing.
 */
#include "documents/textile/FDettOrdTLogicGestione.h"

#include "documents/linetools/HeaderSave.h"
#include "documents/textile/FDettOrdTLogic.h"
#include "documents/textile/FDettOrdTLogicGreggio.h"
#include "documents/textile/FDettOrdTLogicRighe.h"

#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QDateTime>

#include <vector>

namespace ordivo::documents::textile {

namespace {

// The fields a conversion overwrites, kept for undoing it. For the header, riga stays empty and
// lib3 holds TIPODEP.
struct Marca {
    QVariant riga, lib3, numord, data;
};

// Shared by the early check and the one inside the write-back, so both ask exactly the same
// question.
bool numeroUsato(db::Database& main, const ConversioneT& c, const QDate& data) {
    return common::EsisteNumeroDocumento(main, common::TipoDocumento::Ordine, c.numero, data,
                                         c.codAgenzia, c.idKey, true);
}

}  // namespace

EsitoConversione ConvertiOffertaInOrdine(db::Database& main, db::Database& scratch,
                                         const ConversioneT& c, ui::Prompter& prompter,
                                         const WriteProbe& probe) {
    if (!vb::IsDate(vb::Variant(c.data))) {
        prompter.msgBox(QStringLiteral("Data non valida."), ui::vbInformation);
        return EsitoConversione::Rifiutata;
    }
    const QDate data = vb::dateOf(vb::DateValue(c.data));
    if (numeroUsato(main, c, data)) {
        prompter.msgBox(QStringLiteral("Riferimento all'ordine gia' esistente"), ui::vbCritical);
        return EsitoConversione::Rifiutata;
    }
    Marca testata;
    {
        // The inner block releases the snapshot before the updates on the same table begin.
        db::Recordset rs = scratch.openRecordset(
            "SELECT NUMORD, DATA, TIPODEP FROM VENDITE WHERE ID_KEY=?", db::RecordsetType::Snapshot,
            {c.idKey});
        // The select returns number, date and kind, while Marca wants kind before number, hence
        // the order 2, 0, 1.
        if (!rs.eof()) testata = {{}, rs.value(2), rs.value(0), rs.value(1)};
    }
    std::vector<Marca> righe;
    {
        db::Recordset rs = scratch.openRecordset(
            "SELECT RIGA, LIB3, NUMORD, DATA FROM DETT_ORD WHERE ID_KEY=? ORDER BY RIGA",
            db::RecordsetType::Snapshot, {c.idKey});
        for (; !rs.eof(); rs.moveNext())
            righe.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3)});
    }
    const QDateTime momento(data, QTime(0, 0));
    try {
        // Both updates stand inside the try, so a failure in the second one also restores what the
        // first has changed.
        scratch.execute("UPDATE VENDITE SET NUMORD=?, DATA=?, TIPODEP=? WHERE ID_KEY=?",
                        db::ExecuteMode::FailOnError, {c.numero, momento, kOrdine, c.idKey});
        scratch.execute("UPDATE DETT_ORD SET LIB3=?, NUMORD=?, DATA=? WHERE ID_KEY=?",
                        db::ExecuteMode::FailOnError, {kOrdine, c.numero, momento, c.idKey});
        WriteBackSteps steps;
        steps.probe = probe;
        // The exception thrown here leaves the write-back and reaches the handler below, which
        // restores the staged marks.
        steps.posting = [&](db::Database& m) {
            // Another workstation may have stored the number since the check.
            if (numeroUsato(m, c, data))
                throw db::Error(db::err::DuplicateKey,
                                QString::fromUtf8("Riferimento all'ordine gia' esistente"));
            eliminaSchedeOrfane(m, c.idKey);
        };
        writeBackStaged(main, scratch, {QStringLiteral("VENDITE"), QStringLiteral("DETT_ORD")},
                        c.idKey, steps);
    } catch (const ordivo::Error& e) {
        try {
            scratch.execute("UPDATE VENDITE SET NUMORD=?, DATA=?, TIPODEP=? WHERE ID_KEY=?",
                            db::ExecuteMode::FailOnError,
                            {testata.numord, testata.data, testata.lib3, c.idKey});
            // Restored row by row, since each row may have had a different number, date or kind.
            // An error while restoring is swallowed so that the message still reports the original
            // cause.
            for (const Marca& r : righe)
                scratch.execute(
                    "UPDATE DETT_ORD SET LIB3=?, NUMORD=?, DATA=? WHERE ID_KEY=? AND RIGA=?",
                    db::ExecuteMode::FailOnError, {r.lib3, r.numord, r.data, c.idKey, r.riga});
        } catch (const ordivo::Error&) {
        }
        prompter.msgBox(QString::fromUtf8("Conversione non effettuata.\r") + QString::fromUtf8(e.what()),
                        ui::vbCritical);
        return EsitoConversione::Fallita;
    }
    // The offer's counter is moved as well, using the number the document had as an offer.
    common::advanceAgencyCounter(c.datiIni, counterSection(kOfferta, c.codAgenzia), "Num",
                                 c.numeroOfferta);
    common::advanceAgencyCounter(c.datiIni, counterSection(kOrdine, c.codAgenzia), "Num",
                                 c.numero);
    return EsitoConversione::Convertita;
}

OrdineInFattura ordineInFattura(const db::Recordset& stagedHeader, StatoCreaFattura stato) {
    // stato is a copy, so switching off the demand for rows does not reach the caller's object.
    stato.richiedeRighe = false;
    OrdineInFattura o;
    o.stato = stato;
    o.totaleLordo = TotaleLordo(stagedHeader, totaleSpese(stagedHeader));
    // Only a pointer is kept: the invoice data does not own the textile field list.
    o.campi = &campiFatturaTessile();
    return o;
}

}  // namespace ordivo::documents::textile
