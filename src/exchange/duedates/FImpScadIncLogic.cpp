// The received file is never opened for writing: it is read through the transfer-file opener
// (which also reads an old Jet file) and copied, and the copy is what the window works on.
#include "exchange/duedates/FImpScadIncLogic.h"

#include "exchange/duedates/FTrasfScadenzeLogic.h"

#include "platform/db/Error.h"
#include "platform/db/Index.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/mdb/JetFile.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ordivo::exchange {

namespace {

// apri looks up each of these by name straight after opening the copy, so a database that lacks
// one is turned away there and not halfway through a verification or an import.
const char* const kTabelleFile[] = {"RISOLTI", "PAGAM_RISOLTI", "PAGAM", "APPOGGIO"};

// A one-field index named after its field, so IDRIS gives IMP_IDRIS. IndicizzaAppoggioScadenze
// searches for that same name to learn whether the index already exists.
db::Index indiceSu(const char* campo) {
    db::Index i;
    i.name = QStringLiteral("IMP_") + QLatin1String(campo);
    i.fields.push_back({QString::fromLatin1(campo)});
    return i;
}

// The copied tables come without indexes; the lookups by key would scan them row by row.
void indicizza(db::Database& file) {
    // These match the lookups made row by row during an import: a due date by IDPAG, its links by
    // IDPAG, and each linked collection by IDRIS.
    const char* const kChiavi[][2] = {
        {"PAGAM", "IDPAG"}, {"PAGAM_RISOLTI", "IDPAG"}, {"RISOLTI", "IDRIS"}};
    for (const auto& [tabella, campo] : kChiavi)
        file.createIndex(QString::fromLatin1(tabella), indiceSu(campo));
}

constexpr const char* kImporto = "###,###,##0.00";

}  // namespace

// Only kImpScadenze selects the due-date set; other values fall through to the collections. The
// values are positional, so their order must follow the fields of AspettoImportazione.
AspettoImportazione AspettoImportazioneDi(int tipo) {
    if (tipo == kImpScadenze)
        return {QStringLiteral("Importazione Scadenze"), QStringLiteral("Scadenze "),
                QColor(255, 255, 192), QStringLiteral("Totale Scadenze"), false,
                QStringLiteral("anomscadenze.rpt"), QStringLiteral("Nessuna Scadenza Rilevata")};
    return {QStringLiteral("Importazione Incassi"), QStringLiteral("Incassi Effettuati"),
            QColor(192, 255, 255), QStringLiteral("Totale Incassi"), true,
            QStringLiteral("anomincassi.rpt"), QStringLiteral("Nessun Incasso Rilevato")};
}

// The field names must exist in the table QueryRisultati reads for the same tipo, because the grid
// shows that query's rows and is sorted by one of these fields.
QList<ui::GridColumn> ColonneRisultati(int tipo) {
    if (tipo == kImpScadenze)
        return ui::lockedColumns({{"Cliente", "CODCLI"}, {"Data Scad.", "SCADENZA"},
                                  {"Ditta", "DITTA"}, {"Valuta", "VALUTA"},
                                  {"Importo", "IMPORTO_VAL", kImporto},
                                  {"Modalità pagam.", "TIPO"}, {"Num.Fat.", "NUMFAT"},
                                  {"Data Fat.", "DATFAT"}, {"Note incasso", "ANNOT"}});
    return ui::lockedColumns({{"Cliente", "CODCLI"}, {"Data Inc.", "DATAASS"},
                              {"Ditta", "DITTA"}, {"Valuta", "VALUTA"},
                              {"Importo", "IMPORTO_VAL", kImporto},
                              {"Modalità pagam.", "DESCRTIPO"}, {"Banca", "BANCA"},
                              {"Num.Ass.", "NUMERO"}, {"Note incasso", "ANNOT"}});
}

