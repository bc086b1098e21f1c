// Archives written and read back: entries keep their folders, pieces join into the archive,
// another zip tool reads what we write, and failures leave no half-written file.
#include "platform/zip/ZipPieces.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace ordivo::zip {
namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content that is not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the missing folders first and replaces a file already there. An ASSERT that fails here
// leaves only this helper, and the calling test goes on. The content is flushed when f is
// destroyed on return.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Content that deflate cannot shrink, so pieces really are cut.
QByteArray noise(int size, quint32 seed)
{
    // The same size and seed give the same bytes each time, so a test can build the expected
    // content again instead of keeping it.
    QRandomGenerator gen(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

// GoogleTest makes a new fixture object for each test, and with it a new m_dir, so tests can reuse
// names such as Ordivo.zip.
class ZipArchiveTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.file(name); }
    test::TempFolder m_dir;
};

TEST_F(ZipArchiveTest, RoundTripKeepsFoldersAndContent)
{
    writeFile(path("dati/ordivo.db"), "database");
    writeFile(path("dati/documenti_collegati/lettera.txt"), "lettera");
    writeFile(path("programma/Modelli/offerta.doc"), noise(5000, 1));
    // The target folder is made only on the next line, so constructing a writer must not depend on
    // it.
    ZipWriter writer(path("copie/Ordivo.zip"));
    QDir().mkpath(path("copie"));
    writer.addFile(path("dati/ordivo.db"));
    // The second argument is the name stored in the archive. Without it, as in the calls before
    // and after this one, the folder on disk is dropped and only the file name is stored.
    writer.addFile(path("dati/documenti_collegati/lettera.txt"),
                   "documenti_collegati/lettera.txt");
    writer.addFile(path("programma/Modelli/offerta.doc"));
    int lastPercent = -1;
    // write returns an error text, so an empty string means success. A piece size of 0 asks for
    // one whole file, and the last progress report must be 100.
    ASSERT_EQ(writer.write(0, [&](int p) { lastPercent = p; }), QString());
    EXPECT_EQ(lastPercent, 100);

    ZipReader reader;
    ASSERT_TRUE(reader.open(path("copie/Ordivo.zip")));
    // Entries keep the order in which they were added, and the indexes below rely on that.
    ASSERT_EQ(reader.count(), 3);
    EXPECT_EQ(reader.folder(0), "/");  // stored by name only
    EXPECT_EQ(reader.fileName(0), "ordivo.db");
    // folder starts and ends with a slash, so folder plus fileName gives the full entry path, here
    // /documenti_collegati/lettera.txt.
    EXPECT_EQ(reader.folder(1), "/documenti_collegati/");
    EXPECT_EQ(reader.folder(2), "/");
    EXPECT_EQ(reader.fileName(2), "offerta.doc");
    // extract does not make the target folder, so it has to be there first.
    QDir().mkpath(path("fuori"));
    ASSERT_TRUE(reader.extract(2, path("fuori/offerta.doc")));
    EXPECT_EQ(readAll(path("fuori/offerta.doc")), noise(5000, 1));
}

TEST_F(ZipArchiveTest, AnotherToolListsWhatWeWrite)
{
    writeFile(path("dati/ordivo.db"), "database");
    writeFile(path("dati/documenti_collegati/nota.txt"), "nota");
    ZipWriter writer(path("Ordivo.zip"));
    writer.addFile(path("dati/ordivo.db"));
    writer.addFile(path("dati/documenti_collegati/nota.txt"), "documenti_collegati/nota.txt");
    ASSERT_EQ(writer.write(), QString());

    QProcess tool;
    // unzip is used where it is installed; otherwise Python's zipfile module lists the archive.
    // The checks below hold for the listing of either.
    if (!QStandardPaths::findExecutable("unzip").isEmpty())
        tool.start("unzip", {"-l", path("Ordivo.zip")});
    else
        tool.start("python3", {"-m", "zipfile", "-l", path("Ordivo.zip")});
    // Also false when the tool could not be started, so a machine with neither tool fails here and
    // not on the listing.
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString listing = QString::fromUtf8(tool.readAllStandardOutput());
    // Entries by their names, not the paths of the machine that wrote them.
    EXPECT_TRUE(listing.contains(" ordivo.db")) << listing.toStdString();
    // The leading space shows that the stored name begins right there, with no folder in front of
    // it.
    EXPECT_TRUE(listing.contains(" documenti_collegati/nota.txt"));
    EXPECT_FALSE(listing.contains("/dati/"));

    // And what the other tool packs, we read.
    QProcess python;
    // Running inside dati makes Python store names relative to that folder.
    python.setWorkingDirectory(path("dati"));
    python.start("python3", {"-m", "zipfile", "-c", path("altro.zip"), "ordivo.db",
                             "documenti_collegati"});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0);
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("altro.zip")));
    // The names are looked up rather than counted, because the tool may also store an entry for
    // the folder itself.
    QStringList names;
    for (int i = 0; i < reader.count(); ++i)
        names << reader.folder(i) + reader.fileName(i);
    EXPECT_TRUE(names.contains("/ordivo.db"));
    EXPECT_TRUE(names.contains("/documenti_collegati/nota.txt"));
}

