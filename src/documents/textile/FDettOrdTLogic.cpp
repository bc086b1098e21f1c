// The textile order window's own rules, apart from what it shares with the other document
// windows.
#include "documents/textile/FDettOrdTLogic.h"

#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/StagedHeader.h"

#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Convert.h"

namespace ordivo::documents::textile {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString yesNo(bool flag) { return flag ? QStringLiteral("S") : QStringLiteral("N"); }
QVariant orNull(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

// Every kind other than an offer takes the order side wherever this test is used: its counter, its
// number check and its default.
bool isOffer(const QString& tipoDocumento) { return tipoDocumento == QLatin1String(kOfferta); }

}  // namespace

QStringList tipiDocumento() {
    return {kOrdCampionario, kOrdine, kImpegnoGreggio, QStringLiteral("Annullamento"), kOfferta};
}

QString newDocumentKind(const QString& pTipo) {
    return isOffer(pTipo) ? QString(kOfferta) : QString(kOrdCampionario);
}

// For agency 3 an offer uses UltProgOffAg3, while an order, a sample order or any other kind uses
// UltProgOrdAg3. Those other kinds therefore share one sequence.
QString counterSection(const QString& tipoDocumento, const QString& codAgenzia) {
    return (isOffer(tipoDocumento) ? QStringLiteral("UltProgOffAg")
                                   : QStringLiteral("UltProgOrdAg")) +
           codAgenzia;
}

// This only proposes a number and reserves nothing. The counter moves after the document is
// stored, so two windows can be offered the same number, and the check in ValidaTestata has to
// decide.
QString ProponiNumeroDocumento(const QString& datiIni, const QString& tipoDocumento,
                               const QString& codAgenzia) {
    return common::IncrementaCodice(
        common::agencyCounter(datiIni, counterSection(tipoDocumento, codAgenzia), "Num")
            .trimmed());
}

// A Null sign becomes empty text, which the second condition excludes, so the result is an open
// recordset without rows. Group heads are left out by CPG = False, the chosen head among them.
db::Recordset caricaSottoClienti(db::Database& main, const QVariant& insegna) {
    // The sign goes in whole as a parameter: an apostrophe in it is part of the sign.
    return main.openRecordset(
        "SELECT * FROM CLIENTI WHERE INSEGNA = ? AND INSEGNA <> '' AND CPG = False "
        "ORDER BY RAGSOC",
        db::RecordsetType::Dynaset, {text(insegna)});
}

Verdict ValidaTestata(db::Database& main, const common::LoginState& login,
                      const TextileEntry& e, bool acceptWithRows) {
    // This shortcut comes first, so with acceptWithRows set, one staged row is enough to skip the
    // number check as well.
    if (acceptWithRows && e.righe > 0) return {};
    if (Verdict v = checkHeaderPickers("Occorre specificare il numero dell'ordine.",
                                       e.multiDitta, login, e.pickers);
        !v.ok)
        return v;
    // Once the header is no longer new, its number is not tested for duplicates here.
    if (!e.nuovoDocumento) return {};
    const auto kind = isOffer(e.tipoDocumento) ? common::TipoDocumento::Offerta
                                               : common::TipoDocumento::Ordine;
    // The date is dereferenced, so the picker checks above have to come first and must have
    // refused a header without one.
    if (common::EsisteNumeroDocumento(main, kind, e.pickers.TxtNum.trimmed(), *e.pickers.TxtData,
                                      e.codAgenzia, e.idKey, true))
        return {false, QStringLiteral("Riferimento al documento già esistente."),
                HeaderFocus::TxtNum};
    return {};
}

QString verdictText(const Verdict& verdict) {
    return QStringLiteral("Attenzione !!! Impossibile inserire articoli:\r") + verdict.message;
}

QString SalvaCampi(db::Recordset& h, const CampiTestata& c, settings::UserStore* registry) {
    // Tested before the edit starts, so a refusal leaves the staged record and the stored
    // preferences unchanged.
    if (!c.DATA || !c.DATA->isValid()) return QStringLiteral("Data non valida.");
    // An edit or addition already open is carried on and completed by the update below, not
    // started anew.
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue("CODCLI", c.CODCLI);
    // A client that heads no group clears the member code, so one left from an earlier client does
    // not survive.
    h.setValue("SUBCODCLI", c.clienteCapogruppo ? c.SUBCODCLI : QString());
    // A multi-firm document stores the reserved code in place of a firm; ImpostaCampi compares the
    // window's firm code with the same constant to recognise such documents.
    h.setValue("DITTA", c.multiDitta ? QString(kVarie) : c.DITTA);
    h.setValue("VALUTA", c.VALUTA);
    h.setValue("ESEIVA", c.ESEIVA);
    // The factor is cut to single precision before it is stored: 1936.27 becomes 1936.27001953125.
    // A comparison with the full double value would therefore fail.
    h.setValue("FATTCONV", double(float(c.FATTCONV)));
    h.setValue("TIPODEP", c.TIPODEP);
    h.setValue("LISTINO", c.LISTINO);
    h.setValue("TIPO", c.TIPO);
    h.setValue("DEST", c.DEST);
    // The shipping date can only be cleared here; with the box ticked the stored value is left
    // alone.
    if (!c.spedito) h.setValue("SPEDITO", QVariant());
    h.setValue("DATA_CONS", orNull(c.DATA_CONS));
    // The days are kept only beside a delivery date; without one both fields become Null.
    h.setValue("NGGCONS", c.DATA_CONS ? QVariant(common::LeggiValoreNumerico(
                                            vb::Variant(c.TxtNGCons), 0))
                                      : QVariant());
    h.setValue("DATA", *c.DATA);
    h.setValue("TIPO_COND_EC", condEcCode(c.CmbCondEc));
    h.setValue("TIPO_CALCOLO_PROVV", calcCode(c.CmbCalc));
    h.setValue("PROVVSURICAVO", yesNo(c.ChkProvvSuRicavo));
    // A null registry skips the preferences and still saves the header.
    if (registry) {
        registry->save("Parametri", "Modo_Calcolo_Provvigioni", text(h.value("TIPO_CALCOLO_PROVV")));
        registry->save("Parametri", "Flag_Provv_Ricavo", yesNo(c.ChkProvvSuRicavo));
        registry->save("Parametri", "Flag_Imm_Manuale", yesNo(c.ChkImmManuale));
        registry->save("Parametri", "Flag_Sconto_Prod", yesNo(c.ChkScProd));
    }
    h.setValue("PIUDITTE", yesNo(c.ChkMultiDitta));
    h.update();
    return {};
}

// Stores the header for the first time and gives its key to the staged copy. The steps run in a
// fixed order: archive, counter, then scratch tables.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idDocumento,
                    const QString& datiIni) {
    db::Recordset staged = stagedHeader(scratch, "VENDITE");
    // The number, kind and agency are taken now, because the staged recordset is closed before the
    // counter needs them.
    const QString numero = text(staged.value("NUMORD")).trimmed();
    const QString section =
        counterSection(text(staged.value("TIPODEP")), text(staged.value("CODAGENZIA")));
    qint32 key = 0;
    {
        // The block limits the transaction to the archive write; an exception leaves it before the
        // commit and skips the counter and the key updates too.
        db::Transaction tx(main);
        key = storeStagedHeader(main, staged, "VENDITE", idDocumento);
        tx.commit();
    }
    staged.close();
    // The counter follows the commit, so a failed save leaves it where it was.
    common::advanceAgencyCounter(datiIni, section, "Num", numero);
    // There is no WHERE clause: each staged row takes the key, so scratch must hold just the
    // document being saved.
    scratch.execute("UPDATE VENDITE SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    scratch.execute("UPDATE DETT_ORD SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    return key;
}

// Builds the new box values without touching the window or the header. An empty result means that
// no source applies and the boxes should stay as they are.
HeaderEdits AggiornaCondEc(int entry, const OrderWindowState& st, const db::Recordset* cliente,
                           db::Recordset& cliDitt) {
    HeaderEdits e;
    auto number = [](const QVariant& v) {
        return vb::numberText(common::LeggiValoreNumerico(v, 0));
    };
    static const char* const kSconti[] = {"SC1", "SC2", "SC3", "SC4", "SC5"};
    if (entry == 1) {
        if (!cliente || !cliente->isOpen() || cliente->eof() || cliente->bof()) return e;
        for (const char* f : kSconti) e.fields[f] = number(cliente->value(f));
        // Each pair holds the box field and then the column it is read from, as the names differ
        // in places: CC comes from C/C.
        const char* const bank[][2] = {{"BANCA", "BANCA"}, {"ABI", "ABI"}, {"CAB", "CAB"},
                                       {"CC", "C/C"},      {"CIN", "CIN"}, {"IBAN", "IBAN"}};
        for (const auto& [field, source] : bank) e.fields[field] = text(cliente->value(source));
        // Shipping and payment are emptied, not left out, so values taken earlier from the
        // client-firm terms do not linger beside the card's data.
        e.fields["SPEDIZ"] = QString();
        e.MODPAG = QString();
        return e;
    }
    // The terms belong to one client and one firm, so a multi-firm document or a missing code has
    // none to read.
    if (entry != 2 || st.CodCliente.isEmpty() || st.CodDitta.isEmpty() || st.DocMultiDitta)
        return e;
    // A pair without terms resets the discounts to 0 and empties the rest, so the terms of another
    // firm are not left showing.
    if (!seekCliDitt(cliDitt, st.CodCliente, st.CodDitta)) {
        e.TxtCodCliDit = QString();
        for (const char* f : kSconti) e.fields[f] = QStringLiteral("0");
        for (const char* f : {"BANCA", "ABI", "CAB", "CC", "SPEDIZ", "CIN", "IBAN"})
            e.fields[f] = QString();
        e.MODPAG = QString();
        return e;
    }
    for (const char* f : kSconti) e.fields[f] = number(cliDitt.value(f));
    const char* const bank[][2] = {{"BANCA", "BANCADEST"}, {"ABI", "ABIDEST"},
                                   {"CAB", "CABDEST"},     {"CC", "CCDEST"},
                                   {"CIN", "CINDEST"},     {"IBAN", "IBAN"}};
    for (const auto& [field, source] : bank) e.fields[field] = text(cliDitt.value(source));
    const bool campionario = st.TipoDocumento == QLatin1String(kOrdCampionario);
    e.fields["SPEDIZ"] = text(cliDitt.value(campionario ? "SPED2" : "SPED1"));
    e.MODPAG = text(cliDitt.value("PAGAM"));
    return e;
}

QString ValidaCampoCE(const QString& t) {
    return vb::IsNumeric(vb::Variant(t)) ? t : QStringLiteral("0");
}

HeaderEnables AbilitaModificaTestata(bool flag, bool documentoEvaso, bool nuovoDocumento,
                                     bool chkDest, bool chkSpedito) {
    HeaderEnables e;
    e.dataNumero = flag && !documentoEvaso;
    e.altri = flag;
    e.destinazione = flag && chkDest;
    e.spedito = flag && chkSpedito;
    // Rows and header take turns: while an existing header is being edited the rows are locked,
    // and locking the header frees them. A new document has both open. For example, flag true on
    // an existing document that is not fulfilled gives dataNumero true and righe false.
    e.righe = nuovoDocumento || !flag;
    return e;
}

}  // namespace ordivo::documents::textile
