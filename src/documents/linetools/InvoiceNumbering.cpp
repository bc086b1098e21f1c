// The invoice's numbering and types.
#include "documents/linetools/InvoiceNumbering.h"

#include "documents/linetools/InvoiceHeader.h"
#include "documents/linetools/StagedHeader.h"

#include "common/CompletaData.h"
#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

namespace {

const char* kSezioneAgenzia = common::kUltProgFatAgenzia;
const char* kVarieFatture = "VARIE";

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The firm's counter follows a higher number of an invoice or debit note of that firm alone.
void avanzaContatoreDitta(db::Database& main, const QString& ditta, const QString& numero) {
    common::advanceFirmCounter(main, "ULTFAT", ditta, numero);
}

}  // namespace

QStringList tipiDocumentoFattura() {
    return {"Fattura", "Nota Credito", "Nota di debito", "Fattura accompagnatoria", "Pro Forma"};
}

bool cambiaSegnoRighe(int tipoPrima, int tipoDopo) {
    return (tipoPrima == NotaCredito) != (tipoDopo == NotaCredito);
}

QString numeroFatturaProposto(db::Database& main, bool multiDitta, int tipo, const QString& ditta,
                              const QString& numeroAttuale, const QString& datiIni) {
    if (multiDitta) {
        if (tipo == ProForma) return numeroAttuale;
        return common::nextAgencyNumber(datiIni, kSezioneAgenzia);
    }
    if (ditta.isEmpty() || !numeroAttuale.isEmpty()) return numeroAttuale;
    db::Recordset firm = main.openRecordset("SELECT COD FROM FORNIT WHERE COD=?",
                                            db::RecordsetType::Snapshot, {ditta});
    if (firm.eof()) return numeroAttuale;
    return common::IncrementaCodice(common::firmCounter(main, "ULTFAT", ditta).trimmed());
}

