// The invoice entered by totals without its window.
#include "documents/bytotals/FDettFatTotLogic.h"

#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceOpening.h"
#include "documents/linetools/StagedHeader.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/ContatoriDocumenti.h"
#include "common/LeggiValoreNumerico.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <optional>

namespace ordivo::documents::bytotals {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Amounts the recount reads: never Null on a header made here.
constexpr const char* kImportiAZero[] = {
    "IVA1_VAL", "IMP1_VAL", "IMP2_VAL", "IMP3_VAL", "SPIMBALLO_VAL", "SPTRASPORTO_VAL", "SPVARIE_VAL",
    "SPDIFFIVA_VAL", "PROVPERC", "PROVSUBP", "IMPFABB", "IMPFABB_VAL", "PREMIOCLI_VAL",
    "PREMIOAGE_VAL", "PREMIOSUB_VAL", "TOTPROVSUBL_VAL", "PROVAGEL_VAL", "NOPERC_TRASP"};

}  // namespace

void InizializzaFattura(db::Database& main, db::Database& scratch, StatoFatturaTot& st,
                        HeaderLists& lists, const ContestoNuova& ctx) {
    NuovaFattura n;
    n.CodiceCliente = st.CodiceCliente;
    n.CodiceDitta = st.CodiceDitta;
    n.ValutaDocumento = st.CodiceValuta;
    n.CodiceAgenziaIniziale = st.CodiceAgenzia;
    n.ClienteEsenteIva = st.EsenteIva;
    n.ivaBase = ctx.ivaBase;
    n.oggi = ctx.oggi;
    n.registry = ctx.registry;
    documents::InizializzaFattura(main, scratch, n, lists);
    st.CodiceAgenzia = n.CodiceAgenziaIniziale;
    // An invoice by totals belongs to one firm: "VARIE" is only a code still to be replaced,
    // so the shared header's firm defaults are not looked for and its multi-firm mark goes.
    db::Recordset h = stagedHeader(scratch, "FATTURE");
    h.edit();
    h.setValue("PIUDITTE", "N");
    h.setValue("MODO", "T");
    if (h.value("TIPO_COND_EC").isNull()) h.setValue("TIPO_COND_EC", "C");
    for (const char* f : kImportiAZero) h.setValue(f, 0);
    h.update();
}

void InizializzaFattura2(db::Database& scratch, const RigaTotale& r) {
    db::Recordset rs = scratch.openRecordset("DETT_FAT", db::RecordsetType::Table);
    rs.addNew();
    rs.setValue("ID_KEY", r.idFattura);
    rs.setValue("DATA", r.data);
    rs.setValue("CODCLI", r.codCli);
    rs.setValue("DITTA", r.ditta);
    rs.setValue("NUMFAT", r.numero);
    rs.setValue("CODPRO", kCodiceTotale);
    rs.setValue("DESCR", kDescrizioneTotale);
    for (const char* f : {"RIGA", "QTA", "CONFEZIONE", "PRERIF"}) rs.setValue(f, 1);
    rs.setValue("MODMANUALE", true);
    rs.setValue("IVA", r.iva);
    rs.setValue("CODAGENZIA", r.agenzia);
    for (const char* f : {"LIB2", "SCLIRE", "QOMAG", "IMPFAB", "PESO", "PREZZO_VAL"})
        rs.setValue(f, 0);
    rs.setValue("UNM", "totfat");
    rs.update();
}

void RegistraImponibile(db::Database& scratch, qint32 id, double imponibile, double fattConv) {
    scratch.execute("UPDATE DETT_FAT SET PREZZO_VAL=?, IMPORTO_VAL=?, PREZZO=? WHERE ID_KEY=?",
                    db::ExecuteMode::FailOnError,
                    {imponibile, imponibile, imponibile * fattConv, id});
}

std::optional<double> ImponibileRegistrato(db::Database& scratch, qint32 id) {
    db::Recordset riga =
        scratch.openRecordset("SELECT PREZZO_VAL, IMPORTO_VAL FROM DETT_FAT WHERE ID_KEY=? "
                              "ORDER BY RIGA",
                              db::RecordsetType::Snapshot, {id});
    if (riga.eof()) return std::nullopt;
    return ImponibileImmesso(riga);
}

