// Where linked files are found, how they are named, made from templates and associated.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "support/ScriptedPrompter.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

// Adds nothing to the fixture; it gives these tests their suite name and serves as the base of the
// parameterised ones.
class FileTest : public test::LinkDocTest {};

struct CasoPercorso {
    const char* id;
    bool allaRadice;
    bool nellAgente;
    const char* atteso;  // below Documenti_Collegati, "" for none
};

// The four combinations of root and agent folder. "both_root_first" is the one that fixes the
// order of the search; the others would pass with either order.
const CasoPercorso kPercorsi[] = {
    {"agent_only", false, true, "A1/x.txt"},
    {"both_root_first", true, true, "x.txt"},
    {"root_only", true, false, "x.txt"},
    {"neither", false, false, ""},
};

class PercorsoTest : public FileTest, public ::testing::WithParamInterface<CasoPercorso> {};

// Puts x.txt where the case says and asks for it with agent A1. In the "neither" case the expected
// value is a null string, which QString compares as equal to an empty one.
TEST_P(PercorsoTest, FindsTheRootFirstThenTheAgentFolder) {
    if (GetParam().allaRadice) scrivi(cartella() + "x.txt", "r");
    if (GetParam().nellAgente) scrivi(cartella() + "A1/x.txt", "a");
    const QString atteso = *GetParam().atteso ? cartella() + GetParam().atteso : QString();
    EXPECT_EQ(PercorsoDocumento("x.txt", "A1"), atteso);
}

INSTANTIATE_TEST_SUITE_P(Casi, PercorsoTest, ::testing::ValuesIn(kPercorsi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FileTest, PercorsoDocumentoNeverLeavesTheFolder) {
    // The file really exists one level above the linked folder, so an empty answer comes from
    // refusing the ".." and not from a missing file. The step up is tried in the name and then in
    // the agent code.
    scrivi(settings::PathArchivi + "segreto.txt", "s");
    EXPECT_EQ(PercorsoDocumento("../segreto.txt", ""), "");
    EXPECT_EQ(PercorsoDocumento("segreto.txt", ".."), "");
    // An empty name must not resolve to the agent's folder itself.
    EXPECT_EQ(PercorsoDocumento("", "A1"), "");
}

// The parts are ddMMyy, the seconds since midnight on six digits and the number on four. 5 April
// 2026 gives 050426, 01:02:03.6 is 3600 + 120 + 3.6 = 3723.6, rounded to 003724, and 42 becomes
// 0042.
TEST(NomeFileAutomatico, IsSixteenDigitsFromDateSecondsAndRandom) {
    const QDateTime adesso(QDate(2026, 4, 5), QTime(1, 2, 3, 600));
    EXPECT_EQ(NomeFileAutomatico(adesso, 42), "0504260037240042");  // 3723.6 s rounds up
    // Pinning the clock fixes the first twelve digits of the form without arguments; the last four
    // are random, so just their presence is checked through the length.
    vb::PinnedClock orologio(adesso);
    const QString nome = NomeFileAutomatico();
    EXPECT_EQ(nome.size(), 16);
    EXPECT_TRUE(nome.startsWith("050426003724"));
}

// The comparison ignores case and keeps the name as typed. A different extension is not replaced:
// "offerta.txt" gains a second one.
TEST(NomeConEstensione, AppendsTheUpperCaseExtensionOnlyWhenMissing) {
    EXPECT_EQ(NomeConEstensione("offerta", "doc"), "offerta.DOC");
    EXPECT_EQ(NomeConEstensione("Offerta.doc", "doc"), "Offerta.doc");
    EXPECT_EQ(NomeConEstensione("offerta.txt", "doc"), "offerta.txt.DOC");
}

// The function returns the reason for the refusal, and an empty string means the name is accepted.
// Separators, "..", a colon and control characters are refused; apostrophes, accents and spaces
// pass.
TEST(NomeNonAmmesso, RefusesWhatWouldLeaveTheFolder) {
    for (const char* nome : {"../x", "a/b", "a\\b", "..", "x:y", "a\tb"})
        EXPECT_FALSE(NomeNonAmmesso(nome).isEmpty()) << nome;
    for (const char* nome : {"offerta.DOC", "0504260037240042", "l'offerta è.txt"})
        EXPECT_TRUE(NomeNonAmmesso(nome).isEmpty()) << nome;
}

// Names come back without their extension, and a type with no template gives an empty list.
TEST_F(FileTest, ListsTemplatesOfTheExtensionWithoutCase) {
    scrivi(settings::PathProgramma + "Lettera.doc", "x");
    scrivi(settings::PathProgramma + "Modulo.DOC", "x");
    scrivi(settings::PathProgramma + "Altro.txt", "x");
    EXPECT_EQ(ElencoModelli("DOC"), (QStringList{"Lettera", "Modulo"}));
    EXPECT_EQ(ElencoModelli("PDF"), QStringList());
}

TEST_F(FileTest, CreaDaModelloWritesIntoTheAgentFolder) {
    scrivi(settings::PathProgramma + "Lettera.txt", "Gentile (@X)");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "correttamente creato");
    // Passed by reference: the call adds the extension to it, so that the caller holds the name
    // under which the file is linked.
    QString nome = "lettera1";
    EXPECT_EQ(CreaDaModello(m_db, boxes, nome, 0, "Lettera", {"C1", "", "A1"}), "lettera1.TXT");
    EXPECT_EQ(nome, "lettera1.TXT");
    // The test writes no substitution for X, so the mark stays in the text as it was.
    EXPECT_EQ(leggi(cartella() + "A1/lettera1.TXT"), "Gentile (@X)");
    EXPECT_EQ(PercorsoDocumento(nome, "A1"), cartella() + "A1/lettera1.TXT");
}

