// One recipient's document made from a mailing template, on a real archive and scratch database.
#include "correspondence/FTesti_ClientiLogicGenera.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/rtf/RtfReader.h"
#include "platform/vb/Error.h"

#include "platform/wordproc/WordMerge.h"
#include "platform/wordproc/internal/OoxmlPackage.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/WordDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

namespace ordivo::correspondence {
namespace {

class GeneraTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Every template and document of a test lives in this directory, so without it the rest
        // could only fail in confusing ways.
        ASSERT_TRUE(m_cartella.isValid());
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
    }
    // Inserts a recipient and returns a recordset placed on it. CAP is fixed, an empty localita is
    // stored as null, and the other columns stay null, which gives the tests a missing value to
    // substitute.
    db::Recordset destinatario(const QString& codice, const QString& ragSoc,
                               const QString& localita = {}) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, LOCALITA, CAP) "
                         "VALUES (?, ?, ?, '56100')",
                         db::ExecuteMode::FailOnError,
                         {codice, ragSoc, localita.isEmpty() ? QVariant() : QVariant(localita)});
        // The row is found by CODICE, so a test that calls this twice needs two different codes to
        // get the row it has just added.
        return m_lavoro.openRecordset("SELECT * FROM VOZIVURICA WHERE CODICE = ?",
                                      db::RecordsetType::Snapshot, {codice});
    }
    void contatto(const char* cod, const char* nome, bool predefinito) {
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, PREDEFINITO) "
                     "VALUES (?, 'C', ?, ?)",
                     db::ExecuteMode::FailOnError, {cod, nome, predefinito});
    }
    // Writes the bytes as given, with no text conversion, so a template can hold any code page or
    // binary data. The file is closed when f goes out of scope, before the caller uses the path.
    QString modello(const QString& nome, const QByteArray& byte) {
        const QString p = m_cartella.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
        return p;
    }
    // An unreadable file gives an empty array, so a comparison with expected content fails instead
    // of stopping the test.
    static QByteArray leggi(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_cartella;
    db::Database m_lavoro;
};

TEST_F(GeneraTest, PlaceholdersInAnyCaseAndAMissingValue) {
    const db::Recordset r = destinatario("C1", "Rossi Spa");
    // Column names match in any case. A null column becomes an empty text, hence "[]", while a
    // name that is no known field stays in the text as typed.
    EXPECT_EQ(SostituisciCampi("@(cap) @(CAP) @(Ragione_Sociale) [@(DENOMINAZIONE)] @(ALTRO)", r, m_db),
              "56100 56100 Rossi Spa [] @(ALTRO)");
}

// The contacts of one client, each with its default flag, and the name that must be chosen.
struct ContattoCase {
    const char* id;
    std::vector<std::pair<const char*, bool>> contatti;
    const char* atteso;
};

TEST_F(GeneraTest, TheContactOfTheClient) {
    // The default contact wins wherever it stands, then the first one entered, and with no contact
    // the result is a single blank rather than an empty text.
    const ContattoCase casi[] = {
        {"second_default", {{"Anna", false}, {"Bruno", true}, {"Carla", false}}, "Bruno"},
        {"none_default", {{"Anna", false}, {"Bruno", false}}, "Anna"},
        {"only_one", {{"Dora", false}}, "Dora"},
        {"none", {}, " "},
    };
    int n = 0;
    for (const ContattoCase& c : casi) {
        SCOPED_TRACE(c.id);
        // Each case gets its own client code, K1 to K4, so the contacts of one case cannot be
        // found by the next.
        const QByteArray codice = "K" + QByteArray::number(++n);
        for (const auto& [nome, predefinito] : c.contatti) contatto(codice, nome, predefinito);
        EXPECT_EQ(ContattoDestinatario(m_db, codice), c.atteso);
    }
    contatto("O'1", "Ettore", false);  // a code with an apostrophe
    const db::Recordset r = destinatario("O'1", "O'Brien");
    // @(contatto) is looked up in the archive with the row's code, which is why SostituisciCampi
    // needs m_db beside the recordset.
    EXPECT_EQ(SostituisciCampi("Alla c.a. di @(contatto)", r, m_db), "Alla c.a. di Ettore");
}

