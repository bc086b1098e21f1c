// The objects scripts make with CreateObject: Scripting.Dictionary and Scripting.FileSystemObject.
#include "ScriptTestHost.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// One script run against a fresh dictionary named d. With error at 0 the joined output is
// compared; any other value is the expected error number, and the output is then not looked at.
struct ObjectCase {
    const char* id;
    const char* code;
    const char* output;  // or the error number when error is set
    int error = 0;
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.id; }

class DictionaryScripts : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(DictionaryScripts, Behave)
{
    const ObjectCase& c = GetParam();
    // The dictionary is created on a line of its own in front of the case's code, so no case has
    // to repeat it.
    const Ran ran = runScript(QStringLiteral("Set d = CreateObject(\"Scripting.Dictionary\")\n") +
                              QString::fromUtf8(c.code));
    if (c.error) {
        ASSERT_TRUE(ran.error);
        EXPECT_EQ(ran.error->number(), c.error);
        // A case that expects an error ends here, since the check below demands that there was
        // none.
        return;
    }
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QString::fromUtf8(c.output));
}

// Writing to an existing key keeps its place: z is set, then a, then z again, giving keys z,a with
// items 3,2. In duplicate_key "k" and "K" are two keys, as the default comparison minds case, so
// it is the third Add that raises 457. After "b" is removed, d("c") must still find 3, so a lookup
// may not rely on the old positions.
const ObjectCase kDictionary[] = {
    {"add_item_count_exists",
     "d.Add \"A01\", 10\nd.Add \"B02\", 20\nOut.Add d.Count, d(\"A01\"), d.Item(\"B02\"), "
     "d.Exists(\"B02\"), d.Exists(\"b02\")",
     "2,10,20,True,False"},
    {"keys_items_in_insertion_order",
     "d(\"z\") = 1\nd(\"a\") = 2\nd(\"z\") = 3\nOut.Add Join(d.Keys, \",\"), Join(d.Items, \",\")",
     "z,a,3,2"},
    {"for_each_walks_keys",
     "d.Add 1, \"x\"\nd.Add 2, \"y\"\nFor Each k In d\nOut.Add k & d(k)\nNext", "1x|2y"},
    {"number_and_text_keys_differ",
     "d.Add 1, \"n\"\nd.Add \"1\", \"t\"\nOut.Add d.Count, d(1), d(\"1\")", "2,n,t"},
    {"whole_and_fractional_same_number", "d.Add 1, \"n\"\nOut.Add d.Exists(1.0)", "True"},
    {"reading_missing_key_adds_it", "x = d(\"nuovo\")\nOut.Add d.Count, IsEmpty(x)", "1,True"},
    {"text_compare_mode",
     "d.CompareMode = vbTextCompare\nd.Add \"Abc\", 1\nOut.Add d.Exists(\"ABC\")", "True"},
    {"remove_and_remove_all",
     "d.Add \"a\", 1\nd.Add \"b\", 2\nd.Add \"c\", 3\nd.Remove \"b\"\nOut.Add Join(d.Keys, \"\"), "
     "d(\"c\")\nd.RemoveAll\nOut.Add d.Count",
     "ac,3|0"},
    {"objects_as_items", "Set d(\"out\") = Out\nd(\"out\").Add \"via\"", "via"},
    {"duplicate_key", "d.Add \"k\", 1\nd.Add \"K\", 2\nd.Add \"k\", 3", "", 457},
    {"remove_missing_key", "d.Remove \"none\"", "", 32811},
};
INSTANTIATE_TEST_SUITE_P(Dictionary, DictionaryScripts, ::testing::ValuesIn(kDictionary),
                         [](const auto& info) { return std::string(info.param.id); });

