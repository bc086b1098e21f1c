// Recordsets: navigation, the edit cycle, stored values, bookmarks, clones, seek, find,
// filter and sort, joins, transactions.
#include "DatabaseTest.h"

#include "platform/db/Transaction.h"

#include <QDateTime>

#include <cmath>

namespace ordivo::db::test {
namespace {

class RecordsetTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        for (const auto& [code, name] : {std::pair{"C", "Gamma"}, {"A", "Alfa"}, {"B", "Beta"}})
            addClient(code, name);
    }
    // FLAG Yes/No, True by default, and TIPO Text(1), "N" by default.
    void addDefaultedFields() {
        Field flag = typedField("FLAG", FieldType::Boolean);
        flag.defaultValue = "True";
        Field kind = textField("TIPO", 1);
        kind.defaultValue = "\"N\"";
        m_db.addField("CLIENTI", flag);
        m_db.addField("CLIENTI", kind);
    }
    QStringList codes(Recordset& rs) {
        QStringList list;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) list << rs.value("CODICE").toString();
        return list;
    }
};

// The same cases on a server archive.
class RecordsetBackendTest : public OnBackends<RecordsetTest> {};

TEST_P(RecordsetBackendTest, EmptyRecordsetIsBothBofAndEof) {
    m_db.createTable({"VUOTA", {textField("X", 5)}, {}, {}});
    Recordset rs = m_db.openRecordset("VUOTA");
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.value("X"); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), err::NoCurrentRecord);
}

// A table whose name has blanks, as old files' tables may ("Order Details"), opens as a table,
// bare or bracketed; another text with blanks is still no table.
TEST_P(RecordsetBackendTest, TableWithBlanksInItsNameOpensAsATable) {
    m_db.createTable({"Righe ordine", {textField("X", 5)}, {}, {}});
    for (const char* name : {"Righe ordine", "[Righe ordine]"}) {
        Recordset rs = m_db.openRecordset(QString::fromLatin1(name), RecordsetType::Table);
        rs.addNew();
        rs.setValue("X", "a");
        rs.update();
    }
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM [Righe ordine]").value(0).toInt(), 2);
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("Righe altre", RecordsetType::Table); }),
              err::OperationNotSupported);
}

// A walk of moves over three rows in stored order C, A, B; each step says where it lands.
struct MoveCase {
    const char* id;
    std::vector<int> moves;  // 1 next, -1 previous, 9 last, 0 first, other: move(n - 100)
    const char* code;        // expected current code; "EOF" / "BOF"
    int error;
};

const MoveCase kMoves[] = {
    {"opens_on_first", {}, "C", 0},
    {"next", {1}, "A", 0},
    {"past_last_is_eof", {1, 1, 1}, "EOF", 0},
    {"next_at_eof_fails", {1, 1, 1, 1}, "", err::NoCurrentRecord},
    {"previous_from_first_is_bof", {-1}, "BOF", 0},
    {"previous_at_bof_fails", {-1, -1}, "", err::NoCurrentRecord},
    {"last_then_previous", {9, -1}, "A", 0},
    {"move_two", {102}, "B", 0},
    {"move_back_from_last", {9, 98}, "C", 0},
    {"move_beyond_end", {105}, "EOF", 0},
};

class MoveTest : public CasesOnBackends<RecordsetTest, MoveCase> {};

TEST_P(MoveTest, LandsWhereExpected) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    const int error = errorOf([&] {
        for (int m : GetParam().moves) {
            if (m == 1) rs.moveNext();
            else if (m == -1) rs.movePrevious();
            else if (m == 9) rs.moveLast();
            else if (m == 0) rs.moveFirst();
            else rs.move(m - 100);
        }
    });
    EXPECT_EQ(error, GetParam().error);
    if (error) return;
    const QString where = rs.eof() ? "EOF" : rs.bof() ? "BOF" : rs.value("CODICE").toString();
    EXPECT_EQ(where, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Walk, MoveTest,
                         ::testing::Combine(::testing::ValuesIn(kMoves), kBothBackends),
                         caseOnBackend<MoveCase>);

TEST_P(RecordsetBackendTest, EditCycle) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    EXPECT_EQ(errorOf([&] { rs.setValue("RAGSOC", "x"); }), err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs.update(); }), err::UpdateWithoutEdit);
    rs.edit();
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.setValue("RAGSOC", "Gamma srl");
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Gamma srl");  // the buffer while editing
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Gamma");
    rs.edit();
    rs.setValue("RAGSOC", "Gamma spa");
    rs.update();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").value("RAGSOC").toString(), "Gamma spa");
    // Moving away abandons an edit without writing it.
    rs.edit();
    rs.setValue("RAGSOC", "lost");
    rs.moveNext();
    EXPECT_EQ(m_db.openRecordset("CLIENTI").value("RAGSOC").toString(), "Gamma spa");
    // A failed update keeps the edit open so the caller can fix the value.
    rs.edit();
    rs.setValue("CODICE", "c");
    EXPECT_EQ(errorOf([&] { rs.update(); }), err::DuplicateKey);
    EXPECT_EQ(rs.editMode(), EditMode::Edit);
    rs.setValue("CODICE", "D");
    rs.update();
    EXPECT_EQ(codes(rs), QStringList({"C", "D", "B"}));
}

// A new row the archive refused keeps what was set on it: the caller mends the key and saves
// again, opened as a table and as a query, whose rows are read before the new one is added.
TEST_P(RecordsetBackendTest, ARefusedNewRowKeepsItsValuesForTheNextSave) {
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI"}) {
        SCOPED_TRACE(source);
        Recordset rs = m_db.openRecordset(source);
        rs.addNew();
        rs.setValue("CODICE", "a");
        rs.setValue("RAGSOC", QString(source).left(7));
        rs.setValue("FIDO", 12.5);
        rs.setValue("DATAINS", QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC));
        int refused = 0;
        {
            Transaction tx(m_db);
            refused = errorOf([&] { rs.update(); });
            if (refused == 0) refused = errorOf([&] { tx.commit(); });  // a batch sent late
        }
        ASSERT_EQ(refused, err::DuplicateKey);
        if (rs.editMode() != EditMode::Add) continue;  // the refusal came with the commit
        EXPECT_EQ(rs.value("RAGSOC").toString(), QString(source).left(7));
        rs.setValue("CODICE", source[0] == 'C' ? "D" : "E");
        rs.update();
        Recordset back = m_db.openRecordset("SELECT RAGSOC, FIDO, DATAINS FROM CLIENTI WHERE "
                                            "CODICE = ?", RecordsetType::Snapshot,
                                            {source[0] == 'C' ? "D" : "E"});
        ASSERT_FALSE(back.eof());
        EXPECT_EQ(back.value(0).toString(), QString(source).left(7));
        EXPECT_DOUBLE_EQ(back.value(1).toDouble(), 12.5);
        EXPECT_EQ(back.value(2).toDateTime().date(), QDate(2025, 3, 1));
    }
}

TEST_P(RecordsetBackendTest, DeleteSkipsRowInNavigationAndCount) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.moveNext();
    rs.deleteRecord();
    EXPECT_EQ(errorOf([&] { rs.value("CODICE"); }), 3167);
    rs.moveNext();
    EXPECT_EQ(rs.value("CODICE").toString(), "B");
    rs.movePrevious();
    EXPECT_EQ(rs.value("CODICE").toString(), "C");
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 2);
}

