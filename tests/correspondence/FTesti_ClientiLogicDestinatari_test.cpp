// The recipients of a mailing on a real archive and its scratch database.
#include "correspondence/FTesti_ClientiLogicDestinatari.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

class FTesti_DestinatariTest : public test::ArchiveTest {
protected:
    // Two clients have plain codes and the third has an apostrophe in code and name, so that any
    // statement built without quoting would fail. C1 has a default contact and another one, which
    // separates "all contacts" from "defaults only".
    void SetUp() override {
        ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, EMAIL, FAX) VALUES "
                     "('C1', 'Rossi Spa', 'Roma', 'rossi@cli.it', '06 1')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'Bianchi', 'Pisa')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('O''1', 'O''Brien')");
        contatto("C1", "C", "Anna", true);
        contatto("C1", "C", "Bruno", false);
        contatto("C2", "C", "Carla", true);
        // TIPO "D" and not "C": an import that matched contacts by code alone would take Ditta for
        // a contact of client C1.
        contatto("C1", "D", "Ditta", true);  // a firm's contact with the same code
        contatto("O'1", "C", "Dora", false);
        // The recipients live in a second database, apart from the archive that holds clients and
        // contacts. The table is emptied so each test counts only the rows it adds.
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
    }
    void contatto(const char* cod, const char* tipo, const char* nome, bool predefinito) {
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, PREDEFINITO) "
                     "VALUES (?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {cod, tipo, nome, predefinito});
    }
    // The archive is passed as a path and not as the open m_db, so the import reads rows already
    // written to it.
    bool importa(const QStringList& codici) {
        return ImportaClienti(m_prompter, m_lavoro, mainPath(), codici);
    }
    // "CODICE/RAGIONE_SOCIALE/EXTRA1 set" of every recipient, in a fixed order.
    QStringList righe() {
        QStringList out;
        db::Recordset rs = m_lavoro.openRecordset(
            "SELECT CODICE, RAGIONE_SOCIALE, EXTRA1 FROM VOZIVURICA ORDER BY CODICE, RAGIONE_SOCIALE");
        // EXTRA1 tells the two kinds of recipient apart: null for a client, set for a contact,
        // which appears here as "/c".
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + u'/' + rs.value(1).toString() +
                       (rs.value(2).isNull() ? QString() : QStringLiteral("/c"));
        return out;
    }

    db::Database m_lavoro;
    test::ScriptedPrompter m_prompter;
};

TEST_F(FTesti_DestinatariTest, ClientsFromTheSearchAddedEvenWhenListed) {
    ASSERT_TRUE(importa({"C1", "C2"}));
    db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA WHERE CODICE='C1'");
    // The import maps names: LOC of the client becomes LOCALITA of the recipient, and EXTRA1 stays
    // null.
    EXPECT_EQ(rs.value("EMAIL").toString(), "rossi@cli.it");
    EXPECT_EQ(rs.value("LOCALITA").toString(), "Roma");
    EXPECT_TRUE(rs.value("EXTRA1").isNull());
    // A second import does not look for rows already listed, so C1 appears twice below.
    ASSERT_TRUE(importa({"C1"}));
    EXPECT_EQ(righe(), QStringList({"C1/Rossi Spa", "C1/Rossi Spa", "C2/Bianchi"}));
}

TEST_F(FTesti_DestinatariTest, TheSearchMayRewriteTheFilter) {
    // The callback runs before the clients are copied: the code it inserts in FILTRODOC is
    // imported along with C1, although the list passed holds only C1.
    ASSERT_TRUE(ImportaClienti(m_prompter, m_lavoro, mainPath(), {"C1"}, [this] {
        m_lavoro.execute("INSERT INTO FILTRODOC (CODCLI) VALUES ('C2')");
    }));
    EXPECT_EQ(righe(), QStringList({"C1/Rossi Spa", "C2/Bianchi"}));
}