TEST_F(GeneraTest, PlainTextKeepsTheLegacyCodePage) {
    const db::Recordset r = destinatario("C1", "Rossi Spa", QString::fromUtf8("Forlì"));
    // \xe0 is "à" as a single byte in the Windows Western code page, and is not valid UTF-8 in
    // this position. Reading the template as UTF-8 would lose it.
    const QString m = modello("offerta.txt", "Citt\xe0: @(LOCALITA)\r\n");
    const QString doc = GeneraDocumento(m, kModelloTesto, m_cartella.path(), "TmpFax", r, m_db);
    // The document takes the base name as passed, capitals included, and the extension of the
    // template.
    EXPECT_EQ(doc, m_cartella.filePath("TmpFax.txt"));
    // The "ì" that came from the database is written as the single byte \xec, in the same code
    // page as the template's own text.
    EXPECT_EQ(leggi(doc), QByteArray("Citt\xe0: Forl\xec\r\n"));
}

TEST_F(GeneraTest, RtfValuesAreEscaped) {
    // Braces and the backslash are RTF syntax: inserted as they are, they would open a group or
    // start a control word and the name would be lost from the page.
    const db::Recordset r = destinatario("C1", "D{x}\\y");
    const QString m = modello("lettera.rtf", "{\\rtf1\\ansi Spett. @(RAGIONE_SOCIALE)}");
    const QString doc = GeneraDocumento(m, kModelloRtf, m_cartella.path(), "tmpfax", r, m_db);
    QTextDocument d;
    // The result is read back as RTF and compared as plain text, so the test does not depend on
    // how the escapes are written.
    rtf::readRtfText(QString::fromLatin1(leggi(doc)), d);
    EXPECT_EQ(d.toPlainText().trimmed(), "Spett. D{x}\\y");
}

TEST_F(GeneraTest, PdfIsCopiedByteForByte) {
    const db::Recordset r = destinatario("C1", "Rossi Spa");
    // The length is explicit because the data holds a zero byte, where a QByteArray built from the
    // pointer alone would end.
    const QByteArray pdf("%PDF-1.4\n\x00\xff @(CODICE)", 20);
    const QString doc = GeneraDocumento(modello("listino.pdf", pdf), kModelloPdf, m_cartella.path(),
                                        "tmpfax", r, m_db);
    EXPECT_EQ(doc, m_cartella.filePath("tmpfax.pdf"));
    EXPECT_EQ(leggi(doc), pdf);
}