TEST_P(RecordsetBackendTest, StoredValuesFollowFieldTypes) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    const QDateTime when(QDate(2024, 12, 31), QTime(13, 45, 10), Qt::UTC);
    rs.edit();
    rs.setValue("SCONTO", 0.1);
    rs.setValue("FIDO", 1.23456);
    rs.setValue("ATTIVO", true);
    rs.setValue("DATAINS", when);
    rs.update();
    Recordset back = m_db.openRecordset("CLIENTI");
    EXPECT_EQ(back.value("SCONTO").toDouble(), double(0.1f));
    EXPECT_NE(back.value("SCONTO").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(back.value("FIDO").toDouble(), 1.2346);
    EXPECT_EQ(back.value("ATTIVO").toInt(), -1);
    EXPECT_TRUE(back.value("ATTIVO").toBool());
    EXPECT_EQ(back.value("DATAINS").toDateTime(), when);
    EXPECT_TRUE(back.value("NOTE").isNull());
    back.moveNext();
    EXPECT_EQ(back.value("ATTIVO").toInt(), 0);  // Yes/No is never Null
    EXPECT_EQ(back.field("CODICE").size, 8);
    EXPECT_EQ(back.field("FIDO").type, FieldType::Currency);
    EXPECT_EQ(back.fieldIndex("clienti.ragsoc"), 2);
}

TEST_P(RecordsetBackendTest, NewRowReadsBackAutoNumberAndDefaults) {
    addDefaultedFields();
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.addNew();
    EXPECT_EQ(rs.value("ID").toInt(), 4);  // what the row will get, as the old engine showed
    EXPECT_EQ(rs.value("TIPO").toString(), "N");
    rs.setValue("CODICE", "Z");
    rs.update();
    EXPECT_EQ(rs.value("CODICE").toString(), "C");  // the current row stays where it was
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("ID").toInt(), 4);
    EXPECT_EQ(rs.value("FLAG").toInt(), -1);
    EXPECT_EQ(rs.value("TIPO").toString(), "N");
    EXPECT_EQ(rs.recordCount(), 4);
}

// Each new row starts from the table's defaults, whatever the rows before it were given or
// read (its AutoNumber included), kept or cancelled, whether the recordset's rows were read or
// not: nothing set on one new row shows in the next.
TEST_P(RecordsetBackendTest, EachNewRowStartsFromTheDefaults) {
    addDefaultedFields();
    const QString added = "SELECT CODICE, TIPO, FLAG, RAGSOC FROM CLIENTI WHERE CODICE > 'C' "
                          "ORDER BY CODICE";
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI"}) {
        for (const bool walked : {false, true}) {
            SCOPED_TRACE(std::string(source) + (walked ? ", rows read" : ", rows not read"));
            m_db.execute("DELETE FROM CLIENTI WHERE CODICE > 'C'");
            Recordset rs = m_db.openRecordset(source, RecordsetType::Dynaset);
            if (walked) rs.moveLast();
            const auto fresh = [&] {
                EXPECT_TRUE(rs.value("CODICE").isNull());
                EXPECT_EQ(rs.value("TIPO").toString(), "N");
                EXPECT_EQ(rs.value("FLAG").toInt(), -1);
                EXPECT_TRUE(rs.value("RAGSOC").isNull());
            };
            rs.addNew();
            fresh();
            const int first = rs.value("ID").toInt();
            rs.setValue("CODICE", "D");
            rs.setValue("TIPO", "X");
            rs.setValue("FLAG", false);
            rs.setValue("RAGSOC", QString(""));
            rs.update();
            rs.addNew();
            fresh();
            rs.setValue("CODICE", "E");
            rs.update();
            rs.addNew();
            rs.setValue("CODICE", "F");
            rs.setValue("TIPO", "Y");
            rs.cancelUpdate();
            rs.addNew();
            fresh();
            EXPECT_GT(rs.value("ID").toInt(), first);
            rs.setValue("CODICE", "G");
            rs.update();
            EXPECT_EQ(rowsOf(m_db.openRecordset(added)),
                      QStringList({"D|X|0|", "E|N|-1|Null", "G|N|-1|Null"}));
            rs.setBookmark(rs.lastModified());
            EXPECT_EQ(rs.value("TIPO").toString(), "N");
        }
    }
}

// After a requery the last row written is found by the row it is, not by where it stood: the
// rows are numbered afresh, and the old number belongs to another row.
TEST_P(RecordsetBackendTest, LastModifiedFindsItsRowAfterARequery) {
    Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY CODICE");
    rs.addNew();
    rs.setValue("CODICE", "0");
    rs.update();
    rs.moveLast();
    rs.edit();
    rs.setValue("RAGSOC", "Zero");
    rs.update();  // the added row stands last until the rows are read again
    rs.requery();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("CODICE").toString(), "0");
    EXPECT_EQ(rs.absolutePosition(), 0);
}

// Text reaches the file as given whatever its length or characters, and a Null of any type is
// stored as Null, both for a recordset whose rows were read and one whose rows were not.
TEST_P(RecordsetBackendTest, NewRowsStoreTextAsGiven) {
    const QString plain256(256, QChar('x'));
    const std::vector<std::pair<const char*, QVariant>> notes = {
        {"ascii", QString("Articolo di prova")},
        {"accents", QString("Però è già così")},
        {"ascii, longest kept on the stack", plain256},
        {"ascii, one longer", plain256 + 'y'},
        {"accent after the stack's length", QString(300, QChar('z')) + QString::fromUtf8("à")},
        {"surrogate pair", QString::fromUtf8("caff\xc3\xa8 \xf0\x9f\x98\x80")},
        {"typed null", QVariant(QMetaType::fromType<QString>())},
        {"null", QVariant()}};
    int added = 0;
    for (const bool walked : {false, true}) {
        Recordset rs = m_db.openRecordset("CLIENTI");
        if (walked) rs.moveLast();
        for (const auto& [label, note] : notes) {
            SCOPED_TRACE(std::string(label) + (walked ? ", rows read" : ", rows not read"));
            rs.addNew();
            rs.setValue("CODICE", QString("N%1").arg(++added));
            rs.setValue("NOTE", note);
            EXPECT_EQ(rs.value("NOTE"), note.isNull() ? QVariant() : note);  // while adding
            rs.update();
            rs.setBookmark(rs.lastModified());
            const QVariant stored = m_db.openRecordset("SELECT NOTE FROM CLIENTI WHERE ID = " +
                                                       rs.value("ID").toString()).value(0);
            if (note.isNull()) {
                EXPECT_TRUE(stored.isNull());
            } else {
                EXPECT_EQ(stored.toString(), note.toString());
            }
            EXPECT_EQ(rs.value("NOTE").isNull(), note.isNull());
            EXPECT_EQ(rs.value("NOTE").toString(), note.toString());
        }
    }
}