// Both lists show the file's due date under its own names; the due-date list has no code.
QList<ui::GridColumn> ColonneAnomalie(int tipo) {
    // The code column has to stay first, since it is hidden below by position. StagingAnomalie
    // also takes its list of fields to copy from here, so a column added to the grid is staged for
    // printing as well.
    QList<ui::GridColumn> c = ui::lockedColumns(
        {{"Anomalia", "TESTO"}, {"Cliente", "CODCLI"}, {"Scadenza", "SCADENZA"},
         {"Ditta", "DITTA"}, {"Agente", "AGENTE"}, {"Tipo", "TIPO"},
         {"Num. fattura", "NUMFAT"}, {"Data Fatt.", "DATFAT"}, {"Valuta", "VALUTA"},
         {"Importo scad.", "IMPORTO_VAL", kImporto}, {"Importo pagato", "PAGATO_VAL", kImporto},
         {"Data pagam.", "DATPAG"}, {"Quota prov.age.", "VALPROV_VAL", kImporto},
         {"Quota prov.sub.", "VALPROVSUB_VAL", kImporto}, {"Note", "ANNOT"}});
    c[0].visible = tipo != kImpScadenze;
    return c;
}

// Builds the working copy in steps that each depend on the one before: private folder, copy, write
// permission, opening, checks, indexes. A failure at a step raises, so a returned object has its
// tables, its notes and its indexes.
FileImportazione FileImportazione::apri(const QString& ricevuto, const QString& cartellaLavoro) {
    FileImportazione f;
    // QTemporaryDir creates only its own last folder, so the parent must be there first.
    QDir().mkpath(cartellaLavoro);
    // The X's are replaced by random characters, which keeps two openings of the same file apart.
    // The folder is deleted with the last holder of the shared pointer, so copies of the object
    // can share it.
    f.m_cartella = std::make_shared<QTemporaryDir>(
        QDir(cartellaLavoro).filePath(QStringLiteral("importazione-XXXXXX")));
    if (!f.m_cartella->isValid())
        throw db::Error(db::err::FileNotFound,
                        QStringLiteral("Impossibile creare la copia di lavoro in '%1'.")
                            .arg(cartellaLavoro));
    const QString copia = f.m_cartella->filePath(QFileInfo(ricevuto).fileName());
    {
        // An old file has been converted by the opener into another database, and that one is
        // copied; otherwise the received file itself is. The inner scope closes it before the copy
        // is opened.
        mdb::TransferFile letto = mdb::TransferFile::open(ricevuto);
        const QString sorgente = letto.converted() ? letto.database().name() : ricevuto;
        if (!QFile::copy(sorgente, copia))
            throw db::Error(db::err::FileNotFound,
                            QStringLiteral("Impossibile copiare il file '%1'.").arg(ricevuto));
    }
    // QFile::copy carries the source's permissions over, so a file from read-only media would give
    // a copy that cannot be written.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    db::OpenOptions o;
    o.outsideFile = true;
    f.m_db = db::Database::open(copia, o);
    // Called only for the error it raises when the table is missing; the result is dropped.
    for (const char* t : kTabelleFile) f.m_db.tableDef(QLatin1String(t));
    const auto note = f.m_db.property({}, {}, QStringLiteral("Annotazioni"));
    // Only a missing property is refused. One that is present but empty gives empty notes.
    if (!note)
        throw db::Error(db::err::PropertyNotFound, QStringLiteral("Proprietà non trovata."));
    f.m_note = note->value.toString();
    db::Transaction tx(f.m_db);
    indicizza(f.m_db);
    tx.commit();
    return f;
}

// Turns a db::Error from apri into a message and an empty result; exceptions of other types pass
// through to the caller.
std::optional<FileImportazione> ApriFileImportazione(const QString& percorso,
                                                     const QString& cartellaLavoro,
                                                     ui::Prompter& prompter) {
    try {
        return FileImportazione::apri(percorso, cartellaLavoro);
    } catch (const db::Error& e) {
        prompter.msgBox("File di importazione non valido...\r" + QString::fromUtf8(e.what()),
                        ui::vbOKOnly);
        return std::nullopt;
    }
}

