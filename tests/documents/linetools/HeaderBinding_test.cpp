// A header's bound boxes over a staged header: what each kind shows and writes back, what a list
// showing nothing writes, and which boxes the terms' proposal reaches; the commissions as an
// agent user sees them.
#include "documents/linetools/HeaderBinding.h"

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/HeaderPickers.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"

#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>

namespace ordivo::documents {
namespace {

// Boxes are loaded from one staged VENDITE row in the scratch database, changed, saved through
// m_header and read back by a separate query. The payment list comes from the archive, so the list
// box depends on two recordsets at once: the header for the stored code and m_modPag for the
// names.
class HeaderBindingTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM MODPAGAM");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RB', 'Ricevuta bancaria')");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RD', 'Rimessa diretta')");
        // Ordered by code, so row 0 is RB and row 1 is RD; the tests rely on these positions when
        // they pick by index.
        m_modPag = m_db.openRecordset("SELECT COD, DES FROM MODPAGAM ORDER BY COD",
                                      db::RecordsetType::Snapshot);
        bindPicker(&m_pay, m_modPag, "DES");
        m_scratch = db::Database::open(scratchFile());
        m_scratch.execute("DELETE * FROM VENDITE");
        // SC2 is not named here and stays Null, which gives the tests an empty number box.
        m_scratch.execute("INSERT INTO VENDITE (ID_KEY, NRIFCLI, SC1, DATA_CONS, USAPESO, NOTE, "
                          "MODPAG) VALUES (0, 'R-7', 12.5, ?, 1, 'riga', 'RD')",
                          db::ExecuteMode::FailOnError, {QDate(2026, 3, 4)});
        // Opened after the insert so that it finds the row, and as a dynaset because the tests
        // write through it.
        m_header = m_scratch.openRecordset("VENDITE", db::RecordsetType::Dynaset);
    }
    void TearDown() override
    {
        // The recordsets are closed before the databases they were opened on.
        m_header.close();
        m_modPag.close();
        m_scratch.close();
        ArchiveTest::TearDown();
    }
    // Built anew on each call, but always over the same widgets, so loading and saving with
    // separate calls act on the same boxes. The list entry also names its recordset and the column
    // that holds the code.
    HeaderBinding binding()
    {
        return {{&m_ref, "NRIFCLI", BoxKind::Text},    {&m_sc1, "SC1", BoxKind::Number},
                {&m_sc2, "SC2", BoxKind::Number},      {&m_cons, "DATA_CONS", BoxKind::Date},
                {&m_peso, "USAPESO", BoxKind::Check},  {&m_note, "NOTE", BoxKind::Memo},
                {&m_pay, "MODPAG", BoxKind::List, &m_modPag, "COD"}};
    }
    // Queries the table afresh instead of asking m_header, so a value counts only once update()
    // has written it.
    QVariant stored(const char* field)
    {
        return m_scratch.openRecordset(QString("SELECT %1 FROM VENDITE").arg(field),
                                       db::RecordsetType::Snapshot).value(0);
    }

    db::Database m_scratch;
    db::Recordset m_header, m_modPag;
    QLineEdit m_ref, m_sc1, m_sc2, m_cons;
    QCheckBox m_peso;
    QPlainTextEdit m_note;
    QComboBox m_pay;
};

TEST_F(HeaderBindingTest, EachKindShowsItsFieldAndWritesItBack)
{
    loadBoundBoxes(binding(), m_header);
    EXPECT_EQ(m_ref.text(), "R-7");
    EXPECT_GT(m_ref.maxLength(), 0);
    // 32767 is the length a QLineEdit allows by default, so a smaller value shows that loading has
    // set a limit.
    EXPECT_LT(m_ref.maxLength(), 32767);  // as long as the field allows
    EXPECT_EQ(m_sc1.text(), "12,5");
    EXPECT_EQ(m_sc2.text(), "");  // Null
    EXPECT_EQ(m_cons.text(), "04/03/2026");
    EXPECT_TRUE(m_peso.isChecked());
    EXPECT_EQ(m_note.toPlainText(), "riga");
    EXPECT_EQ(m_pay.currentText(), "Rimessa diretta");
    // Loading also moves m_modPag to the row of the stored code, not just the text in the box.
    EXPECT_EQ(m_modPag.value("COD").toString(), "RD");

    m_sc1.setText("abc");          // no number: Null
    m_sc2.setText("3,25");
    m_cons.setText("31/02/2026");  // no date: Null
    m_peso.setChecked(false);
    m_pay.setCurrentIndex(0);
    // Moves m_modPag to the row picked, RB, so that the recordset and the box agree before the
    // save.
    followPick(m_modPag, 0);
    saveBoundBoxes(binding(), m_header);
    // Saving fills the header's fields; the table query sees them after this update.
    m_header.update();
    EXPECT_TRUE(stored("SC1").isNull());
    EXPECT_DOUBLE_EQ(stored("SC2").toDouble(), 3.25);
    EXPECT_TRUE(stored("DATA_CONS").isNull());
    EXPECT_FALSE(stored("USAPESO").toBool());
    EXPECT_EQ(stored("MODPAG").toString(), "RB");
    // A box nobody touched writes its own value back unchanged.
    EXPECT_EQ(stored("NRIFCLI").toString(), "R-7");
}

