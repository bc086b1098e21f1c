// A small agency archive for the agent transfer's tests: agents A1 (three firms for one client,
// an order whose client is not his, a due date both steps select), B2 and A3 (no relations).
#pragma once

#include "support/ArchiveFixture.h"
#include "support/RecordsetRows.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>

namespace ordivo::exchange {

// Test base that fills a fresh archive with three agents and rows chosen so that the agent's
// selection paths overlap, then offers the paths and queries for looking into the written file.
// SetUp runs before each test, the derived test calls the export, and righeFile() then opens the
// result and returns its rows as text. The archive in m_db is the source, while the file under
// cartella() is the output, so a query must go to the right one. The expected lists in the tests
// depend on the exact codes inserted here: a row added for A1, or for one of his clients, changes
// them.
class AgenteTest : public test::ArchiveTest {
protected:
    // The base SetUp has to come first, because the inserts go into the m_db it provides.
    void SetUp() override {
        ArchiveTest::SetUp();
        // The export fails when its target folder is missing, so the folder is made here and a
        // test can write to it at once.
        QDir().mkpath(cartella());
        // The rows come in pairs, one that belongs to A1 and one that must stay out. Due date 100
        // is reached both by agent A1 and by his client C1, 101 only by the client, 103 only by
        // the agent, and 102 (C2, B2) by neither. Order 11 is A1's although C2 is related to B2
        // alone. The blanks around Rossi are deliberate data: a test expects them unchanged in the
        // file. FailOnError keeps a refused row from passing unnoticed and weakening a later
        // check.
        for (const char* sql : {
                 "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', '  Rossi  ')",
                 "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('B2', 'Bianchi')",
                 "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A3', 'Verdi')",
                 "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM, ULTOFF) VALUES ('F1', 'Uno', '10', '1')",
                 "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM, ULTOFF) VALUES ('F2', 'Due', '20', '2')",
                 "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F3', 'Tre', '30')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'tre ditte')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'di B2')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'una ditta')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A1')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F2', 'A1')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F3', 'A1')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C2', 'F1', 'B2')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C3', 'F1', 'A1')",
                 "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C1', 1)",
                 "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C2', 1)",
                 "INSERT INTO PRODINT (CODCLI, CODPRO, COD_DITTA) VALUES ('C1', 'P1', 'F1')",
                 "INSERT INTO STORCLI (CODCLI) VALUES ('C1')",
                 "INSERT INTO STORCLI (CODCLI) VALUES ('C2')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, CODAGE, DITTA) VALUES (10, 'C1', 'A1', 'F1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, CODAGE, DITTA) VALUES (11, 'C2', 'A1', 'F1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, CODAGE, DITTA) VALUES (12, 'C2', 'B2', 'F1')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (10, 'P1')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (10, 'P2')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (11, 'P3')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (12, 'P4')",
                 "INSERT INTO FATTURE (ID_KEY, CODCLI, CODAGE) VALUES (20, 'C1', 'A1')",
                 "INSERT INTO FATTURE (ID_KEY, CODCLI, CODAGE) VALUES (21, 'C2', 'B2')",
                 "INSERT INTO DETT_FAT (ID_KEY, CODPRO) VALUES (20, 'P1')",
                 "INSERT INTO DETT_FAT (ID_KEY, CODPRO) VALUES (21, 'P9')",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, AGENTE) VALUES (100, 'C1', 'A1')",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, AGENTE) VALUES (101, 'C1', 'B2')",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, AGENTE) VALUES (102, 'C2', 'B2')",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, AGENTE) VALUES (103, 'C2', 'A1')",
                 "INSERT INTO RISOLTI (IDRIS, CODCLI) VALUES (200, 'C1')",
                 "INSERT INTO RISOLTI (IDRIS, CODCLI) VALUES (201, 'C2')",
                 "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (100, 200)",
                 "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (101, 200)",
                 "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (102, 201)",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST, TITOLO) VALUES ('C1', 'C', 'al cliente')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST, TITOLO) VALUES ('C2', 'C', 'altrui')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST, TITOLO) VALUES ('F3', 'F', 'alla ditta')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST, TITOLO) VALUES ('A1', 'A', 'all''agente')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST, TITOLO) VALUES ('B2', 'A', 'a B2')",
                 "INSERT INTO SCADENZE (AGENTE) VALUES ('A1')",
                 "INSERT INTO LISTINI (ID_INTERNO) VALUES ('PRINCIPALE')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    // A subfolder of its own, so that a test can list it and find nothing but what the export put
    // there.
    QString cartella() const { return m_dir.file("supporto"); }
    // The case of the name matters: tests compare the folder listing with exactly this spelling.
    QString file() const { return cartella() + "/Ordivo.age"; }
    // Every row of a query as "v1|v2".
    static QStringList righe(db::Database& d, const QString& sql) {
        return test::rowsOf(d.openRecordset(sql, db::RecordsetType::Snapshot));
    }
    // Opens the file again for each call and hands back plain strings, so nothing returned depends
    // on the handle. The export must have succeeded before, which is why tests assert it first.
    QStringList righeFile(const QString& sql) {
        db::Database f = db::Database::open(file());
        return righe(f, sql);
    }
    // Handed to the export for its message boxes. A test that expects a box registers it before
    // exporting; one that expects silence checks that shown() is empty.
    test::ScriptedPrompter m_prompter;
};

}  // namespace ordivo::exchange
