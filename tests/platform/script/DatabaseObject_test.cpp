// Scripts over a real database file: reading, field types, editing, Execute and engine errors.
#include "ScriptTestHost.h"

#include "platform/db/Recordset.h"
#include "platform/script/DatabaseObject.h"
#include "platform/script/DbEngineObject.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// Runs scripts on a new database file, made for each test with two CLIENTI rows, and checks what
// they pass to Out.Add. run joins the calls with |, and within a call the values are separated by
// commas. Db and DbEngine are both built on m_db, so the scripts and the C++ checks work on the
// same data. A script error that isn't trapped leaves run as a ScriptError.
class DatabaseScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = db::Database::create(m_dir.file(QStringLiteral("ordivo.db")));
        // The constraint name PK is also the index name that a script later gives to rs.Index.
        m_db.execute(QStringLiteral(
                         "CREATE TABLE CLIENTI (CODICE TEXT(10) CONSTRAINT PK PRIMARY KEY, "
                         "RAGSOC TEXT(50), FIDO CURRENCY, ATTIVO YESNO, DATA DATETIME)"),
                     db::ExecuteMode::FailOnError);
        m_db.execute(QStringLiteral("INSERT INTO CLIENTI VALUES ('C01', 'Rossi', 0.1, True, "
                                    "#12/31/2024#)"),
                     db::ExecuteMode::FailOnError);
        m_db.execute(QStringLiteral("INSERT INTO CLIENTI VALUES ('C02', 'Bianchi', 0.2, False, "
                                    "Null)"),
                     db::ExecuteMode::FailOnError);
        m_host.addObject(QStringLiteral("Db"), std::make_shared<DatabaseObject>(m_db));
        m_host.addObject(QStringLiteral("DbEngine"), std::make_shared<DbEngineObject>(m_db));
        m_host.addObject(QStringLiteral("Out"), m_out);
    }

    QString run(const QString& code)
    {
        m_host.addCode(code);
        return m_out->lines.join(u'|');
    }

    // Members are destroyed in reverse order, so m_db has to stay after m_dir: the database goes
    // before the folder that holds its file.
    ordivo::test::TempFolder m_dir;
    db::Database m_db;
    ScriptControl m_host;
    std::shared_ptr<OutputObject> m_out = std::make_shared<OutputObject>();
};

TEST_F(DatabaseScripts, ReadsRowsWithTheFieldsTypes)
{
    // rs("FIDO") is a Field that acts as its value where one is needed: TypeName says Field, but
    // VarType gives 6, Currency. The sum 0.1 + 0.2 prints as 0,3 with a decimal comma, so the last
    // line holds three values, not four.
    const QString out = run(QStringLiteral(
        "Set rs = Db.OpenRecordset(\"SELECT * FROM CLIENTI ORDER BY CODICE\", 4)\n"
        "Do Until rs.EOF\n"
        "  tot = tot + rs(\"FIDO\")\n"
        "  Out.Add rs(\"CODICE\") & \" \" & rs.Fields(\"RAGSOC\").Value, rs(\"ATTIVO\").Value, "
        "TypeName(rs(\"FIDO\").Value), IsNull(rs(\"DATA\").Value), IsNull(rs(\"DATA\")), "
        "VarType(rs(\"FIDO\")), TypeName(rs(\"FIDO\"))\n"
        "  rs.MoveNext\n"
        "Loop\n"
        "Out.Add tot, TypeName(tot), rs.RecordCount"));
    EXPECT_EQ(out, QStringLiteral("C01 Rossi,True,Currency,False,False,6,Field|"
                                  "C02 Bianchi,False,Currency,True,True,6,Field|0,3,Currency,2"));
}

// An object added with its members global answers to their bare names; the script's own
// names and the built-in functions come first, and an unknown name is still an error.
TEST_F(DatabaseScripts, GlobalMembersAnswerToBareNames)
{
    m_host.addObject(QStringLiteral("DbStampe"), std::make_shared<DatabaseObject>(m_db), true);
    // Name has to give mia, from the script's function, while OpenRecordset isn't defined by the
    // script and so reaches DbStampe. The object still answers to its own name.
    const QString out = run(QStringLiteral(
        "Function Name()\n  Name = \"mia\"\nEnd Function\n"
        "Set rs = OpenRecordset(\"SELECT RAGSOC FROM CLIENTI ORDER BY CODICE\")\n"
        "Out.Add rs(\"RAGSOC\"), Name, Len(\"abc\"), TypeName(DbStampe)"));
    EXPECT_EQ(out, QStringLiteral("Rossi,mia,3,Database"));
    EXPECT_THROW(m_host.addCode(QStringLiteral("x = NonEsiste(1)")), ScriptError);
}

TEST_F(DatabaseScripts, FieldObjectFollowsTheCurrentRecordAndFieldsEnumerate)
{
    // a keeps the value C01, but f belongs to the recordset and reads C02 after MoveNext. That row
    // has a Null date, and Day(Null) & "" is an empty string, so the last line starts with a
    // comma. Seek then moves back to C01, hence Rossi.
    const QString out = run(QStringLiteral(
        "Set rs = Db.OpenRecordset(\"CLIENTI\", 1)\n"
        "rs.Index = \"PK\"\n"
        "Set f = rs(\"CODICE\")\n"
        "a = f.Value\nrs.MoveNext\nOut.Add a, f, f.Name, rs.Fields.Count\n"
        "For Each fld In rs.Fields\nnames = names & fld.Name & \";\"\nNext\nOut.Add names\n"
        "Out.Add Day(rs.Fields(4).Value) & \"\", rs.Seek(\"=\", \"C01\"), rs(\"RAGSOC\")"));
    EXPECT_EQ(out, QStringLiteral("C01,C02,CODICE,5|CODICE;RAGSOC;FIDO;ATTIVO;DATA;|,True,Rossi"));
}

