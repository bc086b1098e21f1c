// The fax window's batch: the time box, the moment a scheduled fax leaves, the row check, the
// recipients question, the jobs the spool folder gets, and the files "Chiudi" clears.
#include "sending/FFaxingXPLogic.h"

#include "platform/fax/SpoolFaxSender.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// Returns void because ASSERT_TRUE can only be used in a void function. The target folder must
// already exist, since opening for writing creates the file but not its parents. QFile closes on
// leaving the scope, so the bytes are on disk before the caller goes on.
void scrivi(const QString& path, const QByteArray& bytes = "%PDF-1.4")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The id becomes the suffix of the generated test name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct OraCase {
    const char* id;
    const char* typed;
    const char* shown;
};
const OraCase kOre[] = {
    {"three_digits", "930", "09:30"},
    {"one_digit", "9", "09:00"},
    {"clamped", "2575", "23:59"},
    {"empty_is_now", "", "14:07"},  // the pinned clock
    {"colon_counts_as_text", "7:", "07:00"},
    {"four_with_colon", "08:15", "08:15"},
};

class TimeBox : public ::testing::TestWithParam<OraCase> {};

TEST_P(TimeBox, NormalisedOnLeaving)
{
    // The clock is passed in, so the empty case does not depend on when the test runs. Its 33
    // seconds must not show: 14:07:33 gives "14:07".
    EXPECT_EQ(NormalizzaOraInvio(GetParam().typed, QTime(14, 7, 33)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Fax, TimeBox, ::testing::ValuesIn(kOre),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FaxSchedule, EarlierThanNowMeansTomorrowSecondsCounted)
{
    // The 15 seconds matter: at 10:30:15 a fax set for 10:30 is already late and moves to 11
    // March, while 18:45 stays on the 10th.
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 30, 15));
    EXPECT_EQ(MomentoInvio(QTime(9, 0), now), QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    // The current minute has already begun: its start is past.
    EXPECT_EQ(MomentoInvio(QTime(10, 30), now), QDateTime(QDate(2026, 3, 11), QTime(10, 30)));
    EXPECT_EQ(MomentoInvio(QTime(18, 45), now), QDateTime(QDate(2026, 3, 10), QTime(18, 45)));
}

class FaxBatchTest : public ::testing::Test {
protected:
    // Tests pick rows by position, so the order of the four Aggiungi calls is part of the fixture.
    // Rows 0 and 3 come out ready, rows 1 and 2 as problems.
    void SetUp() override
    {
        scrivi(m_dir.file("a.pdf"));
        scrivi(m_dir.file("b.pdf"));
        m_batch.Inizializza(2);
        m_batch.Aggiungi("Ditta:Alfa", "02 1234", m_dir.file("a.pdf"));
        // The file exists here, and row 3 uses the same one and passes, so only the empty number
        // can explain this row's "P".
        m_batch.Aggiungi("Cliente:Rossi", "", m_dir.file("b.pdf"));        // no number
        m_batch.Aggiungi("Cliente:Verdi", "0311", m_dir.file("manca.pdf"));  // no file
        m_batch.Aggiungi("Cliente:Bianchi", "0322", m_dir.file("b.pdf"));    // beyond the two
        // Taken by reference because the check records its result in the row's stato; a copy would
        // lose it.
        for (FaxRiga& r : m_batch.righe())
            VerificaFax(r);
    }
    test::TempFolder m_dir;
    FaxBatch m_batch;
};

TEST_F(FaxBatchTest, MoreThanAnnouncedAreKeptAndProblemsMarked)
{
    ASSERT_EQ(m_batch.righe().size(), 4u);
    QStringList stati;
    for (const FaxRiga& r : m_batch.righe())
        stati << r.stato;
    EXPECT_EQ(stati, (QStringList{"S", "P", "P", "S"}));
    EXPECT_EQ(DescrizioneDaCasella("   "), "?");
    EXPECT_EQ(DescrizioneDaCasella("  Rossi "), "Rossi");
}

TEST_F(FaxBatchTest, SomeProblemRowsAskFirstAndNoneReadyRefuses)
{
    test::ScriptedPrompter p;
    // Each answer is scripted before the call that raises the box. The rows are the same in both
    // calls, so the reply alone turns false into true.
    p.expectMsgBox(ui::vbNo, "destinatari non validi");
    EXPECT_FALSE(ControllaDestinatari(m_batch.righe(), p));
    p.expectMsgBox(ui::vbYes, "Proseguire ?");
    EXPECT_TRUE(ControllaDestinatari(m_batch.righe(), p));
    // A list holding just the row without a number: with nothing to send, the result is false even
    // though the box is answered OK.
    std::vector<FaxRiga> nessuna = {m_batch.righe()[1]};
    p.expectMsgBox(ui::vbOK, "Nessun destinatario valido");
    EXPECT_FALSE(ControllaDestinatari(nessuna, p));
}

TEST_F(FaxBatchTest, SpoolJobsCarrySenderScheduleAndCoverAndProblemsAreSkipped)
{
    const QString spool = m_dir.file("spool");
    QDir().mkpath(spool);
    scrivi(m_dir.file("copertina.cov"), "cover");
    fax::SpoolFaxSender sender(spool);
    OpzioniFax o;
    // The address holds a line break, but the job file has one key per line, so the text is
    // expected joined by a single space.
    o.mittente = fax::FaxSenderData{"Agenzia Sud", "Via Roma 1\r\n00100 Roma RM", "06 1",
                                    "06 2", "info@sud.it", "06 2"};
    o.pianificazione = PianificazioneFax::Alle;
    // 09:00 is before the 10:00 passed as the current time, so the job must carry 11 March.
    o.ora = QTime(9, 0);
    o.frontespizio = m_dir.file("copertina.cov");
    test::ScriptedPrompter p;
    QList<int> contati;
    const int n = TrasmettiFax(m_batch.righe(), o, sender, p,
                               QDateTime(QDate(2026, 3, 10), QTime(10, 0)),
                               [&](int i, int tot) { contati << i * 10 + tot; });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(contati, (QList<int>{14, 24, 34, 44}));  // the counter counts every row
    // Sorted by name, so jobs[0] is expected to be the first row sent, Ditta:Alfa. The size
    // assertion below protects that index.
    const QStringList jobs = QDir(spool).entryList({"*.job"}, QDir::Files, QDir::Name);
    ASSERT_EQ(jobs.size(), 2);
    QFile f(spool + "/" + jobs[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString job = QString::fromUtf8(f.readAll());
    // The closing newline in each string pins the end of the value, so a longer number or address
    // would not match.
    for (const char* line : {"Numero=02 1234\n", "Destinatario=Ditta:Alfa\n",
                             "MittenteNome=Agenzia Sud\n",
                             "MittenteIndirizzo=Via Roma 1 00100 Roma RM\n", "IDST=06 2\n",
                             "Pianificazione=orario\n", "Orario=2026-03-11 09:00\n",
                             "Priorita=alta\n"})
        EXPECT_TRUE(job.contains(line)) << line << "\n" << job.toStdString();
    // The stored cover has a generated prefix, so the pattern fixes only the ending and the
    // absence of spaces.
    EXPECT_TRUE(job.contains(QRegularExpression("Frontespizio=\\S+-frontespizio\\.cov\n")));
}

TEST_F(FaxBatchTest, DefaultSenderAndDiscountPeriod)
{
    OpzioniFax o;
    o.pianificazione = PianificazioneFax::TariffazioneRidotta;
    // The real clock is harmless here, as no expectation looks at a time.
    const fax::FaxJob job = LavoroFax(m_batch.righe()[0], o, QDateTime::currentDateTime());
    EXPECT_FALSE(job.sender.has_value());
    EXPECT_EQ(job.schedule, fax::FaxSchedule::DiscountPeriod);
    EXPECT_TRUE(job.coverPage.isEmpty());
    EXPECT_EQ(job.priority, fax::FaxPriority::High);
}

// A file goes only if it is both in the batch and in the fax folder: altro.pdf fails the first
// condition, a.pdf the second.
TEST_F(FaxBatchTest, ClosingClearsOnlyTheBatchFilesInTheFaxFolder)
{
    const QString cartella = m_dir.file("faxing");
    QDir().mkpath(cartella);
    scrivi(cartella + "/Ordini_F1.pdf");
    scrivi(cartella + "/altro.pdf");  // another window's
    FaxBatch b;
    b.Inizializza(1);
    b.Aggiungi("Ditta:Alfa", "02", cartella + "/Ordini_F1.pdf");
    b.Aggiungi("Fuori", "02", m_dir.file("a.pdf"));  // outside the folder: kept
    EliminaFileBatch(b.righe(), cartella);
    // Comparing the whole listing proves two things at once: Ordini_F1.pdf is gone and altro.pdf
    // is still there.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"altro.pdf"});
    EXPECT_TRUE(QFile::exists(m_dir.file("a.pdf")));
}

}  // namespace
}  // namespace ordivo::sending