// An edited row is shown as the file then holds it: the values written, every other field
// as it was, each as its type reads, with or without the edit reading the field first.
TEST_P(RecordsetBackendTest, EditedRowReadsAsStored) {
    const QDateTime when(QDate(2024, 12, 31), QTime(13, 45, 10), Qt::UTC);
    const std::vector<std::pair<const char*, QVariant>> writes = {
        {"RAGSOC", "Gàmma"}, {"FIDO", 1.23456}, {"SCONTO", 0.1}, {"ATTIVO", true},
        {"DATAINS", when},   {"NOTE", QVariant()}, {"CODICE", "Z"}};
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "fields read while editing" : "fields only written");
        Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
        rs.edit();
        if (readFirst)
            for (int i = 0; i < rs.fieldCount(); ++i) rs.value(i);
        for (const auto& [name, value] : writes) rs.setValue(name, value);
        EXPECT_EQ(rs.value("RAGSOC").toString(), "Gàmma");  // the buffer while editing
        EXPECT_EQ(rs.value("CODICE").toString(), "Z");
        EXPECT_EQ(rs.value("ID").toInt(), 1);
        rs.update();
        Recordset fresh = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
        for (int i = 0; i < rs.fieldCount(); ++i) {
            SCOPED_TRACE(rs.field(i).name.toStdString());
            EXPECT_EQ(rs.value(i), fresh.value(i));
            EXPECT_EQ(rs.value(i).typeId(), fresh.value(i).typeId());
        }
        rs.moveNext();
        EXPECT_EQ(rs.value("CODICE").toString(), "A");  // its neighbour untouched
        m_db.execute("UPDATE CLIENTI SET CODICE = 'C' WHERE ID = 1");
    }
}

// An update writes each field set since Edit, once, with the last value given, in whatever
// order the fields were set: a field set back to the value it had is written all the same, Null
// and empty text stay apart, a refused update keeps them for the retry, and the next edit
// writes only its own fields.
TEST_P(RecordsetBackendTest, AnUpdateWritesTheFieldsSetAndNoOther) {
    struct Source {
        const char* text;
        RecordsetType type;
    };
    const Source sources[] = {
        {"CLIENTI", RecordsetType::Dynaset},
        {"CLIENTI", RecordsetType::Table},
        {"SELECT * FROM CLIENTI WHERE ID < 3 ORDER BY ID", RecordsetType::Dynaset}};
    const QString stored = "SELECT CODICE, RAGSOC, FIDO, SCONTO, ATTIVO, NOTE FROM CLIENTI "
                           "WHERE ID = 1";
    const QString expected = "D||2.5|Null|0|prima";
    for (const Source& source : sources) {
        SCOPED_TRACE(std::string(source.text) +
                     (source.type == RecordsetType::Table ? ", by index" : ""));
        m_db.execute("UPDATE CLIENTI SET CODICE = 'C', RAGSOC = 'Gamma', FIDO = 1, "
                     "SCONTO = 0.5, ATTIVO = False, NOTE = 'prima' WHERE ID = 1");
        Recordset rs = m_db.openRecordset(source.text, source.type);
        if (source.type == RecordsetType::Table) {
            rs.setIndex("CLICOD");
            ASSERT_TRUE(rs.seek("=", {"C"}));
        }
        ASSERT_EQ(rs.value("ID").toInt(), 1);
        rs.edit();
        // Written by another cursor after this edit read the row.
        m_db.execute("UPDATE CLIENTI SET NOTE = 'Altro' WHERE ID = 1");
        rs.setValue("NOTE", "prima");
        rs.setValue("SCONTO", QVariant());
        rs.setValue("FIDO", 1);
        rs.setValue("FIDO", 2.5);
        rs.setValue("RAGSOC", QString(""));
        rs.setValue("CODICE", "a");
        EXPECT_EQ(errorOf([&] { rs.update(); }), err::DuplicateKey);
        ASSERT_EQ(rs.editMode(), EditMode::Edit);
        EXPECT_EQ(rowsOf(m_db.openRecordset(stored)), QStringList{"C|Gamma|1|0.5|0|Altro"});
        rs.setValue("CODICE", "D");
        rs.update();
        EXPECT_EQ(rowsOf(m_db.openRecordset(stored)), QStringList{expected});
        QStringList shown;
        for (const char* name : {"CODICE", "RAGSOC", "FIDO", "SCONTO", "ATTIVO", "NOTE"}) {
            const QVariant v = rs.value(name);
            shown << (v.isNull() ? QString("Null")
                                 : v.typeId() == QMetaType::Double
                                       ? QString::number(v.toDouble(), 'g', 10)
                                       : v.toString());
        }
        EXPECT_EQ(shown.join('|'), expected);  // the cursor's row as the file holds it
        m_db.execute("UPDATE CLIENTI SET RAGSOC = 'Terzo', NOTE = 'x' WHERE ID = 1");
        rs.edit();
        rs.setValue("ATTIVO", true);
        rs.update();
        EXPECT_EQ(rowsOf(m_db.openRecordset(stored)), QStringList{"D|Terzo|2.5|Null|-1|x"});
    }
}

// Fields a clone wrote while this edit was open are not put back by it.
TEST_P(RecordsetBackendTest, EditKeepsWhatAnotherCursorWroteToOtherFields) {
    Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
    Recordset other = rs.clone();
    rs.edit();
    rs.setValue("RAGSOC", "Gamma srl");
    other.edit();
    other.setValue("FIDO", 10);
    other.update();
    EXPECT_TRUE(rs.value("FIDO").isNull());  // the edit shows the row as it was opened
    rs.update();
    EXPECT_EQ(rs.value("FIDO").toDouble(), 10.0);
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Gamma srl");
    EXPECT_EQ(other.value("RAGSOC").toString(), "Gamma srl");
}

// An edit open while another cursor reads the rows again still shows its row as opened.
TEST_P(RecordsetBackendTest, EditKeepsItsRowWhenAnotherCursorReadsTheRowsAgain) {
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    Recordset other = rs.clone();
    rs.edit();
    rs.setValue("FIDO", 5);
    other.setIndex("CLICOD");  // read again in code order: Alfa comes first now
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Gamma");
    EXPECT_EQ(rs.value("FIDO").toDouble(), 5.0);
}

TEST_P(RecordsetBackendTest, BookmarksAndClonesShareRows) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.moveLast();
    const Bookmark last = rs.bookmark();
    Recordset copy = rs.clone();
    copy.setBookmark(last);
    copy.edit();
    copy.setValue("RAGSOC", "Beta 2");
    copy.update();
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Beta 2");
    rs.moveFirst();
    rs.setBookmark(last);
    EXPECT_EQ(rs.value("CODICE").toString(), "B");
    copy.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(last); }), 3159);
}

TEST_P(RecordsetBackendTest, AbsolutePositionCountsLiveRows) {
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Snapshot);
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.value("CODICE").toString(), "B");
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), err::OperationNotSupported);
    Recordset forward = m_db.openRecordset("CLIENTI", RecordsetType::ForwardOnly);
    forward.moveNext();
    EXPECT_EQ(errorOf([&] { forward.movePrevious(); }), err::OperationNotSupported);
}

// Seek on index CLICOD (CODICE) over A, B, C.
struct SeekCase {
    const char* id;
    const char* op;
    const char* key;
    const char* found;  // nullptr = no match
};

const SeekCase kSeeks[] = {
    {"equal", "=", "B", "B"},
    {"equal_ignores_case", "=", "b", "B"},
    {"equal_missing", "=", "BB", nullptr},
    {"at_least_between", ">=", "AA", "B"},
    {"greater_than_equal_key", ">", "B", "C"},
    {"greater_past_end", ">", "C", nullptr},
    {"at_most", "<=", "BZ", "B"},
    {"less_than_first", "<", "A", nullptr},
    {"less_than", "<", "C", "B"},
};

class SeekTest : public CasesOnBackends<RecordsetTest, SeekCase> {};