class FileSystemScripts : public ::testing::Test {
protected:
    // Gives the script fso and the folder's path as Dir, so that everything it writes stays in the
    // fixture's own folder.
    Ran run(const QString& code)
    {
        return runScript(QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                                        "Dir = \"")
                         + m_dir.path() + QStringLiteral("\"\n") + code);
    }
    // Reads without text mode, so line ends show up as the bytes on disk. The marker keeps a file
    // that cannot be opened apart from one that is empty.
    QByteArray bytesOf(const QString& name)
    {
        QFile f(m_dir.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    ordivo::test::TempFolder m_dir;
};

TEST_F(FileSystemScripts, WritesLegacyTextAndReadsItBack)
{
    // Mode 8 appends: "fine" was written without a line end, so the appended "!" completes that
    // line to "fine!". The file is reached with a backslash, through BuildPath and with a slash,
    // and all three must name the same file.
    const Ran ran =
        run(QStringLiteral("Set f = fso.CreateTextFile(Dir & \"\\ordini.txt\", True)\n"
                           "f.WriteLine \"Città\"\nf.Write \"fine\"\nf.Close\n"
                           "Set f = fso.OpenTextFile(fso.BuildPath(Dir, \"ordini.txt\"), "
                           "8)\nf.WriteLine \"!\"\nf.Close\n"
                           "Set f = fso.OpenTextFile(Dir & \"/ordini.txt\")\n"
                           "Do Until f.AtEndOfStream\nOut.Add f.ReadLine\nLoop\nf.Close"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("Città|fine!"));
    // The accented letter is the single byte E0, where UTF-8 would need two, and each WriteLine
    // ends with CR LF.
    EXPECT_EQ(bytesOf(QStringLiteral("ordini.txt")), QByteArray("Citt\xE0\r\nfine!\r\n"));
}

TEST_F(FileSystemScripts, FilesFoldersAndNames)
{
    QFile f(m_dir.file(QStringLiteral("a.b.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Closed before the script copies and deletes the file, so the test holds no handle on it.
    f.close();
    // FileExists is False for a folder even though the path exists. Only the last dot separates
    // the extension: a.b.txt splits into a.b and txt. The last line shows that the copy outlives
    // the deletion of its source.
    const Ran ran = run(
        QStringLiteral("p = Dir & \"/a.b.txt\"\n"
                       "Out.Add fso.FileExists(p), fso.FolderExists(Dir), fso.FileExists(Dir)\n"
                       "Out.Add fso.GetFileName(p), fso.GetBaseName(p), fso.GetExtensionName(p)\n"
                       "Out.Add fso.GetParentFolderName(p) = Dir\n"
                       "fso.CopyFile p, Dir & \"/c.txt\"\nfso.DeleteFile p\n"
                       "fso.CreateFolder Dir & \"/sub\"\n"
                       "Out.Add fso.FileExists(p), fso.FileExists(Dir & \"/c.txt\"), "
                       "fso.FolderExists(Dir & \"/sub\")"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("True,True,False|a.b.txt,a.b,txt|True|False,True,True"));
}

// Unlike ObjectCase this has no output: every script here must end in an error.
struct FileErrorCase {
    const char* id;
    const char* code;
    int number;
};

void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.id; }

class FileSystemErrors : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(FileSystemErrors, CarryFileErrorNumbers)
{
    // A new folder for each case, so the x.txt one case creates cannot change the result of
    // another.
    ordivo::test::TempFolder dir;
    const Ran ran =
        runScript(QStringLiteral("Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                                 "Dir = \"") +
                  dir.path() + QStringLiteral("\"\n") + QString::fromUtf8(GetParam().code));
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), GetParam().number) << ran.error->what();
}

// Chained .Close calls release the new file before it is opened again. read_past_end needs only an
// empty file: its first ReadLine is already beyond the end. write_to_reader gives no mode, and
// OpenTextFile then opens for reading. A missing file is 53, but a missing folder on the way to a
// new file is 76.
const FileErrorCase kFileErrors[] = {
    {"open_missing_file", "Set f = fso.OpenTextFile(Dir & \"/none.txt\")", 53},
    {"missing_folder", "Set f = fso.CreateTextFile(Dir & \"/no/x.txt\")", 76},
    {"create_without_overwrite", "fso.CreateTextFile(Dir & \"/x.txt\").Close\n"
                                 "Set f = fso.CreateTextFile(Dir & \"/x.txt\", False)", 58},
    {"read_past_end", "fso.CreateTextFile(Dir & \"/x.txt\").Close\n"
                      "Set f = fso.OpenTextFile(Dir & \"/x.txt\")\nx = f.ReadLine", 62},
    {"write_to_reader", "fso.CreateTextFile(Dir & \"/x.txt\").Close\n"
                        "Set f = fso.OpenTextFile(Dir & \"/x.txt\")\nf.Write \"a\"", 54},
    {"delete_missing", "fso.DeleteFile Dir & \"/none.txt\"", 53},
};
// The id serves as the test's name, so a failure names its case and not an index.
INSTANTIATE_TEST_SUITE_P(Files, FileSystemErrors, ::testing::ValuesIn(kFileErrors),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::script::test
