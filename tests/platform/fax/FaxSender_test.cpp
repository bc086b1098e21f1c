// The fax layer: a test script stands for the send command (arguments and file checked), the
// spool folder's files, and the numbers refused before anything starts.
#include "platform/fax/CommandFaxSender.h"
#include "platform/fax/SpoolFaxSender.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::fax {
namespace {

// Drives two fax back ends, one that runs a command and one that drops files in a spool folder,
// and judges both by the files they leave. The fixture makes a document and a shell script; the
// script writes its arguments to args.txt and copies its last argument to sent.bin, and the tests
// read these back after a send. The spool tests read the folder's job files instead. The refusal
// cases give one job to both back ends and then look for traces of either. A file that cannot be
// opened reads as "<missing>", so it cannot pass for an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE leaves this helper alone, not the calling test, which goes on with the failure
// recorded. The file is flushed and closed as f goes out of scope, before the caller continues.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blank in the name matters: a path split at blanks would reach the script as two
        // arguments.
        m_document = m_dir.file("Ordine 7.pdf");
        writeFile(m_document, "%PDF-1.4 ordine");
        // Stands for sendfax: records its arguments one per line and the bytes of its last
        // argument; the number 0000 is refused the way a real service refuses.
        m_script = m_dir.file("sendfax.sh");
        // printf repeats its format for each argument, hence one per line, and the quoted "$@"
        // keeps blanks inside an argument. Both files are written before the 0000 check, so a
        // refused number leaves them too.
        writeFile(m_script, "#!/bin/sh\n"
                            "printf '%s\\n' \"$@\" > \"" + m_dir.file("args.txt").toUtf8() + "\"\n"
                            "for last; do :; done\n"
                            "cp \"$last\" \"" + m_dir.file("sent.bin").toUtf8() + "\"\n"
                            "case \"$*\" in *0000*) echo 'numero rifiutato' >&2; exit 3;; esac\n");
        // QFile creates files without the execute bit, and the system would not start the script.
        QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    test::TempFolder m_dir;
    QString m_document, m_script;
};

TEST_F(FaxTest, CommandGetsEachValueAsOneArgumentAndTheFile)
{
    CommandFaxSender sender =
        CommandFaxSender::fromCommandLine("\"" + m_script + "\" -n -d %NUMERO% -R "
                                          "\"Dest: %DESTINATARIO%\" %FILE%");
    // The semicolon and $(id) must come back as plain text within one line of args.txt: no shell
    // has read them, and the values went in after the line was split into arguments.
    const FaxResult r = sender.send({"+39 02 123 456", "Rossi; rm -rf ~ $(id)", m_document});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(QString::fromUtf8(readAll(m_dir.file("args.txt"))),
              "-n\n-d\n+39 02 123 456\n-R\nDest: Rossi; rm -rf ~ $(id)\n" + m_document + "\n");
    EXPECT_EQ(readAll(m_dir.file("sent.bin")), "%PDF-1.4 ordine");
}

TEST_F(FaxTest, PlaceholderInsideAValueIsNotReplacedAgain)
{
    CommandFaxSender sender(m_script, {"%DESTINATARIO%", "%NUMERO%"});
    // Replacing one placeholder after another over the same text would turn the recipient into
    // 0123 as well.
    EXPECT_EQ(sender.argumentsFor({"0123", "%NUMERO%", m_document}),
              (QStringList{"%NUMERO%", "0123"}));
}

TEST_F(FaxTest, CommandFailureIsAFailureWithItsOwnWords)
{
    CommandFaxSender sender(m_script, {"-d", "%NUMERO%", "%FILE%"});
    const FaxResult r = sender.send({"0000", "", m_document});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("codice 3")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("numero rifiutato"));
}

TEST_F(FaxTest, MissingCommandIsAFailure)
{
    CommandFaxSender sender(m_dir.file("nonesiste"), {"%NUMERO%", "%FILE%"});
    EXPECT_FALSE(sender.send({"0123456", "", m_document}).ok);
}

struct RefusalCase {
    const char* id;
    const char* number;
    // When false the job names no.pdf, which the fixture does not make.
    bool documentThere;
    const char* fragment;
};

// A number starting with a dash could be taken by the command for an option, so it is refused and
// not quoted.
const RefusalCase kRefusals[] = {
    {"empty_number", "", true, "Numero fax non valido"},
    {"one_digit", "5", true, "Numero fax non valido"},
    {"option_lookalike", "-c /etc/passwd", true, "Numero fax non valido"},
    {"letters", "02 ABC", true, "Numero fax non valido"},
    {"no_document", "02 123456", false, "Documento da inviare non trovato"},
};

