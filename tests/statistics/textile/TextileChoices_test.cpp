// The sampling and production choices on real archives: the firm list, the client selection in
// the scratch APPO1, the TMP_TESSUTI extraction with its flags, and the completion pass.
#include "statistics/textile/FTess_St_CampLogic.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace ordivo::statistics {
namespace {

// The result serves as the firm list of CompilaTmpTessuti and has three forms: empty when no firm
// is ticked, the mark #TUTTE# when all are, and otherwise a bracketed SQL list of the ticked
// codes. An apostrophe inside a code is doubled, or it would end the SQL text early. In that case
// a second firm is left unticked, because otherwise the answer would be #TUTTE#.
TEST(TextileChoices, FirmListQuotesEveryCode)
{
    struct Case {
        const char* id;
        QList<DittaSpuntata> ditte;
        const char* atteso;
    } const cases[] = {
        {"none", {{"F01", false}, {"F07", false}}, ""},
        {"all", {{"F01", true}, {"F07", true}}, "#TUTTE#"},
        {"one_unticked", {{"F01", true}, {"F02", false}, {"F07", true}}, "('F01','F07')"},
        {"apostrophe", {{"D'AMICO", true}, {"F02", false}}, "('D''AMICO')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RicavaDitteSelezionate(c.ditte), c.atteso);
    }
}

TEST(TextileChoices, HeadingTurnsEveryLineBreakIntoADash)
{
    // The address is built with line breaks, and the print turns each of them into " - " for its
    // heading.
    const QString testo = TestoAgenzia("Agenzia", "Via Roma 1", "20100", "Milano", "MI");
    EXPECT_EQ(testo, "Agenzia\r\nVia Roma 1\r\n20100 Milano MI");
    const StampaOperazione op = StampaTessCampProd("E'24", testo);
    EXPECT_EQ(op.report, "tesscampprod.rpt");
    EXPECT_EQ(op.tabelleStampe, "TMP_TESSUTI|");
    // No selection is needed, because TMP_TESSUTI already holds just the rows the extraction put
    // there.
    EXPECT_EQ(op.selezione, "");
    EXPECT_EQ(FormulaDi(op, "Titolo"), "'Scelte clienti campionature/produzione'");
    // Formula texts stand between single quotes, so the apostrophe in the season is doubled to
    // keep it one literal.
    EXPECT_EQ(FormulaDi(op, "Stagione1"), "'E''24'");
    EXPECT_EQ(FormulaDi(op, "Intestazione"), "'Agenzia - Via Roma 1 - 20100 Milano MI'");
}

using Riga = std::tuple<QString, QString, QString, QString>;  // client, sub, firm, flags

// The orders are read from the archive m_db, while the client selection and the result table live
// in a separate scratch file. The methods fill the first, run the extraction and read the second
// back.
class TextileChoicesArchive : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"VENDITE", "DETT_ORD", "CLIENTI", "FORNIT"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // The selection is stored in the scratch file and not in the archive, so deleting archive
        // rows does not clear it.
        SvuotaSelezioneClienti(scratchFile());
    }
    // cpg marks the client that heads a sign, and insegna names the sign its members share. A null
    // insegna leaves the column unset, which makes a client that stands alone.
    void cliente(const char* cod, bool cpg, const char* insegna)
    {
        QVariantMap r{{"CODICE", cod}, {"RAGSOC", QString("Cliente ") + cod}, {"CPG", cpg}};
        if (insegna)
            r["INSEGNA"] = insegna;
        test::RigaTabella(m_db, "CLIENTI", r);
    }
    void ditta(const char* cod) { test::RigaTabella(m_db, "FORNIT", {{"COD", cod}, {"RAGSOC", cod}}); }
    // The header always names firm F1, whatever the lines say. Rows for F2 and F3 in the results
    // therefore show that the firm is taken from the lines.
    void ordine(int id, const char* cli, const char* sub, const char* stagione)
    {
        QVariantMap r{{"ID_KEY", id}, {"CODCLI", cli}, {"STAGIONE", stagione},
                      {"NUMORD", QString::number(id)}, {"TIPODEP", "Ordine"}, {"DITTA", "F1"}};
        if (sub)
            r["SUBCODCLI"] = sub;
        test::RigaTabella(m_db, "VENDITE", r);
    }
    // A null richiesta leaves the column unset, so the line brings its firm into the result
    // without setting a flag.
    void riga(int id, int n, const char* cli, const char* ditta, const char* richiesta)
    {
        QVariantMap r{{"ID_KEY", id}, {"RIGA", n}, {"CODCLI", cli}, {"DITTA", ditta}, {"QTA", 1}};
        if (richiesta)
            r["RICHIESTA"] = richiesta;
        test::RigaTabella(m_db, "DETT_ORD", r);
    }
    // A multiset ignores the order of the rows but still counts duplicates. A null AZIONI is
    // written as "<null>", so that a row added by the completion differs from an extracted one
    // whose flags are all blank. A null in the other columns reads as empty text.
    std::multiset<Riga> righe()
    {
        db::Database stampe = db::Database::open(scratchFile());
        db::Recordset rs = stampe.openRecordset(
            "SELECT CODCLI, SUBCODCLI, DITTA, AZIONI FROM TMP_TESSUTI", db::RecordsetType::Snapshot);
        std::multiset<Riga> out;
        for (; !rs.eof(); rs.moveNext())
            out.insert({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                        rs.value(3).isNull() ? QStringLiteral("<null>") : rs.value(3).toString()});
        return out;
    }
    EsitoTessCamp compila(const QString& ditte, bool soloSelezionati, bool completa)
    {
        return CompilaTmpTessuti(m_db, scratchFile(), {"E24", ditte, soloSelezionati, completa});
    }
};