TEST_P(SeekTest, FindsByIndexOrder) {
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    rs.setIndex("CLICOD");
    const bool found = rs.seek(GetParam().op, {QString(GetParam().key)});
    EXPECT_EQ(found, GetParam().found != nullptr);
    EXPECT_EQ(rs.noMatch(), !found);
    if (found) {
        EXPECT_EQ(rs.value("CODICE").toString(), GetParam().found);
    }
}

INSTANTIATE_TEST_SUITE_P(Index, SeekTest,
                         ::testing::Combine(::testing::ValuesIn(kSeeks), kBothBackends),
                         caseOnBackend<SeekCase>);

TEST_P(RecordsetBackendTest, TableTypeKeepsIndexOrderThroughEdits) {
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    EXPECT_EQ(errorOf([&] { rs.seek("=", {"A"}); }), 3019);
    rs.setIndex("CLICOD");
    EXPECT_EQ(codes(rs), QStringList({"A", "B", "C"}));
    rs.addNew();
    rs.setValue("CODICE", "AB");
    rs.update();
    EXPECT_EQ(codes(rs), QStringList({"A", "AB", "B", "C"}));
    ASSERT_TRUE(rs.seek("=", {"A"}));
    rs.edit();
    rs.setValue("CODICE", "D");
    rs.update();
    EXPECT_EQ(rs.value("CODICE").toString(), "D");  // the edited row stays current
    EXPECT_EQ(codes(rs), QStringList({"AB", "B", "C", "D"}));
    EXPECT_EQ(errorOf([&] { rs.setIndex("NESSUNO"); }), err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("CLIENTI").seek("=", {"A"}); }),
              err::OperationNotSupported);
}

// Opening a table to look up one key or to add rows must work without walking it first; the
// row found stays the current one when the walk starts.
TEST_P(RecordsetBackendTest, SeekAndAddBeforeTheRowsAreWalked) {
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    rs.setIndex("CLICOD");
    ASSERT_TRUE(rs.seek("=", {"b"}));
    rs.edit();
    rs.setValue("RAGSOC", "Beta 2");
    rs.update();
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Beta 2");
    rs.moveNext();
    EXPECT_EQ(rs.value("CODICE").toString(), "C");
    ASSERT_TRUE(rs.seek("=", {"A"}));
    Recordset other = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    other.setIndex("CLICOD");
    ASSERT_TRUE(other.seek("=", {"A"}));
    other.deleteRecord();
    EXPECT_EQ(errorOf([&] { other.value("CODICE"); }), 3167);
    other.addNew();
    other.setValue("CODICE", "AA");
    other.update();
    other.setBookmark(other.lastModified());
    EXPECT_EQ(other.value("CODICE").toString(), "AA");
    other.moveNext();
    EXPECT_EQ(other.value("CODICE").toString(), "B");
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 3);
    EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE='B'")
                  .value(0).toString(), "Beta 2");
}

// The row a seek finds before the table is walked reads each type as a walked row does, and an
// edit of a few of its fields keeps the others and reads back what it stored.
TEST_P(RecordsetBackendTest, RowFoundBySeekReadsAndEditsAsAWalkedRow) {
    const QDateTime when(QDate(2024, 3, 5), QTime(10, 30), Qt::UTC);
    m_db.execute("UPDATE CLIENTI SET FIDO = 12.5, SCONTO = 0.1, ATTIVO = True, DATAINS = ?, "
                 "NOTE = 'nota' WHERE CODICE = 'B'", ExecuteMode::FailOnError, {when});
    const std::vector<QVariant> walked = [&] {
        Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'B'");
        std::vector<QVariant> values;
        for (int i = 0; i < rs.fieldCount(); ++i) values.push_back(rs.value(i));
        return values;
    }();
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    rs.setIndex("CLICOD");
    ASSERT_TRUE(rs.seek("=", {"B"}));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        SCOPED_TRACE(rs.field(i).name.toStdString());
        EXPECT_EQ(rs.value(i).typeId(), walked[size_t(i)].typeId());
        EXPECT_EQ(rs.value(i), walked[size_t(i)]);
    }
    rs.edit();
    rs.setValue("RAGSOC", QString::fromUtf8("Beta caffè"));
    rs.setValue("FIDO", 7);
    EXPECT_EQ(rs.value("NOTE").toString(), "nota");  // read from the copy being edited
    rs.update();
    EXPECT_EQ(rs.value("RAGSOC").toString(), QString::fromUtf8("Beta caffè"));
    EXPECT_EQ(rs.value("FIDO").toDouble(), 7.0);
    EXPECT_EQ(rs.value("DATAINS").toDateTime(), when);
    EXPECT_EQ(rs.value("ATTIVO").toInt(), -1);
    rs.edit();  // a second edit starts from what the first one stored
    rs.setValue("NOTE", "seconda");
    rs.update();
    EXPECT_EQ(rs.value("RAGSOC").toString(), QString::fromUtf8("Beta caffè"));
    EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC, NOTE FROM CLIENTI WHERE CODICE = 'B'")
                  .value(1).toString(), "seconda");
}

// Seeks on a table not walked yet: recordsets of one table and index, with as many keys as the
// index has fields or fewer, and an index made again over other fields under the same name.
TEST_P(RecordsetBackendTest, SeeksFollowTheKeysGivenAndTheIndexAsItStands) {
    m_db.createIndex("CLIENTI", Index{"NOMECOD", {{"RAGSOC", false}, {"CODICE", false}}, false,
                                      false, false, false});
    auto seekCode = [&](const QVariantList& keys) {
        Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
        rs.setIndex("NOMECOD");
        return rs.seek("=", keys) ? rs.value("CODICE").toString() : QString("none");
    };
    EXPECT_EQ(seekCode({"Beta", "B"}), "B");
    EXPECT_EQ(seekCode({"Beta"}), "B");
    EXPECT_EQ(seekCode({"Beta", "C"}), "none");
    EXPECT_EQ(seekCode({"gamma", "c"}), "C");
    m_db.dropIndex("CLIENTI", "NOMECOD");
    m_db.createIndex("CLIENTI", Index{"NOMECOD", {{"CODICE", false}, {"RAGSOC", false}}, false,
                                      false, false, false});
    EXPECT_EQ(seekCode({"A", "Alfa"}), "A");
    EXPECT_EQ(seekCode({"Alfa"}), "none");
    EXPECT_EQ(seekCode({"C"}), "C");
}

// A table walked by an index meets the rows without a value first, as Jet keeps them.
TEST_P(RecordsetBackendTest, IndexOrderPutsNullsFirst) {
    m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES ('D')");  // no name: Null
    m_db.createIndex("CLIENTI", Index{"NOME", {{"RAGSOC", false}}, false, false, false, false});
    m_db.createIndex("CLIENTI", Index{"NOMEGIU", {{"RAGSOC", true}}, false, false, false,
                                      false});
    Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    rs.setIndex("NOME");
    EXPECT_EQ(codes(rs), QStringList({"D", "A", "B", "C"}));
    rs.setIndex("NOMEGIU");
    EXPECT_EQ(codes(rs), QStringList({"C", "B", "A", "D"}));
}

