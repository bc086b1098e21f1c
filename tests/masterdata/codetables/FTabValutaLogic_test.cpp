/*
 * Checks the currency rules without a window: list order, validation, saving, renaming and
 * deletion, followed by the small helpers for the size table. The fixture replaces the archive's
 * currencies with five known rows. Tests then pass typed values as DatiValuta through
 * ControllaDatiValuta, or through CopiaDatiValuta and SalvaValuta on a recordset already in edit
 * or add mode. Results are read back with fresh queries, so they show what reached the database.
 */
#include "masterdata/codetables/FTabValutaLogic.h"
#include "masterdata/codetables/TabTaglieLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class FTabValutaLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Clears whatever currencies the archive starts with, so that the order and count checks
        // see only the five rows below.
        m_db.execute("DELETE FROM VALUTE");
        // Values follow the column list: name, F for a fixed or V for a variable rate, factor,
        // decimals, and whether it is the reference. Euro is the only reference.
        for (const char* row : {"'Lire', 'F', 1936.27, 0, False", "'Euro', 'F', 1, 2, True",
                                "'Dollaro', 'V', 0.9, 2, False", "'Franco', 'F', 0.6, 2, False",
                                "'Yen', 'V', 0.006, 0, False"})
            m_db.execute(QString("INSERT INTO VALUTE (VALUTA, TIPO, CONV, NDEC, RIF) VALUES (%1)")
                             .arg(row));
    }
    // Returns an updatable recordset placed on the named currency, ready for edit or deletion. The
    // name goes into the criterion unescaped, so it must not contain an apostrophe.
    db::Recordset currency(const QString& name) {
        db::Recordset rs = m_db.openRecordset(QueryValute());
        rs.findFirst("VALUTA = '" + name + "'");
        return rs;
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // reads as an empty string or 0.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    test::ScriptedPrompter m_boxes;
};

TEST_F(FTabValutaLogicTest, ListPutsReferenceThenFixedThenVariable) {
    db::Recordset rs = m_db.openRecordset(QueryValute(), db::RecordsetType::Snapshot);
    QStringList order;
    // The reference carries an R in RIFERIMENTO, so it shows as REuro, while the others add
    // nothing. Within the fixed and the variable group, names run alphabetically.
    for (; !rs.eof(); rs.moveNext())
        order << rs.value("RIFERIMENTO").toString() + rs.value("VALUTA").toString();
    EXPECT_EQ(order, QStringList({"REuro", "Franco", "Lire", "Dollaro", "Yen"}));
}

// The order shows because early cases are wrong in several fields at once. In "decimals" the
// factor x is bad too, yet the message is about the decimals, so those are checked before the
// factor.
TEST_F(FTabValutaLogicTest, ChecksRefuseInOrder) {
    struct Case { const char* id; DatiValuta dati; const char* message; };
    const Case cases[] = {
        {"no_name", {"  ", false, "x", "x", ""}, "Occorre specificare la descrizione."},
        {"decimals", {"Sterlina", false, "x", "due", ""}, "Numero decimali non valido."},
        {"factor_text", {"Sterlina", false, "abc", "2", ""},
         "Il fattore di conversione deve essere numerico."},
        {"factor_zero", {"Sterlina", false, "0", "2", ""},
         "Il fattore di conversione non puo' essere nullo."},
        {"reference_not_one", {"Euro", false, "2", "2", ""},
         "principale deve essere necessariamente pari ad 1 !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new prompter for each case keeps one case's expected box from answering another.
        test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbOK, c.message);
        EXPECT_FALSE(ControllaDatiValuta(c.dati, true, "Euro", boxes));
    }
    test::ScriptedPrompter boxes;
    EXPECT_TRUE(ControllaDatiValuta({"Euro", false, "1", "2", "€"}, true, "Euro", boxes));
    // A negative factor passes, since only zero is refused, and the comma is accepted as decimal
    // separator.
    EXPECT_TRUE(ControllaDatiValuta({"Peso", false, "-0,05", "2", ""}, true, "Euro", boxes));
    // Choosing a fixed rate asks for confirmation, and answering No makes the check fail.
    boxes.expectMsgBox(ui::vbNo, "cambio fisso");
    EXPECT_FALSE(ControllaDatiValuta({"Peso", true, "2", "2", ""}, true, "Euro", boxes));
    // A fixed rate already saved asks nothing: its options are disabled.
    EXPECT_TRUE(ControllaDatiValuta({"Peso", true, "2", "2", ""}, false, "Euro", boxes));
}

TEST_F(FTabValutaLogicTest, FactorIsStoredAsTypedAndDecimalsAbsolute) {
    db::Recordset rs = m_db.openRecordset(QueryValute());
    rs.addNew();
    CopiaDatiValuta(rs, {"Marco", true, "1936,27", "-2", "DM"}, QDate(2024, 6, 3));
    // The empty old name marks a new currency, so no other table has a name to be changed.
    SalvaValuta(m_db, rs, "", "Marco");
    EXPECT_DOUBLE_EQ(stored("SELECT CONV FROM VALUTE WHERE VALUTA='Marco'").toDouble(), 1936.27);
    EXPECT_EQ(stored("SELECT NDEC FROM VALUTE WHERE VALUTA='Marco'").toInt(), 2);
    EXPECT_EQ(stored("SELECT TIPO FROM VALUTE WHERE VALUTA='Marco'").toString(), "F");
}

