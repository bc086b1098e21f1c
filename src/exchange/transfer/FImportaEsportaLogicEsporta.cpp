// Rows move by INSERT … SELECT from the archive into the file through the database layer, one
// statement a table, so counters, empty texts and Nulls arrive as they are.
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "exchange/transfer/FImportaEsportaLogicFiltri.h"
#include "exchange/transfer/FileProvvisorio.h"

#include "schema/SvuotaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::exchange {

namespace {

struct Documenti {
    const char* testate;
    const char* righe;
    const char* ditta;
    const char* azzeraTestate;
    const char* azzeraRighe;
};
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

QStringList tabelleDa(const SceltaEsportazione& s) {
    if (s.tipo == kOrdini) return {kDocOrdini.testate, kDocOrdini.righe};
    if (s.tipo == kFatture) return {kDocFatture.testate, kDocFatture.righe};
    return s.tabelle;
}

void esportaDocumenti(const Documenti& d, db::Database& main, const QString& file,
                      const SceltaEsportazione& s) {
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
    if (s.chkNoAgz && s.chkAg) {
        db::Database copia = db::Database::open(file);
        copia.execute(QLatin1String(d.azzeraTestate), db::ExecuteMode::FailOnError);
        copia.execute(QLatin1String(d.azzeraRighe), db::ExecuteMode::FailOnError);
    }
}

void copiaTabelleIntere(db::Database& main, const QString& file) {
    QStringList tabelle;
    {
        db::Database copia = db::Database::open(file);
        tabelle = copia.tableNamesInCreationOrder();
    }
    // The copies were just made from these tables: their rows need no second check.
    for (const QString& t : tabelle) main.copyRowsTo(t, file);
}

void applicaFiltri(const QString& file, const SceltaEsportazione& s) {
    db::Database copia = db::Database::open(file);
    if (s.filtraAgente) FiltraPerAgente(copia, s.codAgenteFiltro);
    if (s.filtraDitta) FiltraPerDitta(copia, s.codDittaFiltro);
    if (s.filtraAgenzia && !s.agebanca.trimmed().isEmpty()) FiltraPerAgenzia(copia, s.agebanca);
    if (s.filtraAttivita) FiltraAttivita(copia, s.dtAttiv);
}

void scriviNote(const QString& file, const QString& note) {
    db::Database copia = db::Database::open(file);
    copia.setProperty({}, {}, {QString::fromLatin1(kNoteProperty), db::FieldType::Text,
                               note.isEmpty() ? QStringLiteral("Nessuna") : note});
}

void scriviFile(db::Database& main, const QString& file, const SceltaEsportazione& s) {
    {
        db::Database copia = db::Database::create(file);
        for (const QString& t : tabelleDa(s)) {
            if (!main.hasTable(t))
                throw db::Error(db::err::NoSuchTable,
                                QString("Impossibile trovare la tabella o la query di input "
                                        "'%1'.").arg(t));
            schema::CopiaTabella(main, copia, t, schema::RegoleCopia::Trasferimento);
        }
    }
    if (s.tipo == kOrdini || s.tipo == kFatture) {
        esportaDocumenti(s.tipo == kOrdini ? kDocOrdini : kDocFatture, main, file, s);
        scriviNote(file, s.note);
        return;
    }
    copiaTabelleIntere(main, file);
    applicaFiltri(file, s);
}

}  // namespace

void EsportaOrdini(db::Database& main, const QString& file, const SceltaEsportazione& scelta) {
    esportaDocumenti(kDocOrdini, main, file, scelta);
}

void EsportaFatture(db::Database& main, const QString& file, const SceltaEsportazione& scelta) {
    esportaDocumenti(kDocFatture, main, file, scelta);
}

bool EsportaDati(db::Database& main, const QString& percorso, const SceltaEsportazione& scelta,
                 QString& messaggio) {
    const QString provvisorio = NomeProvvisorio(percorso);
    try {
        if (QFileInfo::exists(percorso))
            throw db::Error(db::err::DatabaseExists,
                            QString("Il database '%1' esiste già.").arg(percorso));
        scriviFile(main, provvisorio, scelta);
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
