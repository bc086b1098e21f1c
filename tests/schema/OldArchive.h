// An archive made old by the test: today's archive with the version set back and the objects
// a block mends taken back to their old shape, upgraded through the real catalogue.
#pragma once

#include "schema/AggiornaArchivi.h"
#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"
#include "schema/UpgradeStep.h"
#include "schema/UpgradeSteps.h"
#include "schema/VersioneDB.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace ordivo::schema {

using test::ArchiveTest;
using test::ScriptedPrompter;

// Sets up an archive in an older state, upgrades it and compares the result with today's
// definitions. The old state comes from startAt(), setVersion(), plainClientIndex() or SQL through
// exec(), and has to be complete before upgrade() or run(), because the stored version decides
// which blocks apply. The result is then read back as rows, as a single value, as a digest of the
// whole archive, or field by field and index by index. SeriesTest replaces what the blocks do with
// a recorder, so it shows which blocks run and not what they change.
inline void exec(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    db.execute(sql, db::ExecuteMode::FailOnError, params);
}

// A query's rows, cells joined by "|", Null as "(null)".
inline QStringList column(db::Database& db, const QString& sql)
{
    QStringList out;
    // Rows keep the order the query gives them, so a comparison with a fixed list needs an ORDER
    // BY. A row holding Null, an empty text and 5 becomes "(null)||5".
    for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
         rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.value(i).isNull() ? QStringLiteral("(null)") : rs.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

// Every table's definition and rows, and the catalogue's own, as one digest.
inline QByteArray archiveDigest(db::Database& db, const QStringList& skipFields = {})
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = db.tableNames();
    // Sorted, so that the digest does not depend on the order in which the engine lists the
    // tables.
    tables.sort(Qt::CaseInsensitive);
    for (const QString& table : tables) {
        const db::TableDef def = db.tableDef(table);
        hash.addData(table.toUpper().toUtf8());
        QStringList fields;
        for (const db::Field& f : def.fields) {
            hash.addData(QString("%1|%2|%3|%4|%5|%6")
                             .arg(f.name.toUpper())
                             .arg(int(f.type))
                             .arg(f.size)
                             .arg(f.allowZeroLength)
                             .arg(f.autoIncrement)
                             .arg(f.required)
                             .toUtf8());
            // A skipped field, given as TABLE.FIELD, loses only its values; its definition is
            // already in the hash. Skipping AGENZIA.VERSDB lets two archives that differ in
            // nothing but the stored version give the same digest.
            if (!skipFields.contains(table + '.' + f.name, Qt::CaseInsensitive))
                fields << '[' + f.name + ']';
        }
        QStringList indexes;
        for (const db::Index& ix : def.indexes) {
            QStringList names;
            for (const db::IndexField& f : ix.fields)
                names << f.name.toUpper();
            indexes << QString("%1(%2)%3%4%5")
                           .arg(ix.name.toUpper(), names.join(','))
                           .arg(ix.unique)
                           .arg(ix.primary)
                           .arg(ix.ignoreNulls);
        }
        indexes.sort();
        hash.addData(indexes.join(';').toUtf8());
        // With every field skipped there is no column left to select, so the table counts by its
        // definition alone.
        if (fields.isEmpty())
            continue;
        QStringList rows;
        for (db::Recordset rs = db.openRecordset(
                 "SELECT " + fields.join(',') + " FROM [" + table + "]",
                 db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext()) {
            // Unlike in column(), a Null and an empty text both become an empty cell here.
            QStringList cells;
            for (int i = 0; i < fields.size(); ++i)
                cells << rs.value(i).toString();
            rows << cells.join('|');
        }
        // The query has no ORDER BY, so the rows are sorted to keep the digest the same however
        // the engine returns them.
        rows.sort();
        hash.addData(rows.join('\n').toUtf8());
    }
    return hash.result();
}

// The catalogue's blocks from first to last, both included.
inline std::vector<UpgradeStep> catalogueBetween(const char* first, const char* last)
{
    std::vector<UpgradeStep> blocks;
    for (const UpgradeStep& step : upgradeSteps())
        if (!versionLess(step.version, first) && !versionLess(last, step.version))
            blocks.push_back(step);
    return blocks;
}

class OldArchiveTest : public ArchiveTest {
public:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // This setting is global and outlives the test, so its value is kept here and put back in
        // TearDown(), which runs even when the test body fails.
        m_taglie = settings::ParametriIni.TaglieColori;
    }
    void TearDown() override
    {
        settings::ParametriIni.TaglieColori = m_taglie;
        ArchiveTest::TearDown();
    }

    // The main archive replaced by one built at that version from the catalogue.
    void startAt(const QString& version)
    {
        // Closed before the file is replaced and opened again afterwards, so that later calls on
        // m_db see the new archive.
        m_db.close();
        test::archiveAtVersion(version);
        m_db = db::Database::open(mainPath());
    }

    void setVersion(const QString& version)
    {
        // Only the stored number changes. The tables keep their present shape until the test
        // alters them itself.
        m_db.execute("UPDATE AGENZIA SET VERSDB = ?", db::ExecuteMode::FailOnError, {version});
    }

    // The real catalogue; the notice an old archive gets is answered.
    void upgrade()
    {
        // The answer has to be queued before the upgrade asks for it. An archive already at A.A018
        // gets none.
        if (versionLess(LeggiVersioneDB(m_db), "A.A018"))
            m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
        AggiornaArchivi(m_db, m_prompter);
    }

    // The name must belong to a main table of the definitions, since the lookup's result is
    // dereferenced at once.
    db::TableDef defined(const char* table) { return toTableDef(*findTable(table)); }

    void expectFieldAsDefined(const char* table, const char* field)
    {
        // The definition is held in a local because want points into it; a temporary would be gone
        // before the comparisons. A failed ASSERT leaves this helper only, and the calling test
        // goes on.
        const db::TableDef definition = defined(table);
        const db::Field* want = definition.field(field);
        ASSERT_NE(want, nullptr);
        const db::TableDef archive = m_db.tableDef(table);
        const db::Field* have = archive.field(field);
        ASSERT_NE(have, nullptr) << table << '.' << field;
        EXPECT_EQ(have->type, want->type) << table << '.' << field;
        if (want->type == db::FieldType::Text) {  // other types report their bytes
            EXPECT_EQ(have->size, want->size) << table << '.' << field;
        }
        EXPECT_EQ(have->allowZeroLength, want->allowZeroLength) << table << '.' << field;
        EXPECT_EQ(have->autoIncrement, want->autoIncrement) << table << '.' << field;
    }

    void expectIndexAsDefined(const char* table, const char* index)
    {
        const db::TableDef definition = defined(table);
        const db::Index* want = definition.index(index);
        ASSERT_NE(want, nullptr);
        const std::optional<db::Index> have = m_db.findIndex(table, index);
        ASSERT_TRUE(have) << table << '.' << index;
        // Checked before the loop, which reads both field lists by the same position. Field order
        // counts, letter case does not.
        ASSERT_EQ(have->fields.size(), want->fields.size()) << table << '.' << index;
        for (size_t i = 0; i < want->fields.size(); ++i)
            EXPECT_EQ(have->fields[i].name.toUpper(), want->fields[i].name.toUpper());
        EXPECT_EQ(have->unique, want->unique) << table << '.' << index;
        EXPECT_EQ(have->primary, want->primary) << table << '.' << index;
        EXPECT_EQ(have->ignoreNulls, want->ignoreNulls) << table << '.' << index;
    }

    // CLICOD as older archives had it: not unique.
    void plainClientIndex()
    {
        // Copied before the drop, so the new index differs from the old one in uniqueness alone.
        db::Index plain = *m_db.findIndex("CLIENTI", "CLICOD");
        plain.unique = false;
        m_db.dropIndex("CLIENTI", "CLICOD");
        m_db.createIndex("CLIENTI", plain);
    }

    QVariant scalar(const QString& sql)
    {
        // First column of the first row, so the query should be one that returns a row.
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0);
    }

