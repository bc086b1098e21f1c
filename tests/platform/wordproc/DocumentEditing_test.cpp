// Documents edited in a program of ours: a stub editor stands for the word processor, so the
// editing can be followed from its start to the program's end.
#include "platform/wordproc/DocumentEditing.h"

#include "platform/vb/Error.h"

#include "support/StubEditor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace ordivo::wordproc {
namespace {

// Runs the editing of a document against a stub script set as the editor program, in a temporary
// folder made afresh for each test. The tests talk to the stub through files next to the document:
// writing one ending in .fine lets it end by itself, and it leaves one ending in .chiuso when it
// is asked to close. That makes the two ways an editing can end distinguishable. The remaining
// tests cover failures to open and the copying of documents.
class DocumentEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder or stub.
        ASSERT_TRUE(m_dir.isValid());
        m_stub = m_dir.filePath("editor.sh");
        ASSERT_TRUE(test::writeStubEditor(m_stub));
        setEditorProgram(m_stub);
        m_doc = m_dir.filePath("lettera.doc");
        scrivi(m_doc, "documento");
    }
    // The editor program is a setting outside the fixture, so it is cleared to keep one test's
    // stub from reaching the next.
    void TearDown() override { setEditorProgram({}); }
    // The file is created or emptied first, and its content is on disk once f is destroyed on
    // return.
    static void scrivi(const QString& path, const QByteArray& testo) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    // ASSERT macros need a function returning void, so a file that cannot be read gives an empty
    // array, which then fails the comparison with the expected content.
    static QByteArray leggi(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_stub;
    QString m_doc;
};

TEST_F(DocumentEditingTest, ProgramEndingStandsForQuitting) {
    std::unique_ptr<EditedDocument> doc = EditedDocument::open(m_doc, EditorKind::WordProcessor);
    // Created before the program is told to end, so the signal cannot be missed.
    QSignalSpy uscita(doc.get(), &EditedDocument::quit);
    EXPECT_TRUE(doc->isOpen());
    EXPECT_EQ(doc->process()->arguments(), QStringList{m_doc});
    scrivi(m_doc + ".fine", "");
    ASSERT_TRUE(uscita.wait(5000));
    EXPECT_FALSE(doc->isOpen());
    EXPECT_FALSE(QFileInfo::exists(m_doc + ".chiuso"));  // it ended on its own
    EXPECT_TRUE(doc->close());
}

TEST_F(DocumentEditingTest, CloseAsksTheProgramAndWaitsForIt) {
    std::unique_ptr<EditedDocument> doc = EditedDocument::open(m_doc, EditorKind::Desktop);
    ASSERT_TRUE(doc->isOpen());
    // The stub has to be up before it is asked to close, since the marker checked below is its
    // answer to that request.
    ASSERT_TRUE(test::stubEditorReady(m_doc));
    EXPECT_TRUE(doc->close(5000));
    EXPECT_FALSE(doc->isOpen());
    EXPECT_EQ(leggi(m_doc + ".chiuso"), "chiuso\n");
}

TEST_F(DocumentEditingTest, DroppingAnOpenDocumentClosesIt) {
    std::unique_ptr<EditedDocument> doc = EditedDocument::open(m_doc, EditorKind::WordProcessor);
    ASSERT_TRUE(test::stubEditorReady(m_doc));
    // The marker is read straight afterwards, so the destructor has to wait for the program to end
    // and not merely ask it to.
    doc.reset();
    EXPECT_EQ(leggi(m_doc + ".chiuso"), "chiuso\n");
}

TEST_F(DocumentEditingTest, MissingFileOrProgramIsAnError) {
    struct Case {
        const char* id;
        QString file;
        QString program;
        int number;
    };
    // The second row uses the document itself as the program: it exists but has no execute
    // permission.
    const Case casi[] = {{"missing_file", m_dir.filePath("nessuno.doc"), m_stub, 53},
                         {"program_not_executable", m_doc, m_dir.filePath("lettera.doc"), 75}};
    for (const Case& c : casi) {
        SCOPED_TRACE(c.id);
        setEditorProgram(c.program);
        try {
            EditedDocument::open(c.file, EditorKind::WordProcessor);
            // Reached only when open raised nothing, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "opened";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QFileInfo(c.file).fileName()), -1);
        }
    }
}

TEST_F(DocumentEditingTest, NewDocumentIsAWritableCopyOfTheBlank) {
    const QString vuoto = m_dir.filePath("WordOrdivo.docx");
    scrivi(vuoto, "PK vuoto");
    // A plain file copy takes over the permissions of its source, so a read-only blank would give
    // a document that cannot be edited.
    QFile::setPermissions(vuoto, QFile::ReadOwner);
    const QString nuovo = m_dir.filePath("nuovo.doc");
    scrivi(nuovo, "vecchio");
    newDocumentFromBlank(vuoto, nuovo);
    EXPECT_EQ(leggi(nuovo), "PK vuoto");
    EXPECT_TRUE(QFileInfo(nuovo).isWritable());
    EXPECT_FALSE(QFileInfo::exists(nuovo + ".part"));
    EXPECT_THROW(newDocumentFromBlank(m_dir.filePath("manca.docx"), nuovo), ordivo::Error);
    EXPECT_EQ(leggi(nuovo), "PK vuoto");  // a failure leaves the file as it was
}

TEST_F(DocumentEditingTest, SavingOntoItselfKeepsTheDocument) {
    // Opening the target for writing before reading the source would empty the document here, as
    // both are the same file.
    saveDocumentAs(m_doc, m_doc);
    EXPECT_EQ(leggi(m_doc), "documento");
    saveDocumentAs(m_doc, m_dir.filePath("copia.doc"));
    EXPECT_EQ(leggi(m_dir.filePath("copia.doc")), "documento");
}

}  // namespace
}  // namespace ordivo::wordproc
