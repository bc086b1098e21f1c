// The mailing templates' register on a real archive: each row's file in the template folder.
#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/wordproc/WordReplace.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

// Checks how mailing templates are kept as pairs: a row in TESTI and a file in the template
// folder. SalvaModello completes the file name by kind, creates or renames the file and writes the
// row; EliminaModello removes both. The tests share one recordset, m_testi, whose current row is
// the one changed or deleted, so its position before each call matters. Refusals and confirmations
// go through the scripted prompter, and the tests then verify that neither row nor file changed
// where the answer or the input forbids it.
TEST(FTesti_ClientiLogicModelli, FileNameCompletedByKind) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* atteso;
    };
    // A name already ending in the extension of its kind, in either case, is kept after trimming.
    // Otherwise its dots are dropped and the extension is added: "lettera.doc" saved as text
    // becomes "letteradoc" and then "letteradoc.txt", and "a.b.c" as RTF becomes "abc.rtf". An
    // empty name leaves just the extension.
    const Caso casi[] = {
        {"offerta", kModelloTesto, "offerta.txt"},
        {" lettera.TXT ", kModelloTesto, "lettera.TXT"},
        {"lettera.doc", kModelloTesto, "letteradoc.txt"},
        {"lettera.txt", kModelloWord, "letteratxt.doc"},
        {"", kModelloTesto, ".txt"},
        {"listino.pdf", kModelloPdf, "listino.pdf"},
        {"a.b.c", kModelloRtf, "abc.rtf"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeFileModello(c.nome, c.tipo), c.atteso) << c.nome;
}

TEST(FTesti_ClientiLogicModelli, KindsAndCodes) {
    // Each kind from 0 to 3 must survive the trip to its stored code and back; an empty or unknown
    // code gives -1.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(TipoModelloDaCodice(CodiceTipoModello(t)), t);
    EXPECT_EQ(TipoModelloDaCodice(""), -1);
    EXPECT_EQ(TipoModelloDaCodice("X"), -1);
    // The trailing blank belongs to the description and is compared too.
    EXPECT_EQ(DescrizioniTipiModello().front(), "Documento Testo semplice ");
}