TEST_F(GeneraTest, ExtensionAndAMissingTemplate) {
    EXPECT_EQ(EstensioneDocumento("/t/lettera.docx"), ".docx");
    // The dot of a folder name is not an extension: "/t.d/senza" gives an empty one.
    EXPECT_EQ(EstensioneDocumento("/t.d/senza"), "");
    const db::Recordset r = destinatario("C1", "Rossi Spa");
    try {
        GeneraDocumento(m_cartella.filePath("manca.txt"), kModelloTesto, m_cartella.path(), "tmpfax",
                        r, m_db);
        // Without this line the test would pass when no error is thrown, as the check on the
        // number sits in the catch block.
        ADD_FAILURE() << "made";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

// A body whose merge fields Word split over runs: "MERGEFIELD " and the field's name apart.
QByteArray campoSpezzato(const char* nome) {
    // The first run holds " MERGE" and the second "FIELD " with the name, so the instruction can
    // be recognised only after joining the runs between "begin" and "separate". The "x" is the
    // field's old result, which the merge has to replace.
    return QByteArray("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                      "<w:r><w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
                      "<w:r><w:instrText xml:space=\"preserve\">FIELD ") +
           nome +
           " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
           "<w:r><w:t>x</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
}

TEST_F(GeneraTest, WordTemplateMergedWithTheRowTheRunIsOn) {
    const QString m = m_cartella.filePath("lettera.docx");
    // The second field is in lower case although the column is EXTRA1, so the merge must match
    // names in any case.
    ASSERT_TRUE(test::writeWordDocument(m, campoSpezzato("RAGIONE_SOCIALE") + campoSpezzato("extra1")));
    // A client and two of its contacts: one code, three rows.
    for (const auto& [nome, extra] : {std::pair{"Rossi Spa", ""}, {"Anna Neri", "7"}, {"Bruno Bo", "9"}})
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, EXTRA1) VALUES ('C1', ?, ?)",
                         db::ExecuteMode::FailOnError, {nome, extra});
    // All three rows have the code C1, so a merge that looked the recipient up by code would
    // produce the same letter three times. Sorting by EXTRA1 puts the client, with its empty
    // value, first and then 7 and 9.
    db::Recordset righe = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE, EXTRA1");
    test::ScriptedPrompter prompter;
    // The template is prepared once and the result is used for each row; the recordset's position
    // decides whose values go into the document.
    const auto unione = PreparaStampaUnione(prompter, m, m_cartella.filePath("run"));
    ASSERT_TRUE(unione);
    QStringList corpi;
    for (int k = 1; !righe.eof(); righe.moveNext(), ++k) {
        const QString cartella = m_cartella.filePath(QString::number(k));
        // Each document has the same name, TmpFax.docx, so each row needs its own folder or the
        // last one would overwrite the others.
        QDir().mkpath(cartella);
        const QString doc =
            GeneraDocumento(m, kModelloWord, cartella, "TmpFax", righe, m_db, unione.get());
        EXPECT_EQ(QFileInfo(doc).fileName(), "TmpFax.docx");
        corpi.append(QString::fromUtf8(wordproc::internal::readTextParts(doc).value(0)));
    }
    // Stops here if a document is missing, since the loop below indexes corpi directly.
    ASSERT_EQ(corpi.size(), 3);
    const char* attesi[][2] = {{"Rossi Spa", ""}, {"Anna Neri", "7"}, {"Bruno Bo", "9"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(corpi[i].contains(QStringLiteral(">%1</w:t>").arg(attesi[i][0]))) << i;
        // For the client the value is empty and the text looked for is "></w:t>", an empty text
        // element: a null-like value must clear the old result and not leave the "x".
        EXPECT_TRUE(corpi[i].contains(QStringLiteral(">%1</w:t>").arg(attesi[i][1]))) << i;
        EXPECT_FALSE(corpi[i].contains("MERGEFIELD")) << i;
    }
}

TEST_F(GeneraTest, WordTemplateWithoutFieldsIsTheSameCopyForAll) {
    const QString m = m_cartella.filePath("circolare.docx");
    ASSERT_TRUE(test::writeWordDocument(m, "<w:p><w:r><w:t>Gentili clienti</w:t></w:r></w:p>"));
    test::ScriptedPrompter prompter;
    const auto unione = PreparaStampaUnione(prompter, m, m_cartella.filePath("run"));
    // A template without fields is no error: the preparation still gives an object to pass on.
    ASSERT_TRUE(unione);
    for (const char* cod : {"C1", "C2"}) {
        const db::Recordset r = destinatario(cod, cod);
        QDir().mkpath(m_cartella.filePath(cod));
        const QString doc = GeneraDocumento(m, kModelloWord, m_cartella.filePath(cod), "TmpFax", r,
                                            m_db, unione.get());
        // With nothing to merge the document equals the template byte for byte, so the package is
        // not rewritten.
        EXPECT_EQ(leggi(doc), leggi(m)) << cod;
    }
}

TEST_F(GeneraTest, AMissingWordTemplateStopsThePreparationWithItsMessage) {
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, "Il percorso del documento non è stato trovato");
    // The preparation reports the missing template to the user and returns an empty result, so a
    // run can stop before its first recipient.
    EXPECT_FALSE(PreparaStampaUnione(prompter, m_cartella.filePath("manca.docx"),
                                     m_cartella.filePath("run")));
    const db::Recordset r = destinatario("C1", "Rossi Spa");
    // Called without a prepared merge, GeneraDocumento has no prompter to show a message with, and
    // signals the missing template by throwing.
    EXPECT_THROW(GeneraDocumento(m_cartella.filePath("manca.docx"), kModelloWord, m_cartella.path(),
                                 "TmpFax", r, m_db),
                 ordivo::Error);
}

}  // namespace
}  // namespace ordivo::correspondence