TEST_P(RecordsetBackendTest, TransactionsRollBackAndNest) {
    m_db.beginTrans();
    addClient("X", "x");
    m_db.beginTrans();
    addClient("Y", "y");
    m_db.rollback();  // the inner level only
    m_db.commitTrans();
    EXPECT_EQ(codes(*std::make_unique<Recordset>(m_db.openRecordset("CLIENTI"))),
              QStringList({"C", "A", "B", "X"}));
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("CLIENTI");
        rs.deleteRecord();
        addClient("Z", "z");
    }  // no commit: both undone
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 4);
    EXPECT_EQ(errorOf([&] { m_db.commitTrans(); }), err::CommitWithoutBegin);
    reopen();
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 4);
}

// A rollback undoes what an open recordset wrote: its rows show the stored state when read.
TEST_P(RecordsetBackendTest, RowsReadAfterRollbackShowWhatIsStored) {
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI WHERE ID > 0"}) {
        SCOPED_TRACE(source);
        Recordset rs = m_db.openRecordset(source);
        const QString before = rs.value("RAGSOC").toString();
        m_db.beginTrans();
        rs.edit();
        rs.setValue("RAGSOC", "cambiata");
        rs.update();
        EXPECT_EQ(rs.value("RAGSOC").toString(), "cambiata");
        rs.addNew();
        rs.setValue("CODICE", "X");
        rs.setValue("RAGSOC", "nuova");
        rs.update();
        m_db.rollback();
        EXPECT_EQ(rs.value("RAGSOC").toString(), before);
        rs.edit();  // the edit starts from the stored values too
        EXPECT_EQ(rs.value("RAGSOC").toString(), before);
        rs.cancelUpdate();
        rs.setBookmark(rs.lastModified());
        EXPECT_EQ(errorOf([&] { rs.value("CODICE"); }), 3167);
        EXPECT_EQ(rs.recordCount(), 3);
    }
    // Rows without their key cannot be read again: they keep what they showed.
    Recordset names = m_db.openRecordset("SELECT RAGSOC FROM CLIENTI");
    m_db.beginTrans();
    m_db.execute("UPDATE CLIENTI SET RAGSOC = 'z'");
    m_db.rollback();
    EXPECT_FALSE(names.value(0).toString().isEmpty());
}

// Rows of an outer join whose other side has no row are read again after a rollback from the
// side they have: they stay, with what is stored.
TEST_P(RecordsetBackendTest, OuterJoinRowsWithoutTheOtherSideOutliveARollback) {
    Index key{"PrimaryKey", {{"CODCLI", false}}, true, true, false, true};
    m_db.createTable({"NOTE", {textField("CODCLI", 8), textField("TESTO", 20)}, {key}, {}});
    m_db.execute("INSERT INTO NOTE (CODCLI, TESTO) VALUES ('B', 'nota')");
    Recordset rs = m_db.openRecordset(
        "SELECT CLIENTI.CODICE, CLIENTI.RAGSOC, NOTE.TESTO FROM CLIENTI LEFT JOIN NOTE "
        "ON CLIENTI.CODICE = NOTE.CODCLI ORDER BY CLIENTI.CODICE");
    m_db.execute("UPDATE CLIENTI SET RAGSOC = RAGSOC & ' 2'");  // what they read again
    m_db.beginTrans();
    m_db.execute("UPDATE NOTE SET TESTO = 'undone'");
    m_db.rollback();
    QStringList rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << rs.value(0).toString() + "|" + rs.value(1).toString() + "|" +
                    rs.value(2).toString();
    EXPECT_EQ(rows, QStringList({"A|Alfa 2|", "B|Beta 2|nota", "C|Gamma 2|"}));
    EXPECT_EQ(rs.recordCount(), 3);
}

// Finds with Jet criteria over rows C, A, B whose DATAINS are 1, 2, 3 January 2025.
struct FindCase {
    const char* id;
    const char* criterion;
    int how;            // 0 first, 1 last, 2 next from the first row, 3 previous from the last row
    const char* found;  // nullptr = no match
};

const FindCase kFinds[] = {
    {"text_equal", "CODICE='a'", 0, "A"},
    {"number", "ID=3", 0, "B"},
    {"date_literal", "DATAINS=#01/02/2025#", 0, "A"},
    {"like_wildcards", "RAGSOC LIKE '*ta'", 1, "B"},
    {"next_skips_current", "ID>=1", 2, "A"},
    {"previous", "ID<3", 3, "A"},
    {"no_match", "CODICE='Q'", 0, nullptr},
    {"and_or", "CODICE='B' OR (ID=1 AND ATTIVO=False)", 1, "B"},
};

class FindTest : public RecordsetTest {
protected:
    void SetUp() override {
        RecordsetTest::SetUp();
        Recordset rs = m_db.openRecordset("CLIENTI");
        for (int day = 1; !rs.eof(); rs.moveNext(), ++day) {
            rs.edit();
            rs.setValue("DATAINS", QDateTime(QDate(2025, 1, day), QTime(0, 0), Qt::UTC));
            rs.update();
        }
    }
};

class FindCriterionTest : public CasesOnBackends<FindTest, FindCase> {};

TEST_P(FindCriterionTest, TableAndQueryRecordsetsAgree) {
    // A union's rows belong to no one table: the server still needs a name for them.
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI WHERE ID > 0",
                               "SELECT * FROM CLIENTI WHERE ID < 2 UNION "
                               "SELECT * FROM CLIENTI WHERE ID >= 2 ORDER BY ID"}) {
        SCOPED_TRACE(source);
        Recordset rs = m_db.openRecordset(source);
        const FindCase& c = GetParam();
        bool found = false;
        switch (c.how) {
        case 0: found = rs.findFirst(c.criterion); break;
        case 1: found = rs.findLast(c.criterion); break;
        case 2: found = rs.findNext(c.criterion); break;
        default: rs.moveLast(); found = rs.findPrevious(c.criterion); break;
        }
        EXPECT_EQ(found, c.found != nullptr);
        EXPECT_EQ(rs.noMatch(), !found);
        if (found) {
            EXPECT_EQ(rs.value("CODICE").toString(), c.found);
        }
    }
}

class FindBackendTest : public OnBackends<FindTest> {};

