// The client text editor's rules: margins, the addressee and products blocks, cut and paste.
#include "correspondence/TestoOffLogic.h"

#include "common/CorrespondenceHooks.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ordivo::correspondence {
namespace {

// Checks the editor's rules as plain functions, without a window or an archive. The margin cases
// run as a parameterized suite, and the other rules each have their own test. The tests that edit
// a QTextDocument start from the same short text with one bold word, built by testoConGrassetto,
// and use grassetto to confirm that the bold survived the edit.
struct CasoMargine {
    double mm;
    const char* atteso;
};

class FormatoMargineTest : public ::testing::TestWithParam<CasoMargine> {};

TEST_P(FormatoMargineTest, KeepsTheLastThreeCharacters) {
    EXPECT_EQ(FormatoMargine(GetParam().mm), GetParam().atteso);
}

// The results match a whole number written with a leading space when it is not negative, then cut
// to its last three characters: " 150" gives "150" and " 1234" gives "234". In -5 the sign takes
// the place of the space, and 12.9 loses its fraction without rounding.
INSTANTIATE_TEST_SUITE_P(Casi, FormatoMargineTest,
                         ::testing::Values(CasoMargine{0, " 0"}, CasoMargine{25, " 25"},
                                           CasoMargine{150, "150"}, CasoMargine{1234, "234"},
                                           CasoMargine{-5, "-5"}, CasoMargine{12.9, " 12"}));

TEST(Margini, ReadTheNumberAtTheStartAndFitTheWidth) {
    EXPECT_EQ(LeggiMargine("12,5"), 12);
    // Spaces are skipped even between digits, while a comma ends the number; text without a
    // leading number counts as 0.
    EXPECT_EQ(LeggiMargine(" 2 5"), 25);
    EXPECT_EQ(LeggiMargine("x"), 0);
    // The two margins together may equal the width but not exceed it: 100 + 100 is over 170, 100 +
    // 70 is just allowed.
    EXPECT_FALSE(MarginiValidi(100, 100, 170));
    EXPECT_TRUE(MarginiValidi(100, 70, 170));
}

TEST(ParolaDestinatario, NamesTheKind) {
    EXPECT_EQ(ParolaDestinatario("C"), "cliente");
    EXPECT_EQ(ParolaDestinatario("F"), "ditta");
    EXPECT_EQ(ParolaDestinatario("A"), "agente");
    EXPECT_EQ(ParolaDestinatario("X"), "");
}

TEST(ContestoProdotti, AClientIsOfEveryFirmAnAgentIsAFirm) {
    const auto cliente = ContestoProdotti("C", "C0001");
    EXPECT_EQ(cliente.codCli, "C0001");
    EXPECT_TRUE(cliente.multiDitta);
    // An agent's code goes into the firm field, and the client code stays empty.
    const auto agente = ContestoProdotti("A", "A01");
    EXPECT_EQ(agente.ditta, "A01");
    EXPECT_EQ(agente.codCli, "");
    EXPECT_FALSE(agente.multiDitta);
}

TEST(BloccoProdotti, OneLinePerChosenProduct) {
    documents::picker::Risultato scelti = documents::picker::risultatoVuoto();
    // The line uses the code, the sixth value as description, and the fourth and fifth as price
    // and currency. The price is text and keeps its comma.
    scelti.append({"P1", "DIT", "L", "12,5", "Euro", "Scarpa", "", "", "", "", "", ""});
    scelti.append({"P2", "DIT", "L", "3", "Euro", "Calza", "", "", "", "", "", ""});
    EXPECT_EQ(BloccoProdotti(scelti), "P1\tScarpa\t12,5 Euro\r\nP2\tCalza\t3 Euro\r\n");
    EXPECT_EQ(BloccoProdotti(documents::picker::risultatoVuoto()), "");
}

// "Prima GRASSETTO dopo" with the middle word bold.
void testoConGrassetto(QTextDocument& doc) {
    QTextCursor c(&doc);
    c.insertText("Prima ");
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    c.insertText("GRASSETTO", b);
    // The explicit plain format is needed: without it the cursor would go on inserting in bold.
    c.insertText(" dopo", QTextCharFormat());
}

bool grassetto(QTextDocument& doc, const QString& parola) {
    const int at = int(doc.toPlainText().indexOf(parola));
    QTextCursor c(&doc);
    // charFormat describes the character before the cursor, so the position has to be one past the
    // start of the word. A word not found gives -1, which becomes position 0 and then a false
    // result.
    c.setPosition(at + 1);
    return at >= 0 && c.charFormat().fontWeight() >= QFont::Bold;
}

TEST(TagliaIncolla, CutRemovesTheSelectionOnlyAndKeepsTheFormatting) {
    QTextDocument doc;
    testoConGrassetto(doc);
    EXPECT_EQ(TagliaSelezione(doc, 3, 3), "");  // nothing selected: text unchanged
    EXPECT_EQ(doc.toPlainText(), "Prima GRASSETTO dopo");
    EXPECT_EQ(TagliaSelezione(doc, 0, 6), "Prima ");
    EXPECT_EQ(doc.toPlainText(), "GRASSETTO dopo");
    EXPECT_TRUE(grassetto(doc, "GRASSETTO"));
    // Position 10 lies just after "GRASSETTO " (nine letters and a space).
    IncollaTesto(doc, 10, "nuovo ");  // before what follows
    EXPECT_EQ(doc.toPlainText(), "GRASSETTO nuovo dopo");
    EXPECT_TRUE(grassetto(doc, "GRASSETTO"));
    EXPECT_EQ(TagliaSelezione(doc, 0, int(doc.toPlainText().size())), "GRASSETTO nuovo dopo");
    EXPECT_EQ(doc.toPlainText(), "");
}

TEST(InserisciDestinatario, ThreeLinesAtTheCaretKeepingWhatIsAround) {
    QTextDocument doc;
    testoConGrassetto(doc);
    const common::CorrespondenceOwner d{"C", "C1", "D{x}\\y", "Via Roma 1", "Milano", " 20121 ", "MI"};
    // Position 6 is between "Prima " and the bold word. The spaces around the postal code are
    // dropped, and the block ends with a line break, so the bold word starts a line of its own.
    InserisciDestinatario(doc, 6, d);
    EXPECT_EQ(doc.toPlainText(), "Prima D{x}\\y\nVia Roma 1\n20121 Milano MI\nGRASSETTO dopo");
    // Through RTF and back: the braces and backslash stay text, the bold stays bold.
    QTextDocument letto;
    rtf::readRtfText(rtf::writeRtfText(doc), letto);
    EXPECT_EQ(letto.toPlainText(), doc.toPlainText());
    EXPECT_TRUE(grassetto(letto, "GRASSETTO"));
}

TEST(NomeFileProposto, IsTheTitlesFirstEightCharacters) {
    // The cut is by count alone, so the space in eighth place is kept.
    EXPECT_EQ(NomeFileProposto("Offerta primavera"), "Offerta ");
    EXPECT_EQ(NomeFileProposto(""), "");
}

}  // namespace
}  // namespace ordivo::correspondence