TEST_F(HeaderBindingTest, AListShowingNothingWritesNullOrKeepsTheStoredCode)
{
    struct Case { const char* id; EmptyList rule; QVariant expected; };
    const Case cases[] = {{"writes_null", EmptyList::WritesNull, QVariant()},
                          {"keeps_code", EmptyList::KeepsCode, QVariant("RD")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_scratch.execute("UPDATE VENDITE SET MODPAG='RD'");
        // The line above changed the table behind the recordset's back, so m_header has to read it
        // again before the boxes are loaded.
        m_header.requery();
        loadBoundBoxes(binding(), m_header);
        // The box shows nothing although loading has just placed m_modPag on RD; WritesNull must
        // still give Null and not that row's code.
        m_pay.setCurrentIndex(-1);
        saveBoundBoxes(binding(), m_header, c.rule);
        m_header.update();
        EXPECT_EQ(stored("MODPAG").isNull(), c.expected.isNull());
        if (!c.expected.isNull()) { EXPECT_EQ(stored("MODPAG").toString(), c.expected.toString()); }
    }
}

TEST_F(HeaderBindingTest, TheTermsReachOnlyTheBoundTextBoxesTheyName)
{
    loadBoundBoxes(binding(), m_header);
    QLineEdit codCliDit;
    HeaderEdits e;
    e.fields["SC1"] = "7";
    // An empty proposal is still a proposal: it clears the box, which held "R-7". SC2 is not
    // proposed at all and is left alone.
    e.fields["NRIFCLI"] = "";
    e.fields["DATA_CONS"] = "01/01/2000";  // a date box is never a condition
    e.fields["BANCA"] = "Banca";           // no box bound to it here
    // Travels outside the field map, because the client's code at the firm has its own box, passed
    // separately.
    e.TxtCodCliDit = "K-1";
    applyHeaderEdits(e, binding(), &codCliDit);
    EXPECT_EQ(m_sc1.text(), "7");
    EXPECT_EQ(m_ref.text(), "");
    EXPECT_EQ(m_sc2.text(), "");
    EXPECT_EQ(m_cons.text(), "04/03/2026");
    EXPECT_EQ(codCliDit.text(), "K-1");
}

// Each window locks the masked commission columns its own way; the agent user's own document
// masks only column A of each pair, an office user's masks nothing.
// A list's row looked up by code, as the field's type holds it: a destination's number NUM
// by the number typed as text, a payment's text code as text.
struct SeekCase {
    const char* id;
    const char* sql;
    const char* field;
    const char* code;
    bool found;
    const char* shown;  // the RAG or DES of the row found
};

// The lower-case "rd" finds RD, so text codes match whatever their case. "x" sought in a numeric
// field is simply not found, with no error raised.
const SeekCase kSeekCases[] = {
    {"NumberKey", "SELECT * FROM DESTINAZ WHERE CODCLI='C1' ORDER BY NUM", "NUM", "2", true,
     "Magazzino"},
    {"NumberKeyFirstRow", "SELECT * FROM DESTINAZ WHERE CODCLI='C1' ORDER BY NUM", "NUM", "1",
     true, "Sede"},
    {"NumberKeyMissing", "SELECT * FROM DESTINAZ WHERE CODCLI='C1' ORDER BY NUM", "NUM", "3",
     false, ""},
    {"NumberKeyNotANumber", "SELECT * FROM DESTINAZ WHERE CODCLI='C1' ORDER BY NUM", "NUM", "x",
     false, ""},
    {"TextKey", "SELECT * FROM MODPAGAM ORDER BY COD", "COD", "rd", true, "Rimessa diretta"},
    {"TextKeyMissing", "SELECT * FROM MODPAGAM ORDER BY COD", "COD", "ZZ", false, ""},
};

// Joins the database fixture to the case parameter, so each case runs on freshly prepared tables.
class SeekRowTest : public HeaderBindingTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekRowTest, FindsTheRowByTheFieldsType)
{
    for (int n : {1, 2})
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C1', ?, ?)",
                     db::ExecuteMode::FailOnError, {n, n == 1 ? "Sede" : "Magazzino"});
    const SeekCase& c = GetParam();
    db::Recordset list = m_db.openRecordset(c.sql, db::RecordsetType::Dynaset);
    // A negative index means the list has no such field, which tells destinations from payments.
    const QString shown = list.fieldIndex("RAG") >= 0 ? "RAG" : "DES";
    db::Recordset found;
    // findInList hands the row over in a separate recordset, whereas seekRow below moves the list
    // itself; a missed seek leaves the list on no row.
    ASSERT_EQ(findInList(list, c.field, c.code, found), c.found);
    if (c.found) { EXPECT_EQ(found.value(shown).toString(), c.shown); }
    ASSERT_EQ(seekRow(list, c.field, c.code), c.found);
    EXPECT_EQ(onRow(list), c.found);
    if (c.found) { EXPECT_EQ(list.value(shown).toString(), c.shown); }
}

