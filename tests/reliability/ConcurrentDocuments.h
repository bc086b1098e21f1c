// What the workstations entering documents at once must leave behind, for orders and invoices
// alike: every document once, its rows and totals, numbers unique, counters at the top.
#pragma once

#include "ConcurrentWorkstations.h"
#include "CrashLoop.h"

#include "common/ContatoriDocumenti.h"
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <vector>

namespace ordivo::test {

inline constexpr const char* kSharedFirm = "F1";
inline constexpr const char* kSeveralFirms = "VARIE";
inline constexpr int kRowsPerDocument = 3;
// Every fourth document holds products of several firms and is numbered from Dati.INI.
inline bool isMultiFirm(int document) { return document % 4 == 3; }
// Row r of a workstation's documents: quantity r at this price, so a document's net is 6 x price.
inline double priceOf(int workstation) { return 2.5 * (workstation + 1); }
// The tag a document carries in its notes: which workstation entered it, and which one it was.
inline QString documentTag(int workstation, int document)
{
    return QString("ws%1-%2").arg(workstation).arg(document);
}

// The picks of the product picker for a workstation's document (entry 0 is the picker's own).
inline QList<QStringList> picksOf(int workstation)
{
    QList<QStringList> picks{QStringList{}};
    for (int r = 1; r <= kRowsPerDocument; ++r)
        picks << QStringList{QString("P%1").arg(r), kSharedFirm, "PRINCIPALE",
                             QString::number(priceOf(workstation)), "",
                             QString("prodotto %1").arg(r), "", QString::number(r)};
    return picks;
}

// The archive the workstations share, with the few master rows a document needs.
inline void seedMasterData(db::Database& main)
{
    for (const char* t : {"AGENZIA", "FORNIT", "AGENTI", "CLIENTI", "MODPAGAM", "VALUTE",
                          "STAGIONI", "CLIDITT", "LISTINI", "DESTINAZ", "VENDITE", "DETT_ORD",
                          "FATTURE", "DETT_FAT"})
        main.execute(QString("DELETE * FROM %1").arg(t));
    insertRow(main, "AGENZIA", {{"COD", "AG1"}, {"RAG", "Agenzia Uno"}});
    insertRow(main, "FORNIT", {{"COD", kSharedFirm}, {"RAGSOC", "Ditta Uno"}, {"INATTIVO", 0}});
    insertRow(main, "AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Agente Uno"}});
    insertRow(main, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Cliente Uno"}, {"INATTIVO", 0},
                                {"VALUTA", "Euro"}});
    insertRow(main, "MODPAGAM", {{"COD", "RB"}, {"DES", "Ricevuta bancaria"}, {"SCF", 2}});
    insertRow(main, "VALUTE", {{"VALUTA", "Euro"}, {"NDEC", 2}, {"CONV", 1}});
    insertRow(main, "LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                                {"CD_DITTA", kSharedFirm}, {"VALUTA", "Euro"}});
}

// Where a kind of document keeps what is checked.
struct DocumentTables {
    const char* header;   // VENDITE
    const char* rows;     // DETT_ORD
    const char* number;   // NUMORD
    const char* firm;     // DITTA
    const char* net;      // IMPORTO_VAL
    const char* notes;    // NOTE
};

// The numbers used, apart for the firm and for several firms.
struct Numbering {
    QStringList firm;
    QStringList multi;
};

// The highest of the numbers as the counters compare them.
inline QString highestNumber(const QStringList& numbers)
{
    QString top;
    for (const QString& n : numbers)
        if (top.isEmpty() || common::numberAdvancesCounter(top, n)) top = n;
    return top;
}

inline QVariant scalarOf(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

// Every document once, by its tag, with its firm, rows and totals; answers the numbers used.
inline Numbering checkDocuments(db::Database& main, const DocumentTables& t, int workstations,
                                int documents)
{
    Numbering numbering;
    QSet<QString> tags;
    db::Recordset rs = main.openRecordset(
        QString("SELECT ID_KEY, %1, %2, %3, PIUDITTE, %4 FROM %5")
            .arg(t.number, t.notes, t.firm, t.net, t.header),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString tag = rs.value(t.notes).toString();
        EXPECT_FALSE(tags.contains(tag)) << "stored twice: " << tag.toStdString();
        tags.insert(tag);
        const bool multi = rs.value("PIUDITTE").toString() == "S";
        EXPECT_EQ(rs.value(t.firm).toString(),
                  QString(multi ? kSeveralFirms : kSharedFirm)) << tag.toStdString();
        (multi ? numbering.multi : numbering.firm) << rs.value(t.number).toString();
        const QVariant key = rs.value("ID_KEY");
        EXPECT_EQ(scalarOf(main, QString("SELECT COUNT(*) FROM %1 WHERE ID_KEY=? AND %2=?")
                                     .arg(t.rows, t.number),
                           {key, rs.value(t.number)}).toInt(),
                  kRowsPerDocument)
            << tag.toStdString();
        const double rows =
            scalarOf(main, QString("SELECT SUM(IMPORTO_VAL) FROM %1 WHERE ID_KEY=?").arg(t.rows),
                     {key}).toDouble();
        EXPECT_NEAR(rs.value(t.net).toDouble(), rows, 0.005) << tag.toStdString();
        const int ws = tag.section('-', 0, 0).mid(2).toInt();
        EXPECT_NEAR(rows, 6 * priceOf(ws), 0.005) << tag.toStdString();
    }
    for (int ws = 0; ws < workstations; ++ws)
        for (int d = 0; d < documents; ++d)
            EXPECT_TRUE(tags.contains(documentTag(ws, d))) << "lost: " << documentTag(ws, d).toStdString();
    EXPECT_EQ(tags.size(), workstations * documents);
    return numbering;
}

inline void expectUnique(const QStringList& numbers, const char* what)
{
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size())
        << what << " repeats: " << numbers.join(",").toStdString();
}

// Each workstation ended well and entered all its documents; a refusal always said why.
inline void checkReports(const std::vector<WorkstationReport>& reports, int documents)
{
    int refusals = 0;
    for (const WorkstationReport& r : reports) {
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines("salvato").size(), documents) << r.output.toStdString();
        const QStringList refused = r.lines("rifiutato") + r.lines("non aggiunto");
        refusals += refused.size();
        for (const QString& line : refused)
            EXPECT_TRUE(line.contains(QString::fromUtf8(common::kNumeroGiaEsistente)))
                << line.toStdString();
    }
    ::testing::Test::RecordProperty("refusals", refusals);
}

// The test of a kind of document on each archive: the archive prepared and seeded.
class ConcurrentDocumentsTest : public ::testing::TestWithParam<SharedArchive> {
protected:
    void SetUp() override
    {
        m_location = GetParam().prepare(m_dir);
        db::Database main = db::Database::open(m_location);
        seedMasterData(main);
    }
    QString datiIni() const { return QDir(m_dir.path()).filePath("dati/Dati.INI"); }

    TempFolder m_dir;
    QString m_location;
};

}  // namespace ordivo::test
