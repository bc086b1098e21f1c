/*
 * Exercises the rules behind the bank-account list directly on the tables, without a window. The
 * cell rules run as a parameterised table, while the list rules run on a fixture whose helpers
 * insert accounts and agencies and read them back as short strings. Most list tests open the
 * owner's recordset, place it on a row and call the function under test, which works on that
 * current row. The outcome is then read through a separate query, so what is compared is what was
 * stored.
 */
#include "accounts/duedates/FBancheLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

class BancheTest : public test::ArchiveTest {
protected:
    // ABI, CAB, CIN, CC and the branch are the same constants in every row, so the tests tell
    // accounts apart by name, IBAN and default mark. The IBAN is a QVariant so that a test can
    // store NULL as well as an empty text.
    void banca(const QString& codice, const QString& nome, const QVariant& iban,
               const QString& pred = {}, const QString& tipo = kTipoAgenzia) {
        m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA, ABI, CAB, CIN, CC, IBAN, "
                     "PREDEFINITA, AGENZIA) VALUES (?, ?, ?, 'A', 'C', 'N', 'K', ?, ?, 'Fil')",
                     db::ExecuteMode::FailOnError, {tipo, codice, nome, iban, pred});
    }
    void agenzia(const QString& cod) {
        m_db.execute("INSERT INTO AGENZIA (COD, RAG, BANCA) VALUES (?, 'Agenzia', 'Vecchia')",
                     db::ExecuteMode::FailOnError, {cod});
    }
    // Sorted by name, so the expected lists do not depend on insertion order or on which account
    // is the default. A NULL mark and an empty one both print as nothing after the equals sign.
    QStringList predefinite(const QString& codice) {
        QStringList l;
        db::Recordset rs = m_db.openRecordset(
            "SELECT BANCA, PREDEFINITA FROM BANCHE WHERE CODICE = ? ORDER BY BANCA",
            db::RecordsetType::Snapshot, {codice});
        for (; !rs.eof(); rs.moveNext())
            l << rs.value(0).toString() + "=" + rs.value(1).toString();
        return l;
    }
    // The agency must exist, as the row is read without an eof check. NULL fields become empty
    // texts, so an untouched agency reads "Vecchia||".
    QString bancaAgenzia(const QString& cod) {
        db::Recordset rs = m_db.openRecordset(
            "SELECT BANCA, AGBANCA, IBAN FROM AGENZIA WHERE COD = ?", db::RecordsetType::Snapshot,
            {cod});
        return rs.value(0).toString() + "|" + rs.value(1).toString() + "|" +
               rs.value(2).toString();
    }
    test::ScriptedPrompter m_boxes;
};

// One typed cell and its outcome. A message with a non-null atteso is a warning after which the
// text is kept; a message with nullptr is a refusal. An empty messaggio means that no box is
// expected.
struct CellaCase {
    const char* id;
    int colonna;
    const char* testo;
    int ampiezza;
    const char* atteso;  // nullptr: refused
    const char* messaggio;
};
// The IBAN rows fix the order of the steps: blanks go before the text is cut to the width. The 33
// characters of the first would lose three at width 30, but without the six blanks they are 27 and
// fit. The overlong one shrinks from 35 to 29, which also fits 30, so it is kept whole with a
// warning for passing 27.
const CellaCase kCelle[] = {
    {"trimmed", 3, "  03069 ", 10, "03069", ""},
    {"cut_to_field", 5, "ABCD", 3, "ABC", ""},
    {"empty_bank_refused", kColonnaBanca, "   ", 50, nullptr, "Specificare il nome della banca."},
    {"empty_branch_kept", 2, "", 50, "", ""},
    // Grouped by four with blanks: 33 characters become the 27 of the IBAN.
    {"iban_loses_blanks", kColonnaIban, "IT60 X054 2811 1010 0000 0123 456", 30,
     "IT60X0542811101000000123456", ""},
    {"iban_too_long_warned", kColonnaIban, "IT60 X054 2811 1010 0000 0123 45678", 30,
     "IT60X054281110100000012345678", "supera i 27 caratteri"},
    {"short_iban_keeps_blanks", kColonnaIban, "IT60 X054", 30, "IT60 X054", ""},
};

class CellaBancaTest : public ::testing::TestWithParam<CellaCase> {};

TEST_P(CellaBancaTest, TidiesOrRefuses) {
    const CellaCase& c = GetParam();
    test::ScriptedPrompter boxes;
    // Tests the first character, so the empty string scripts no box.
    if (*c.messaggio) boxes.expectMsgBox(ui::vbOK, c.messaggio);
    const auto t = TestoCellaBanca(c.colonna, c.testo, c.ampiezza, boxes);
    // Comparing the optional itself with a string fails cleanly when the cell was refused, with no
    // need to unwrap an empty value.
    if (c.atteso) EXPECT_EQ(t, QString(c.atteso));
    else EXPECT_FALSE(t.has_value());
}