// pieceSize is the limit in bytes for each file, with 0 for no cutting, and expectedFiles includes
// the last piece, the one named .zip.
struct PieceCase {
    const char* id;
    int contentSize;
    qint64 pieceSize;
    int expectedFiles;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would clash.
class ZipPieceTest : public ZipArchiveTest, public ::testing::WithParamInterface<PieceCase> {};

// The counts follow from content that does not shrink plus the zip headers. 5000 bytes need more
// than two pieces of 2048 (4096) and fit in three (6144). 10000 bytes need ten pieces of 1024
// (10240), which leaves 240 bytes for the headers, so larger headers would break the last case.
const PieceCase kPieces[] = {
    {"no_cut", 3000, 0, 1},
    {"smaller_than_piece", 3000, 100000, 1},
    {"three_pieces", 5000, 2048, 3},
    {"piece_of_one_kb", 10000, 1024, 10},
};

TEST_P(ZipPieceTest, PiecesReadBackAsOneArchive)
{
    const PieceCase& c = GetParam();
    writeFile(path("dati/ordivo.db"), noise(c.contentSize, 7));
    ZipWriter writer(path("Ordivo.zip"));
    writer.addFile(path("dati/ordivo.db"));
    ASSERT_EQ(writer.write(c.pieceSize), QString());
    const QStringList pieces = pieceFiles(path("Ordivo.zip"));
    ASSERT_EQ(pieces.size(), c.expectedFiles);
    // The file with the plain .zip name is the last piece, and it is there even when nothing is
    // cut.
    EXPECT_EQ(pieces.last(), path("Ordivo.zip"));
    // Without a cut there is no limit to hold, so twice the content serves as a loose bound: 3000
    // bytes must stay within 6000.
    for (const QString& piece : pieces)
        EXPECT_LE(QFileInfo(piece).size(), c.pieceSize > 0 ? c.pieceSize : c.contentSize * 2);

    ZipReader reader;
    // Only the .zip path is given; the reader has to find the other pieces by itself.
    ASSERT_TRUE(reader.open(path("Ordivo.zip"))) << reader.errorString().toStdString();
    ASSERT_EQ(reader.count(), 1);
    ASSERT_TRUE(reader.extract(0, path("ordivo.db")));
    EXPECT_EQ(readAll(path("ordivo.db")), noise(c.contentSize, 7));
}

INSTANTIATE_TEST_SUITE_P(Cut, ZipPieceTest, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ZipArchiveTest, WholeArchiveDropsPiecesOfAnEarlierCut)
{
    writeFile(path("dati/ordivo.db"), noise(5000, 3));
    {
        // 5000 bytes cut at 1024 leave at least five files. The block ends this writer before the
        // next one works on the same path.
        ZipWriter cut(path("Ordivo.zip"));
        cut.addFile(path("dati/ordivo.db"));
        ASSERT_EQ(cut.write(1024), QString());
    }
    writeFile(path("dati/ordivo.db"), "nuovo");
    ZipWriter whole(path("Ordivo.zip"));
    whole.addFile(path("dati/ordivo.db"));
    ASSERT_EQ(whole.write(), QString());
    // Pieces left over from the cut would be listed here beside the new archive.
    EXPECT_EQ(pieceFiles(path("Ordivo.zip")).size(), 1);
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("Ordivo.zip")));
    ASSERT_TRUE(reader.extract(0, path("letto.db")));
    EXPECT_EQ(readAll(path("letto.db")), "nuovo");
}

