/*
 * Follows a code table on its way to paper. PreparaDatiStampa copies the chosen columns as text
 * into the CONFIG table of a scratch archive, and the report layout reads them from there with
 * headings, sort order and title set by the caller. The staging therefore has to run before the
 * report is rendered. The title travels as a formula, so its quoting is tested apart, without an
 * archive.
 */
#include "masterdata/codetables/FTabellaLogicStampa.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/formula/Formula.h"

#include <gtest/gtest.h>


namespace ordivo::masterdata {
namespace {


class FTabellaStampaTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES ('1', 'Blu')",
                     db::ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES ('2', 'Verde')",
                     db::ExecuteMode::FailOnError);
        // A colour without a description, to follow a null through staging and print.
        m_db.execute("INSERT INTO COLORI (IDCOLORE) VALUES ('3')", db::ExecuteMode::FailOnError);
    }
    // Reads the scratch rows back as "a|b|c". A null is written out as a word so that it can't be
    // mistaken for an empty string.
    QStringList staged() {
        db::Database scratch = db::Database::open(scratchFile());
        db::Recordset rs =
            scratch.openRecordset("SELECT TESTO1, TESTO2, TESTO3 FROM CONFIG ORDER BY TESTO1");
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.value(0).toString() + "|" +
                        (rs.value(1).isNull() ? QString("null") : rs.value(1).toString()) + "|" +
                        (rs.value(2).isNull() ? QString("null") : rs.value(2).toString());
        return rows;
    }
};

TEST_F(FTabellaStampaTest, StagingReplacesTheScratchRowsWithTheTablesText) {
    // Staged twice with a different number of columns: rows left from the first run would make six
    // instead of three.
    PreparaDatiStampa(m_db, scratchFile(), "COLORI", {"IDCOLORE", "DESCR", "FLAG"});
    PreparaDatiStampa(m_db, scratchFile(), "COLORI", {"IDCOLORE", "DESCR"});  // not appended
    EXPECT_EQ(staged(), QStringList({"1|Blu|null", "2|Verde|null", "3|null|null"}));
}

TEST_F(FTabellaStampaTest, ReportShowsHeadingsRowsInTheGridsOrderAndTitle) {
    PreparaDatiStampa(m_db, scratchFile(), "COLORI", {"IDCOLORE", "DESCR"});
    // The layout this folder keeps for the program's report folder.
    auto rpt = report::ReportDocument::open(QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR "/tabelle.rpt"));
    // The layout's table is pointed at the scratch file, where the staged rows are.
    rpt->tables().front().location = scratchFile();
    rpt->verifyDatabase(m_db.name());
    ImpaginaStampaTabella(rpt->layout(), {"Codice", "Descrizione"});
    // Direction 1 sorts descending, hence the codes 3, 2, 1 below. Code 3 has no description, and
    // its line ends without a tab.
    rpt->addSortField("{CONFIG.TESTO1}", 1);
    rpt->layout().formula("Ext_Titolo")->text = FormulaTitolo("Colori");
    const QStringList lines = rpt->render(m_db).pageLines(0);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 5), QStringList({"Tabella Colori", "Codice\tDescrizione", "3",
                                            "2\tVerde", "1\tBlu"}));
}

// A title with apostrophes is printed as typed, never read as formula code.
TEST(FormulaTitoloTest, TitleStaysTextWhateverItHolds) {
    // The second title would close the quoted text and divide by zero if its apostrophes were not
    // escaped; the third consists of nothing else.
    for (const QString titolo : {QStringLiteral("Unita' di misura"),
                                 QStringLiteral("x' & ToText(1/0) & '"), QStringLiteral("''")}) {
        // The parser needs a resolver, but the title formula names no field, so empty values will
        // do.
        struct NoFields : report::formula::FieldResolver {
            vb::Variant field(const QString&, const QString&) override { return {}; }
        } nessuno;
        const auto f = report::formula::Formula::parse(FormulaTitolo(titolo));
        EXPECT_EQ(f.evaluate(nessuno).text(), "Tabella " + titolo) << titolo.toStdString();
    }
}

}  // namespace
}  // namespace ordivo::masterdata
