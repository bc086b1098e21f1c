// Rows move by INSERT … SELECT from the archive into the file through the database layer, one
// statement a table, so counters, empty texts and Nulls arrive as they are; the agent filter
// picks the rows on the way rather than deleting them afterwards.
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "exchange/transfer/FImportaEsportaLogicFiltri.h"
#include "exchange/transfer/FileProvvisorio.h"

#include "schema/SvuotaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::exchange {

namespace {

// Writes a transfer file from the archive. EsportaDati builds it under a provisional name and
// renames it at the end, so the final name appears only on a complete file. Inside, the empty
// tables are created first, then filled: a period's documents through the names and statements
// held here, or the chosen tables with their filters. Each step opens the file again by its path,
// so the order of structure, rows, then filters or notes must hold.
struct Documenti {
    const char* testate;
    const char* righe;
    const char* ditta;
    const char* azzeraTestate;
    const char* azzeraRighe;
};
// The firm column is DITTA here but CODDITTA for invoices, which is why it is part of the
// description.
constexpr Documenti kDocOrdini{
    "VENDITE", "DETT_ORD", "DITTA",
    "UPDATE VENDITE SET PROVPERC=0,PROVLIRE=0,PREMIOAGE=0,PROVAGEL=0,PROVLIRE_VAL=0,"
    "PREMIOAGE_VAL=0,PROVAGEL_VAL=0",
    "UPDATE DETT_ORD SET PROVV=0,IMPPAGE=0,PREMIOAGE=0,PROVV_PESO_AGZ=0"};
constexpr Documenti kDocFatture{
    "FATTURE", "DETT_FAT", "CODDITTA",
    "UPDATE FATTURE SET PROVPERC=0,PROVLIRE=0,PREMIOAGE=0,PROVAGEL=0,PROVLIRE_VAL=0,"
    "PREMIOAGE_VAL=0,PROVAGEL_VAL=0",
    "UPDATE DETT_FAT SET PROVV=0,PROVLIRE=0,IMPPAGE=0,PREMIOAGE=0,PROVLIRE_VAL=0,"
    "PROVV_PESO_AGZ=0"};

// Orders and invoices ignore the selected tables and always take their headers and rows tables.
QStringList tabelleDa(const SceltaEsportazione& s) {
    if (s.tipo == kOrdini) return {kDocOrdini.testate, kDocOrdini.righe};
    if (s.tipo == kFatture) return {kDocFatture.testate, kDocFatture.righe};
    return s.tabelle;
}

void esportaDocumenti(const Documenti& d, db::Database& main, const QString& file,
                      const SceltaEsportazione& s) {
    // Both ends of the period count. With both boxes checked an order export reads "DATA>=? AND
    // DATA<=? AND CODAGE=? AND DITTA=?", and the values must be appended in that same order.
    QString condizione = QStringLiteral("DATA>=? AND DATA<=?");
    QVariantList parametri{s.dataIniziale, s.dataFinale};
    if (s.chkAg) {
        condizione += QStringLiteral(" AND CODAGE=?");
        parametri << s.codAgente;
    }
    if (s.chkDit) {
        condizione += QStringLiteral(" AND ") + QLatin1String(d.ditta) + QStringLiteral("=?");
        parametri << s.codDitta;
    }
    const QString testate = QLatin1String(d.testate);
    main.copyRowsTo(testate, file, condizione, parametri);
    // The rows of the headers just copied, in one statement rather than one per header.
    main.copyRowsTo(QLatin1String(d.righe), file,
                    "ID_KEY IN (SELECT ID_KEY FROM " + testate + " WHERE " + condizione + ")",
                    parametri);
    // Zeroing takes both boxes, the agent's included, and runs in the exported file; the archive
    // keeps its amounts.
    if (s.chkNoAgz && s.chkAg) {
        db::Database copia = db::Database::open(file);
        copia.execute(QLatin1String(d.azzeraTestate), db::ExecuteMode::FailOnError);
        copia.execute(QLatin1String(d.azzeraRighe), db::ExecuteMode::FailOnError);
    }
}

// A table the agent filter thins is copied with only the rows it keeps; its counters then
// number on from every row of the archive's, as after a whole copy thinned in the file.
void copiaFiltrata(db::Database& main, db::Database& copia, const QString& file,
                   const RigheConservate& righe) {
    main.copyRowsTo(righe.tabella, file, righe.condizione, righe.parametri);
    // Only counter fields need care: the highest number in the archive may belong to a row that
    // was not copied.
    for (const db::Field& f : copia.tableDef(righe.tabella).fields) {
        if (!f.autoIncrement) continue;
        const QVariant massimo =
            main.openRecordset(QString("SELECT Max([%1]) FROM [%2]").arg(f.name, righe.tabella),
                               db::RecordsetType::Snapshot)
                .value(0);
        // If the archive reaches 500 and the last row kept is 120, the next number in the file is
        // 501. An empty table gives Null and its counter stays as it is.
        if (!massimo.isNull()) copia.raiseCounter(righe.tabella, f.name, massimo.toLongLong() + 1);
    }
}

// The copies were just made from these tables: their rows need no second check.
void copiaTabelle(db::Database& main, const QString& file, const SceltaEsportazione& s) {
    db::Database copia = db::Database::open(file);
    std::vector<RigheConservate> filtro;
    // Worked out once, while the tables in the copy are still empty. Without the agent filter the
    // list stays empty and every table is copied whole.
    if (s.filtraAgente) filtro = FiltroAgente(copia, s.codAgenteFiltro);
    for (const QString& t : copia.tableNamesInCreationOrder()) {
        // Table names are matched without regard to case, so a different spelling does not let a
        // table slip past the filter.
        const auto righe = std::find_if(filtro.begin(), filtro.end(), [&](const auto& r) {
            return r.tabella.compare(t, Qt::CaseInsensitive) == 0;
        });
        if (righe == filtro.end())
            main.copyRowsTo(t, file);
        else
            copiaFiltrata(main, copia, file, *righe);
    }
}

// These filters work on rows already in the file, so they must follow copiaTabelle. The agent
// filter is absent because it was applied during the copy.
void applicaFiltri(const QString& file, const SceltaEsportazione& s) {
    db::Database copia = db::Database::open(file);
    if (s.filtraDitta) FiltraPerDitta(copia, s.codDittaFiltro);
    // A checked box with nothing but blanks typed filters nothing.
    if (s.filtraAgenzia && !s.agebanca.trimmed().isEmpty()) FiltraPerAgenzia(copia, s.agebanca);
    if (s.filtraAttivita) FiltraAttivita(copia, s.dtAttiv);
}

void scriviNote(const QString& file, const QString& note) {
    db::Database copia = db::Database::open(file);
    // An empty note is stored as "Nessuna", so the property is there for the analysis to read.
    copia.setProperty({}, {}, {QString::fromLatin1(kNoteProperty), db::FieldType::Text,
                               note.isEmpty() ? QStringLiteral("Nessuna") : note});
}

void scriviFile(db::Database& main, const QString& file, const SceltaEsportazione& s) {
    {
        // The block closes the new file before the following steps open it again by path.
        db::Database copia = db::Database::create(file);
        for (const QString& t : tabelleDa(s)) {
            // Checked before each structure is copied, so a missing table stops the export with
            // its name in the message.
            if (!main.hasTable(t))
                throw db::Error(db::err::NoSuchTable,
                                QString("Impossibile trovare la tabella o la query di input "
                                        "'%1'.").arg(t));
            schema::CopiaTabella(main, copia, t, schema::RegoleCopia::Trasferimento);
        }
    }
    // Only documents carry notes and return here; the table filters below never touch them.
    if (s.tipo == kOrdini || s.tipo == kFatture) {
        esportaDocumenti(s.tipo == kOrdini ? kDocOrdini : kDocFatture, main, file, s);
        scriviNote(file, s.note);
        return;
    }
    copiaTabelle(main, file, s);
    applicaFiltri(file, s);
}

}  // namespace