TEST_F(ZipArchiveTest, FailedWriteKeepsTheEarlierArchive)
{
    // The earlier content need not be a real archive, since only its bytes are compared
    // afterwards.
    writeFile(path("Ordivo.zip"), "earlier archive");
    ZipWriter writer(path("Ordivo.zip"));
    // Adding a file that does not exist is not checked here; the error is expected from write.
    writer.addFile(path("manca.db"));
    EXPECT_NE(writer.write(), QString());
    EXPECT_EQ(readAll(path("Ordivo.zip")), "earlier archive");
    // No partly written .part file may stay beside the archive after the failure.
    EXPECT_FALSE(QFileInfo::exists(path("Ordivo.zip.part")));
}

TEST_F(ZipArchiveTest, ReaderRefusesWhatIsNoArchive)
{
    writeFile(path("finto.zip"), "not a zip at all");
    ZipReader reader;
    // A failed open returns false and leaves a reason in errorString. The same reader is then
    // tried on a path that does not exist.
    EXPECT_FALSE(reader.open(path("finto.zip")));
    EXPECT_FALSE(reader.errorString().isEmpty());
    EXPECT_FALSE(reader.open(path("manca.zip")));
}

TEST_F(ZipArchiveTest, ExtractKeepsAnExistingFileWhenAsked)
{
    writeFile(path("dati/nota.txt"), "dall'archivio");
    ZipWriter writer(path("a.zip"));
    writer.addFile(path("dati/nota.txt"));
    ASSERT_EQ(writer.write(), QString());
    writeFile(path("dest/nota.txt"), "attuale");
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("a.zip")));
    // With false as the last argument an existing target is kept, and that counts as success, so
    // true does not mean that the file was written.
    EXPECT_TRUE(reader.extract(0, path("dest/nota.txt"), false));
    EXPECT_EQ(readAll(path("dest/nota.txt")), "attuale");
    EXPECT_TRUE(reader.extract(0, path("dest/nota.txt"), true));
    EXPECT_EQ(readAll(path("dest/nota.txt")), "dall'archivio");
    // A target in a folder that does not exist fails and writes nothing.
    EXPECT_FALSE(reader.extract(0, path("manca/nota.txt")));
}

TEST_F(ZipArchiveTest, EntriesNamedAsFoldersOrParentsAreNotExtracted)
{
    QProcess python;
    // Python writes the names because they are ones a well-behaved tool would not store. The four
    // backslashes become two in the Python source and one in the entry name.
    python.start("python3", {"-c",
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
        "z.writestr('cartella/','')\n"
        "z.writestr('a/..','x')\n"
        "z.writestr('win\\\\dir\\\\f.txt','y')\n"
        "z.close()\n", path("strano.zip")});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("strano.zip")));
    ASSERT_EQ(reader.count(), 3);
    // The target is a plain file name in both refused calls, so it is the entry's own name that
    // decides: one ends in a slash, the other in two dots.
    EXPECT_FALSE(reader.extract(0, path("x")));
    EXPECT_FALSE(reader.extract(1, path("y")));
    EXPECT_EQ(reader.folder(2), "/win/dir/");  // a backslash counts as a separator
    EXPECT_EQ(reader.fileName(2), "f.txt");
}

