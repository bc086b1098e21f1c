// A working copy of an order in the scratch database and the shipped print layouts beside the
// program, opened the way the order window opens them.
#pragma once

#include "documents/linetools/FDettOrdLogicStampa.h"
#include "reports/FpreviewReportLogic.h"

#include "documents/orders/OrderTestArchive.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace ordivo::documents {

// Stages order 7 with its header and two rows in the scratch database, copies three layouts into
// the program folder, and lets a test open a print and read it back as plain text. SetUp has to
// run first; open() then loads the layout and fills its formulas through m_logic, and text()
// renders the returned document against the archive. The document stays shared between m_logic and
// the caller.
class StampaOrdineTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* name : {"staord.rpt", "StaorTc1.rpt", "staoff1.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name, settings::PathProgramma + name);
        insertInto(m_scratch, "VENDITE", {{"ID_KEY", 7}, {"NUMORD", "0042"}, {"CODCLI", "C1"},
                                         {"DITTA", "F1"}, {"TIPODEP", "Ordine"}, {"NOTE", "Consegna al mattino"}});
        // Each IMPORTO_VAL is QTA times PREZZO_VAL: 10 x 1.5 = 15 here and 4 x 2.25 = 9 in the
        // next row, 24 together.
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 7}, {"RIGA", 1}, {"CODPRO", "P-01"}, {"DESCR", "Vite inox"},
                                          {"QTA", 10}, {"PREZZO_VAL", 1.5}, {"IMPORTO_VAL", 15.0},
                                          {"TAGLIA", "M"}, {"COLORE", "BLU"}, {"T03", 4}});
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 7}, {"RIGA", 2}, {"CODPRO", "P-02"}, {"DESCR", "Dado"},
                                          {"QTA", 4}, {"PREZZO_VAL", 2.25}, {"IMPORTO_VAL", 9.0}});
    }
    std::shared_ptr<report::ReportDocument> open(const PianoStampa& piano, std::int16_t opzioni, const QString& ditta = "F1")
    {
        ordivo::test::ScriptedPrompter prompter;
        // An ASSERT cannot be used in a function that returns a value, so callers check the
        // returned pointer themselves.
        EXPECT_TRUE(m_logic.Apri(percorsoStampa(piano.file, opzioni, ditta), kTabelleStampaOrdine,
                                 piano.isOrdine, m_db, prompter));
        for (const FormulaStampa& f : piano.formule) m_logic.Rpt_AssegnaFormula(f.nome, f.valore);
        return m_logic.Rpt;
    }
    QString text(const std::shared_ptr<report::ReportDocument>& rpt)
    {
        // A null document gives empty text, so a test fails on its comparison and does not crash.
        if (!rpt) return {};
        const auto pages = rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p) all << pages.pageLines(p);
        return all.join("\n");
    }
    reports::FpreviewReportLogic m_logic;
};

}  // namespace ordivo::documents