// The id becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Banche, CellaBancaTest, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

// The two extra rows differ from the owner in one respect each, the type or the code. The
// apostrophe in O'K also checks that the owner's code is passed safely to the query.
TEST_F(BancheTest, ListHoldsTheOwnersRowsOnlyWithTheDefaultFirst) {
    banca("O'K", "Prima", "IT1");
    banca("O'K", "Seconda", "IT2", "X");
    banca("O'K", "Altro tipo", "IT3", "X", "CLI");
    banca("OK", "Altro codice", "IT4", "X");
    db::Recordset rs = ApriElencoBanche(m_db, kTipoAgenzia, "O'K");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("BANCA").toString(), "Seconda");
}

// Due and Tre share IT2, so marking by IBAN would set both. Quattro has a NULL IBAN and must come
// through the clearing of the old mark without gaining one.
TEST_F(BancheTest, DefaultMarksTheCurrentRowOnlyEvenWithASharedIban) {
    banca("A1", "Uno", "IT1", "X");
    banca("A1", "Due", "IT2");
    banca("A1", "Tre", "IT2");
    banca("A1", "Quattro", QVariant());
    db::Recordset rs = ApriElencoBanche(m_db, kTipoAgenzia, "A1");
    ASSERT_TRUE(rs.findFirst("BANCA = 'Due'"));
    EXPECT_TRUE(ImpostaPredefinita(rs, m_boxes));
    EXPECT_EQ(predefinite("A1"), (QStringList{"Due=X", "Quattro=", "Tre=", "Uno="}));
}

// The check has to come before the old mark is cleared: Uno is still the default after the
// refusal.
TEST_F(BancheTest, DefaultWithoutIbanIsRefusedAndChangesNothing) {
    banca("A1", "Uno", "IT1", "X");
    banca("A1", "Due", "");
    db::Recordset rs = ApriElencoBanche(m_db, kTipoAgenzia, "A1");
    ASSERT_TRUE(rs.findFirst("BANCA = 'Due'"));
    m_boxes.expectMsgBox(ui::vbOK, "Manca l'IBAN, dato obbligatorio per la banca predefinita");
    EXPECT_FALSE(ImpostaPredefinita(rs, m_boxes));
    EXPECT_EQ(predefinite("A1"), (QStringList{"Due=", "Uno=X"}));
}

// The added row is current on return and already saved, since predefinite() finds it with its own
// query.
TEST_F(BancheTest, NewAccountIsNamedForOverwriting) {
    db::Recordset rs = ApriElencoBanche(m_db, kTipoAgenzia, "A1");
    AggiungiBanca(rs, kTipoAgenzia, "A1");
    EXPECT_EQ(rs.value("BANCA").toString(), kNuovaBanca);
    EXPECT_EQ(predefinite("A1"), QStringList{"[NOME BANCA]="});
}

// The index counts from zero. The default Uno is listed first at 0, so the nameless row is 1; an
// empty list gives nullopt and not 0.
TEST_F(BancheTest, FirstRowWithoutName) {
    banca("A1", "Uno", "IT1", "X");
    banca("A1", "", "IT2");
    db::Recordset rs = ApriElencoBanche(m_db, kTipoAgenzia, "A1");
    EXPECT_EQ(PrimaBancaSenzaNome(rs), 1);
    db::Recordset vuoto = ApriElencoBanche(m_db, kTipoAgenzia, "B2");
    EXPECT_EQ(PrimaBancaSenzaNome(vuoto), std::nullopt);
}

// The returned account and the stored one are both compared. Due is the second inserted, so taking
// the first row regardless of the mark would fail, and the agency OK shows that the update is
// limited to one code.
TEST_F(BancheTest, ConfirmCopiesTheDefaultIntoItsOwnAgencyOnly) {
    agenzia("O'K");
    agenzia("OK");
    banca("O'K", "Uno", "IT1");
    banca("O'K", "Due", "IT2", "X");
    const ContoBanca c = ConfermaBanche(m_db, kTipoAgenzia, "O'K");
    EXPECT_EQ(c, (ContoBanca{"Due", "Fil", "A", "C", "N", "K", "IT2"}));
    EXPECT_EQ(bancaAgenzia("O'K"), "Due|Fil|IT2");
    EXPECT_EQ(bancaAgenzia("OK"), "Vecchia||");
}

// With no accounts the result is an empty ContoBanca, yet those empty texts are not written over
// the agency's existing bank.
TEST_F(BancheTest, ConfirmWithoutAccountsLeavesTheAgencyAlone) {
    agenzia("A1");
    EXPECT_EQ(ConfermaBanche(m_db, kTipoAgenzia, "A1"), ContoBanca{});
    EXPECT_EQ(bancaAgenzia("A1"), "Vecchia||");
}

}  // namespace
}  // namespace ordivo::accounts
