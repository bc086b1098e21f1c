// Opening the order window: lists, decisions, staging and new-header defaults.
#include "documents/linetools/DocumentOpening.h"

#include "documents/linetools/StagedHeader.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDateTime>

namespace ordivo::documents {

namespace {

// Null reads as an empty text here, so callers that only ask whether a field has content treat
// Null and "" alike.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The strict counterpart of text: Null raises a vb::Error instead of passing for empty, while a
// field that holds "" still goes through.
QString requiredText(const db::Recordset& rs, const char* field) {
    const QVariant v = rs.value(QString::fromLatin1(field));
    if (v.isNull()) throw vb::Error(vb::err::InvalidUseOfNull);
    return v.toString();
}

}  // namespace

// An empty text from CaricaElenchiTestata means success, anything else is the message to show.
// CaricamentoInCorso is cleared here only on failure; after a success it stays as it was, for the
// caller to end.
bool caricaElenchiApertura(db::Database& main, OrderWindowState& state, HeaderLists& lists) {
    const QString vuoto = CaricaElenchiTestata(main, common::Login, state.CodCliente, lists);
    if (vuoto.isEmpty()) return true;
    ui::prompter().msgBox(vuoto, ui::vbInformation, QString());
    state.CaricamentoInCorso = false;
    return false;
}

bool isNewDocument(const QString& tipoOp) { return tipoOp == QLatin1String("N"); }

QString newDocumentKind(const QString& pTipo) {
    return pTipo == QLatin1String(kOfferta) ? QString(kOfferta) : QString(kOrdine);
}

// The values fill StoredIdentity by position, so their order must follow its declaration. They are
// read left to right and the first Null stops the reading.
StoredIdentity readStoredIdentity(const db::Recordset& header) {
    return {requiredText(header, "CODCLI"), requiredText(header, "DITTA"),
            requiredText(header, "VALUTA"), requiredText(header, "TIPODEP")};
}

// The comparison is exact, case included, so a kind such as "ordine" is refused too.
QString kindRefusal(const QString& tipoDocumento) {
    if (tipoDocumento == QLatin1String(kOrdine) || tipoDocumento == QLatin1String(kOfferta))
        return QString();
    return QStringLiteral("Attenzione !!!\rL'ordine che si cerca di aprire è stato inserito con "
                          "l'opzione DISEGNO & VARIANTE.Per evitare perdite di dati sarà "
                          "modificabile solo quando tale opzione sarà riattivata (Preferenze e "
                          "parametri generali).");
}

// A stored document whose header has no rows yet reopens in header entry, like a new one. With 3
// rows and stato "C" the result is tab 0 and read-only; with 0 rows and the same "C" it is tab 1
// and editable, because header entry rules out the lock.
OpeningStates openingStates(bool newDocument, int stagedRows, const QVariant& stato) {
    OpeningStates s;
    s.InserimentoTestata = newDocument || stagedRows == 0;
    s.tab = s.InserimentoTestata ? 1 : 0;
    s.SolaLettura = !s.InserimentoTestata && text(stato) == QLatin1String("C");
    return s;
}

db::Recordset apriTestataLocale(db::Database& scratch) {
    return scratch.openRecordset("SELECT * FROM VENDITE", db::RecordsetType::Dynaset);
}

void svuotaCopiaLocale(db::Database& scratch) { emptyStaged(scratch, "VENDITE", "DETT_ORD"); }

// No WHERE is needed because the scratch DETT_ORD holds the rows of one document only; staging a
// second one beside it would renumber both.
void riportaNumeroSuRighe(db::Database& scratch, const QVariant& numord, const QVariant& data) {
    scratch.execute("UPDATE DETT_ORD SET NUMORD=?, DATA=?", db::ExecuteMode::FailOnError,
                    {numord, data});
}

db::Recordset caricaDestinazioni(db::Database& main, const QString& codCli) {
    return main.openRecordset("SELECT * FROM DESTINAZ WHERE CODCLI=? ORDER BY NUM",
                              db::RecordsetType::Dynaset, {codCli});
}

void CopiaDocumentoInLocale(db::Database& main, db::Database& scratch, qint32 idKey) {
    stageDocument(main, scratch, "VENDITE", "DETT_ORD", idKey);
}

db::Recordset CaricaDettaglio(db::Database& scratch, qint32 idDocumento,
                              const QString& sortField, const QString& verso) {
    // A column name and a sort direction cannot be bound as parameters, so both become part of the
    // statement and the caller must pass exactly "ASC" or "DESC". The brackets let the field name
    // hold characters the SQL would otherwise misread.
    Q_ASSERT(verso == QLatin1String("ASC") || verso == QLatin1String("DESC"));
    // The field comes from the grid's own column table, never from typed text.
    return scratch.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=? ORDER BY [" + sortField +
                                     "] " + verso,
                                 db::RecordsetType::Dynaset, {idDocumento});
}

namespace {

// Without a registry each option reads as empty, which InizializzaOrdine turns into false for
// MODMANUALE and SCPROD.
QString registryText(const NewHeaderContext& c, const char* key) {
    return c.registry ? c.registry->value("Parametri", key) : QString();
}

}  // namespace

void applyFirmDefaults(db::Recordset& header, const QString& codCliente, const QString& codDitta,
                       HeaderLists& lists) {
    // The seek also leaves lists.cliDitt on the client-firm row, which the commission test below
    // reads; that is why the test asks for terms first.
    const bool terms = seekCliDitt(lists.cliDitt, codCliente, codDitta);
    header.setValue("TIPO_COND_EC", terms ? "D" : "C");
    db::Recordset firm;
    // For a firm missing from the list only TIPO_COND_EC has been set; the commission mode is then
    // left to completeModes.
    if (!findInList(lists.ditte, "COD", codDitta, firm)) return;
    for (const char* f : {"USAPESO", "SCONTILP", "CALC_OMAGGI", "CALC_IVAFABB"})
        header.setValue(f, firm.value(f));
    auto nonZero = [](const db::Recordset& rs) {
        return common::LeggiValoreNumerico(rs.value("PROVAGE"), 0) != 0 ||
               common::LeggiValoreNumerico(rs.value("PROVSUB"), 0) != 0;
    };
    // The firm's commission classes win over the client's terms, and the terms over the firm's own
    // rates. With CLASSIPROV blank, terms with PROVAGE 3 give "CD"; terms with both rates 0 and a
    // firm PROVAGE of 5 fall through to "D" below.
    if (!text(firm.value("CLASSIPROV")).trimmed().isEmpty())
        header.setValue("TIPO_CALCOLO_PROVV", "CS");
    else if (terms && nonZero(lists.cliDitt))
        header.setValue("TIPO_CALCOLO_PROVV", "CD");
    if (text(header.value("TIPO_CALCOLO_PROVV")).isEmpty() && nonZero(firm))
        header.setValue("TIPO_CALCOLO_PROVV", "D");
}

void completeModes(db::Recordset& header, QString lastMode) {
    const QVariant condEc = header.value("TIPO_COND_EC");
    if (!condEc.isNull() && condEc.toString().isEmpty()) header.setValue("TIPO_COND_EC", "C");
    if (text(header.value("TIPO_CALCOLO_PROVV")).isEmpty()) {
        // lastMode is a copy, so clearing it leaves the caller's text alone; the header then gets
        // an empty mode.
        if (lastMode == QLatin1String("CS") || lastMode == QLatin1String("D")) lastMode.clear();
        header.setValue("TIPO_CALCOLO_PROVV", lastMode);
    }
}

// Fills the record without storing it: the caller must have called addNew before and must call
// update afterwards.
bool setNewHeaderDefaults(db::Database& main, db::Recordset& header, const NewHeaderParties& p) {
    header.setValue("ID_KEY", 0);
    header.setValue("DATA", p.today);
    header.setValue("CODCLI", p.codCliente);
    if (!p.codCliente.isEmpty()) header.setValue("DEST", defaultDestination(main, p.codCliente));
    header.setValue("VALUTA", p.valuta);
    header.setValue("ESEIVA", p.esenteIva);
    header.setValue("FATTCONV", common::RicavaFattoreConversione(main, p.valuta));
    const bool multiDitta = p.codDitta == QLatin1String(kVarie);
    if (multiDitta) header.setValue("PIUDITTE", "S");
    // A document of several firms keeps the text "VARIE" itself in its firm field, beside the
    // PIUDITTE mark.
    header.setValue(p.firmField, p.codDitta);
    header.setValue("CODAGE", QString(""));
    header.setValue("CODAGENZIA", p.codAgenzia);
    return multiDitta;
}

void setNewHeaderModes(db::Recordset& header, const NewHeaderParties& p, bool multiDitta,
                       HeaderLists& lists, const QString& lastMode) {
    // The firm's choices must come first, since completeModes fills only what is still empty. A
    // document of several firms has no single firm to ask and goes straight to completeModes.
    if (!multiDitta) applyFirmDefaults(header, p.codCliente, p.codDitta, lists);
    completeModes(header, lastMode);
}

void InizializzaOrdine(db::Database& main, db::Database& scratch, OrderWindowState& state,
                       HeaderLists& lists, const NewHeaderContext& context) {
    // The first agency of the list stands in for a missing one. This must precede the building of
    // parties, which takes its own copy of CodAgenzia.
    if (state.CodAgenzia.isEmpty()) {
        lists.agenzie.moveFirst();
        state.CodAgenzia = requiredText(lists.agenzie, "COD");
    }
    db::Recordset header = scratch.openRecordset("VENDITE", db::RecordsetType::Table);
    header.addNew();
    const NewHeaderParties parties{state.CodCliente, state.CodDitta, state.CodValuta,
                                   state.CodAgenzia, state.EsenteIva,  context.today};
    // The flag is only raised here, never lowered. The call to setNewHeaderModes reads the state's
    // flag, so a window already marked as multi-firm skips the firm's defaults as well.
    if (setNewHeaderDefaults(main, header, parties)) state.DocMultiDitta = true;
    // An empty VAT code is stored as Null, not as an empty text.
    header.setValue("IVABASE", context.iva.isEmpty() ? QVariant() : QVariant(context.iva));
    header.setValue("TIPODEP", state.TipoDocumento);
    header.setValue("STATO", "A");
    header.setValue("PROVVSURICAVO", registryText(context, "Flag_Provv_Ricavo"));
    header.setValue("MODMANUALE", registryText(context, "Flag_Imm_Manuale") == "S");
    header.setValue("SCPROD", registryText(context, "Flag_Sconto_Prod") == "S");
    setNewHeaderModes(header, parties, state.DocMultiDitta, lists,
                      registryText(context, "Modo_Calcolo_Provvigioni"));
    header.setValue("TAGLIECOLORI", context.taglieColori);
    header.update();
}

}  // namespace ordivo::documents