TEST_F(FTesti_DestinatariTest, DefaultContactsOfAllListedClients) {
    ASSERT_TRUE(importa({"C1", "C2"}));
    // An empty list of codes means no selection, so the user is first asked whether to consider
    // every recipient. The No to the second question does not cancel; it limits the import to
    // default contacts.
    m_prompter.expectMsgBox(ui::vbYes, "Nessun destinatario selezionato.\n\nSi desidera considerare");
    m_prompter.expectMsgBox(ui::vbNo, "Includere tutti i contatti  ?\n\nNB. Rispondendo [NO]");
    ASSERT_TRUE(ImportaContatti(m_prompter, m_lavoro, mainPath(), {}));
    // Bruno is missing because he is not a default contact, and Ditta because she is a firm's
    // contact.
    EXPECT_EQ(righe(), QStringList({"C1/Anna/c", "C1/Rossi Spa", "C2/Bianchi", "C2/Carla/c"}));
    db::Recordset rs = m_lavoro.openRecordset("SELECT EXTRA1 FROM VOZIVURICA WHERE RAGIONE_SOCIALE='Anna'");
    db::Recordset id = m_db.openRecordset("SELECT ID_CONTATTO FROM CONTATTI_DITTE WHERE NOMINATIVO='Anna'");
    // EXTRA1 of a contact's row holds the contact's id as text, which leads back from the
    // recipient to CONTATTI_DITTE.
    EXPECT_EQ(rs.value(0).toString(), id.value(0).toString());
}

TEST_F(FTesti_DestinatariTest, EveryContactOfTheSelectedClients) {
    ASSERT_TRUE(importa({"C1", "C2", "O'1"}));
    // With codes selected the first question is skipped. Yes takes the contacts that are not
    // defaults too, so Bruno and Dora are added, while Carla stays out because C2 was not
    // selected.
    m_prompter.expectMsgBox(ui::vbYes, "Includere tutti i contatti dei destinatari selezionati ?");
    ASSERT_TRUE(ImportaContatti(m_prompter, m_lavoro, mainPath(), {"C1", "O'1"}));
    EXPECT_EQ(righe(), QStringList({"C1/Anna/c", "C1/Bruno/c", "C1/Rossi Spa", "C2/Bianchi",
                                    "O'1/Dora/c", "O'1/O'Brien"}));
}

TEST_F(FTesti_DestinatariTest, ContactQuestionsGivenUpAddNothing) {
    ASSERT_TRUE(importa({"C1"}));
    // There are two ways out: No to considering every recipient, and Cancel to the question on
    // contacts. Both return false and leave the table as it was.
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera considerare");
    EXPECT_FALSE(ImportaContatti(m_prompter, m_lavoro, mainPath(), {}));
    m_prompter.expectMsgBox(ui::vbCancel, "Includere tutti i contatti");
    EXPECT_FALSE(ImportaContatti(m_prompter, m_lavoro, mainPath(), {"C1"}));
    EXPECT_EQ(righe(), QStringList({"C1/Rossi Spa"}));
}

TEST_F(FTesti_DestinatariTest, RemoveSelectedOrAll) {
    ASSERT_TRUE(importa({"C1", "C2", "O'1"}));
    db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE");
    // A bookmark belongs to the recordset it came from, so the same rs must be passed to the
    // removal. Ordered by CODICE, its first row is C1.
    const db::Bookmark primo = rs.bookmark();
    m_prompter.expectMsgBox(ui::vbYes, "Eliminare i destinatari selezionati ?");
    ASSERT_TRUE(RimuoviDestinatari(m_prompter, m_lavoro, rs, {primo}));
    EXPECT_EQ(righe(), QStringList({"C2/Bianchi", "O'1/O'Brien"}));
    // The recordset is opened again to start from the rows that remain.
    rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE DESC");
    m_prompter.expectMsgBox(ui::vbYes, "Nessun destinatario selezionato.\nEliminare tutti");
    // An empty list of bookmarks asks about removing everything, and Yes empties the table.
    ASSERT_TRUE(RimuoviDestinatari(m_prompter, m_lavoro, rs, {}));
    EXPECT_TRUE(righe().isEmpty());
}

TEST_F(FTesti_DestinatariTest, ImportErrorIsShownAndAddsNothing) {
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'Verdi')");
    // The client exists, so the missing target table is what makes the import fail. The script
    // gives no text for the box, since the wording comes from the database engine.
    m_lavoro.execute("DROP TABLE VOZIVURICA");
    m_prompter.expectMsgBox(ui::vbOK);
    EXPECT_FALSE(importa({"C3"}));
}

