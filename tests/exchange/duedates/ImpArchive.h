// A received file for the import tests: made with the export's own routine, so it has the
// archive's structure, then filled row by row as another installation would have it.
#pragma once

#include "exchange/duedates/ArchivioScadenzeIncassi.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ordivo::exchange::test {

inline QDate giorno(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }

// A due date as both sides write it; Null where a member is a null QVariant.
struct Scad {
    explicit Scad(int i, const char* c = "C01") : id(i), cli(QString::fromLatin1(c)) {}
    int id;
    QString cli;
    QVariant scadenza = QDate(2026, 12, 1);
    QVariant numfat = QStringLiteral("12");
    QVariant datfat = QDate(2026, 11, 1);
    double importoVal = 100;
    double pagatoVal = 30;
    double fattconv = 1;
    QVariant annot;
    QVariant datpag;
    double totprovVal = 10;
    double totprovsubVal = 4;
};

inline void scriviScad(db::Database& db, const Scad& s) {
    db.execute("INSERT INTO PAGAM (IDPAG,CODCLI,DITTA,AGENTE,VALUTA,FATTCONV,SCADENZA,NUMFAT,"
               "DATFAT,IMPORTO_VAL,IMPORTO,PAGATO_VAL,PAGATO,PARTESALDATA_VAL,PARTEAPERTA_VAL,"
               "TOTPROV_VAL,TOTPROVSUB_VAL,ANNOT,DATPAG,TIPO,SALDATA) VALUES "
               "(?,?,'F01','A1','Euro',?,?,?,?,?,?,?,?,?,?,?,?,?,?,'Rimessa diretta','P')",
               db::ExecuteMode::FailOnError,
               {s.id, s.cli, s.fattconv, s.scadenza, s.numfat, s.datfat, s.importoVal,
                s.importoVal * s.fattconv, s.pagatoVal, s.pagatoVal * s.fattconv, s.pagatoVal,
                s.importoVal - s.pagatoVal, s.totprovVal, s.totprovsubVal, s.annot, s.datpag});
}

inline void scriviIncasso(db::Database& db, int id, double importo, const char* cli = "C01") {
    db.execute("INSERT INTO RISOLTI (IDRIS,CODCLI,DITTA,VALUTA,FATTCONV,DATAASS,IMPORTO_VAL,"
               "DESCRTIPO,CONTANTI,F1) VALUES (?,?,'F01','Euro',1,?,?,'Assegno','N','vecchio')",
               db::ExecuteMode::FailOnError,
               {id, QString::fromLatin1(cli), QDate(2026, 12, 10), importo});
}

inline void scriviLegame(db::Database& db, int pag, int ris, double importoVal,
                         double fattconv = 1) {
    db.execute("INSERT INTO PAGAM_RISOLTI (IDPAG,IDRIS,IMPORTO_VAL,FATTCONV,TIPO) "
               "VALUES (?,?,?,?,'Saldo')",
               db::ExecuteMode::FailOnError, {pag, ris, importoVal, fattconv});
}

// An empty received file at percorso with main's structure.
inline db::Database fileVuoto(db::Database& main, const QString& percorso) {
    CreaFileTrasferimento(main, percorso, QStringLiteral("Note del mittente"));
    return db::Database::open(percorso);
}

}  // namespace ordivo::exchange::test