class FTesti_ModelliTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_cartella = CartellaModelli();
        // Placed in the program folder before any Word template is saved. QFile::copy does not
        // overwrite, so a copy already there is left as it is.
        QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/templates/WordOrdivo.docx"),
                    settings::PathProgramma + "WordOrdivo.docx");
        m_testi = m_db.openRecordset("SELECT * FROM TESTI ORDER BY TITOLO ASC");
    }
    QString file(const QString& nome) const { return QDir(m_cartella).filePath(nome); }
    // The file is closed on return, so what follows can rename, replace or delete it.
    void scrivi(const QString& nome, const QByteArray& testo) {
        QFile f(file(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    QByteArray leggi(const QString& nome) {
        QFile f(file(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // With nuovo true a row is added, otherwise the current row of m_testi is modified. After a
    // successful save m_testi stands on the saved row, which is why tests read its fields straight
    // away.
    bool salva(const char* titolo, const char* nome, int tipo, bool nuovo = true) {
        DatiModello d{titolo, "Offerte", nome};
        return SalvaModello(m_prompter, m_testi, m_cartella, d, tipo, nuovo);
    }
    // Counts through a query of its own, so the position of m_testi is neither used nor moved.
    int righe() {
        return m_db.openRecordset("SELECT COUNT(*) FROM TESTI").value(0).toInt();
    }

    QString m_cartella;
    db::Recordset m_testi;
    test::ScriptedPrompter m_prompter;
};

TEST_F(FTesti_ModelliTest, TemplateFolderInsideTheProgramFolder) {
    EXPECT_EQ(m_cartella, settings::PathProgramma + "template");
    EXPECT_TRUE(QFileInfo(m_cartella).isDir());
}

TEST_F(FTesti_ModelliTest, NewTextTemplateGetsAnEmptyFileAndItsRow) {
    ASSERT_TRUE(salva("Offerta", "offerta", kModelloTesto));
    EXPECT_TRUE(QFileInfo(file("offerta.txt")).isFile());
    EXPECT_EQ(QFileInfo(file("offerta.txt")).size(), 0);
    EXPECT_EQ(m_testi.value("PATH").toString(), "offerta.txt");
    EXPECT_EQ(m_testi.value("TIPO_DOC").toString(), "T");
    EXPECT_EQ(m_testi.value("CATEGORIA").toString(), "Offerte");
    EXPECT_EQ(righe(), 1);
}

TEST_F(FTesti_ModelliTest, NewWordTemplateIsADocumentTheLayerReads) {
    ASSERT_TRUE(salva("Lettera", "lettera.txt", kModelloWord));
    EXPECT_EQ(m_testi.value("PATH").toString(), "letteratxt.doc");
    EXPECT_EQ(m_testi.value("TIPO_DOC").toString(), "W");
    // Judged by content: the name ends in .doc, but the file must be an Office Open XML document.
    EXPECT_TRUE(wordproc::isOfficeOpenXml(file("letteratxt.doc")));
}

TEST_F(FTesti_ModelliTest, PdfRowMakesNoFile) {
    ASSERT_TRUE(salva("Listino", "listino.pdf", kModelloPdf));
    // For a PDF only the row is written; no empty file is created in its place.
    EXPECT_FALSE(QFileInfo::exists(file("listino.pdf")));
    EXPECT_EQ(m_testi.value("TIPO_DOC").toString(), "P");
}

TEST_F(FTesti_ModelliTest, ExistingFileAnsweredNoWritesNothing) {
    scrivi("offerta.txt", "mia offerta");
    // The question comes before anything is written, so No leaves both the old text and the table
    // untouched.
    m_prompter.expectMsgBox(ui::vbNo, "esiste già e verrà sovrascritto.\nProseguire ?");
    EXPECT_FALSE(salva("Offerta", "offerta", kModelloTesto));
    EXPECT_EQ(leggi("offerta.txt"), "mia offerta");
    EXPECT_EQ(righe(), 0);
}

TEST_F(FTesti_ModelliTest, ExistingFileAnsweredYesIsReplaced) {
    scrivi("offerta.txt", "mia offerta");
    m_prompter.expectMsgBox(ui::vbYes, "Proseguire ?");
    ASSERT_TRUE(salva("Offerta", "offerta", kModelloTesto));
    // Yes gives the new template an empty file; the former text is not carried over.
    EXPECT_EQ(leggi("offerta.txt"), "");
}

TEST_F(FTesti_ModelliTest, RefusedRowsWriteNothing) {
    struct Caso {
        const char* titolo;
        const char* nome;
        const char* messaggio;
    };
    // A title of blanks counts as missing, and a file name may not contain a path, whether it
    // leads up or into a subfolder.
    const Caso casi[] = {
        {"  ", "offerta", "Errore !!!\nTitolo non valido"},
        {"Fuori", "../fuori", "non è valido"},
        {"Fuori", "sotto/fuori", "non è valido"},
    };
    for (const Caso& c : casi) {
        m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(c.messaggio));
        EXPECT_FALSE(salva(c.titolo, c.nome, kModelloTesto)) << c.nome;
    }
    EXPECT_EQ(righe(), 0);
    EXPECT_FALSE(QFileInfo::exists(file("offerta.txt")));
    // The template folder lies directly in the program folder, so this is where a name going one
    // level up would land.
    EXPECT_FALSE(QFileInfo::exists(settings::PathProgramma + "fuori.txt"));
    EXPECT_FALSE(QFileInfo::exists(file("sotto")));
}

TEST_F(FTesti_ModelliTest, ModifiedFileNameRenamesTheFile) {
    ASSERT_TRUE(salva("Offerta", "offerta", kModelloTesto));
    scrivi("offerta.txt", "testo");
    // Modifies the row left current by the first save. The file is moved and not created again, so
    // its text survives under the new name and the table still has one row.
    ASSERT_TRUE(salva("Offerta nuova", "promo.txt", kModelloTesto, false));
    EXPECT_EQ(m_testi.value("PATH").toString(), "promo.txt");
    EXPECT_EQ(m_testi.value("TITOLO").toString(), "Offerta nuova");
    EXPECT_FALSE(QFileInfo::exists(file("offerta.txt")));
    EXPECT_EQ(leggi("promo.txt"), "testo");
    EXPECT_EQ(righe(), 1);
}

TEST_F(FTesti_ModelliTest, RenameOntoAnExistingFileIsRefused) {
    ASSERT_TRUE(salva("Offerta", "offerta", kModelloTesto));
    scrivi("altro.txt", "altro");
    // Unlike a new template, a rename offers no choice to overwrite: the box only informs, and the
    // row and both files stay as they were.
    m_prompter.expectMsgBox(ui::vbOK, "esiste già");
    EXPECT_FALSE(salva("Offerta", "altro.txt", kModelloTesto, false));
    EXPECT_EQ(m_testi.value("PATH").toString(), "offerta.txt");
    EXPECT_TRUE(QFileInfo::exists(file("offerta.txt")));
    EXPECT_EQ(leggi("altro.txt"), "altro");
}

TEST_F(FTesti_ModelliTest, DeleteRemovesRowAndFileAndMovesBack) {
    ASSERT_TRUE(salva("A", "a", kModelloTesto));
    ASSERT_TRUE(salva("B", "b", kModelloTesto));
    ASSERT_TRUE(salva("C", "c", kModelloTesto));
    // Reads the rows again in title order, so that moveLast is sure to land on C.
    m_testi.requery();
    m_testi.moveLast();  // C
    m_prompter.expectMsgBox(ui::vbNo, "Eliminare il documento selezionato ?");
    EXPECT_FALSE(EliminaModello(m_prompter, m_testi, m_cartella));
    EXPECT_TRUE(QFileInfo::exists(file("c.txt")));

    m_prompter.expectMsgBox(ui::vbYes, "Eliminare il documento selezionato ?");
    ASSERT_TRUE(EliminaModello(m_prompter, m_testi, m_cartella));
    EXPECT_FALSE(QFileInfo::exists(file("c.txt")));
    // After a deletion the row before the deleted one becomes current: removing C leaves B
    // selected.
    EXPECT_EQ(m_testi.value("TITOLO").toString(), "B");

    m_testi.moveFirst();  // A: no row before it stays current
    m_prompter.expectMsgBox(ui::vbYes);
    ASSERT_TRUE(EliminaModello(m_prompter, m_testi, m_cartella));
    EXPECT_TRUE(m_testi.bof() || m_testi.eof());
    EXPECT_EQ(righe(), 1);
    EXPECT_TRUE(QFileInfo::exists(file("b.txt")));
}

TEST_F(FTesti_ModelliTest, RowWithoutAFileIsDeletedAlone) {
    // No PATH is given, so there is no file to remove. The confirmation is the only box, and the
    // row is deleted without an error.
    m_db.execute("INSERT INTO TESTI (TITOLO, TESTO) VALUES ('Vecchio', 'testo ricco')");
    m_testi.requery();
    m_prompter.expectMsgBox(ui::vbYes);
    ASSERT_TRUE(EliminaModello(m_prompter, m_testi, m_cartella));
    EXPECT_EQ(righe(), 0);
}

}  // namespace
}  // namespace ordivo::correspondence