qint32 SalvaTestata(db::Database& main, db::Database& scratch) {
    db::Recordset staged = stagedHeader(scratch, "FATTURE");
    staged.edit();
    staged.setValue("MODO", "T");  // the archive row is an invoice by totals from the start
    staged.update();
    qint32 key = 0;
    {
        db::Transaction tx(main);
        key = storeStagedHeader(main, staged, "FATTURE", 0);
        tx.commit();
    }
    scratch.execute("UPDATE FATTURE SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    scratch.execute("UPDATE DETT_FAT SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    return key;
}

Verdict ValidaTestata(db::Database& main, const common::LoginState& login,
                      const HeaderEntry& entry, qint32 idFattura) {
    HeaderEntry e = entry;
    e.listino = QStringLiteral("PRINCIPALE");  // no price list in an invoice by totals
    if (Verdict v = checkHeaderPickers("Occorre specificare il numero della fattura.", false,
                                       login, e);
        !v.ok)
        return v;
    if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Fattura, e.TxtNum.trimmed(),
                                      *e.TxtData, e.dittaTestata, idFattura))
        return {false, QString::fromUtf8(common::kNumeroGiaEsistente), HeaderFocus::TxtNum};
    return {};
}

QString testoVerdetto(const Verdict& v) { return "Attenzione !!! Dati non validi:\r" + v.message; }

namespace {

// The summary row's fields the confirmation sets, in the order riga() gives their values.
constexpr const char* kCampiRiga[] = {"DATA", "CODCLI", "DITTA", "NUMFAT", "QTA", "PREZZO"};

QVariantList riga(const Riporto& r) {
    return {r.data, r.codCli, r.ditta, r.numero, 1, r.imponibile * r.fattConv};
}

// Whether the first staged row holds the figures already; false when there is none.
bool rigaGiaRiportata(db::Database& scratch, const Riporto& r) {
    db::Recordset row = scratch.openRecordset(
        "SELECT DATA, CODCLI, DITTA, NUMFAT, QTA, PREZZO FROM DETT_FAT WHERE ID_KEY=? "
        "ORDER BY RIGA",
        db::RecordsetType::Snapshot, {r.idFattura});
    if (row.eof()) return false;
    const QVariantList values = riga(r);
    for (int i = 0; i < values.size(); ++i)
        if (!heldBy(row, i, values[i])) return false;
    return true;
}

void riportaRiga(db::Database& scratch, const Riporto& r) {
    db::Recordset row = scratch.openRecordset(
        "SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY RIGA", db::RecordsetType::Dynaset,
        {r.idFattura});
    if (row.eof()) {
        // Damaged data: the invoice gets its summary row back rather than losing its figures.
        InizializzaFattura2(scratch, {r.idFattura, r.codCli, r.ditta, r.numero, r.agenzia,
                                      r.iva, r.data});
        row.requery();
        row.edit();
        row.setValue("PREZZO_VAL", r.imponibile);
        row.setValue("IMPORTO_VAL", r.imponibile);  // the figure whole: see ImponibileImmesso
    } else {
        row.edit();
    }
    const QVariantList values = riga(r);
    for (int i = 0; i < values.size(); ++i) row.setValue(kCampiRiga[i], values[i]);
    row.update();
}

// The staged header as written, for the write-back to copy without reading it again. What
// holds its figures already is not written, and no transaction is begun for nothing.
db::Recordset aggiornaStaged(db::Database& scratch, const Riporto& r) {
    db::Recordset h = stagedHeader(scratch, "FATTURE");
    std::optional<db::Transaction> tx;
    h.edit();
    bool changed = false;
    // The archive keeps no base twin of IMP3_VAL: what has none is left out.
    for (const char* f : {"IMP1", "IMP2", "IMP3"}) {
        if (h.fieldIndex(f) < 0) continue;
        const QString val = QString::fromLatin1(f) + "_VAL";
        changed |= setChanged(h, f, common::readNumberExact(h.value(val), 0) * r.fattConv);
    }
    if (changed) {
        tx.emplace(scratch);
        h.update();
    } else {
        h.cancelUpdate();
    }
    if (!rigaGiaRiportata(scratch, r)) {
        if (!tx) tx.emplace(scratch);
        riportaRiga(scratch, r);
    }
    if (tx) tx->commit();
    return h;
}

}  // namespace