INSTANTIATE_TEST_SUITE_P(Lists, SeekRowTest, ::testing::ValuesIn(kSeekCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(AgentMaskingTest, TheColumnsAreMaskedAndLockedAsTheWindowAsks)
{
    struct Caso {
        bool agentUser;
        AgentColumnLock lock;
        bool lockedBefore;  // columns 0 and 2
        bool lockedAfter;   // columns 0 and 2
        bool otherLockedAfter;  // columns 1 and 3, unlocked before
    };
    // ByMask sets the lock from the mask alone and so can also unlock, as the second case shows.
    // KeptOrMask locks a column that was locked already or is masked. Always locks both columns of
    // each pair, whoever the user is.
    const Caso casi[] = {
        {true, AgentColumnLock::ByMask, true, true, true},
        {false, AgentColumnLock::ByMask, true, false, false},
        {false, AgentColumnLock::KeptOrMask, true, true, false},
        {true, AgentColumnLock::KeptOrMask, false, true, true},
        {false, AgentColumnLock::Always, false, true, true},
    };
    for (const Caso& c : casi) {
        // The login is global to the program, so each case sets it before masking, and the test
        // resets it at the end for whatever runs next.
        common::Login.UtenteLimitato = c.agentUser;
        common::Login.CodAgenteUtente = "A1";
        ui::BoundGrid grid;
        QList<ui::GridColumn> columns(4);
        for (int i = 0; i < 4; ++i) {
            columns[i].numberFormat = "0.00";
            // Only columns 0 and 2, the first of each pair, start with the case's lock.
            columns[i].locked = i % 2 == 0 && c.lockedBefore;
        }
        grid.setColumns(columns);
        std::array<QLineEdit, 7> boxes;
        std::array<QLineEdit*, 7> provv{};
        for (int i = 0; i < 7; ++i) provv[i] = &boxes[i];
        // The document's agent equals the user's own code, A1. For an agent user the first column
        // of each pair is therefore masked while the second keeps its plain format.
        const AgentMasking m = applyAgentMasking("A1", provv, &grid, {{0, 1}, {2, 3}}, c.lock);
        const QString masked = c.agentUser ? common::kFormatoMascheraAgente : QString("0.00");
        for (int i : {0, 2}) {
            EXPECT_EQ(grid.columns().at(i).locked, c.lockedAfter) << i << int(c.lock);
            EXPECT_EQ(grid.columns().at(i).numberFormat, masked) << i;
        }
        for (int i : {1, 3}) {
            EXPECT_EQ(grid.columns().at(i).locked, c.otherLockedAfter) << i << int(c.lock);
            EXPECT_EQ(grid.columns().at(i).numberFormat, "0.00") << i;  // the user's own agent
        }
        // The masked box is hidden and read-only together, so an agent user can neither see nor
        // overwrite the value.
        EXPECT_EQ(boxes[5].echoMode(), c.agentUser ? QLineEdit::Password : QLineEdit::Normal);
        EXPECT_EQ(boxes[5].isReadOnly(), c.agentUser);
        EXPECT_EQ(boxes[0].echoMode(), QLineEdit::Normal);  // the client bonus stays as it is
        EXPECT_EQ(m.agencyCaptionVisible, !c.agentUser);
    }
    common::Login = {};
}

}  // namespace
}  // namespace ordivo::documents
