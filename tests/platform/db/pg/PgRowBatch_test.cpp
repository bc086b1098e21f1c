// Changes of a server table's rows found by every field, right after the table was filled and
// before the server has gathered any figures of it: the rows change as with figures, and no
// statement finds its rows by walking the whole table once for each row it changes.
#include "platform/db/internal/pg/PgRowBatch.h"

#include "../DatabaseTest.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>


namespace ordivo::db::test {
namespace {

using internal::PgRowBatch;

class PgRowBatchTest : public DatabaseTest {
protected:
    static constexpr int kRows = 3000;
    // A row of the list read through a join holds no identity: it is found by every field.
    static constexpr const char* kSelection =
        "SELECT LISTE.*, PROD.DESCR FROM LISTE INNER JOIN PROD ON LISTE.CODICE = PROD.CODICE "
        "AND LISTE.FORNITORE = PROD.FORNITORE WHERE LISTE.ID_INTERNO = 'L1' AND "
        "LISTE.FORNITORE = 'F1' ORDER BY LISTE.CODICE";
    // Fields a list's row mostly leaves Null, as a price list's rows do.
    static constexpr const char* kMostlyNull[] = {
        "COSTO", "PESO", "IVA", "SC2", "SC3", "SC4", "SC5", "QPREZ", "MARGINE", "PALLET",
        "STRATI", "TRASP", "PROVV", "PROVSUB", "IMPFAB", "SCONTOLIRE", "CONFEZIONE"};

    Backend backend() const override { return Backend::Postgres; }
    void SetUp() override {
        DatabaseTest::SetUp();
        TableDef liste;
        liste.name = "LISTE";
        liste.fields = {textField("ID_INTERNO", 15), textField("FORNITORE", 8),
                        textField("CODICE", 30), typedField("PREZZO", FieldType::Double),
                        typedField("SCONTO", FieldType::Single), textField("NOTA", 6),
                        typedField("LASTUPDATE", FieldType::Date), textField("SCONTOTESTO", 30)};
        for (const char* name : kMostlyNull)
            liste.fields.push_back(typedField(name, FieldType::Double));
        // No unique index: a price list's rows.
        liste.indexes = {
            Index{"ID_KEY", {{"ID_INTERNO"}, {"FORNITORE"}, {"CODICE"}}, false, false, false,
                  false},
            Index{"ID_PREZZO", {{"ID_INTERNO"}, {"PREZZO"}}, false, false, false, false}};
        m_db.createTable(liste);
        makeProducts();
        // The server's own analysis would come within a minute: here it never comes.
        behindTheLayer("ALTER TABLE liste SET (autovacuum_enabled = off)");
        fill();
    }
    void fill() {
        Transaction tx(m_db);
        for (int i = 0; i < kRows; ++i) {
            m_db.execute("INSERT INTO PROD (FORNITORE, CODICE, DESCR) VALUES ('F1', ?, 'A')",
                         ExecuteMode::FailOnError, {code(i)});
            m_db.execute("INSERT INTO LISTE (ID_INTERNO, FORNITORE, CODICE, PREZZO, NOTA, "
                         "SCONTO) VALUES ('L1', 'F1', ?, ?, ?, ?)", ExecuteMode::FailOnError,
                         {code(i), price(i), nota(i), sconto(i)});
        }
        // Two rows nothing tells apart, of another firm.
        m_db.execute("INSERT INTO PROD (FORNITORE, CODICE, DESCR) VALUES ('F2', 'D1', 'A')",
                     ExecuteMode::FailOnError);
        for (int copy = 0; copy < 2; ++copy)
            m_db.execute("INSERT INTO LISTE (ID_INTERNO, FORNITORE, CODICE, PREZZO) VALUES "
                         "('L1', 'F2', 'D1', 5)", ExecuteMode::FailOnError);
        tx.commit();
    }
    static QString code(int i) { return QString("P%1").arg(i, 5, 10, QChar('0')); }
    static double price(int i) { return 10 + i % 90 + 0.25; }
    // A few rows hold a value in a field the others leave Null: statements of another shape.
    static QVariant nota(int i) {
        return i % 700 == 5 ? QVariant(QString("N%1").arg(i)) : QVariant();
    }
    static QVariant sconto(int i) { return i % 1100 == 9 ? QVariant(2.5) : QVariant(); }

