// The layouts of the client card prints, the address book and the sending list, rendered over a
// small archive with the selections their windows set.
#include "masterdata/clients/FClientiLogicMenu.h"
#include "masterdata/clients/RubricaClientiLogic.h"
#include "reports/FpreviewReportLogic.h"

#include "common/ctlSelExtraLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::masterdata {
namespace {

// Renders the real layouts to text and looks for words in it. The archive is built so that a
// selection that is too wide shows up: a second client with its own note, destination and contact,
// and firm entries filed under the first client's code.
class CardLayoutsTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The layouts are copied into the program folder of the test before any print opens them.
        // The result of the copy is not checked here; a missing layout would surface as a failed
        // Apri in printed().
        for (const char* name : {"TotCli.rpt", "TotCliDe.rpt", "StPrivacy.rpt", "StaRubrCli.rpt", "StaInvio.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name, settings::PathProgramma + name);
        // The doubled quote is SQL escaping: the stored code is C'1. Every selection built for
        // this client therefore has to escape the quote as well, or the formula would break.
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, PIVA) VALUES ('C''1', 'Alfa', 'Milano', '01234567890')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'Beta', 'Torino')");
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, TESTO) VALUES ('C''1', 'C', 'Visita fatta')");
        // Same code as the client but type D, so it is a firm's note. The card print must filter
        // on the type too and not on the code alone.
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, TESTO) VALUES ('C''1', 'D', 'Della ditta')");
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, TESTO) VALUES ('C2', 'C', 'Telefonata')");
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, LOC) VALUES ('C''1', 1, 'Magazzino', 'Lodi')");
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, LOC) VALUES ('C2', 1, 'Deposito', 'Asti')");
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C''1', 'C', 'Rossi')");
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C''1', 'D', 'Verdi')");
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C2', 'C', 'Bianchi')");
    }
    // Opens the layout, sets the selection before rendering, then joins the lines of all the
    // pages. If the layout does not open it records a failure and returns an empty text, in which
    // checks for absent words would still pass.
    QString printed(const QString& layout, const QString& selection) {
        reports::FpreviewReportLogic logic;
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(logic.Apri(layout, "", false, m_db, prompter));
        if (!logic.Rpt) return {};
        logic.Rpt->layout().selectionFormula = selection;
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p) all << pages.pageLines(p);
        return all.join("\n");
    }
};

// Each card print shows its client, its own detail and nothing of another client.
TEST_F(CardLayoutsTest, CardPrintsOfOneClient) {
    // One row per kind of card print: presenti must all appear in the text, assenti must not. The
    // kind is also what ReportSchedaCliente turns into a layout name. Kind 0 carries the notes, 1
    // the destinations and 2 the privacy consent, and the absent words include details that belong
    // to another kind.
    struct Caso {
        int tipo;
        QStringList presenti, assenti;
    };
    const Caso casi[] = {
        {0, {"Alfa", "Milano", "Visita fatta"}, {"Beta", "Telefonata", "Della ditta", "Magazzino"}},
        {1, {"Alfa", "Magazzino", "Lodi"}, {"Beta", "Deposito", "Visita fatta"}},
        {2, {"Alfa", "01234567890", "Consenso al trattamento"}, {"Beta"}},
    };
    for (const Caso& c : casi) {
        const QString text = printed(ReportSchedaCliente(c.tipo), SelezioneCliente("C'1"));
        for (const QString& s : c.presenti) EXPECT_TRUE(text.contains(s)) << c.tipo << s.toStdString() << text.toStdString();
        for (const QString& s : c.assenti) EXPECT_FALSE(text.contains(s)) << c.tipo << s.toStdString();
    }
}

TEST_F(CardLayoutsTest, AddressBookOfOneOrAllClientsWithTheirContacts) {
    // With true the book covers the given client only. With false, further down, the code is still
    // passed but ignored: the selection is empty and both clients print.
    StampaRubrica s = ImpostaStampaRubrica(true, "C'1");
    EXPECT_EQ(s.titolo, "Stampa rubrica cliente");
    QString text = printed("StaRubrCli.rpt", s.selezione);
    EXPECT_TRUE(text.contains("Alfa")) << text.toStdString();
    EXPECT_TRUE(text.contains("Rossi"));
    EXPECT_FALSE(text.contains("Verdi"));  // a firm's contact under the same code
    EXPECT_FALSE(text.contains("Beta"));
    s = ImpostaStampaRubrica(false, "C'1");
    EXPECT_EQ(s.titolo, "Stampa rubrica clienti");
    EXPECT_TRUE(s.selezione.isEmpty());
    text = printed("StaRubrCli.rpt", s.selezione);
    EXPECT_TRUE(text.contains("Alfa"));
    EXPECT_TRUE(text.contains("Bianchi"));
    // Checks the order by name and also that Beta is there: indexOf gives -1 for a missing word,
    // which could not be greater than the position of Alfa.
    EXPECT_LT(text.indexOf("Alfa"), text.indexOf("Beta"));
}

TEST_F(CardLayoutsTest, SendingListOfOneText) {
    // Dates between # signs are read month first, so #06/03/2024# is 3 June, and the print shows
    // it day first as 03/06/2024 10:30.
    m_db.execute("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, NOMEFILE, DATAINVIO, ESITO) "
                 "VALUES ('C2', 'Beta', 'listino.pdf', #06/03/2024 10:30:00#, 'INVIATO')");
    m_db.execute("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, NOMEFILE, DATAINVIO, ESITO) "
                 "VALUES ('C3', 'Gamma', 'listino.pdf', #06/04/2024#, 'NON INVIATO')");
    // Another file's row, there to be filtered out: the list is selected by file name, so Alfa
    // must not print.
    m_db.execute("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, NOMEFILE, ESITO) VALUES ('C1', 'Alfa', 'altro.pdf', 'INVIATO')");
    const QString selezione = "{INVIO_TESTI.NOMEFILE} = " + common::FormulaTextLiteral("listino.pdf");
    const QString text = printed("StaInvio.rpt", selezione);
    EXPECT_TRUE(text.contains("Beta")) << text.toStdString();
    EXPECT_TRUE(text.contains("03/06/2024 10:30"));
    EXPECT_TRUE(text.contains("NON INVIATO"));
    EXPECT_FALSE(text.contains("Alfa"));
    // A text nobody received prints an empty list.
    EXPECT_FALSE(printed("StaInvio.rpt", "{INVIO_TESTI.NOMEFILE} = 'mai.pdf'").contains("INVIATO"));
}

}  // namespace
}  // namespace ordivo::masterdata
