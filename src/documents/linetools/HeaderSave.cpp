// Saving the order header, numbering it, writing the staged copy back and the totals panel.
#include "documents/linetools/HeaderSave.h"

#include "documents/linetools/HeaderChecks.h"

#include "documents/linetools/StagedHeader.h"
#include "documents/linetools/StagedWriteBack.h"

#include "common/ContatoriDocumenti.h"
#include "common/IncrementaCodice.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::documents {

namespace {

// Null reads as an empty string, so a Null type or firm is compared below like a blank one.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString yesNo(bool flag) { return flag ? QStringLiteral("S") : QStringLiteral("N"); }
// A date the window does not have is stored as Null, not as an invalid date.
QVariant orNull(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

// Only orders and offers have a counter. The null returned for any other kind is also the test
// callers use to see whether a document is numbered at all, so each of them checks it before using
// the name.
const char* counterField(const QString& tipo) {
    if (tipo == QLatin1String(kOrdine)) return "ULTNUM";
    if (tipo == QLatin1String(kOfferta)) return "ULTOFF";
    return nullptr;
}

const char* agencySection(const QString& tipo) {
    if (tipo == QLatin1String(kOrdine)) return common::kUltProgOrdAgenzia;
    if (tipo == QLatin1String(kOfferta)) return common::kUltProgOffAgenzia;
    return nullptr;
}

// The number is checked again under the storage's transaction: another workstation may have
// stored it since the header's check.
void requireFreeNumber(db::Database& main, const db::Recordset& staged, qint32 idDocumento) {
    const QString tipo = text(staged.value("TIPODEP"));
    // A kind without a counter has no number to protect, so it is stored without this check.
    if (!counterField(tipo)) return;
    common::requireFreeNumber(main,
                              tipo == QLatin1String(kOrdine) ? common::TipoDocumento::Ordine
                                                             : common::TipoDocumento::Offerta,
                              text(staged.value("NUMORD")), staged.value("DATA").toDate(),
                              text(staged.value("DITTA")), idDocumento);
}

void recordNumber(db::Database& main, const db::Recordset& staged, const QString& datiIni) {
    const QString numero = text(staged.value("NUMORD"));
    const QString tipo = text(staged.value("TIPODEP"));
    // PIUDITTE "S" sends the number to the agency's counter in the INI file. The return stands
    // outside the inner test: such a header never reaches the firm's counter, as SalvaCampi stores
    // kVarie in DITTA instead of a real firm.
    if (text(staged.value("PIUDITTE")) == QLatin1String("S")) {
        if (const char* section = agencySection(tipo))
            common::advanceAgencyCounter(datiIni, section, numero);
        return;
    }
    if (const char* field = counterField(tipo))
        common::advanceFirmCounter(main, field, text(staged.value("DITTA")), numero);
}

}  // namespace

// Only sets fields on the open record and never calls update(), so the caller saves it, as
// SalvaCampi does.
void salvaScelteTestata(db::Recordset& h, const HeaderChoices& c, settings::UserStore* registry) {
    h.setValue("TIPO_COND_EC", condEcCode(c.CmbCondEc));
    h.setValue("TIPO_CALCOLO_PROVV", calcCode(c.CmbCalc));
    h.setValue("PROVVSURICAVO", yesNo(c.ChkProvvSuRicavo));
    h.setValue("PROVVSURICAVOSUB", yesNo(c.ChkProvvSubSuRicavo));
    // Without a store the header is filled just the same and no defaults are kept. ChkImmManuale
    // and ChkScProd go to the store alone, while a calculation mode that is Null is kept there as
    // empty text.
    if (registry) {
        registry->save("Parametri", "Modo_Calcolo_Provvigioni", text(calcCode(c.CmbCalc)));
        registry->save("Parametri", "Flag_Provv_Ricavo", yesNo(c.ChkProvvSuRicavo));
        registry->save("Parametri", "Flag_ProvvSub_Ricavo", yesNo(c.ChkProvvSubSuRicavo));
        registry->save("Parametri", "Flag_Imm_Manuale", yesNo(c.ChkImmManuale));
        registry->save("Parametri", "Flag_Sconto_Prod", yesNo(c.ChkScProd));
    }
    h.setValue("PIUDITTE", yesNo(c.ChkMultiDitta));
}

void SalvaCampi(db::Recordset& h, const CampiTestata& c, settings::UserStore* registry) {
    // A header already being edited or appended keeps its pending values; only an idle one is
    // opened here.
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue("CODCLI", c.CODCLI);
    // With several firms the firm passed in c.DITTA is ignored.
    h.setValue("DITTA", c.ChkMultiDitta ? QString(kVarie) : c.DITTA);
    h.setValue("VALUTA", c.VALUTA);
    h.setValue("ESEIVA", c.ESEIVA);
    h.setValue("FATTCONV", c.FATTCONV);
    h.setValue("TIPODEP", c.TIPODEP);
    h.setValue("LISTINO", c.LISTINO);
    h.setValue("TIPO", c.TIPO);
    h.setValue("NOPERC_TRASP", c.Notrasp ? 1 : 0);
    h.setValue("DEST", c.DEST);
    // Three cases: not ticked clears the field, ticked with a date stores it, and ticked without a
    // date leaves the stored value as it was.
    if (!c.spedito) h.setValue("SPEDITO", QVariant());
    else if (c.SPEDITO) h.setValue("SPEDITO", *c.SPEDITO);
    h.setValue("DATA_CONS", orNull(c.DATA_CONS));
    // The days go with the delivery date: without a date both fields become Null, whatever
    // TxtNGCons holds.
    h.setValue("NGGCONS", c.DATA_CONS ? QVariant(common::LeggiValoreNumerico(
                                            vb::Variant(c.TxtNGCons), 0))
                                      : QVariant());
    h.setValue("NUMORD", c.NUMORD);
    h.setValue("DATA", orNull(c.DATA));
    // Has to run before update(), because it writes into the same open record.
    salvaScelteTestata(h, c, registry);
    h.update();
}

// Only reads the counter and reserves nothing, so two windows can propose the same number. The
// clash is settled in SalvaTestata, which checks the number again and only then moves the counter.
QString proposedNumber(db::Database& main, bool multiDitta, const QString& tipoDocumento,
                       const QString& ditta, const QString& datiIni) {
    if (multiDitta) {
        const char* section = tipoDocumento == QLatin1String(kOrdine) ? common::kUltProgOrdAgenzia
                                                                      : common::kUltProgOffAgenzia;
        return common::nextAgencyNumber(datiIni, section);
    }
    const char* field = counterField(tipoDocumento);
    // A kind without a counter hands IncrementaCodice an empty string instead of a stored number.
    return common::IncrementaCodice(field ? common::firmCounter(main, field, ditta).trimmed()
                                          : QString());
}

qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idDocumento,
                    const QString& datiIni) {
    db::Recordset staged = stagedHeader(scratch, "VENDITE");
    qint32 key = 0;
    {
        // Check, store and counter share this block: if one of them throws, commit() is not
        // reached and the archive's changes are dropped.
        db::Transaction tx(main);
        // Checked before the store, while a new header is not yet in the archive to clash with
        // itself.
        requireFreeNumber(main, staged, idDocumento);
        key = storeStagedHeader(main, staged, "VENDITE", idDocumento);
        // The counter moves last, so a header that could not be stored does not use up a number.
        recordNumber(main, staged, datiIni);
        tx.commit();
    }
    // Closed first, as the next statement rewrites the same VENDITE table.
    staged.close();
    // The staged copy takes the key only after the commit, so a failed save leaves its old key in
    // place. The updates have no WHERE because the scratch tables hold this one document: the
    // header and all its rows get the same key.
    scratch.execute("UPDATE VENDITE SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    scratch.execute("UPDATE DETT_ORD SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    return key;
}

EsitoChiusura ConsolidaDocumento(db::Database& main, db::Database& scratch, qint32 idDocumento,
                                 ui::Prompter& prompter, const WriteProbe& probe,
                                 const PostingFn& posting) {
    WriteBackSteps steps;
    steps.probe = probe;
    steps.posting = posting;
    // The same function serves both outcomes, so it is handed over for the deletion of an empty
    // document as well as for the normal write-back.
    steps.deleting = posting;
    const EsitoChiusura esito =
        consolidateStaged(main, scratch, {"VENDITE", "DETT_ORD"}, idDocumento, prompter, steps);
    // Callers only need to know whether to stay or close, so every outcome other than Resta
    // becomes Chiudi.
    return esito == EsitoChiusura::Resta ? esito : EsitoChiusura::Chiudi;
}

// Null amounts count as 0: goods of 1000, expenses of 50, VAT of 231 and a Null IMPFABB_VAL give
// 1281.
double TotaleLordo(const db::Recordset& h, double totaleSpese) {
    auto num = [&](const char* f) { return h.value(f).isNull() ? 0.0 : h.value(f).toDouble(); };
    return (totaleSpese + num("IMPORTO_VAL")) + num("IVA_VAL") + num("IMPFABB_VAL");
}

TotaliTestata totaliTestata(const db::Recordset& h, double totaleSconti, double totaleSpese,
                            double totalePezzi) {
    auto num = [&](const char* f) { return h.value(f).isNull() ? 0.0 : h.value(f).toDouble(); };
    const QString money = QStringLiteral("###,###,###,##0.00");
    auto fmt = [](double v, const QString& pattern) { return vb::Format(vb::Variant(v), pattern); };
    const double netto = num("IMPORTO_VAL");
    // The averages are commissions as a percentage of the net goods: 50 on a net of 1000 gives 5,
    // shown as 5.00%. A net of 0 gives 0 instead of a division by zero.
    const double mediaA = netto != 0 ? num("PROVLIRE_VAL") / netto * 100 : 0;
    const double mediaS = netto != 0 ? num("TOTPROVSUBL_VAL") / netto * 100 : 0;
    const double lordo = TotaleLordo(h, totaleSpese);
    TotaliTestata t;
    t.TxtPAgz = fmt(num("PROVLIRE_VAL"), money);
    t.TxtPAge = fmt(num("TOTPROVSUBL_VAL"), money);
    t.TxtSconti = fmt(totaleSconti, money);
    t.LMediaA = fmt(mediaA, "##.00") + "%";
    t.LMediaS = fmt(mediaS, "##.00") + "%";
    t.TxtImpfabb = fmt(num("IMPFABB_VAL"), money);
    t.TxtTotSpese = fmt(totaleSpese, money);
    t.TxtTotIva = fmt(num("IVA_VAL"), money);
    t.TxtTotNetto = fmt(netto, money);
    t.TxtTotLordo = fmt(lordo, money);
    t.TxtPeso = fmt(num("PESO"), "###,##0.00");
    t.TraspPerc = fmt(num("LIB4"), money);
    t.TxtPezzi = vb::numberText(totalePezzi);
    // This field holds text, so it is parsed by readNumberExact instead of going through num().
    t.TxTPPeso = fmt(common::readNumberExact(h.value("CAMPO_LIBERO_10"), 0), money);
    return t;
}

}  // namespace ordivo::documents