// Finds in a loop share one translated criterion: each must still look for its own value.
TEST_P(FindBackendTest, RepeatedFindsLookForTheirOwnValues) {
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI WHERE ID > 0"}) {
        SCOPED_TRACE(source);
        Recordset rs = m_db.openRecordset(source);
        QStringList seen;
        for (const char* code : {"b", "C", "a", "Q", "a"}) {
            const QString criterion = QString("CODICE = '%1'").arg(code);
            seen << (rs.findFirst(criterion) ? rs.value("CODICE").toString() : "-");
        }
        EXPECT_EQ(seen, QStringList({"B", "C", "A", "-", "A"}));
        EXPECT_TRUE(rs.findFirst("ID = 3"));
        EXPECT_EQ(rs.value("CODICE").toString(), "B");
        EXPECT_FALSE(rs.findFirst("ID = 3.5"));
        EXPECT_EQ(rs.value("CODICE").toString(), "B");
        // The row found is placed among the others: the walk goes on from it (rows C, A, B).
        ASSERT_TRUE(rs.findFirst("CODICE = 'A'"));
        rs.moveNext();
        EXPECT_EQ(rs.value("CODICE").toString(), "B");
        EXPECT_TRUE(rs.findPrevious("CODICE = 'C'"));
        EXPECT_EQ(rs.absolutePosition(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FindBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

INSTANTIATE_TEST_SUITE_P(Criteria, FindCriterionTest,
                         ::testing::Combine(::testing::ValuesIn(kFinds), kBothBackends),
                         caseOnBackend<FindCase>);

TEST_P(RecordsetBackendTest, FilterAndSortMakeANewRecordset) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.setFilter("CODICE <> 'A'");
    rs.setSort("RAGSOC DESC");
    Recordset derived = rs.openRecordset();
    EXPECT_EQ(derived.fieldCount(), rs.fieldCount());
    EXPECT_EQ(codes(derived), QStringList({"C", "B"}));
    derived.moveFirst();
    derived.edit();
    derived.setValue("RAGSOC", "Gamma 2");
    derived.update();
    EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE='C'")
                  .value("RAGSOC").toString(), "Gamma 2");
    derived.requery();
    EXPECT_EQ(derived.recordCount(), 2);
}

TEST_P(RecordsetBackendTest, JoinDynasetEditsAndAddsInBaseTables) {
    Index key{"PrimaryKey", {{"CODCLI", false}, {"CODDIT", false}}, true, true, false, true};
    m_db.createTable({"CLIDITT", {textField("CODCLI", 8), textField("CODDIT", 8),
                                  textField("POSTIT", 20)}, {key}, {}});
    Recordset terms = m_db.openRecordset("CLIDITT");
    for (const char* cli : {"A", "B"}) {
        terms.addNew();
        terms.setValue("CODCLI", cli);
        terms.setValue("CODDIT", "F1");
        terms.update();
    }
    // Without CLIDITT's key in the result its rows cannot be told apart.
    Recordset keyless = m_db.openRecordset(
        "SELECT CLIENTI.*, CLIDITT.CODDIT, CLIDITT.POSTIT FROM CLIENTI INNER JOIN CLIDITT "
        "ON CLIENTI.CODICE = CLIDITT.CODCLI ORDER BY CLIENTI.CODICE");
    keyless.moveLast();
    keyless.edit();
    keyless.setValue("POSTIT", "wrong row?");
    EXPECT_EQ(errorOf([&] { keyless.update(); }), 3073);
    Recordset rs = m_db.openRecordset(
        "SELECT CLIENTI.*, CLIDITT.* FROM CLIENTI INNER JOIN CLIDITT "
        "ON CLIENTI.CODICE = CLIDITT.CODCLI ORDER BY CLIENTI.CODICE");
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveLast();
    rs.edit();
    rs.setValue("CLIDITT.POSTIT", "nota");
    rs.setValue("RAGSOC", "Beta srl");
    rs.update();
    EXPECT_EQ(m_db.openRecordset("SELECT POSTIT FROM CLIDITT WHERE CODCLI='B'")
                  .value("POSTIT").toString(), "nota");
    EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE='B'")
                  .value("RAGSOC").toString(), "Beta srl");
    rs.addNew();
    rs.setValue("CODICE", "N");
    rs.setValue("CODCLI", "N");
    rs.setValue("CODDIT", "F2");
    rs.update();
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 4);
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIDITT WHERE CODDIT='F2'").recordCount(), 1);
}

// A column listed twice, by the star and by name, writes whichever copy was set.
TEST_F(RecordsetTest, AColumnListedTwiceIsWrittenThroughEitherCopy) {
    m_db.execute("CREATE TABLE DOPPIA (ID LONG PRIMARY KEY, NOME TEXT(20))");
    m_db.execute("INSERT INTO DOPPIA (ID, NOME) VALUES (1, 'prima')");
    Recordset rs = m_db.openRecordset("SELECT *, DOPPIA.NOME FROM DOPPIA");
    for (const char* nome : {"DOPPIA.NOME", "NOME"}) {
        rs.edit();
        rs.setValue(nome, QString::fromLatin1(nome));
        rs.update();
        EXPECT_EQ(m_db.openRecordset("SELECT NOME FROM DOPPIA").value(0).toString(),
                  QString::fromLatin1(nome));
    }
}

// A deletion a rollback undoes shows again in the open recordset, as an undone edit does; one
// that stands stays hidden. Rows C, A, B; each case starts on C.
struct DeletionCase {
    const char* id;
    void (*run)(Database& db, Recordset& rs);
    QStringList codes;
};

void deleteSecond(Recordset& rs) {
    rs.moveFirst();
    rs.moveNext();
    rs.deleteRecord();
}

const DeletionCase kDeletions[] = {
    {"rolled_back",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         deleteSecond(rs);
         db.rollback();
     },
     {"C", "A", "B"}},
    {"inner_committed_outer_rolled_back",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         db.beginTrans();
         deleteSecond(rs);
         db.commitTrans();
         db.rollback();
     },
     {"C", "A", "B"}},
    {"inner_rolled_back_outer_committed",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         db.beginTrans();
         deleteSecond(rs);
         db.rollback();
         db.commitTrans();
     },
     {"C", "A", "B"}},
    {"committed_then_other_rollback",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         deleteSecond(rs);
         db.commitTrans();
         db.beginTrans();
         db.rollback();
     },
     {"C", "B"}},
    {"earlier_rollback_undoes_nothing_later",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         db.rollback();
         db.beginTrans();
         deleteSecond(rs);
         db.commitTrans();
     },
     {"C", "B"}},
    {"rollback_inside_after_delete",
     [](Database& db, Recordset& rs) {
         db.beginTrans();
         deleteSecond(rs);
         db.beginTrans();
         db.rollback();  // a level opened after the deletion
         db.commitTrans();
     },
     {"C", "B"}},
    // The last row's place is taken by a new row: an unrelated rollback must not bring the
    // deleted row back showing the new one.
    {"outside_transaction_place_reused",
     [](Database& db, Recordset& rs) {
         rs.moveLast();
         rs.deleteRecord();
         Recordset other = db.openRecordset("CLIENTI");
         other.addNew();
         other.setValue("CODICE", "D");
         other.update();
         db.beginTrans();
         db.rollback();
     },
     {"C", "A"}},
};

class DeletionTest : public CasesOnBackends<RecordsetTest, DeletionCase> {};