TEST_F(FTabValutaLogicTest, RenameReachesEveryTableOrNone) {
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, VALUTA) VALUES ('L1', 'Dollaro')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, VALUTA) VALUES ('C1', 'Dollaro')");
    m_db.execute("INSERT INTO VENDITE (VALUTA) VALUES ('Dollaro')");
    db::Recordset rs = currency("Dollaro");
    // The row has to be in edit mode before CopiaDatiValuta writes its fields.
    rs.edit();
    CopiaDatiValuta(rs, {"USD", false, "0,9", "2", "$"}, QDate(2024, 6, 3));
    SalvaValuta(m_db, rs, "Dollaro", "USD");
    for (const char* table : {"LISTINI", "CLIENTI", "VENDITE"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(stored(QString("SELECT VALUTA FROM %1").arg(table)).toString(), "USD");
    }
    // A name already in use: nothing changes anywhere and the row stays in edit.
    db::Recordset yen = currency("Yen");
    yen.edit();
    CopiaDatiValuta(yen, {"USD", false, "1", "0", ""}, QDate(2024, 6, 3));
    // USD exists since the rename above, so giving Yen that name must throw. The row staying in
    // edit lets the user correct the name and save again.
    EXPECT_ANY_THROW(SalvaValuta(m_db, yen, "Yen", "USD"));
    EXPECT_NE(yen.editMode(), db::EditMode::None);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VALUTE WHERE VALUTA='Yen'").toInt(), 1);
    EXPECT_EQ(stored("SELECT VALUTA FROM LISTINI").toString(), "USD");
}

TEST_F(FTabValutaLogicTest, DeletionChecks) {
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, VALUTA) VALUES ('L1', 'Franco')");
    m_db.execute("INSERT INTO FATTURE (VALUTA) VALUES ('Lire')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, VALUTA) VALUES ('C1', 'Dollaro')");
    struct Case { const char* id; const char* currency; int answer; const char* message;
                  bool deleted; };
    // The cases share one archive and run in order. "clients_no" has to come before "clients_yes",
    // because the latter really removes Dollaro. An answer of -1 means that no box is expected.
    const Case cases[] = {
        {"reference", "Euro", ui::vbOK, "valuta di riferimento", false},
        {"price_list", "Franco", ui::vbOK, "utilizzata nei listini", false},
        {"documents", "Lire", ui::vbOK, "utilizzata negli ordini o fatture", false},
        {"clients_no", "Dollaro", ui::vbNo, "preferita su alcuni clienti", false},
        {"clients_yes", "Dollaro", ui::vbYes, "preferita su alcuni clienti", true},
        {"unused", "Yen", -1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        test::ScriptedPrompter boxes;
        if (c.answer >= 0) boxes.expectMsgBox(c.answer, c.message);
        db::Recordset rs = currency(c.currency);
        EXPECT_EQ(EliminaValuta(m_db, rs, boxes), c.deleted);
        EXPECT_EQ(stored(QString("SELECT COUNT(*) FROM VALUTE WHERE VALUTA='%1'").arg(c.currency))
                      .toInt(), c.deleted ? 0 : 1);
    }
    // Agreeing to delete Dollaro moved the client that preferred it to the reference currency.
    EXPECT_EQ(stored("SELECT VALUTA FROM CLIENTI").toString(), "Euro");
}

TEST(TabTaglieLogic, HeadingsFieldsAndCuts) {
    struct Case { int column; const char* heading; const char* field; };
    // Headings and field names differ: column 2 is headed "T0 2" but reads field T02, and column
    // 10 is headed "T 10" for T10. Column 1 alone has the same text for both, so a heading cannot
    // serve as a field name.
    for (const Case& c : {Case{0, "Codice", "IDTAGLIA"}, Case{1, "T01", "T01"},
                          Case{2, "T0 2", "T02"}, Case{9, "T0 9", "T09"},
                          Case{10, "T 10", "T10"}, Case{20, "T 20", "T20"}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(IntestazioneTaglia(c.column), c.heading);
        EXPECT_EQ(CampoTaglia(c.column), c.field);
    }
    EXPECT_EQ(TroncaValoreTaglia("XXLARGE", 4), "XXLA");
    // The limit of 2 is compared with the two digits, not the four characters, and the value comes
    // back with its blanks intact.
    EXPECT_EQ(TroncaValoreTaglia(" 44 ", 2), " 44 ");  // blanks do not count
    EXPECT_EQ(TroncaValoreTaglia("", 4), "");
}

}  // namespace
}  // namespace ordivo::masterdata
