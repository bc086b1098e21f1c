// Custom document fields: settings on both header tables and the duplicate rule.
#include "documents/linetools/CampiPersLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Runs the custom-field functions against a test archive. One test writes a set of field settings
// and reads it back from VENDITE and FATTURE; the parameterized one stores three documents, then
// asks whether a value for CAMPO_LIBERO_3 is already in use. The duplicate check answers with two
// separate flags, accepted and duplicate, because a repeated value may be tolerated. The message
// for the user is built apart from that check and needs no archive.
class CampiPersTest : public test::ArchiveTest {
protected:
    void order(int id, const QString& tipo, const QString& valore)
    {
        m_db.execute("INSERT INTO VENDITE (ID_KEY, TIPODEP, CAMPO_LIBERO_3) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {id, tipo, valore});
    }
    DuplicateVerdict check(const QString& opzione, const QString& dato, const QString& filtro = {},
                           QVariant idKey = {}, bool nuovo = false)
    {
        return verificaDuplicato(m_db, {"VENDITE", "CAMPO_LIBERO_3", opzione, filtro, idKey, nuovo},
                                 dato);
    }
};

TEST_F(CampiPersTest, AFreshArchiveHasTenUnnamedFieldsAndASaveReachesBothTables)
{
    const CampiPers fresh = leggiCampiPers(m_db, "VENDITE");
    for (const CampoPers& c : fresh) {
        EXPECT_EQ(c.NOME, "?");
        EXPECT_FALSE(c.ATTIVO);
        EXPECT_EQ(descrizioneOpzione(c.OPZIONI), "Nessuno");
    }
    CampiPers campi = fresh;
    // The edits start from the set just read, so the entries left alone go back unchanged;
    // stored[1] below stands for them.
    campi[0] = {"Commessa", true, "2"};
    campi[4] = {"Cantiere", true, "1"};
    scriviCampiPers(m_db, campi);
    for (const char* table : {"VENDITE", "FATTURE"}) {
        const CampiPers stored = leggiCampiPers(m_db, table);
        EXPECT_EQ(stored[0].NOME, "Commessa") << table;
        EXPECT_TRUE(stored[0].ATTIVO) << table;
        EXPECT_EQ(stored[0].OPZIONI, "2") << table;
        EXPECT_EQ(stored[4].OPZIONI, "1") << table;
        EXPECT_FALSE(stored[1].ATTIVO) << table;
    }
}

struct DupCase {
    const char* id;
    const char* opzione;
    const char* dato;
    const char* filtro;
    int idKey;        // 0: none
    bool nuovo;
    bool accettato, duplicato;
};
// With A1 stored in document 1, option 2 refuses a second A1, option 1 accepts it but still
// reports it, and 0 or a blank reports nothing. The filter narrows the search: OFF exists only on
// an Offerta, so TIPODEP='Ordine' finds no duplicate. Key 1 leaves document 1 out of the search
// unless nuovo is true.
const DupCase kDup[] = {
    {"refuse", "2", "A1", "", 0, false, false, true},
    {"warn", "1", "A1", "", 0, false, true, true},
    {"no_check", "0", "A1", "", 0, false, true, false},
    {"blank_option", " ", "A1", "", 0, false, true, false},
    {"empty_value_never_searched", "2", "", "", 0, false, true, false},
    {"free_value", "2", "B9", "", 0, false, true, false},
    {"used_only_by_an_offer", "2", "OFF", "TIPODEP='Ordine'", 0, false, true, false},
    {"own_document_is_no_duplicate", "2", "A1", "", 1, false, true, false},
    {"a_new_document_excludes_nothing", "2", "A1", "", 1, true, false, true},
    {"apostrophe", "2", "D'Amico", "", 0, false, false, true},
};
class DuplicateTest : public CampiPersTest, public ::testing::WithParamInterface<DupCase> {};
TEST_P(DuplicateTest, ValueAgainstOtherDocuments)
{
    order(1, "Ordine", "A1");
    order(2, "Offerta", "OFF");
    order(3, "Ordine", "D'Amico");
    const DupCase& c = GetParam();
    // Key 0 in the table becomes a null QVariant, which is how a check without a document key is
    // passed.
    const DuplicateVerdict v = check(c.opzione, c.dato, c.filtro,
                                     c.idKey ? QVariant(c.idKey) : QVariant(), c.nuovo);
    EXPECT_EQ(v.accettato, c.accettato);
    EXPECT_EQ(v.duplicato, c.duplicato);
}
// The id becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LineTools, DuplicateTest, ::testing::ValuesIn(kDup),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(CampiPersMessage, NamesTheValueAndTheField)
{
    EXPECT_EQ(messaggioDuplicato("A1", "Commessa"),
              QString::fromUtf8("Attenzione il valore [ A1 ] risulta essere già immesso per il "
                                "campo <Commessa>"));
}

}  // namespace
}  // namespace ordivo::documents