// Copies rows only: creating the file and its tables, and storing the note, are left to
// scriviFile.
void EsportaOrdini(db::Database& main, const QString& file, const SceltaEsportazione& scelta) {
    esportaDocumenti(kDocOrdini, main, file, scelta);
}

void EsportaFatture(db::Database& main, const QString& file, const SceltaEsportazione& scelta) {
    esportaDocumenti(kDocFatture, main, file, scelta);
}

// False leaves the reason in messaggio and removes the provisional file; a file already at
// percorso is refused, not overwritten.
bool EsportaDati(db::Database& main, const QString& percorso, const SceltaEsportazione& scelta,
                 QString& messaggio) {
    const QString provvisorio = NomeProvvisorio(percorso);
    try {
        if (QFileInfo::exists(percorso))
            throw db::Error(db::err::DatabaseExists,
                            QString("Il database '%1' esiste già.").arg(percorso));
        scriviFile(main, provvisorio, scelta);
        // QFile::rename does not replace an existing file, so one that appeared during the export
        // is kept and the export fails.
        if (!QFile::rename(provvisorio, percorso))
            throw db::Error(db::err::DatabaseExists,
                            QString("Impossibile scrivere il file '%1'.").arg(percorso));
        return true;
    } catch (const ordivo::Error& e) {
        EliminaProvvisorio(provvisorio);
        messaggio = QStringLiteral("Problemi con l'esportazione:\r") + QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace ordivo::exchange