void IndicizzaAppoggioScadenze(db::Database& file) {
    const QString tabella = QStringLiteral("APPOGGIO");
    // The search before the creation lets this be called again on the same file without trying to
    // create the index twice.
    const db::Index i = indiceSu("IDRIS");
    if (!file.findIndex(tabella, i.name)) file.createIndex(tabella, i);
}

// Compares names itself because a file system may distinguish case: a search for DATI.MDB finds
// dati.mdb. Hidden files count, folders do not, and the first match in listing order wins.
QString FileNellaCartella(const QString& cartella, const QString& nome) {
    const QStringList voci = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    for (const QString& v : voci)
        if (v.compare(nome, Qt::CaseInsensitive) == 0) return QDir(cartella).filePath(v);
    return {};
}

// A field name cannot be passed as a query parameter, so campo becomes part of the statement text.
QString QueryRisultati(int tipo, const QString& campo) {
    return "SELECT * FROM " + TabellaEsportazione(tipo) + " ORDER BY " + campo;
}

// The total is in base currency, each amount times its own rate: 100 at 1.5 and 50 at 1 give
// 200.00.
ElencoImportazione LeggiElenco(db::Database& file, int tipo) {
    ElencoImportazione e;
    const QString tabella = TabellaEsportazione(tipo);
    QVariant totale;
    {
        db::Recordset rs = file.openRecordset(
            "SELECT COUNT(*) AS NUMERO,SUM(IMPORTO_VAL*FATTCONV) AS TOTALE FROM " + tabella,
            db::RecordsetType::Snapshot);
        // An aggregate without GROUP BY returns one row even for an empty table, so the values can
        // be read without testing for the end.
        e.NumRecord = rs.value(0).toInt();
        totale = rs.value(1);
    }
    if (e.NumRecord == 0) {
        e.didascalia = AspettoImportazioneDi(tipo).nessunElemento;
        e.LTotInc = QStringLiteral("0.00");
        return e;
    }
    e.didascalia = tipo == kImpScadenze
                       ? "Trovate " + QString::number(e.NumRecord) + " scadenze."
                       : "Trovati " + QString::number(e.NumRecord) + " incassi.";
    // SUM is null when no row has both an amount and a rate, which can happen even though rows
    // were counted.
    e.LTotInc = totale.isNull() ? QStringLiteral("0.00")
                                : vb::Format(vb::Variant::fromQVariant(totale),
                                             QStringLiteral("###,###,###,##0.00"));
    return e;
}

QString RiepilogoImport::testo() const {
    return "N.Pagamenti Aggiunti : " + QString::number(aggiunti) +
           "\rN.Pagamenti Modificati :" + QString::number(modificati) +
           "\rN.Pagamenti Scartati : " + QString::number(scartati);
}

// Emptying and filling happen in one transaction, so the print finds either the previous rows or
// the complete new ones.
int StagingAnomalie(db::Recordset& anomalie, const QString& scratchPath) {
    db::Database scratch = db::Database::open(scratchPath);
    const QString tabella = QLatin1String(kTabellaAnomalie);
    db::Transaction tx(scratch);
    scratch.execute("DELETE FROM " + tabella, db::ExecuteMode::FailOnError);
    db::Recordset dest = scratch.openRecordset(tabella, db::RecordsetType::Table);
    int righe = 0;
    // The collection columns serve both modes, because the mode changes only a column's visibility
    // and not the fields.
    const QList<ui::GridColumn> campi = ColonneAnomalie(kImpIncassi);
    // Moving to the first row of an empty recordset is an error in DAO-style access, hence the
    // count first. The move itself is needed because the cursor may have been left on another row.
    if (anomalie.recordCount() > 0) {
        for (anomalie.moveFirst(); !anomalie.eof(); anomalie.moveNext(), ++righe) {
            dest.addNew();
            // A field the source query does not have is skipped and stays unset in the staged row.
            for (const ui::GridColumn& c : campi)
                if (anomalie.fieldIndex(c.field) >= 0)
                    dest.setValue(c.field, anomalie.value(c.field));
            dest.update();
        }
    }
    tx.commit();
    return righe;
}

}  // namespace ordivo::exchange