    // Runs sql past the layer, as another client of the server; the first value it gives.
    QString behindTheLayer(const QString& sql) {
        PGconn* conn = PQconnectdb(location().toUtf8().constData());
        EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
        PGresult* r = PQexec(conn, ("SET search_path = main; " + sql).toUtf8().constData());
        const ExecStatusType status = PQresultStatus(r);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            << PQresultErrorMessage(r);
        const QString value = status == PGRES_TUPLES_OK && PQntuples(r) > 0
                                  ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        PQfinish(conn);
        return value;
    }
    // Whether the server has gathered figures of the list's table, by itself or asked.
    bool everAnalyzed() {
        return behindTheLayer("SELECT count(*) FROM pg_stat_user_tables WHERE relname = "
                              "'liste' AND (last_analyze IS NOT NULL OR last_autoanalyze IS "
                              "NOT NULL)") != "0";
    }
    // Every row of rs, price up by one per cent, in one transaction; the error, 0 when none.
    int raisePrices(const char* selection) {
        Transaction tx(m_db);
        return errorOf([&] {
            Recordset rs = m_db.openRecordset(selection);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setValue("PREZZO", rs.value("PREZZO").toDouble() * 1.01);
                rs.update();
            }
            tx.commit();
        });
    }
    // CODICE|PREZZO|NOTA|SCONTO of the list's rows of firm F1, in code order.
    QStringList rowsIn() {
        return rowsOf(m_db.openRecordset("SELECT CODICE, PREZZO, NOTA, SCONTO FROM LISTE WHERE "
                                         "FORNITORE = 'F1' ORDER BY CODICE"));
    }
    static QStringList expectedAfter(int passes) {
        QStringList rows;
        for (int i = 0; i < kRows; ++i) {
            double p = price(i);
            for (int k = 0; k < passes; ++k) p *= 1.01;
            rows << QString("%1|%2|%3|%4").arg(code(i), QString::number(p, 'g', 10),
                                              nota(i).isNull() ? "Null" : nota(i).toString(),
                                              sconto(i).isNull() ? "Null" : "2.5");
        }
        return rows;
    }
};

// Several bulk changes in a row, each leaving the table's dead row versions behind, as the
// price list's bulk change does on a list loaded a moment ago.
TEST_F(PgRowBatchTest, ChangesFoundByEveryFieldNeverWalkTheTableForEachRow) {
    ASSERT_FALSE(everAnalyzed());
    QStringList plans;
    PgRowBatch::setPlanProbe([&](const QStringList& plan) { plans << plan.join('\n'); });
    constexpr int kPasses = 4;
    for (int pass = 1; pass <= kPasses; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(raisePrices(kSelection), 0);
        ASSERT_EQ(rowsIn(), expectedAfter(pass));
    }
    // The copies cannot be told apart: the change fails whole, as a row at a time would.
    EXPECT_EQ(raisePrices("SELECT LISTE.*, PROD.DESCR FROM LISTE INNER JOIN PROD ON "
                          "LISTE.CODICE = PROD.CODICE AND LISTE.FORNITORE = PROD.FORNITORE"),
              3073);
    PgRowBatch::setPlanProbe({});
    EXPECT_EQ(rowsIn(), expectedAfter(kPasses));
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM LISTE WHERE FORNITORE = 'F2' AND "
                                 "PREZZO = 5").value(0).toInt(), 2);
    ASSERT_FALSE(everAnalyzed()) << "the figures were missing throughout";
    ASSERT_GE(plans.size(), kPasses * 3);
    for (const QString& plan : plans) {
        const bool walksForEach = plan.contains("Nested Loop") &&
                                  plan.contains("Seq Scan on liste");
        EXPECT_FALSE(walksForEach) << plan.toStdString();
    }
}

// A bulk change goes in statements as long as the server's parameters allow, the same one kept
// for the selection changed again: every value lands to the last bit, and a change whose rows
// span several statements stands or falls whole when a row another workstation deleted sits in
// the last of them.
TEST_F(PgRowBatchTest, LongChangesLandExactlyAndStandOrFallWhole) {
    QStringList every = {"PREZZO"};
    for (const char* name : kMostlyNull) every << name;
    struct Case {
        const char* what;
        QStringList fields;
        int deleted;  // the row another workstation deletes first, -1 none
        int error;
        int statements;
    };
    const Case cases[] = {
        {"one statement", {"PREZZO"}, -1, 0, 1},
        {"the same statement again", {"PREZZO"}, -1, 0, 1},
        {"one statement, a row gone", {"PREZZO"}, 1500, 3167, 1},
        {"two statements", every, -1, 0, 2},
        {"two statements, a row gone from the second", every, 2990, 3167, 2},
    };
    // Rows of one shape, all in one group.
    const QString selection = QString(kSelection).replace(
        "WHERE", "WHERE LISTE.NOTA IS NULL AND LISTE.SCONTO IS NULL AND");
    // Digits past the shortest a decimal number needs, so no rounding on the way goes unseen.
    const auto value = [](int pass, int row, int field) {
        return pass + row / 7.0 + field * 0.1 + 0.2;
    };
    const auto text = [](const QVariant& v) {
        return v.isNull() ? QString("Null") : QString::number(v.toDouble(), 'g', 17);
    };
    const auto stored = [&] {
        QStringList rows;
        Database other = Database::open(location());
        Recordset rs = other.openRecordset(
            "SELECT * FROM LISTE WHERE FORNITORE = 'F1' AND NOTA IS NULL AND SCONTO IS NULL "
            "ORDER BY CODICE");
        for (; !rs.eof(); rs.moveNext()) {
            QString row = rs.value("CODICE").toString();
            for (const QString& f : every) row += '|' + text(rs.value(f));
            rows << row;
        }
        return rows;
    };
    int pass = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++pass;
        Recordset rs = m_db.openRecordset(selection);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.value("PREZZO");
        if (c.deleted >= 0)
            behindTheLayer(QString("DELETE FROM liste WHERE codice = '%1'").arg(code(c.deleted)));
        const QStringList before = stored();
        QStringList expected;
        int read = 0, statements = 0;
        PgRowBatch::setPlanProbe([&](const QStringList&) { ++statements; });
        const int error = errorOf([&] {
            Transaction tx(m_db);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++read) {
                QString row = rs.value("LISTE.CODICE").toString();
                const int i = row.mid(1).toInt();
                rs.edit();
                for (int k = 0; k < every.size(); ++k) {
                    const bool changed = c.fields.contains(every[k]);
                    const QVariant v = changed ? QVariant(value(pass, i, k)) : rs.value(every[k]);
                    if (changed) rs.setValue(every[k], v);
                    row += '|' + text(v);
                }
                rs.update();
                expected << row;
            }
            tx.commit();
        });
        PgRowBatch::setPlanProbe({});
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(statements, c.statements) << "the rows were not sent as meant";
        const QStringList now = stored();
        const QStringList& want = c.error ? before : expected;
        ASSERT_EQ(now.size(), want.size());
        for (int i = 0; i < now.size(); ++i)
            ASSERT_EQ(now[i].toStdString(), want[i].toStdString()) << read << " rows read";
    }
}

}  // namespace
}  // namespace ordivo::db::test