void RiportaFatturaInArchivio(db::Database& main, db::Database& scratch, const Riporto& r,
                              const WriteProbe& probe) {
    const db::Recordset staged = aggiornaStaged(scratch, r);
    WriteBackSteps steps;
    steps.probe = probe;
    steps.posting = [&](db::Database& m) {
        common::requireFreeNumber(m, common::TipoDocumento::Fattura, r.numero, r.data, r.ditta,
                                  r.idFattura);
        if (r.avanzaContatore) common::advanceFirmCounter(m, "ULTFAT", r.ditta, r.numero);
    };
    writeBackStaged(main, scratch, staged, {"FATTURE", "DETT_FAT"}, r.idFattura, steps);
}

void AnnullaFattura(db::Database& main, qint32 id) {
    db::Transaction tx(main);
    main.execute("DELETE * FROM PAGAM WHERE ID_FAT=?", db::ExecuteMode::FailOnError, {id});
    main.execute("DELETE * FROM DETT_FAT WHERE ID_KEY=?", db::ExecuteMode::FailOnError, {id});
    main.execute("DELETE * FROM FATTURE WHERE ID_KEY=?", db::ExecuteMode::FailOnError, {id});
    tx.commit();
}

bool haScadenze(db::Database& main, db::Database& scratch, qint32 id) {
    db::Recordset h = stagedHeader(scratch, "FATTURE");
    if (!text(h.value("FLAG1")).isEmpty()) return true;
    db::Recordset rs = main.openRecordset("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=?",
                                          db::RecordsetType::Snapshot, {id});
    return rs.value(0).toInt() > 0;
}

void ChiudiModificaTestata(db::Database& main, db::Database& scratch, qint32 id,
                           const QString& numero, const QDate& data, int tipoPrima,
                           int tipoDopo) {
    RiportaNumeroData(main, scratch, id, numero, data, tipoPrima, tipoDopo);
}

std::optional<double> numero(const QString& t) {
    const vb::Variant v(t.trimmed());
    if (t.trimmed().isEmpty() || !vb::IsNumeric(v)) return std::nullopt;
    return vb::CDbl(v);
}

std::optional<QDate> dataBox(const QString& t) {
    const QDate d = QDate::fromString(common::CompletaData(t), "dd/MM/yyyy");
    if (!d.isValid()) return std::nullopt;
    return d;
}

void reimpostaNumeriRiga(db::Database& scratch, qint32 id) {
    db::Recordset rs = scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY RIGA",
                                             db::RecordsetType::Dynaset, {id});
    for (int riga = 1; !rs.eof(); ++riga, rs.moveNext()) {
        rs.edit();
        rs.setValue("RIGA", riga);
        rs.update();
    }
}

QString testoImporto(double v) { return vb::CStr(vb::Variant(v)); }

std::optional<double> propostaIva(const QString& imponibile, const QString& imballo,
                                  const QString& trasporto, const QString& aliquota) {
    const auto base = numero(imponibile);
    const auto rate = numero(aliquota);
    if (!base || !rate) return std::nullopt;
    const double lordo = *base + numero(imballo).value_or(0) + numero(trasporto).value_or(0);
    return common::ArrotondaValore(*rate * lordo / 100, 2);
}

Totale calcolaTotale(const QString& imponibile, const QString& iva, const QString& imballo,
                     const QString& trasporto, const QString& art15) {
    Totale t;
    const auto base = numero(imponibile);
    if (!base) return t;
    double tot = *base + numero(imballo).value_or(0) + numero(trasporto).value_or(0);
    if (const auto v = numero(iva)) tot += *v;
    else t.ivaNonValida = true;
    tot += numero(art15).value_or(0);
    t.totale = common::ArrotondaValore(tot, 2);
    return t;
}

db::Recordset CaricaPagamenti(db::Database& main, const QString& ditta, const QString& codCli,
                              const QString& numfat, const QDate& data) {
    // DATFAT may carry a time of day: the calendar day is what matches.
    return main.openRecordset(
        "SELECT SCADENZA, TIPO, IMPORTO_VAL, PAGATO_VAL, DATPAG, ANNOT FROM PAGAM "
        "WHERE DITTA=? AND CODCLI=? AND NUMFAT=? AND DATFAT>=? AND DATFAT<? ORDER BY SCADENZA",
        db::RecordsetType::Snapshot, {ditta, codCli, numfat, data, data.addDays(1)});
}

QString condEcPerIndice(int i) { return i == 1 ? "C" : i == 2 ? "D" : ""; }
QString calcPerIndice(int i) {
    static const char* const codes[] = {"", "CS", "CD", "C", "D", "P"};
    return i >= 0 && i < 6 ? codes[i] : "";
}

}  // namespace ordivo::documents::bytotals
