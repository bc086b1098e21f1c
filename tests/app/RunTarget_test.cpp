// What `make run` asks the build for: the programs and their shipped files, never a test, so a
// new user waits only for the program's own steps.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace ordivo::test {
namespace {

// Every command the target needs from nothing, whatever is built already. The sample and
// the iPad template are written from their sources by the archive tool.
QStringList commandsOf(const QString& target)
{
    QProcess ninja;
    ninja.start(QStringLiteral(ORDIVO_MAKE_PROGRAM),
                {QStringLiteral("-C"), QStringLiteral(ORDIVO_BUILD_DIR), QStringLiteral("-t"),
                 QStringLiteral("commands"), target});
    if (!ninja.waitForFinished(60000) || ninja.exitCode() != 0) {
        ADD_FAILURE() << ninja.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(ninja.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(RunTargetTest, BuildsTheProgramsAndTheirFilesWithoutATest)
{
    if (!QStringLiteral(ORDIVO_MAKE_PROGRAM).contains(QStringLiteral("ninja")))
        GTEST_SKIP() << "the target list is read through Ninja";
    const QStringList commands = commandsOf(QStringLiteral("ordivo_programs"));
    ASSERT_FALSE(commands.isEmpty());
    const QString all = commands.join('\n');
    for (const char* made : {"bin/ordivo ", "bin/mendalo ", "bin/ordivo_vozivur ",
                             "bin/ordivo_sposta_archivio ", "bin/ordivo_codice_editor ",
                             "bin/ordivo_leggixls ",
                             "tools/ordivo_makearchives ", "esempio.sql", "brivel.txt",
                             "Planning.rpt", "cmptrad.def", "licenza.rtf", "fatturapa"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(made))) << made;
    // Test sources live under tests/ and their programs end in _tests; the archive generator
    // serves only the tests and the benchmarks.
    const QRegularExpression testPart(
        QStringLiteral("/tests/|_tests\\b|gtest|ordivo_testsupport|ordivo_benchgen"));
    for (const QString& command : commands)
        EXPECT_FALSE(testPart.match(command).hasMatch()) << command.left(300).toStdString();
}

}  // namespace
}  // namespace ordivo::test
