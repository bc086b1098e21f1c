/*
 * Checks the rules for client groups without opening a window: which head client is shown, how a
 * group is added, which names are accepted and how the position is written. The functions that
 * refuse something return the message to show, and an empty string means success. The head and
 * name rules run as tables of cases, each on a freshly seeded archive.
 */
#include "masterdata/clientgroups/InsegneLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class InsegneLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Both clients carry the sign 'Alfa', so the CPG flag is what tells the head C1 from the
        // ordinary client C2.
        for (const char* sql :
             {"INSERT INTO CLIENTI (CODICE, RAGSOC, CPG, INSEGNA) VALUES ('C1', 'Capo Uno', True, 'Alfa')",
              "INSERT INTO CLIENTI (CODICE, RAGSOC, CPG, INSEGNA) VALUES ('C2', 'Non Capo', False, 'Alfa')",
              "INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('Alfa', 'C1')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    int gruppi()
    {
        return m_db.openRecordset("SELECT COUNT(*) FROM INSEGNE", db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
};

// The id becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct HeadCase {
    const char* id;
    QVariant codice;
    const char* mostrato;
};

// A padded code still finds its client. Null, empty and unknown codes end in the same text as a
// client who is not a head.
const HeadCase kHeads[] = {
    {"head_found", QVariant("C1"), "Capo Uno"},
    {"head_code_padded", QVariant(" C1 "), "Capo Uno"},
    {"not_a_head_client", QVariant("C2"), "Non definito"},  // CPG cleared: never shown
    {"unknown_code", QVariant("ZZ"), "Non definito"},
    {"null_code", QVariant(), "Non definito"},
    {"empty_code", QVariant(""), "Non definito"},
};

class HeadTest : public InsegneLogicTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadTest, Shown)
{
    db::Recordset capi = ApriCapigruppo(m_db);
    EXPECT_EQ(MostraCapogruppo(capi, GetParam().codice), QString::fromUtf8(GetParam().mostrato));
}

INSTANTIATE_TEST_SUITE_P(Groups, HeadTest, ::testing::ValuesIn(kHeads),
                         [](const auto& info) { return std::string(info.param.id); });

// The first call adds a group under a placeholder name, taking the count from 1 to 2. The second
// finds that name still in use, returns the message and adds nothing.
TEST_F(InsegneLogicTest, AddTwiceWithoutRenaming)
{
    EXPECT_TRUE(AggiungiGruppo(m_db).isEmpty());
    EXPECT_EQ(gruppi(), 2);
    EXPECT_EQ(AggiungiGruppo(m_db),
              "E' già stato inserito un gruppo denominato Nuovo Gruppo. Prima di inserirne un "
              "altro definire correttamente il precedente");
    EXPECT_EQ(gruppi(), 2);
}

// A Null vecchio stands for a group that has no earlier name.
struct NameCase {
    const char* id;
    QString nuovo;
    QVariant vecchio;
    bool accettato;
};

// Sixty characters is the last accepted length. Names are compared without regard to case: "ALFA"
// clashes with the stored 'Alfa' when the group was called Beta, but passes when 'Alfa' is the
// group's own old name.
const NameCase kNames[] = {
    {"sixty_accepted", QString(60, u'x'), QVariant(), true},
    {"sixty_one_refused", QString(61, u'x'), QVariant(), false},
    {"other_group_name_refused", "ALFA", QVariant("Beta"), false},
    {"own_name_in_other_case", "ALFA", QVariant("Alfa"), true},
    {"new_name", "Gamma", QVariant("Alfa"), true},
};

class NameTest : public InsegneLogicTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, Checked)
{
    const NameCase& c = GetParam();
    const QString no = ControllaNomeGruppo(m_db, c.nuovo, c.vecchio);
    EXPECT_EQ(no.isEmpty(), c.accettato) << no.toStdString();
    // The exact text is checked for the length refusal alone; for the other refusals it is enough
    // that a message comes back.
    if (c.nuovo.size() > kLunghezzaGruppo) { EXPECT_EQ(no, "Descrizione troppo ampia"); }
}

INSTANTIATE_TEST_SUITE_P(Groups, NameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.id); });

// One-digit numbers are padded with a space to two places, and an empty list reads as position 0
// of 0.
TEST(GroupPosition, Caption)
{
    EXPECT_EQ(PosizioneGruppo(3, 7), " 3/ 7");
    EXPECT_EQ(PosizioneGruppo(0, 0), " 0/ 0");
}

}  // namespace
}  // namespace ordivo::masterdata