protected:
    ScriptedPrompter m_prompter;
    bool m_taglie = false;
};

// Runs a range of the catalogue's blocks; recorded() lets each block note that it ran.
class SeriesTest : public OldArchiveTest {
protected:
    std::vector<UpgradeStep> recorded(const std::vector<UpgradeStep>& blocks)
    {
        std::vector<UpgradeStep> steps;
        for (const UpgradeStep& step : blocks) {
            UpgradeStep s = step;
            // The version is captured by value because the step copied from is only a loop
            // variable. The recorder also holds this, so the steps must not outlive the fixture.
            s.changes = [this, v = step.version](UpgradeRun&) { m_ran << v; };
            steps.push_back(s);
        }
        return steps;
    }

    void run(const std::vector<UpgradeStep>& steps)
    {
        AggiornaArchivi(m_db, m_prompter, {}, steps);
        // Each scripted answer must have been used: a notice that was expected but never shown
        // fails here.
        EXPECT_EQ(m_prompter.pending(), 0);
    }

    // An archive built at stored runs the blocks above it, firstRan first (nullptr: none).
    void runFrom(const char* stored, const char* firstRan, const std::vector<UpgradeStep>& blocks)
    {
        // With blocks 100, 101 and 102 and an archive stored at 100, the first recorded version is
        // 101. When nothing ran, value(0) gives an empty text, so the comparison fails without
        // reading past the list.
        startAt(stored);
        run(recorded(blocks));
        if (firstRan)
            EXPECT_EQ(m_ran.value(0), firstRan);
        else
            EXPECT_EQ(m_ran, QStringList());
    }

    // Versions in the order their blocks ran. It is not cleared between runs, so a second
    // runFrom() in one test would still find the first run's entry in front.
    QStringList m_ran;
};

// Where a run of a series starts and the first block it runs.
struct SeriesStart {
    const char* id;
    const char* stored;
    const char* firstRan;  // nullptr: nothing runs
};

}  // namespace ordivo::schema