// Streams one entry from a zip written by python (stored when stored is true) and reads it
// in small pieces, so the device is read many times.
class ZipStreamTest : public ZipArchiveTest {
protected:
    // The sheet entry is stored under backslashes and a capital W, which the lookups below must
    // bridge. Its content is 3 + 200000 + 4 = 200007 bytes, far more than one read of drain takes.
    void writeArchive(bool stored)
    {
        QProcess python;
        python.start("python3", {"-c",
            "import zipfile,sys\n"
            "m=zipfile.ZIP_STORED if sys.argv[2]=='1' else zipfile.ZIP_DEFLATED\n"
            "z=zipfile.ZipFile(sys.argv[1],'w',m)\n"
            "z.writestr('xl\\\\Worksheets\\\\sheet1.xml',b'<r>'+b'0123456789'*20000+b'</r>')\n"
            "z.writestr('piccolo.txt','breve')\n"
            "z.close()\n", path("a.zip"), stored ? "1" : "0"});
        ASSERT_TRUE(python.waitForFinished(30000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
    // Must stay equal to what the script in writeArchive stores.
    static QByteArray expected() { return "<r>" + QByteArray("0123456789").repeated(20000) + "</r>"; }

    // Reads until 0, the end of the data. A negative count sets failed and stops, and the bytes
    // read before it are still returned. failed is never set back to false, so callers start it at
    // false.
    static QByteArray drain(QIODevice& device, bool& failed)
    {
        QByteArray all;
        char piece[777];
        for (qint64 n = 0; (n = device.read(piece, sizeof piece)) != 0;) {
            if (n < 0) {
                failed = true;
                break;
            }
            all.append(piece, n);
        }
        return all;
    }
};

TEST_F(ZipStreamTest, EntryStreamsAndReadsWholeByNameIgnoringCase)
{
    writeArchive(false);
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("a.zip")));
    // Finds xl\Worksheets\sheet1.xml although both the case and the separators differ.
    const int sheet = reader.indexOf("XL/worksheets/SHEET1.xml");
    ASSERT_GE(sheet, 0);
    EXPECT_EQ(reader.indexOf("xl/worksheets/sheet2.xml"), -1);
    // The size is that of the unpacked content, 200007, not the much smaller deflated one.
    EXPECT_EQ(reader.size(sheet), expected().size());
    // The bound of 1048576 bytes is well above the entry's size, so it does not come into play
    // here.
    const auto device = reader.openEntry(sheet, 1 << 20);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->isSequential());
    bool failed = false;
    EXPECT_EQ(drain(*device, failed), expected());
    EXPECT_FALSE(failed);
    EXPECT_TRUE(device->atEnd());
    EXPECT_EQ(reader.readEntry(reader.indexOf("piccolo.txt"), 100), QByteArray("breve"));
}

TEST_F(ZipStreamTest, EntryPastTheBoundIsRefusedBeforeReading)
{
    writeArchive(false);
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("a.zip")));
    const int sheet = reader.indexOf("xl/worksheets/sheet1.xml");
    // The bound is inclusive: 200006 is refused with a null device and an error naming the entry,
    // while 200007 is accepted at the end of this test.
    EXPECT_FALSE(reader.openEntry(sheet, expected().size() - 1));
    EXPECT_TRUE(reader.errorString().contains("sheet1.xml")) << reader.errorString().toStdString();
    EXPECT_FALSE(reader.readEntry(sheet, 1000).has_value());
    EXPECT_TRUE(reader.openEntry(sheet, expected().size()));
}

TEST_F(ZipStreamTest, DamagedEntryFailsItsReadNamingTheEntry)
{
    // Stored without compression, so the digits stand as they are in the file and can be found and
    // changed.
    writeArchive(true);
    QFile file(path("a.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Position 5000 of the repeated ten digits is a 0, so writing an X does change the byte. The
    // length stays the same, and the offsets in the archive still hold.
    const qsizetype at = bytes.indexOf("0123456789") + 5000;
    bytes[at] = 'X';  // the stored data no longer matches its checksum
    // readAll left the position at the end, where the write would append a second copy.
    file.seek(0);
    file.write(bytes);
    file.close();
    ZipReader reader;
    ASSERT_TRUE(reader.open(path("a.zip")));
    // Opening still succeeds, since the damage shows only once the data is read and compared with
    // its checksum.
    const auto device = reader.openEntry(reader.indexOf("xl/worksheets/sheet1.xml"), 1 << 20);
    ASSERT_TRUE(device);
    bool failed = false;
    drain(*device, failed);
    EXPECT_TRUE(failed);
    // The message comes from the device, as the read fails there and not in a call on the reader.
    EXPECT_TRUE(device->errorString().contains("sheet1.xml")) << device->errorString().toStdString();
}

}  // namespace
}  // namespace ordivo::zip
