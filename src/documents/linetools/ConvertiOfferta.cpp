/*
 * Turns an offer into an order by rewriting its staged copy in the scratch database and writing
 * that copy back to the main one. The direct path asks its questions first, keeps the old staged
 * values in memory, changes the scratch tables and posts availabilities and the firm's counter
 * during the write-back; an error in these writes brings the old values back. The manual path
 * stores the offer as it is, leaves the making of orders to another window and then stages the
 * offer afresh. The proposals shown beforehand only read the counters.
 */
#include "documents/linetools/ConvertiOfferta.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/GestioneDocumentoHooks.h"
#include "documents/linetools/StagedHeader.h"
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QDateTime>

#include <vector>

namespace ordivo::documents {

namespace {

const QString kTestata = QStringLiteral("VENDITE");
const QString kRighe = QStringLiteral("DETT_ORD");

// Serves both the conversion and its undoing. Availability is counted in pieces, `qta` *
// `confezione`: 5 packs of 12 take 60. `accettata` turns false when the availability test turns
// the row down.
struct RigaStaged {
    QVariant riga;  // RIGA, the row's place in the document
    QString codpro, ditta;
    double qta = 0, confezione = 0;
    QVariant lib3, numord, data;  // as they were, to put back on failure
    bool accettata = true;
};

struct TestataStaged {
    QVariant numord, data, tipodep;
};

// The header UPDATE has no WHERE, so the scratch VENDITE is taken to hold a single document. Rows
// are found again by RIGA, which must therefore be unique among the staged rows.
void ripristina(db::Database& scratch, const TestataStaged& t, const std::vector<RigaStaged>& righe) {
    scratch.execute("UPDATE VENDITE SET NUMORD=?, DATA=?, TIPODEP=?", db::ExecuteMode::FailOnError,
                    {t.numord, t.data, t.tipodep});
    for (const RigaStaged& r : righe)
        scratch.execute("UPDATE DETT_ORD SET LIB3=?, NUMORD=?, DATA=?, QTA=? WHERE RIGA=?",
                        db::ExecuteMode::FailOnError, {r.lib3, r.numord, r.data, r.qta, r.riga});
}

}  // namespace

PropostaConversione ProponiConversione(db::Database& main, const QString& ditta, bool piuDitte,
                                       const QString& stato, const QString& datiIni) {
    PropostaConversione p;
    // The number is only a proposal: no counter moves until a conversion has gone through.
    p.numero = piuDitte ? common::nextAgencyNumber(datiIni, common::kUltProgOrdAgenzia)
                        : common::IncrementaCodice(common::firmCounter(main, "ULTNUM", ditta));
    p.data = vb::today().toString(QStringLiteral("dd/MM/yyyy"));
    p.selezioneManuale = piuDitte;
    // An offer whose state is no longer "A" can go through the manual selection only. Several
    // firms alone also preselect it, but leave the choice of all products enabled.
    if (stato != QLatin1String("A")) {
        p.selezioneManuale = true;
        p.tuttiAbilitato = false;
    }
    return p;
}

EsitoConversione ConvertiOffertaInOrdine(db::Database& main, db::Database& scratch,
                                         const RichiestaConversione& r, ui::Prompter& prompter,
                                         const WriteProbe& probe) {
    if (prompter.msgBox(QString::fromUtf8("Convertire l'offerta in ordine ?\r[ NB. L'offerta verrà persa. ]"),
                        ui::vbInformation + ui::vbYesNo) != ui::vbYes)
        return EsitoConversione::Annullata;
    // Has to come before DateValue, which needs text that reads as a date.
    if (!vb::IsDate(vb::Variant(r.data))) {
        prompter.msgBox(QStringLiteral("Data non valida."), ui::vbInformation);
        return EsitoConversione::Rifiutata;
    }
    const QDate data = vb::dateOf(vb::DateValue(r.data));
    // An early check that spares the user the row questions when the number is taken; the posting
    // step repeats it.
    if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Ordine, r.numero, data, r.ditta, 0)) {
        prompter.msgBox(QStringLiteral("Riferimento all'ordine gia' esistente"), ui::vbCritical);
        return EsitoConversione::Rifiutata;
    }

    TestataStaged testata;
    {
        db::Recordset rs = scratch.openRecordset("SELECT NUMORD, DATA, TIPODEP FROM VENDITE",
                                                 db::RecordsetType::Snapshot);
        if (!rs.eof()) testata = {rs.value(0), rs.value(1), rs.value(2)};
    }
    std::vector<RigaStaged> righe;
    {
        db::Recordset rs = scratch.openRecordset(
            "SELECT RIGA, CODPRO, DITTA, QTA, CONFEZIONE, LIB3, NUMORD, DATA FROM DETT_ORD ORDER BY RIGA",
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            righe.push_back({rs.value(0), rs.value(1).toString(), rs.value(2).toString(),
                             rs.value(3).toDouble(), rs.value(4).toDouble(), rs.value(5),
                             rs.value(6), rs.value(7)});
    }
    // Every question first, against the running availability; nothing is written yet.
    const QDateTime momento(data, QTime(0, 0));
    // One object serves all the rows, so that two rows of the same product are tested against one
    // running figure and not each against the full availability.
    common::DisponibilitaCorrenti correnti;
    for (RigaStaged& riga : righe)
        riga.accettata = common::ProvaAssegnazione(main, riga.codpro, riga.ditta, momento,
                                                   float(riga.qta * riga.confezione), true,
                                                   correnti, prompter);

    try {
        scratch.execute("UPDATE VENDITE SET NUMORD=?, DATA=?, TIPODEP='Ordine'",
                        db::ExecuteMode::FailOnError, {r.numero, data});
        // A row turned down is not dropped: it enters the order with QTA 0, keeping its place, and
        // the posting step takes nothing from the availability for it.
        for (const RigaStaged& riga : righe)
            scratch.execute("UPDATE DETT_ORD SET LIB3='Ordine', NUMORD=?, DATA=?, QTA=? WHERE RIGA=?",
                            db::ExecuteMode::FailOnError,
                            {r.numero, data, riga.accettata ? riga.qta : 0.0, riga.riga});
        WriteBackSteps steps;
        steps.probe = probe;
        steps.posting = [&](db::Database& m) {
            for (const RigaStaged& riga : righe)
                if (riga.accettata)
                    common::RiduciAssegnazione(m, riga.codpro, riga.ditta, momento,
                                               float(riga.qta * riga.confezione));
            // Another workstation may have stored the number while the questions were asked.
            common::requireFreeNumber(m, common::TipoDocumento::Ordine, r.numero, data, r.ditta,
                                      r.idKey);
            if (!r.piuDitte) common::advanceFirmCounter(m, "ULTNUM", r.ditta, r.numero);
        };
        writeBackStaged(main, scratch, {kTestata, kRighe}, r.idKey, steps);
    } catch (const ordivo::Error& e) {
        // An error while putting the copy back is swallowed so that the message below still gives
        // the first one, the reason the conversion failed.
        try {
            ripristina(scratch, testata, righe);
        } catch (const ordivo::Error&) {
        }
        prompter.msgBox(QString::fromUtf8("Conversione non effettuata.\r") + QString::fromUtf8(e.what()),
                        ui::vbCritical);
        return EsitoConversione::Fallita;
    }
    // Outside the try on purpose: the order is stored by now, so an error here must not turn the
    // staged copy back into an offer.
    if (r.piuDitte) common::advanceAgencyCounter(r.datiIni, common::kUltProgOrdAgenzia, r.numero);
    return EsitoConversione::Convertita;
}

bool ConvertiOffertaManuale(db::Database& main, db::Database& scratch, qint32 idKey,
                            ui::Prompter& prompter) {
    try {
        // Comes first because the conversion window receives nothing but the key, so the edits
        // must already be stored. The empty steps mean that no availability or counter is posted
        // here.
        writeBackStaged(main, scratch, {kTestata, kRighe}, idKey, {});
    } catch (const ordivo::Error& e) {
        prompter.msgBox(QString::fromUtf8("Conversione non effettuata.\r") + QString::fromUtf8(e.what()),
                        ui::vbCritical);
        return false;
    }
    if (common::ApriOff2Ord) common::ApriOff2Ord(idKey);
    // The staged copy dates from before the window opened; without this reload a later write-back
    // could overwrite what the window changed.
    stageDocument(main, scratch, kTestata, kRighe, idKey);
    return true;
}

}  // namespace ordivo::documents
