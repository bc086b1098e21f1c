// Shared e-invoice rules: country codes, reason codes, file names and the safe file write.
#include "EInvoiceTestSupport.h"

#include "documents/einvoice/XmlLineWriter.h"
#include "platform/ui/Prompter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace ordivo::einvoice {
namespace {

// Checks the rules the e-invoice writers share, first as plain functions on text and then through
// real writes to a temporary directory. The early tests feed literals to the code lookups, the
// encoder, the counter arithmetic and the line writer. The FileXml tests take a complete invoice
// from the support functions, point it at their own folder, and compare the returned result with
// what is on disk. Questions to the user are answered by m_prompter, whose expected message must
// be queued before the write that asks it.
TEST(CodiceNazione, CodesNamesAndUnknown)
{
    struct Case {
        const char* stato;
        bool vuotoRifiutato;
        const char* codice;  // nullptr: refused
    };
    // An empty country means Italy unless the flag forbids it. Codes and Italian names match
    // whatever their case or outer blanks, so "  svizzera " gives CH, while "D1" is refused
    // although it has the two characters of a code.
    const Case cases[] = {{"", false, "IT"},         {"", true, nullptr},
                          {"de", false, "DE"},       {"Germania", false, "DE"},
                          {"  svizzera ", false, "CH"}, {"San Marino", false, "SM"},
                          {"Atlantide", false, nullptr}, {"D1", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stato);
        if (c.codice) {
            EXPECT_EQ(CodiceNazione(QString::fromLatin1(c.stato), c.vuotoRifiutato, {}),
                      QString::fromLatin1(c.codice));
        } else {
            EXPECT_THROW(CodiceNazione(QString::fromLatin1(c.stato), c.vuotoRifiutato, {}),
                         DatoNonValido);
        }
    }
}

TEST(CodiceCausale, LeadingCodeOfTheListEntry)
{
    // The list entries separate code and text in different ways: an en dash between blanks, a bare
    // hyphen, or a dash right after the code. The code has to come out without dash or blank each
    // time.
    EXPECT_EQ(CodiceCausale(QString::fromUtf8("A – prestazioni")), QStringLiteral("A"));
    EXPECT_EQ(CodiceCausale(QStringLiteral("M1-redditi")), QStringLiteral("M1"));
    EXPECT_EQ(CodiceCausale(QString::fromUtf8("W– provvigioni")), QStringLiteral("W"));
    EXPECT_TRUE(CausaleValida(QStringLiteral("M1")));
    EXPECT_FALSE(CausaleValida(QStringLiteral("F")));
    EXPECT_FALSE(CausaleValida(QStringLiteral("V2")));
}

// Cut to the element's length as the schema counts it, after encoding.
TEST(CodificaTroncato, CountsTheEncodedTextAndKeepsAccentsWhole)
{
    struct Case {
        const char* id;
        const char* testo;
        int max;
        const char* atteso;
    };
    // An accented capital becomes letter plus apostrophe, so "Città" counts six. With room for
    // five, the pair is dropped whole and CITT remains. An escaped ampersand still counts as one:
    // "A&B" fits in three although it is written with seven characters.
    const Case cases[] = {
        {"accent_fits", "Città", 6, "CITTA'"},
        {"accent_not_split", "Città", 5, "CITT"},
        {"entity_counts_one", "A&B", 3, "A&amp;B"},
        {"entity_not_split", "AB&C", 2, "AB"},
        {"blank_at_the_cut_dropped", "AB CD", 3, "AB"},
        {"trimmed_first", "  Roma  ", 4, "ROMA"},
        {"short_text_whole", "Via Po", 60, "VIA PO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CodificaTroncato(QString::fromUtf8(c.testo), c.max), QString::fromUtf8(c.atteso));
    }
}

TEST(NomeFileXml, KeepsOnlyLettersAndDigitsOfTheVatNumber)
{
    EXPECT_EQ(NomeFileXml(QStringLiteral("01234567890"), QStringLiteral("00012")),
              QStringLiteral("IT01234567890_00012.Xml"));
    // Dots, slashes and the blank are dropped, so "../01 234/5" becomes 012345 and the VAT number
    // cannot bring a path into the file name. The progressive is used as given, without padding.
    EXPECT_EQ(NomeFileXml(QStringLiteral("../01 234/5"), QStringLiteral("7")),
              QStringLiteral("IT012345_7.Xml"));
}

TEST(Progressivo, NextAndAdvanceByValue)
{
    EXPECT_EQ(ProssimoProgressivo(QStringLiteral("00041")), QStringLiteral("00042"));
    EXPECT_EQ(ProssimoProgressivo(QString()), QStringLiteral("00001"));
    EXPECT_EQ(ProssimoProgressivo(QStringLiteral("7")), QStringLiteral("00008"));
    // The first argument is the stored counter, the second the candidate. As text "99" sorts after
    // "00100", but by value it is lower, so the counter must not move. An equal number is no
    // advance either.
    EXPECT_FALSE(ProgressivoAvanza(QStringLiteral("00100"), QStringLiteral("99")));  // not as text
    EXPECT_TRUE(ProgressivoAvanza(QStringLiteral("00099"), QStringLiteral("100")));
    EXPECT_FALSE(ProgressivoAvanza(QStringLiteral("00042"), QStringLiteral("42")));
    EXPECT_TRUE(ProgressivoAvanza(QString(), QStringLiteral("1")));
    EXPECT_EQ(ProgressivoCinqueCifre(QStringLiteral("42")), QStringLiteral("00042"));
}

TEST(XmlLineWriter, PureAsciiWithCrLf)
{
    XmlLineWriter w;
    // Typographic characters are replaced first: curly quotes become straight, the en dash a
    // hyphen, the euro sign EUR and the tab a blank. What is still outside ASCII is then written
    // as a numeric reference, such as &#224; for the accented a.
    w.value(2, "Descrizione", PulisciTestoXml(QString::fromUtf8("città “10°” – €5\tok")));
    const QByteArray out = w.finish();
    EXPECT_EQ(out,
              QByteArray("<?xml version=\"1.0\"?>\r\n"
                         "<q1:FatturaElettronica versione=\"FPR12\" "
                         "xmlns:q1=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">\r\n"
                         "  <Descrizione>citt&#224; \"10&#176;\" - EUR5 ok</Descrizione>\r\n"
                         "</q1:FatturaElettronica>\r\n"));
    EXPECT_EQ(SoloAscii(QString::fromUtf8("né €")), QStringLiteral("ne EUR"));
}

class FileXml : public ::testing::Test {
protected:
    DatiFatturaElettronica dati()
    {
        DatiFatturaElettronica d = test::fatturaBase();
        d.cartella = m_dir.path();
        return d;
    }
    // Subdirectories are not listed, which matters to the tests that create one inside the folder.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    ordivo::test::TempFolder m_dir;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(FileXml, WritesIntoTheFolderAndReturnsItWithSeparator)
{
    DatiFatturaElettronica d = dati();
    d.cartella = m_dir.path().replace(QLatin1Char('/'), QLatin1Char('\\'));  // as older workstations store it
    const EsitoXml esito = ScriviFatturaElettronica(d, m_prompter);
    ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.cartella, m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(files(), QStringList{QStringLiteral("IT01234567890_00042.Xml")});
    QFile f(esito.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Composing the same data again must give the same bytes. The comparison also shows that the
    // folder, still spelled with backslashes in d, has no influence on the content.
    EXPECT_EQ(f.readAll(), ComponiFatturaElettronica(d));
}

TEST_F(FileXml, MissingFolderLeavesNothing)
{
    DatiFatturaElettronica d = dati();
    d.cartella = m_dir.file(QStringLiteral("manca"));
    const EsitoXml esito = ScriviFatturaElettronica(d, m_prompter);
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("non esiste o non è scrivibile")));
    d.cartella.clear();
    EXPECT_EQ(ScriviFatturaElettronica(d, m_prompter).messaggio,
              QStringLiteral("Non è stata definita la cartella di destinazione"));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(FileXml, UnwritableFolderLeavesNothing)
{
    // Permission bits do not stop root from writing, so under root the refusal tested here would
    // not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    const QString ro = m_dir.file(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(ro));
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    DatiFatturaElettronica d = dati();
    d.cartella = ro;
    // EXPECT rather than ASSERT matters here: after a failure the test still goes on to the last
    // line, which gives the directory its write permission back.
    EXPECT_FALSE(ScriviFatturaElettronica(d, m_prompter).ok);
    EXPECT_TRUE(QDir(ro).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A failure while the file is completed leaves neither the file nor its temporary copy.
TEST_F(FileXml, FailedWriteLeavesNoPartialFile)
{
    // A directory holding the invoice's file name counts as existing, so the question is asked;
    // after the yes it cannot be replaced by a file, which makes the write fail at a late step.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("IT01234567890_00042.Xml")));
    m_prompter.expectMsgBox(ui::vbYes, QStringLiteral("Vuoi sostituirlo?"));
    const EsitoXml esito = ScriviFatturaElettronica(dati(), m_prompter);
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("Impossibile scrivere il file")));
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
}

TEST_F(FileXml, ExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const QString path = m_dir.file(QStringLiteral("IT01234567890_00042.Xml"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    m_prompter.expectMsgBox(ui::vbNo, QStringLiteral("IT01234567890_00042.Xml"));
    const EsitoXml rifiutato = ScriviFatturaElettronica(dati(), m_prompter);
    EXPECT_FALSE(rifiutato.ok);
    // A refusal by the user is told apart from an error by its empty message, so a caller has
    // nothing further to report.
    EXPECT_TRUE(rifiutato.messaggio.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // Closing lets the same QFile be opened again below, when it reads the replaced content from
    // the start.
    f.close();

    m_prompter.expectMsgBox(ui::vbYes, QStringLiteral("Vuoi sostituirlo?"));
    EXPECT_TRUE(ScriviFatturaElettronica(dati(), m_prompter).ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<?xml"));
    EXPECT_EQ(files().size(), 1);
}

TEST_F(FileXml, CommissionInvoiceNamedAfterTheAgency)
{
    ContestoFatturaProvv c = test::provvBase();
    c.cartella = m_dir.path();
    const EsitoXml esito = ScriviXmlFatturaProvv(c, m_prompter);
    ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("IT11122233344_00013.Xml")});
    // A payment mode without its MP code is refused. The new progressive 00014 would give a new
    // file name, so no question about replacing comes up, and a file count still at 1 proves that
    // nothing was written.
    c.fattura.MODPAGFE = QStringLiteral("bonifico");
    c.trasmissione.progressivo = QStringLiteral("00014");
    EXPECT_TRUE(ScriviXmlFatturaProvv(c, m_prompter).messaggio.contains(QStringLiteral("pagamento")));
    EXPECT_EQ(files().size(), 1);
}

}  // namespace
}  // namespace ordivo::einvoice
