// The delivery note's issuer, numbers and print data.
#include "stock/MOVMAGDLogicDdt.h"

#include "common/ContatoriDocumenti.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"

#include <QDateTime>
#include <QTimeZone>
#include <QFileInfo>

namespace ordivo::stock {

namespace {

// The stored documents whose number of the series equals the value: a firm number belongs to
// its issuing firm, or to the rows' firm when the agency issued; the agency number likewise.
constexpr const char* kSerieDitta =
    "PROGDIT=? AND ((TIPO_CEDENTE='F' AND COD_CEDENTE=?) OR "
    "(Nz(TIPO_CEDENTE,'')<>'F' AND DITTADDT=?))";
// Like kSerieDitta it takes the number, then the series key twice. Nz turns a null TIPO_CEDENTE
// into an empty text; without it the comparison with 'A' would yield null and such documents would
// drop out of the check.
constexpr const char* kSerieAgenzia =
    "PROGAGZ=? AND ((TIPO_CEDENTE='A' AND COD_CEDENTE=?) OR "
    "(Nz(TIPO_CEDENTE,'')<>'A' AND AGENZIA=?))";

// Returns the end of the refusal message, naming one document that holds the number, or an empty
// string when the number is free. ControllaNumero takes the empty string as "free".
QString usato(db::Database& db, const char* serie, const QString& numero, const QString& chiave,
              int anno, const ChiaveDoc& self) {
    // The key is bound twice, once for each branch of the series condition. The year follows, and
    // the document's own key comes last, in the order of the placeholders in the query.
    QVariantList valori{numero, chiave, chiave, anno};
    valori << valoriChiave(self);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT NDOC, DATA FROM MOVMAG WHERE %1 AND YEAR(DATADOC)=? AND NOT (%2)")
            .arg(QLatin1String(serie), condizioneChiave()),
        db::RecordsetType::Snapshot, valori);
    if (rs.eof()) return {};
    const QVariant data = rs.value("DATA");
    const QString quando =
        data.isNull() ? QString() : data.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("\rGia usato su documento N° ") + testo(rs.value("NDOC")) +
           QStringLiteral(" del ") + quando;
}

}  // namespace

db::Recordset ElencoCedenti(db::Database& db, bool ditte) {
    return db.openRecordset(ditte ? QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC")
                                  : QStringLiteral("SELECT * FROM AGENZIA ORDER BY RAG"),
                            db::RecordsetType::Dynaset);
}

ChiaviProgressivi chiaviProgressivi(bool cedenteDitta, const QString& codCedente,
                                    const QString& dittaDdt, const QString& agenzia) {
    // The issuer's code goes to its own series and the other series takes its key from the
    // document. Firm F1 issuing with agency A1 on the document gives {F1, A1}; agency A1 issuing
    // for rows of firm D1 gives {D1, A1}.
    return {cedenteDitta ? codCedente : dittaDdt, cedenteDitta ? agenzia : codCedente};
}

Progressivi LeggiProgressivi(const QString& ini, const ChiaviProgressivi& c) {
    // This only proposes numbers: the counters are advanced by MemorizzaProgressivo.
    return {common::nextAgencyNumber(ini, QString::fromLatin1(kUltProgBolDitta), c.ditta),
            common::nextAgencyNumber(ini, QString::fromLatin1(kUltProgBolAgenzia), c.agenzia)};
}

EsitoNumero ControllaNumero(db::Database& db, const db::Recordset& header, const DatiDdt& d) {
    const QString pd = d.progDitta.trimmed(), pa = d.progAgenzia.trimmed();
    // Only the issuer's own number is required. The refusal carries no message, so the caller has
    // just kProgressivoNonValido to show.
    if ((d.cedenteDitta ? pd : pa).isEmpty()) return {false, {}};
    const QVariant dataDoc = header.value("DATADOC");
    if (dataDoc.isNull()) return {false, QString::fromUtf8(kDataDocumentoErrata)};
    const int anno = dataDoc.toDateTime().date().year();
    const ChiaviProgressivi serie =
        chiaviProgressivi(d.cedenteDitta, d.codCedente, testo(header.value("DITTADDT")),
                          testo(header.value("AGENZIA")));
    const ChiaveDoc self = chiaveDi(header);
    // The firm's series is checked before the agency's, and the first number found in use decides
    // the message.
    if (const QString u = usato(db, kSerieDitta, pd, serie.ditta, anno, self); !u.isEmpty())
        return {false, QStringLiteral("Progressivo ditta non valido") + u};
    if (const QString u = usato(db, kSerieAgenzia, pa, serie.agenzia, anno, self); !u.isEmpty())
        return {false, QStringLiteral("Progressivo agenzia non valido") + u};
    return {};
}