TEST(FTesti_Destinatari, TypedRecipientNeedsACompanyName) {
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Inserimento non valido: \n\nRagione sociale nulla");
    // Blanks alone count as no name, and the refusal is announced with a message; the valid name
    // below shows none.
    EXPECT_FALSE(ValidaDestinatario(p, "   "));
    EXPECT_TRUE(ValidaDestinatario(p, "Rossi"));
}

TEST(FTesti_Destinatari, OrderByHeaderClicks) {
    int colonna = 1;
    QString verso = "ASC";
    EXPECT_EQ(SqlDestinatari(colonna, verso),
              "SELECT * FROM VOZIVURICA ORDER BY RAGIONE_SOCIALE ASC,EXTRA1");
    // A click on another column keeps the direction, and a second click on the same column
    // reverses it: 3 gives FAX ASC, 3 again DESC, and 0 then sorts CODICE still DESC. EXTRA1 stays
    // as the last key.
    OrdinaPerColonna(3, colonna, verso);
    EXPECT_EQ(SqlDestinatari(colonna, verso), "SELECT * FROM VOZIVURICA ORDER BY FAX ASC,EXTRA1");
    OrdinaPerColonna(3, colonna, verso);
    EXPECT_EQ(verso, "DESC");
    OrdinaPerColonna(0, colonna, verso);
    EXPECT_EQ(SqlDestinatari(colonna, verso), "SELECT * FROM VOZIVURICA ORDER BY CODICE DESC,EXTRA1");
}

TEST(FTesti_Destinatari, ColumnWidthsByKind) {
    // Widths are fractions, and a column the kind does not use gets 0: kind 1 leaves out the fax
    // and kind 0 the e-mail address.
    const LarghezzeDestinatari mail = LarghezzeColonneDestinatari(1);
    EXPECT_DOUBLE_EQ(mail.email, 0.3);
    EXPECT_DOUBLE_EQ(mail.fax, 0);
    const LarghezzeDestinatari fax = LarghezzeColonneDestinatari(0);
    EXPECT_DOUBLE_EQ(fax.ragioneSociale, 0.7);
    EXPECT_DOUBLE_EQ(fax.email, 0);
    EXPECT_DOUBLE_EQ(LarghezzeColonneDestinatari(3).ragioneSociale, 0.85);
}

// A typed recipient: every box into its column, an empty one as no value; a value longer than
// its column is refused with the engine's message and nothing is written.
TEST_F(FTesti_DestinatariTest, TypedRecipientWrittenWholeOrNotAtAll) {
    db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA");
    // The list starts as kCampiDettaglio empty texts, and each position is bound to a column: 0 is
    // CODICE, 1 RAGIONE_SOCIALE, 5 PROVINCIA and 13 DENOMINAZIONE.
    QStringList valori(kCampiDettaglio);
    valori[0] = "X9";
    valori[1] = "Nuovo Srl";
    valori[5] = "TOSCANA";  // PROVINCIA holds 3
    m_prompter.expectMsgBox(ui::vbOK);
    EXPECT_FALSE(SalvaDestinatario(m_prompter, rs, valori, true));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(righe(), QStringList());
    // The failed insertion must be cancelled, not left pending, because the same recordset is used
    // again for the corrected values.
    EXPECT_EQ(rs.editMode(), db::EditMode::None);
    valori[5] = "PI";
    valori[13] = "Denominata";
    ASSERT_TRUE(SalvaDestinatario(m_prompter, rs, valori, true));
    db::Recordset r = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA");
    EXPECT_EQ(r.value("PROVINCIA").toString(), "PI");
    EXPECT_EQ(r.value("DENOMINAZIONE").toString(), "Denominata");
    // An empty box is stored as null and not as an empty text; for EXTRA1 this also marks the row
    // as not being a contact.
    EXPECT_TRUE(r.value("EMAIL").isNull());
    EXPECT_TRUE(r.value("EXTRA1").isNull());
    m_prompter.expectMsgBox(ui::vbOK, "Ragione sociale nulla");
    valori[1] = "  ";
    // The company name is checked when the last argument is false as well.
    EXPECT_FALSE(SalvaDestinatario(m_prompter, rs, valori, false));
}

}  // namespace
}  // namespace ordivo::correspondence