struct CasoRifiuto {
    const char* id;
    const char* nome;
    const char* agente;
    const char* messaggio;
};

// The first three would leave the folder through the name or the agent code. A name made of spaces
// counts as no name.
const CasoRifiuto kRifiuti[] = {
    {"parent_name", "../x", "", "non è valido"},
    {"slash_name", "a/b", "", "non è valido"},
    {"parent_agent", "x", "..", "non è valido"},
    {"no_name", "  ", "", "Occorre specificare il nome del file."},
    {"no_template", "x", "", "Impossibile trovare il file modello ["},
};

class RifiutoTest : public FileTest, public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(RifiutoTest, CreatesNothing) {
    // Every case but "no_template" has its template in place, so the refusal can be due only to
    // the name or agent.
    if (QString(GetParam().id) != "no_template") scrivi(settings::PathProgramma + "Lettera.txt", "t");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, GetParam().messaggio);
    QString nome = GetParam().nome;
    EXPECT_EQ(CreaDaModello(m_db, boxes, nome, 0, "Lettera", {"", "", GetParam().agente}), "");
    // This is where "../x" would have landed. The next check also rules out a leftover agent
    // folder inside the linked one.
    EXPECT_FALSE(QFileInfo::exists(settings::PathArchivi + "x.TXT"));
    EXPECT_EQ(QDir(cartella()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(boxes.pending() == 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, RifiutoTest, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.id); });

// Answering No gives an empty result, the same as any other refusal, and leaves the old content in
// place.
TEST_F(FileTest, OverwritingAsksAndNoKeepsTheFile) {
    scrivi(settings::PathProgramma + "Lettera.txt", "nuovo");
    scrivi(cartella() + "x.TXT", "vecchio");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "già esiste e verrà sovrascritto");
    QString nome = "x";
    EXPECT_EQ(CreaDaModello(m_db, boxes, nome, 0, "Lettera", {}), "");
    EXPECT_EQ(leggi(cartella() + "x.TXT"), "vecchio");
}

TEST_F(FileTest, AssociaFileEsistenteCopiesToTheRoot) {
    const QString fuori = settings::PathProgramma + "esterno.pdf";
    scrivi(fuori, "%PDF");
    test::ScriptedPrompter boxes;
    boxes.expectOpenFile(fuori).expectMsgBox(ui::vbNo, "correttamente associato");
    EXPECT_EQ(AssociaFileEsistente(boxes, 4), "esterno.pdf");
    EXPECT_EQ(leggi(cartella() + "esterno.pdf"), "%PDF");
    // An associated file lies in the root, yet it is found for a document with an agent too,
    // because the root is searched first.
    EXPECT_EQ(PercorsoDocumento("esterno.pdf", "A1"), cartella() + "esterno.pdf");
}

// Source and destination are the same file here. After the Yes the link is made and the content
// must still be whole.
TEST_F(FileTest, AssociatingALinkedFileItselfAsksAndCopiesNothing) {
    scrivi(cartella() + "gia.pdf", "%PDF");
    test::ScriptedPrompter boxes;
    boxes.expectOpenFile(cartella() + "gia.pdf")
        .expectMsgBox(ui::vbYes, "collegare un documento collegato")
        .expectMsgBox(ui::vbNo, "correttamente associato");
    EXPECT_EQ(AssociaFileEsistente(boxes, 4), "gia.pdf");
    EXPECT_EQ(leggi(cartella() + "gia.pdf"), "%PDF");
    EXPECT_TRUE(boxes.pending() == 0);
}

// Without a type the call ends before the file dialog, and a cancelled dialog ends it without a
// message. Two prompts in all: one message, one dialog.
TEST_F(FileTest, AssociatingWithoutATypeOrCancelledLinksNothing) {
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre specificare il tipo di documento.");
    EXPECT_EQ(AssociaFileEsistente(boxes, -1), "");
    boxes.expectOpenFile(std::nullopt);
    EXPECT_EQ(AssociaFileEsistente(boxes, 0), "");
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(FileTest, AFillingFailureIsReportedAndTheFileStaysLinked) {
    scrivi(settings::PathProgramma + "Lettera.txt", "(@X)");
    // Maps X to a column that CLIENTI does not have, so filling fails after the file has been
    // created.
    scrivi(settings::PathProgramma + "sostituzioni.ini", "[CLIENTI]\r\nX=NON_ESISTE\r\n");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Attenzione  \r").expectMsgBox(ui::vbNo, "correttamente creato");
    QString nome = "f";
    // The failure is reported first and the creation is confirmed all the same: the name is
    // returned and the file keeps its unfilled mark.
    EXPECT_EQ(CreaDaModello(m_db, boxes, nome, 0, "Lettera", {"C1", "", ""}), "f.TXT");
    EXPECT_EQ(leggi(cartella() + "f.TXT"), "(@X)");
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::correspondence