// The flags are five fixed slots parted by dashes, C-Tr-Tg-P-O, with a blank where nothing was
// requested. "Tagli" sets Tg, and both "Ordine" and "Disp. Ordine" set O, so the two requests of
// S1 at F1 give " - -Tg- -O".
TEST_F(TextileChoicesArchive, FlagsEachClientSubClientAndFirmOfTheSeason)
{
    cliente("C1", false, nullptr);
    ordine(1, "C1", "S1", "E24");
    riga(1, 1, "C1", "F1", "Tagli");
    riga(1, 2, "C1", "F1", "Disp. Ordine");
    riga(1, 3, "C1", "F2", nullptr);  // counts for no slot
    ordine(2, "C1", nullptr, "E24");
    // One line for each slot, so the row of F3 must show all five flags.
    for (const char* r : {"Tipo/c.c.", "Tirelle", "Tagli", "Pz./Tipo", "Ordine"})
        riga(2, 1, "C1", "F3", r);
    ordine(3, "C1", nullptr, "I24");  // another season
    riga(3, 1, "C1", "F1", "Tagli");
    ASSERT_EQ(compila("#TUTTE#", false, false), EsitoTessCamp::Pronta);
    EXPECT_EQ(righe(), (std::multiset<Riga>{{"C1", "S1", "F1", " - -Tg- -O"},
                                            {"C1", "S1", "F2", " - - - - "},
                                            {"C1", "", "F3", "C-Tr-Tg-P-O"}}));
    // One firm unticked, and one with an apostrophe: only the listed firms count.
    ASSERT_EQ(compila("('F1','D''AMICO')", false, false), EsitoTessCamp::Pronta);
    // The rows of F2 and F3 from the first run are gone, so an extraction replaces the table and
    // does not add to it.
    EXPECT_EQ(righe(), (std::multiset<Riga>{{"C1", "S1", "F1", " - -Tg- -O"}}));
    // An empty firm list is refused before the table is touched, so the single row of the previous
    // run is still there.
    EXPECT_EQ(compila("", false, false), EsitoTessCamp::NessunaDitta);
    EXPECT_EQ(righe().size(), 1u);  // left as it was
}

// There are no orders here, so every row comes from the completion and has null flags. A head is
// listed alone and once with each member of its sign, with the member as sub-client. That makes
// four entries, H, H/M1, H/M2 and L, times two firms.
TEST_F(TextileChoicesArchive, CompletionListsHeadsMembersAndLoneClientsByFirm)
{
    cliente("H", true, "X");
    cliente("M1", false, "X");
    cliente("M2", false, "X");
    cliente("L", false, nullptr);
    cliente("S", false, "Y");  // a sign without a head: listed under no one
    ditta("F1");
    ditta("F2");
    ditta("D'AMICO");
    ASSERT_EQ(compila("('F1','F2')", false, true), EsitoTessCamp::Pronta);
    const QString n = "<null>";
    EXPECT_EQ(righe(), (std::multiset<Riga>{{"H", "", "F1", n}, {"H", "", "F2", n},
                                            {"H", "M1", "F1", n}, {"H", "M1", "F2", n},
                                            {"H", "M2", "F1", n}, {"H", "M2", "F2", n},
                                            {"L", "", "F1", n}, {"L", "", "F2", n}}));
    // The same four entries for one firm. The doubled apostrophe must find the firm stored as
    // D'AMICO.
    ASSERT_EQ(compila("('D''AMICO')", false, true), EsitoTessCamp::Pronta);
    EXPECT_EQ(righe().size(), 4u);  // H, H/M1, H/M2, L
}

TEST_F(TextileChoicesArchive, ClientFilterReadsTheSelection)
{
    cliente("C1", false, nullptr);
    cliente("C2", false, nullptr);
    ditta("F1");
    ordine(1, "C1", nullptr, "E24");
    riga(1, 1, "C1", "F1", "Tagli");
    ordine(2, "C2", nullptr, "E24");
    riga(2, 1, "C2", "F1", "Ordine");

    // An empty selection: no order row qualifies, and the completion finds no client.
    ASSERT_EQ(compila("#TUTTE#", true, false), EsitoTessCamp::Pronta);
    EXPECT_TRUE(righe().empty());
    EXPECT_EQ(compila("#TUTTE#", true, true), EsitoTessCamp::NessunCliente);

    // Set to true beforehand so that the check below can see the call clear it. The same is done
    // again before the selection is emptied.
    common::Appo1Raffronto = true;
    AggiungiSelezioneClienti(scratchFile(), {"C2"});
    EXPECT_FALSE(common::Appo1Raffronto);  // the comparison by product must extract again
    ASSERT_EQ(compila("#TUTTE#", true, true), EsitoTessCamp::Pronta);
    // C2 has both an extracted row and a completion row for F1, so the completion also lists firms
    // that already have orders. C1 stays out, although it has an order of the season.
    EXPECT_EQ(righe(), (std::multiset<Riga>{{"C2", "", "F1", " - - - -O"},
                                            {"C2", "", "F1", "<null>"}}));
    common::Appo1Raffronto = true;
    SvuotaSelezioneClienti(scratchFile());
    EXPECT_FALSE(common::Appo1Raffronto);
    ASSERT_EQ(compila("#TUTTE#", true, false), EsitoTessCamp::Pronta);
    EXPECT_TRUE(righe().empty());
}

}  // namespace
}  // namespace ordivo::statistics