TEST_F(DatabaseScripts, AddNewEditAndExecuteReachTheFile)
{
    run(QStringLiteral(
        "Set rs = Db.OpenRecordset(\"CLIENTI\")\n"
        "rs.AddNew\nrs(\"CODICE\") = \"C03\"\nrs(\"RAGSOC\") = \"Verdi\"\nrs(\"FIDO\") = 12.345\n"
        "rs(\"ATTIVO\") = True\nrs.Update\n"
        "If rs.FindFirst(\"CODICE = 'C01'\") Then\nrs.Edit\nrs.Fields(\"RAGSOC\") = \"Rossi Spa\"\n"
        "rs.Update\nEnd If\n"
        "Db.Execute \"UPDATE CLIENTI SET FIDO = FIDO * 2 WHERE CODICE = 'C02'\", 128\n"
        "Out.Add Db.RecordsAffected"));
    EXPECT_EQ(m_out->lines, QStringList({QStringLiteral("1")}));
    // Reads through a new recordset, not the script's own. Only C02 is doubled, 0.2 to 0.4, and
    // True comes back as -1.
    db::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC, FIDO, ATTIVO FROM CLIENTI ORDER BY CODICE"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.value(0).toString() + u' ' + rs.value(1).toString() + u' '
                    + QString::number(rs.value(2).toDouble()) + u' '
                    + QString::number(rs.value(3).toInt());
    EXPECT_EQ(rows, QStringList({QStringLiteral("C01 Rossi Spa 0.1 -1"),
                                 QStringLiteral("C02 Bianchi 0.4 0"),
                                 QStringLiteral("C03 Verdi 12.345 -1")}));
}

TEST_F(DatabaseScripts, EngineErrorsKeepTheirNumbersAndCanBeTrapped)
{
    // Err.Clear between the cases ties each number to its own statement: 3022 duplicate key, 3021
    // no current record, 3265 unknown field, 3078 missing table. The unknown field is asked of a
    // recordset without rows, so the name must be checked before the row.
    const QString out = run(QStringLiteral(
        "On Error Resume Next\n"
        "Db.Execute \"INSERT INTO CLIENTI (CODICE) VALUES ('C01')\", 128\n"
        "Out.Add Err.Number\nErr.Clear\n"
        "Set rs = Db.OpenRecordset(\"SELECT * FROM CLIENTI WHERE CODICE = 'X'\")\n"
        "x = rs(\"CODICE\").Value\nOut.Add Err.Number, rs.EOF\nErr.Clear\n"
        "x = rs(\"NESSUNO\")\nOut.Add Err.Number\nErr.Clear\n"
        "Set rs = Db.OpenRecordset(\"SELECT * FROM TABELLA_ASSENTE\")\nOut.Add Err.Number"));
    EXPECT_EQ(out, QStringLiteral("3022|3021,True|3265|3078"));
}

TEST_F(DatabaseScripts, TransactionsThroughTheEngine)
{
    // The rollback brings back both rows, so the first count is 2. Workspaces(0) then commits one
    // delete, which leaves 1.
    const QString out = run(QStringLiteral(
        "DbEngine.BeginTrans\nDb.Execute \"DELETE FROM CLIENTI\"\nDbEngine.Rollback\n"
        "Out.Add Db.OpenRecordset(\"SELECT COUNT(*) FROM CLIENTI\")(0)\n"
        "DbEngine.Workspaces(0).BeginTrans\n"
        "Db.Execute \"DELETE FROM CLIENTI WHERE CODICE = 'C02'\"\n"
        "DbEngine.Workspaces(0).CommitTrans\n"
        "Out.Add Db.OpenRecordset(\"SELECT COUNT(*) FROM CLIENTI\")(0)"));
    EXPECT_EQ(out, QStringLiteral("2|1"));
}

TEST_F(DatabaseScripts, OtherDatabasesOpenAndCreate)
{
    // arg replaces all three %1 with the folder. The file is created with a backslash and opened
    // with a slash, so both must lead to the same path.
    const QString out = run(QStringLiteral(
        "Set nuovo = DbEngine.CreateDatabase(\"%1\\export.db\")\n"
        "nuovo.Execute \"CREATE TABLE T (A LONG)\"\nnuovo.Execute \"INSERT INTO T VALUES (7)\"\n"
        "nuovo.Close\n"
        "Set altro = DbEngine.OpenDatabase(\"%1/export.db\", False, True)\n"
        "Out.Add altro.OpenRecordset(\"T\")(\"A\")\n"
        "On Error Resume Next\nSet x = DbEngine.OpenDatabase(\"%1/nessuna/x.db\")\n"
        "Out.Add Err.Number").arg(m_dir.path()));
    EXPECT_EQ(out, QStringLiteral("7|3024"));
}

TEST_F(DatabaseScripts, UntrappedEngineErrorStopsWithItsNumberAndLine)
{
    try {
        run(QStringLiteral("x = 1\nDb.Execute \"DELETE FROM NIENTE\", 128"));
        // Reached only when the script ends without an error, which would otherwise pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), 3078);
        // Lines count from 1, and the failing Execute is on the second.
        EXPECT_EQ(e.line(), 2);
    }
}

}  // namespace
}  // namespace ordivo::script::test