TEST_P(DeletionTest, RollbackShowsUndoneDeletionsOnly) {
    for (const char* source : {"CLIENTI", "SELECT * FROM CLIENTI WHERE ID > 0",
                               "SELECT CODICE, RAGSOC FROM CLIENTI"}) {
        SCOPED_TRACE(source);
        m_db.execute("DELETE FROM CLIENTI");  // every source starts from rows C, A, B
        for (const auto& [code, name] : {std::pair{"C", "Gamma"}, {"A", "Alfa"}, {"B", "Beta"}})
            addClient(code, name);
        Recordset rs = m_db.openRecordset(source);
        Recordset clone = rs.clone();
        GetParam().run(m_db, rs);
        EXPECT_EQ(codes(rs), GetParam().codes);
        EXPECT_EQ(rs.recordCount(), GetParam().codes.size());
        EXPECT_EQ(codes(clone), GetParam().codes);
        if (GetParam().codes.contains("A")) {  // the row shown again can be edited again
            rs.moveFirst();
            rs.moveNext();
            rs.edit();
            rs.setValue("RAGSOC", "di nuovo");
            rs.update();
            EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE='A'")
                          .value(0).toString(), "di nuovo");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transactions, DeletionTest,
                         ::testing::Combine(::testing::ValuesIn(kDeletions), kBothBackends),
                         caseOnBackend<DeletionCase>);

// A query over one table's rows writes back to exactly the row it shows, even where another row
// holds the same values; LOG has no key and rows (1,'a'), (1,'a'), (2,'b') in that order.
struct QueryRowCase {
    const char* id;
    const char* source;
    int position;              // the row edited, in the recordset's order
    const char* stored;        // every Y in storage order after the edit
};

const QueryRowCase kQueryRows[] = {
    {"all_fields_twin_row", "SELECT * FROM LOG", 1, "a|z|b"},
    {"alias_and_where", "SELECT L.Y FROM LOG AS L WHERE L.X = 1", 1, "a|z|b"},
    {"sorted_by_position", "SELECT Y, X FROM LOG ORDER BY 2 DESC, 1", 0, "a|a|z"},
    {"expression_beside", "SELECT X * 2 AS D, Y FROM LOG WHERE X > 1", 0, "a|a|z"},
};

class QueryRowTest : public CasesOnBackends<DatabaseTest, QueryRowCase> {};

TEST_P(QueryRowTest, EditWritesTheRowShown) {
    m_db.createTable({"LOG", {typedField("X", FieldType::Long), textField("Y", 5)}, {}, {}});
    m_db.execute("INSERT INTO LOG (X, Y) VALUES (1, 'a')");
    m_db.execute("INSERT INTO LOG (X, Y) VALUES (1, 'a')");
    m_db.execute("INSERT INTO LOG (X, Y) VALUES (2, 'b')");
    const QueryRowCase& c = GetParam();
    Recordset rs = m_db.openRecordset(c.source);
    rs.setAbsolutePosition(c.position);
    rs.edit();
    rs.setValue("Y", "z");
    rs.update();
    EXPECT_EQ(rs.value("Y").toString(), "z");
    QStringList stored;
    for (Recordset all = m_db.openRecordset("LOG"); !all.eof(); all.moveNext())
        stored << all.value("Y").toString();
    EXPECT_EQ(stored.join('|'), c.stored);
    rs.deleteRecord();
    EXPECT_EQ(m_db.openRecordset("LOG").recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(OneTable, QueryRowTest,
                         ::testing::Combine(::testing::ValuesIn(kQueryRows), kBothBackends),
                         caseOnBackend<QueryRowCase>);

// Nz gives what it returns: a Date/Time field with a text default reads as text either way.
TEST_P(RecordsetBackendTest, NzOverDateWithTextDefault) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.edit();
    rs.setValue("DATAINS", QDateTime(QDate(2025, 3, 31), QTime(0, 0), Qt::UTC));
    rs.update();
    QStringList shown;
    for (Recordset q = m_db.openRecordset(
             "SELECT Nz(DATAINS, 'mai') AS D, Nz(DATAINS, Null) AS N FROM CLIENTI ORDER BY ID");
         !q.eof(); q.moveNext()) {
        shown << q.value("D").toString();
        if (!q.value("N").isNull()) {  // a Null default leaves a date a date
            EXPECT_EQ(q.value("N").toDateTime().date(), QDate(2025, 3, 31));
        }
    }
    EXPECT_EQ(shown, QStringList({"31/03/2025", "mai", "mai"}));
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM CLIENTI WHERE Nz(DATAINS, 'mai') = 'mai'")
                  .value(0).toInt(), 2);
}

// Currency keeps four decimals, rounded half to even on the decimal value written.
struct CurrencyCase {
    const char* id;
    double written;
    double stored;
};

const CurrencyCase kCurrency[] = {
    {"four_decimals_kept", 12.3456, 12.3456},
    {"whole", -250, -250},
    {"fifth_decimal_rounds", 1.23456, 1.2346},
    {"binary_noise_hidden", 0.1 + 0.2, 0.3},
    {"half_to_even_down", 1.00005, 1.0},
    {"half_to_even_up", -2.00015, -2.0002},
    {"large_amount", 98765432109.8765, 98765432109.8765},
};

class CurrencyTest : public CasesOnBackends<RecordsetTest, CurrencyCase> {};

TEST_P(CurrencyTest, StoresFourDecimals) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.edit();
    rs.setValue("FIDO", GetParam().written);
    EXPECT_EQ(rs.value("FIDO").toDouble(), GetParam().stored);
    rs.update();
    // The row edited is the first by ID: a server keeps an updated row elsewhere.
    EXPECT_EQ(m_db.openRecordset("SELECT FIDO FROM CLIENTI ORDER BY ID").value(0).toDouble(),
              GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, CurrencyTest,
                         ::testing::Combine(::testing::ValuesIn(kCurrency), kBothBackends),
                         caseOnBackend<CurrencyCase>);

// plainValue answers what value() gives, with no QVariant made for Null and plain numbers.
// expected: the kind value() stands for; number: its number where it is one.
struct PlainCase {
    const char* id;
    const char* field;
    QVariant written;
    PlainValue::Kind expected;
    double number;
};

const PlainCase kPlain[] = {
    {"double", "PESO", 2.5, PlainValue::Double, 2.5},
    {"double_whole", "PESO", 3, PlainValue::Double, 3},  // an int written reads as a double
    {"currency", "FIDO", 1.23456, PlainValue::Double, 1.2346},
    {"single", "SCONTO", 0.1, PlainValue::Double, double(0.1f)},
    {"long", "PUNTI", 7, PlainValue::Int, 7},
    {"long_negative", "PUNTI", -2147483647, PlainValue::Int, -2147483647},
    {"long_null", "PUNTI", QVariant(), PlainValue::Null, 0},
    {"double_null", "PESO", QVariant(), PlainValue::Null, 0},
    {"yes", "ATTIVO", true, PlainValue::Int, -1},
    {"no", "ATTIVO", false, PlainValue::Int, 0},
    {"text_of_a_number", "CODICE", "12", PlainValue::Other, 0},
    {"text_null", "CODICE", QVariant(), PlainValue::Null, 0},
    {"memo", "NOTE", "3.5", PlainValue::Other, 0},
    {"date", "DATAINS", QDateTime(QDate(2025, 3, 31), QTime(12, 0), Qt::UTC),
     PlainValue::Other, 0},
};

class PlainValueTest : public CasesOnBackends<RecordsetTest, PlainCase> {
protected:
    void SetUp() override {
        RecordsetTest::SetUp();
        m_db.addField("CLIENTI", typedField("PUNTI", FieldType::Long));
        m_db.addField("CLIENTI", typedField("PESO", FieldType::Double));
    }
    // rs's field as plainValue gives it, checked against value() and the case.
    void expectPlain(const Recordset& rs, const char* where) {
        SCOPED_TRACE(where);
        const int i = rs.fieldIndex(GetParam().field);
        QVariant other = QStringLiteral("untouched");
        const PlainValue p = rs.plainValue(i, other);
        const QVariant v = rs.value(i);
        ASSERT_EQ(p.kind, GetParam().expected);
        switch (p.kind) {
        case PlainValue::Null:
            EXPECT_FALSE(v.isValid());
            break;
        case PlainValue::Int:
            EXPECT_EQ(v.typeId(), QMetaType::Int);
            EXPECT_EQ(p.number, v.toInt());
            EXPECT_EQ(p.number, GetParam().number);
            break;
        case PlainValue::Double:
            EXPECT_EQ(v.typeId(), QMetaType::Double);
            EXPECT_EQ(p.number, v.toDouble());
            EXPECT_EQ(p.number, GetParam().number);
            break;
        case PlainValue::Other:
            EXPECT_EQ(other.typeId(), v.typeId());
            EXPECT_EQ(other, v);
            return;
        }
        EXPECT_EQ(other, QStringLiteral("untouched"));
    }
    void write(Recordset& rs) {
        rs.edit();
        rs.setValue(GetParam().field, GetParam().written);
    }
};

TEST_P(PlainValueTest, ReadsAsValueDoes) {
    {
        Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
        write(rs);
        expectPlain(rs, "set in the edit");
        rs.update();
        expectPlain(rs, "written");
    }
    Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
    expectPlain(rs, "read from the archive");
    rs.edit();
    expectPlain(rs, "an edit that did not set it");
    rs.setValue("RAGSOC", "Altro");
    rs.update();
    expectPlain(rs, "another field written");
}

// storedText gives the bytes value() decodes a text from, wherever the row holds them so: a
// row walked forward, one found by seek, an edit's field not set; none for the rest.
TEST_P(RecordsetBackendTest, StoredTextIsWhatTheTextIsReadFrom) {
    m_db.execute("UPDATE CLIENTI SET RAGSOC = 'Citt\u00e0 ', NOTE = 'n', FIDO = 5 "
                 "WHERE CODICE = 'B'", ExecuteMode::FailOnError);
    const auto stored = [](const Recordset& rs, const char* field) {
        return rs.storedText(rs.fieldIndex(QLatin1String(field)));
    };
    const auto expectStored = [&](const Recordset& rs, const char* field, const char* where) {
        SCOPED_TRACE(where);
        const std::optional<QByteArrayView> bytes = stored(rs, field);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(QString::fromUtf8(*bytes), rs.value(QLatin1String(field)).toString());
    };
    Recordset walk = m_db.openRecordset("CLIENTI", RecordsetType::ForwardOnly);
    for (; !walk.eof(); walk.moveNext()) expectStored(walk, "RAGSOC", "walked forward");

    Recordset table = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    table.setIndex("CLICOD");
    ASSERT_TRUE(table.seek("=", {"b"}));
    expectStored(table, "RAGSOC", "found by seek");
    expectStored(table, "NOTE", "a memo");
    EXPECT_EQ(*stored(table, "RAGSOC"), QByteArrayView("Citt\xc3\xa0 "));
    EXPECT_FALSE(stored(table, "FIDO")) << "a number";
    EXPECT_FALSE(stored(table, "DATAINS")) << "Null";
    table.edit();
    expectStored(table, "RAGSOC", "an edit that did not set it");
    table.setValue("RAGSOC", "Altro");
    EXPECT_FALSE(stored(table, "RAGSOC")) << "set in the edit";
    expectStored(table, "CODICE", "another field of the edit");
    table.update();
    EXPECT_EQ(table.value("RAGSOC").toString(), "Altro");
}

// sameValue answers as comparing the two values would: of one type and equal, a Null only
// with a Null. Every field of a row found by seek against every field of each row walked, and
// an edit's set field too; only a date's value, or a field set in the edit, may go untold.
TEST_P(RecordsetBackendTest, SameValueIsWhatComparingTheValuesTells) {
    m_db.addField("CLIENTI", typedField("PUNTI", FieldType::Long));
    m_db.addField("CLIENTI", typedField("PESO", FieldType::Double));
    const QDateTime giorno(QDate(2025, 3, 31), QTime(12, 0), Qt::UTC);
    const QVariantMap righe[] = {
        {{"CODICE", "S1"}, {"RAGSOC", "Rossi"}, {"NOTE", "Rossi"}, {"PUNTI", 5}, {"PESO", 5},
         {"FIDO", 5}, {"SCONTO", 0.5}, {"ATTIVO", true}, {"DATAINS", giorno}},
        {{"CODICE", "S2"}, {"RAGSOC", "rossi"}, {"PUNTI", -1}, {"PESO", 5.0000001},
         {"SCONTO", 0.5}, {"ATTIVO", true}},
        {{"CODICE", "S3"}, {"RAGSOC", "Citt\u00e0"}, {"NOTE", "5"}, {"FIDO", 0.5},
         {"ATTIVO", false}, {"DATAINS", giorno}},
    };
    for (const QVariantMap& riga : righe) {
        Recordset rs = m_db.openRecordset("CLIENTI");
        rs.addNew();
        for (auto it = riga.begin(); it != riga.end(); ++it) rs.setValue(it.key(), it.value());
        rs.update();
    }
    const auto uguali = [](const QVariant& x, const QVariant& y) {
        if (x.isNull() || y.isNull()) return x.isNull() && y.isNull();
        return x.typeId() == y.typeId() && x == y;
    };
    const auto confronta = [&](const Recordset& a, const Recordset& b, const QString& dove) {
        for (int i = 0; i < a.fieldCount(); ++i) {
            for (int j = 0; j < b.fieldCount(); ++j) {
                SCOPED_TRACE((dove + ' ' + a.field(i).name + '/' + b.field(j).name).toStdString());
                const QVariant x = a.value(i), y = b.value(j);
                const std::optional<bool> detto = a.sameValue(i, b, j);
                if (detto) {
                    EXPECT_EQ(*detto, uguali(x, y));
                    continue;
                }
                const bool data = x.typeId() == QMetaType::QDateTime ||
                                  y.typeId() == QMetaType::QDateTime;
                EXPECT_TRUE(data || a.editMode() != EditMode::None) << "left untold";
            }
        }
    };
    for (const QVariantMap& riga : righe) {
        const QString codice = riga.value("CODICE").toString();
        Recordset trovata = m_db.openRecordset("CLIENTI", RecordsetType::Table);
        trovata.setIndex("CLICOD");
        ASSERT_TRUE(trovata.seek("=", {codice}));
        Recordset walk = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY CODICE",
                                            RecordsetType::ForwardOnly);
        for (; !walk.eof(); walk.moveNext()) {
            const QString coppia = codice + '-' + walk.value("CODICE").toString();
            confronta(trovata, walk, coppia);
            confronta(walk, trovata, coppia + " reversed");
        }
        trovata.edit();
        trovata.setValue("RAGSOC", "Rossi");
        trovata.setValue("PUNTI", 5);
        walk = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY CODICE",
                                  RecordsetType::ForwardOnly);
        confronta(trovata, walk, codice + " edited");
        trovata.cancelUpdate();
    }
}

// A row another cursor changed reads its new value: through a clone at once, through a
// recordset of its own once read again, and a table's row written in its index order.
TEST_P(PlainValueTest, ReadsWhatAnotherCursorWrote) {
    Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
    Recordset own = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY ID");
    QVariant other;
    own.plainValue(own.fieldIndex(GetParam().field), other);  // its rows read before the write
    Recordset clone = rs.clone();
    write(clone);
    clone.update();
    expectPlain(rs, "a clone wrote it");
    own.requery();
    expectPlain(own, "read again");

    // The row first in the index's order: the one written above where the case writes the
    // index's field, so no other row takes its code.
    Recordset table = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    table.setIndex("CLICOD");
    table.moveFirst();
    write(table);
    table.update();  // the row written stays current, wherever its index places it
    expectPlain(table, "a table in its index order");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlainValueTest,
                         ::testing::Combine(::testing::ValuesIn(kPlain), kBothBackends),
                         caseOnBackend<PlainCase>);

INSTANTIATE_TEST_SUITE_P(Backends, RecordsetBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test
