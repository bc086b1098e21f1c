// Outside programs' windows found by title and closed.
#include "common/ChiudiFinestraPerTitolo.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>

namespace ordivo::common {
namespace {

TEST(ConfrontaTitoloFinestra, PrefixWithoutCaseAndUnsavedMark)
{
    struct Case {
        const char* id;
        const char* title;
        const char* prefix;
        bool match;
    };
    const Case cases[] = {
        {"editor_title", "lettera - WordPad", "lettera", true},
        {"unsaved_mark", "*lettera.rtf - Blocco note", "lettera", true},
        {"case_blind", "LETTERA - WordPad", "Lettera", true},
        {"empty_prefix", "qualsiasi", "", true},
        {"other_title", "offerta - WordPad", "lettera", false},
        {"title_shorter", "let", "lettera", false},
        {"only_one_mark_dropped", "**lettera", "lettera", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfrontaTitoloFinestra(QString::fromLatin1(c.title),
                                          QString::fromLatin1(c.prefix)),
                  c.match)
            << c.id;
}

class ProgramWindowsTest : public ::testing::Test {
protected:
    QProcess* start(const QString& title)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("sleep"), {QStringLiteral("30")});
        EXPECT_TRUE(process->waitForStarted());
        RegistraFinestraProgramma(process.get(), title);
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }
    void TearDown() override
    {
        for (auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(ProgramWindowsTest, FindsByFileNameFrontMostFirst)
{
    QProcess* older = start(QStringLiteral("lettera - WordPad"));
    QProcess* newer = start(QStringLiteral("*lettera.rtf - Editor"));
    start(QStringLiteral("offerta - WordPad"));
    QString name = QStringLiteral("lettera.rtf");
    EXPECT_EQ(TrovaFinestraPerFile(name), newer->processId());
    EXPECT_EQ(name, QStringLiteral("lettera"));
    QString hidden = QStringLiteral(".profile");
    EXPECT_EQ(TrovaFinestraPerFile(hidden), kNessunaFinestra);
    EXPECT_EQ(hidden, QStringLiteral(".profile"));

    ChiudiFinestraPerTitolo(QStringLiteral("LETTERA"));
    EXPECT_EQ(newer->state(), QProcess::NotRunning);
    EXPECT_EQ(older->state(), QProcess::Running);
    name = QStringLiteral("lettera.rtf");
    EXPECT_EQ(TrovaFinestraPerFile(name), older->processId());
}

TEST_F(ProgramWindowsTest, NoMatchClosesNothing)
{
    QProcess* process = start(QStringLiteral("offerta - WordPad"));
    ChiudiFinestraPerTitolo(QStringLiteral("lettera"));
    EXPECT_EQ(process->state(), QProcess::Running);
    QString name = QStringLiteral("lettera.rtf");
    EXPECT_EQ(TrovaFinestraPerFile(name), kNessunaFinestra);
}

TEST_F(ProgramWindowsTest, EndedProgramIsForgotten)
{
    QProcess* process = start(QStringLiteral("lettera - WordPad"));
    process->kill();
    process->waitForFinished();
    QString name = QStringLiteral("lettera");
    EXPECT_EQ(TrovaFinestraPerFile(name), kNessunaFinestra);
}

}  // namespace
}  // namespace ordivo::common
