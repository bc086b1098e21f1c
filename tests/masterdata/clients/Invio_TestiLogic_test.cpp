/*
 * Checks the functions that list, delete and select the logged sendings of one file name. The
 * fixture logs four sendings under two names, one of them with an apostrophe, and the tests
 * compare row counts before and after a deletion.
 */
#include "masterdata/clients/Invio_TestiLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class Invio_TestiLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Two sendings of the same letter, one of another.
        invio("C1", "/testi/lettera.doc", "2024-05-02T10:00:00", "INVIATO");
        invio("C2", "/testi/lettera.doc", "2024-05-02T10:01:00", "NON INVIATO");
        invio("C1", "/testi/lettera.doc", "2024-06-01T09:00:00", "INVIATO");
        invio("C1", "/testi/D'Amico.doc", "2024-06-01T09:00:00", "INVIATO");
    }
    // Values travel as parameters, so a name such as D'Amico.doc needs no quoting here; client
    // name and address are fixed because no test looks at them.
    void invio(const char* cli, const char* file, const char* quando, const char* esito) {
        m_db.execute("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, EMAILCLI, NOMEFILE, DATAINVIO, ESITO) "
                     "VALUES (?, 'Cliente', 'a@b.it', ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cli, file, QDateTime::fromString(quando, Qt::ISODate), esito});
    }
    // Counts through InviiTesto itself, so the listing is tested along with each deletion.
    int righe(const char* file) { return InviiTesto(m_db, file).recordCount(); }
};

TEST_F(Invio_TestiLogicTest, ListsAndDeletesEverySendingOfOneName) {
    EXPECT_EQ(righe("/testi/lettera.doc"), 3);
    EXPECT_EQ(righe("/testi/D'Amico.doc"), 1);  // an apostrophe is data
    EXPECT_EQ(righe("/testi/mai.doc"), 0);
    // Deleting a name with no rows is no error: it returns 0, and the 3 returned next shows that
    // the letter's rows were untouched.
    EXPECT_EQ(CancellaInviiTesto(m_db, "/testi/mai.doc"), 0);
    EXPECT_EQ(CancellaInviiTesto(m_db, "/testi/lettera.doc"), 3);
    EXPECT_EQ(righe("/testi/lettera.doc"), 0);
    EXPECT_EQ(righe("/testi/D'Amico.doc"), 1);
}

// Unlike the parameterised queries, the report selection is a text formula, so the name must be
// quoted within it.
TEST(Invio_TestiSelezione, NameIsAFormulaLiteral) {
    EXPECT_EQ(SelezioneInviiTesto("/testi/lettera.doc"), "{INVIO_TESTI.NOMEFILE} = '/testi/lettera.doc'");
    // The apostrophe is doubled; left single it would end the literal after the D.
    EXPECT_EQ(SelezioneInviiTesto("D'Amico.doc"), "{INVIO_TESTI.NOMEFILE} = 'D''Amico.doc'");
}

}  // namespace
}  // namespace ordivo::masterdata