qint32 SalvaTestata(db::Database& main, db::Database& scratch, FatturaState& st,
                    const QString& datiIni) {
    db::Recordset staged = stagedHeader(scratch, "FATTURE");
    const QString numero = text(staged.value("NUMFAT"));
    const int tipo = staged.value("TIPOFAT").toInt();
    const bool multiDitta = text(staged.value("PIUDITTE")) == QLatin1String("S");
    qint32 key = 0;
    {
        // The number is checked again under the storage's write lock (another workstation may
        // have stored it since the header's check), and the agency's counter is written under
        // it too, so counters move in the order the invoices were stored.
        db::Transaction tx(main);
        if (tipo != ProForma)
            common::requireFreeNumber(main, common::TipoDocumento::Fattura, numero,
                                      staged.value("DATA").toDate(),
                                      text(staged.value("CODDITTA")), st.IdFattura);
        key = storeStagedHeader(main, staged, "FATTURE", st.IdFattura);
        if (!multiDitta && tipo != NotaCredito && tipo != ProForma)
            avanzaContatoreDitta(main, text(staged.value("CODDITTA")), numero);
        // The agency's counter takes the number as it is, lower or not.
        if (multiDitta && tipo != ProForma)
            settings::ProfileFile(datiIni).update(kSezioneAgenzia, "Num",
                                                  [&](const QString&) { return numero; });
        tx.commit();
    }
    staged.close();
    db::Transaction tx(scratch);
    scratch.execute("UPDATE FATTURE SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    scratch.execute("UPDATE DETT_FAT SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    tx.commit();
    st.IdFattura = key;
    return key;
}

namespace {

// The due dates and the settled order rows of a stored invoice; a new one (key 0) has none,
// and 0 must not reach rows that no invoice settles.
void riportaInArchivio(db::Database& main, qint32 idFattura, const QString& numero,
                       const QDate& data) {
    if (idFattura == 0) return;
    main.execute("UPDATE DETT_ORD SET NUMFAT=?, DATAFAT=? WHERE ID_FAT=?",
                 db::ExecuteMode::FailOnError, {numero, data, idFattura});
    main.execute("UPDATE PAGAM SET NUMFAT=?, DATFAT=? WHERE ID_FAT=?",
                 db::ExecuteMode::FailOnError, {numero, data, idFattura});
}

void riportaInStampe(db::Database& scratch, qint32 idFattura, const QString& numero,
                     const QDate& data, int tipoPrima, int tipoDopo) {
    db::Transaction tx(scratch);
    if (cambiaSegnoRighe(tipoPrima, tipoDopo)) {
        scratch.execute("UPDATE DETT_FAT SET QTA=-QTA, QOMAG=-QOMAG WHERE ID_KEY=?",
                        db::ExecuteMode::FailOnError, {idFattura});
    }
    scratch.execute("UPDATE DETT_FAT SET NUMFAT=?, DATA=? WHERE ID_KEY=?",
                    db::ExecuteMode::FailOnError, {numero, data, idFattura});
    if (idFattura != 0)
        scratch.execute("UPDATE DETT_ORD SET NUMFAT=?, DATAFAT=? WHERE ID_FAT=?",
                        db::ExecuteMode::FailOnError, {numero, data, idFattura});
    tx.commit();
}

}  // namespace

void RiportaNumeroData(db::Database& main, db::Database& scratch, qint32 idFattura,
                       const QString& numero, const QDate& data, int tipoPrima, int tipoDopo) {
    {
        db::Transaction tx(main);
        riportaInArchivio(main, idFattura, numero, data);
        tx.commit();
    }
    riportaInStampe(scratch, idFattura, numero, data, tipoPrima, tipoDopo);
}

EsitoConversione ConvertiInFattura(db::Database& main, db::Database& scratch, qint32 idFattura,
                                   const ConversioneProForma& c, const QString& datiIni) {
    EsitoConversione e;
    if (!c.multiDitta && !c.dittaCorrente) return e;  // no firm current: the button does nothing
    const QString ditta = c.multiDitta ? QString(kVarieFatture) : c.dittaCorrente->trimmed();
    e.numero = c.numeroAttuale;
    try {
        {
            // The number is proposed, checked and taken under the write lock: the converted
            // invoice's header keeps "Pro Forma" in the archive until it is written back, so
            // only the counter tells another workstation converting at once that it is taken.
            // A stored invoice takes its number now, as a first storage would; a new one gets
            // it at its first storage.
            db::Transaction tx(main);
            if (c.multiDitta || !ditta.isEmpty())
                e.numero =
                    numeroFatturaProposto(main, c.multiDitta, Fattura, ditta, QString(), datiIni);
            if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Fattura, e.numero,
                                              c.data, ditta, idFattura)) {
                e.messaggio = QString::fromUtf8(common::kNumeroGiaEsistente);
                return e;
            }
            if (idFattura != 0 && !c.multiDitta) avanzaContatoreDitta(main, ditta, e.numero);
            riportaInArchivio(main, idFattura, e.numero, c.data);
            if (idFattura != 0 && c.multiDitta)
                settings::ProfileFile(datiIni).update(kSezioneAgenzia, "Num",
                                                      [&](const QString&) { return e.numero; });
            tx.commit();
        }
        riportaInStampe(scratch, idFattura, e.numero, c.data, ProForma, Fattura);
        scratch.execute("UPDATE FATTURE SET NUMFAT=?, TIPOFAT=?", db::ExecuteMode::FailOnError,
                        {e.numero, int(Fattura)});
    } catch (const ordivo::Error& err) {
        e.messaggio = QString::fromUtf8(err.what());
        return e;
    }
    e.ok = true;
    return e;
}

Verdict ChiudiModificaTestata(db::Database& main, db::Database& scratch,
                              const ModificaTestataChiusa& m, ui::Prompter& prompter) {
    Verdict v = ValidaTestata(main, m.st, m.login, m.entry, m.tipoDoc);
    if (!v.ok) {
        prompter.msgBox(verdictText(v), ui::vbInformation, QString());
        return v;
    }
    try {
        int tipoPrima = 0;
        {
            db::Recordset staged = stagedHeader(scratch, "FATTURE");
            tipoPrima = staged.value("TIPOFAT").toInt();
        }
        if (m.salvaCampi) m.salvaCampi();
        RiportaNumeroData(main, scratch, m.st.IdFattura, m.entry.TxtNum, *m.entry.TxtData,
                          tipoPrima, m.tipoDoc);
    } catch (const ordivo::Error& err) {
        prompter.msgBox("Attenzione !!! Non è stato possibile salvare il documento !\r\r" +
                            QString::fromUtf8(err.what()),
                        ui::vbInformation, QString());
        return {false, QString::fromUtf8(err.what()), HeaderFocus::None};
    }
    return {};
}

QString numeroPerTipo(int tipo, const QString& numero) {
    return tipo == ProForma ? QString(kProForma) : numero;
}

std::optional<QString> dataFattura(const QString& typed, ui::Prompter& prompter) {
    const QString completa = common::CompletaData(typed);
    if (!completa.isEmpty()) return completa;
    prompter.msgBox("Data fattura non valida.", ui::vbOKOnly, QString());
    return std::nullopt;
}

void salvaChkDatNum(settings::UserStore* registry, bool spuntato) {
    if (registry) registry->save("Parametri", "ChkDatNum", spuntato ? "1" : "0");
}

}  // namespace ordivo::documents
