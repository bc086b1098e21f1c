// A small archive of due dates, collections and their links for the transfer tests.
#pragma once

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

namespace ordivo::exchange::test {

// D1..D3 settled by R1; D4 alone; D5 settled by R2 and R3; D6 and D7 both settled by R4.
// Every row's ANNOT is Null; FATTCONV 2 everywhere; dates in December 2026.
inline void seminaScadenzeIncassi(db::Database& db) {
    auto scad = [&db](int id, const char* cli, const char* data, double importo, double pagato) {
        db.execute("INSERT INTO PAGAM (IDPAG,CODCLI,DITTA,AGENTE,VALUTA,FATTCONV,SCADENZA,"
                   "IMPORTO_VAL,PAGATO_VAL,TIPO,NUMFAT) VALUES (?,?,'F01','A1','Euro',2,?,?,?,"
                   "'Rimessa diretta','12')",
                   db::ExecuteMode::FailOnError,
                   {id, QString::fromLatin1(cli), QDate::fromString(data, Qt::ISODate), importo,
                    pagato});
    };
    auto inc = [&db](int id, const char* cli, const char* data, double importo) {
        db.execute("INSERT INTO RISOLTI (IDRIS,CODCLI,DITTA,VALUTA,FATTCONV,DATAASS,IMPORTO_VAL,"
                   "DESCRTIPO,CONTANTI) VALUES (?,?,'F01','Euro',2,?,?,'Assegno','N')",
                   db::ExecuteMode::FailOnError,
                   {id, QString::fromLatin1(cli), QDate::fromString(data, Qt::ISODate), importo});
    };
    auto link = [&db](int pag, int ris) {
        db.execute("INSERT INTO PAGAM_RISOLTI (IDPAG,IDRIS,IMPORTO_VAL,FATTCONV) VALUES (?,?,1,2)",
                   db::ExecuteMode::FailOnError, {pag, ris});
    };
    scad(1, "C01", "2026-12-01", 100, 100);
    scad(2, "C02", "2026-12-02", 50, 50);
    scad(3, "C03", "2026-12-03", 25, 25);
    scad(4, "C04", "2026-12-04", 10, 0);
    scad(5, "C05", "2026-12-05", 40, 40);
    scad(6, "C06", "2026-12-06", 30, 30);
    scad(7, "C07", "2026-12-07", 20, 20);
    inc(1, "C01", "2026-12-10", 175);
    inc(2, "C05", "2026-12-11", 20);
    inc(3, "C05", "2026-12-12", 20);
    inc(4, "C06", "2026-12-13", 50);
    for (auto [p, r] : {std::pair{1, 1}, {2, 1}, {3, 1}, {5, 2}, {5, 3}, {6, 4}, {7, 4}})
        link(p, r);
}

}  // namespace ordivo::exchange::test
