// Recipient menus and the e-mail subject, read from a real archive.
#include "reports/FpreviewReportRecipients.h"

#include "support/ArchiveFixture.h"

#include "platform/settings/InstallationSettings.h"

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

// Seeds firm D1 and client C1 into m_db, inherited from ArchiveTest. The names carry stray blanks
// and some fax numbers are NULL; the captions below keep the blanks, while the e-mail subject is
// expected trimmed.
class RecipientsTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        run("INSERT INTO FORNIT (COD, RAGSOC, EMAIL, FAX) VALUES ('D1', 'Ditta Uno ', "
            "'ditta@x.it', '06111')");
        run("INSERT INTO CLIENTI (CODICE, RAGSOC, EMAIL, FAX) VALUES ('C1', ' Cliente Uno', "
            "'cli@x.it', NULL)");
        // The default contact comes last, after those not marked.
        run("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, EMAIL, FAX, PREDEFINITO) "
            "VALUES ('D1', 'D', 'Rossi', 'rossi@x.it', '06222', -1)");
        run("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, EMAIL, FAX, PREDEFINITO) "
            "VALUES ('D1', 'D', 'Bianchi', 'bianchi@x.it', NULL, 0)");
        run("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, EMAIL, FAX, PREDEFINITO) "
            "VALUES ('C1', 'C', 'Verdi', 'verdi@x.it', NULL, 0)");
        // Shares the client's code but has the type used for firms, so it must stay out of C1's
        // entries: contacts are matched on code and TIPO together.
        run("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, EMAIL, FAX, PREDEFINITO) "
            "VALUES ('C1', 'D', 'Altro tipo', 'no@x.it', NULL, 0)");
    }
    void run(const QString& sql) { m_db.execute(sql, db::ExecuteMode::FailOnError); }
};

TEST_F(RecipientsTest, FirmFirstThenContactsThenClientInStep)
{
    const RecipientMenus m = recipientMenus(m_db, "D1", "C1", "", "");
    ASSERT_TRUE(m.found);
    const QStringList expected = {"Ditta Uno      [ditta@x.it]", "   - Bianchi     [bianchi@x.it]",
                                  "   - Rossi     [rossi@x.it]", " Cliente Uno     [cli@x.it]",
                                  "   - Verdi     [verdi@x.it]"};
    ASSERT_EQ(m.items.size(), size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m.items[i].caption, expected[i]) << i;
    // The caption wraps the number in name and brackets, while the tag holds the bare value. A
    // NULL fax, as for C1, still gives an entry, with empty brackets.
    EXPECT_EQ(m.items[0].faxCaption, "Ditta Uno      [06111]");
    EXPECT_EQ(m.items[0].faxTag, "06111");
    EXPECT_EQ(m.items[3].faxCaption, " Cliente Uno     []");
    EXPECT_EQ(m.items[4].mailTag, "verdi@x.it;");  // a client contact's address carries ";"
    EXPECT_EQ(m.items[2].mailTag, "rossi@x.it");
}

struct PartyCase { const char* id; const char* firm; const char* client; size_t items; bool found; const char* first; };
// With nobody found there is still one item, "-", and found tells it from a real entry. Without a
// firm the client moves up to item 0, so C1 gives two items: itself and Verdi. The code with
// quotes matches no row because it is compared whole, as a value.
const PartyCase kParties[] = {
    {"none", "", "", 1, false, "-"},
    {"unknown_codes", "ZZ", "ZZ", 1, false, "-"},
    {"client_only_takes_item_0", "", "C1", 2, true, " Cliente Uno     [cli@x.it]"},
    {"quote_in_code_is_a_value", "D1' OR '1'='1", "", 1, false, "-"},
};

class Parties : public RecipientsTest, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(Parties, Menus)
{
    const RecipientMenus m = recipientMenus(m_db, GetParam().firm, GetParam().client, "", "");
    EXPECT_EQ(m.items.size(), GetParam().items);
    EXPECT_EQ(m.found, GetParam().found);
    EXPECT_EQ(m.items[0].caption, GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Cases, Parties, ::testing::ValuesIn(kParties),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(RecipientsTest, SubjectOfOrderOfferOrSetting)
{
    settings::ScriviParametro("Parametri", "EMAIL_OGGETTO", "Documento");
    run("INSERT INTO VENDITE (ID_KEY, TIPODEP, NUMORD, CODCLI, DITTA) VALUES (5, 'Ordine', 125, 'C1', 'D1')");
    run("INSERT INTO VENDITE (ID_KEY, TIPODEP, NUMORD, CODCLI, DITTA) VALUES (6, 'Offerta', 9, 'C1', 'D1')");
    // Its client XX has no row in CLIENTI. The call for document 7 still passes C1, yet gets no
    // subject, so the client is looked up through the document and not only through the argument.
    run("INSERT INTO VENDITE (ID_KEY, TIPODEP, NUMORD, CODCLI, DITTA) VALUES (7, 'Ordine', 10, 'XX', 'D1')");
    EXPECT_EQ(mailSubject(m_db, "C1", "D1", 5),
              QString("Ordine nr 125 - cliente: Cliente Uno - Ditta: Ditta Uno"));
    // An offer leaves out its number, 9 here, where the order above prints 125.
    EXPECT_EQ(mailSubject(m_db, "C1", "D1", 6),
              QString("Offerta cliente: Cliente Uno - Ditta: Ditta Uno"));
    // Without a client code, or with document id 0, the subject falls back to the EMAIL_OGGETTO
    // setting written above.
    EXPECT_EQ(mailSubject(m_db, "", "D1", 5), QString("Documento"));
    EXPECT_EQ(mailSubject(m_db, "C1", "D1", 0), QString("Documento"));
    EXPECT_EQ(mailSubject(m_db, "C1", "D1", 7), std::nullopt);  // the document's client is gone
}

}  // namespace
}  // namespace ordivo::reports