void ScriviDatiStampa(db::Recordset& header, const DatiDdt& d) {
    if (header.editMode() == db::EditMode::None) header.edit();
    // With no transport chosen, the value already in the header stays.
    if (!d.mezzo.isEmpty()) header.setValue("MEZZOTRASP", d.mezzo);
    header.setValue("TIPO_CEDENTE", d.cedenteDitta ? QStringLiteral("F") : QStringLiteral("A"));
    header.setValue("COD_CEDENTE", d.codCedente);
    // Stored without outer blanks, as ControllaNumero searches for it, so that later comparisons
    // match.
    header.setValue("PROGDIT", d.progDitta.trimmed());
    header.setValue("PROGAGZ", d.progAgenzia.trimmed());
    header.update();
}

void MemorizzaProgressivo(const QString& ini, db::Recordset& header, const DatiDdt& d) {
    // The same derivation as in ControllaNumero, so the counters that advance belong to the series
    // in which the numbers were checked.
    const ChiaviProgressivi c =
        chiaviProgressivi(d.cedenteDitta, d.codCedente, testo(header.value("DITTADDT")),
                          testo(header.value("AGENZIA")));
    // Both counters are written to the INI file before the header is touched; an error here leaves
    // the note not marked as printed.
    common::advanceAgencyCounter(ini, QString::fromLatin1(kUltProgBolDitta), c.ditta,
                                 d.progDitta.trimmed());
    common::advanceAgencyCounter(ini, QString::fromLatin1(kUltProgBolAgenzia), c.agenzia,
                                 d.progAgenzia.trimmed());
    if (header.editMode() == db::EditMode::None) header.edit();
    header.setValue("COD_CEDENTE", d.codCedente);
    header.setValue("TIPO_CEDENTE", d.cedenteDitta ? QStringLiteral("F") : QStringLiteral("A"));
    header.setValue("PROGDIT", d.progDitta.trimmed());
    header.setValue("PROGAGZ", d.progAgenzia.trimmed());
    header.setValue("STAMPATO", true);
    header.update();
}

QString SelezioneDdt(const ChiaveDoc& c) {
    const QDate data = c.DATA.toDateTime().date();
    // The date is split into numbers, so the formula does not depend on a regional date format:
    // day 5 of month 3 becomes Date(year,3,5).
    return QStringLiteral("{DETT_MAG.DATA} = Date(%1,%2,%3) AND {DETT_MAG.CAUS} = %4 AND "
                          "{DETT_MAG.COD} = %5 AND {DETT_MAG.NDOC} = %6")
        .arg(data.year())
        .arg(data.month())
        .arg(data.day())
        .arg(common::FormulaTextLiteral(c.CAUS), common::FormulaTextLiteral(c.COD),
             common::FormulaTextLiteral(c.NDOC));
}

QString NumeroStampato(int opzione, const QString& nDoc, const DatiDdt& d) {
    switch (opzione) {
    case 0: return common::FormulaTextLiteral(nDoc);
    case 1: return common::FormulaTextLiteral(d.progDitta);
    case 2: return common::FormulaTextLiteral(d.progAgenzia);
    default: return {};
    }
}

QString FileStaddt(bool personalizzata) {
    const QString nome = QStringLiteral("Staddt.rpt");
    if (personalizzata) {
        const QString copia = settings::pathInFolder(
            settings::PathProgramma, {QStringLiteral("Stampe_Personalizzate"), nome});
        // The search goes from the personal copy to the program folder and then to the shipped
        // folder. A missing personal copy is no error, it just falls through.
        if (QFileInfo(copia).isFile()) return copia;
    }
    const QString propria = settings::fileInFolder(settings::PathProgramma, nome);
    if (QFileInfo(propria).isFile()) return propria;
    // The last choice is returned without testing that it exists.
    return settings::fileInFolder(settings::ShippedFolder, nome);
}

QString FileEtichetta(int dest) {
    // 0 is the NUM that ElencoDestinazioni gives to the party's own address.
    return dest == 0 ? QStringLiteral("staetic.rpt") : QStringLiteral("staeticdest.rpt");
}

void PreparaEtichetta(const QString& fileStampe, const QString& cod, int dest) {
    db::Database scratch = db::Database::open(fileStampe);
    // The old filter is deleted and the new one inserted in one transaction, so both changes are
    // committed together.
    db::Transaction tx(scratch);
    common::FiltroDocRaffronto = false;
    scratch.execute(QStringLiteral("DELETE * FROM FILTRODOC"));
    scratch.execute(QStringLiteral("INSERT INTO FILTRODOC (CODCLI, Destinaz) VALUES (?, ?)"),
                    db::ExecuteMode::FailOnError, {cod, dest});
    tx.commit();
}

}  // namespace ordivo::stock