class FaxRefusal : public FaxTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FaxRefusal, NeitherBackEndTakesTheJob)
{
    const RefusalCase& c = GetParam();
    const FaxJob job{c.number, "Rossi", c.documentThere ? m_document : m_dir.file("no.pdf")};
    CommandFaxSender command(m_script, {"%NUMERO%", "%FILE%"});
    // The folder exists here, so a refusal cannot come from its absence, which has a message of
    // its own.
    QDir().mkpath(m_dir.file("spool"));
    SpoolFaxSender spool(m_dir.file("spool"));
    // The list type is spelled out because the two pointers differ in type and a bare braced list
    // would not deduce.
    for (FaxSender* sender : std::initializer_list<FaxSender*>{&command, &spool}) {
        const FaxResult r = sender->send(job);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(c.fragment)) << r.message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_dir.file("args.txt")));
    EXPECT_TRUE(QDir(m_dir.file("spool")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fax, FaxRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FaxTest, SpoolGetsTheDocumentAndAJobNamingIt)
{
    QDir().mkpath(m_dir.file("spool"));
    SpoolFaxSender spool(m_dir.file("spool"));
    // Written as it stands, the line break would add a second Numero line to the job file; the
    // blanks round the number must go too.
    ASSERT_TRUE(spool.send({" 02 123456 ", "Rossi\nNumero=999", m_document}).ok);
    ASSERT_TRUE(spool.send({"02 654321", "Bianchi", m_document}).ok);

    const QDir dir(m_dir.file("spool"));
    const QStringList jobs = dir.entryList({"*.job"}, QDir::Files, QDir::Name);
    ASSERT_EQ(jobs.size(), 2);
    const QStringList lines = QString::fromUtf8(readAll(dir.filePath(jobs[0]))).split('\n');
    // Eight keyed lines, plus the piece that split() gives after the last line end.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "Numero=02 123456");
    EXPECT_EQ(lines[1], "Destinatario=Rossi Numero=999");  // stays one line
    ASSERT_TRUE(lines[2].startsWith("Documento="));
    const QString copy = lines[2].mid(10);
    EXPECT_EQ(copy, QString(jobs[0]).replace(".job", ".pdf"));
    EXPECT_EQ(readAll(dir.filePath(copy)), "%PDF-1.4 ordine");
    // A plain job: the service's sender, at once, no cover page, normal priority.
    EXPECT_EQ(lines.mid(3, 5), (QStringList{"Mittente=predefinito", "Pianificazione=adesso",
                                            "Orario=now", "Frontespizio=", "Priorita=normale"}));
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 4);
}

TEST_F(FaxTest, CommandGetsSenderScheduleCoverAndPriority)
{
    writeFile(m_dir.file("cover.cov"), "cover");
    // The closing percent sign keeps %MITTENTE% from matching the start of %MITTENTE_EMAIL%; both
    // stand in one argument here.
    CommandFaxSender sender(m_script, {"-f", "%MITTENTE% <%MITTENTE_EMAIL%>", "-a", "%ORARIO%",
                                       "-C", "%FRONTESPIZIO%", "-P", "%PRIORITA%", "%IDST%",
                                       "%MITTENTE_INDIRIZZO%", "%PIANIFICAZIONE%", "%FILE%"});
    FaxJob job{"0123", "Rossi", m_document};
    // The address has a line break that must become one blank, or it would take two lines of
    // args.txt.
    job.sender = FaxSenderData{"Agenzia", "Via Roma 1\r\n00100 Roma", "06 1", "06 2", "a@b.it",
                               "ID-06"};
    job.schedule = FaxSchedule::SpecificTime;
    job.scheduleTime = QDateTime(QDate(2026, 3, 11), QTime(9, 5));
    job.coverPage = m_dir.file("cover.cov");
    job.priority = FaxPriority::High;
    ASSERT_TRUE(sender.send(job).ok);
    EXPECT_EQ(QString::fromUtf8(readAll(m_dir.file("args.txt"))),
              "-f\nAgenzia <a@b.it>\n-a\n2026-03-11 09:05\n-C\n" + m_dir.file("cover.cov") +
                  "\n-P\nalta\nID-06\nVia Roma 1 00100 Roma\norario\n" + m_document + "\n");
    job.coverPage = m_dir.file("nessuna.cov");
    const FaxResult r = sender.send(job);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Frontespizio non trovato"));
    job.sender.reset();  // the service's own sender: the sender's words are empty
    job.coverPage.clear();
    // With no sender both placeholders give empty text, but the argument stays in place with its
    // fixed characters, so "-f" keeps its value.
    EXPECT_EQ(sender.argumentsFor(job).mid(0, 2), (QStringList{"-f", " <>"}));
}

TEST_F(FaxTest, SpoolFolderMissingIsAFailure)
{
    SpoolFaxSender spool(m_dir.file("assente"));
    const FaxResult r = spool.send({"02 123456", "", m_document});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Cartella dei fax non trovata"));
}

}  // namespace
}  // namespace ordivo::fax
