// What the workstations entering documents at once must leave behind, for orders and invoices
// alike: every document once, its rows and totals, numbers unique, counters at the top.
#pragma once

#include "ConcurrentWorkstations.h"
#include "CrashLoop.h"

#include "documents/linetools/StagedWriteBack.h"
#include "documents/linetools/HeaderChecks.h"

#include "common/ContatoriDocumenti.h"
#include "common/IncrementaCodice.h"

#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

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

// One workstation's user entering documents: opens a new one, takes the proposed number, adds
// the products (the first one stores the header), recounts and closes the window. A refused
// number is met as a user meets it: the message, then the document entered again from a new
// proposal. Each step reports to the parent.
class DocumentClerk {
public:
    DocumentClerk(const Workstation& ws, db::Database& main, db::Database& scratch)
        : m_ws(ws), m_main(main), m_scratch(scratch) {}
    virtual ~DocumentClerk() = default;

    int run()
    {
        if (!waitForStartSignal(m_ws.startSignal)) return 3;
        for (int document = 0; document < m_ws.orders; ++document)
            if (!enterDocument(document)) return 4;
        return 0;
    }

protected:
    // The window opened on a new document of the firm or of several firms, its header staged;
    // answers the number it proposes.
    virtual QString openNew(bool multi) = 0;
    // The header's check on "Aggiungi".
    virtual documents::Verdict check(const documents::HeaderEntry& entry) = 0;
    // The header's fields with the number and the tag in its notes, then its first storage.
    virtual void store(const QString& numero, const QString& tag) = 0;
    // The picks added as rows, then the recount: how many rows were added.
    virtual int addRows(const QList<QStringList>& picks) = 0;
    virtual documents::EsitoChiusura closeWindow(ui::Prompter& prompter) = 0;

    const Workstation& m_ws;
    db::Database& m_main;
    db::Database& m_scratch;

private:
    bool enterDocument(int document)
    {
        const bool multi = isMultiFirm(document);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const QString numero = openNew(multi);
            if (!storeHeader(numero, multi, documentTag(m_ws.index, document))) continue;
            if (addRows(picksOf(m_ws.index)) != kRowsPerDocument) return false;
            return close(QString("%1 %2").arg(document).arg(numero));
        }
        m_ws.say("abbandonato", QString::number(document));
        return false;
    }

    bool storeHeader(const QString& numero, bool multi, const QString& tag)
    {
        documents::HeaderEntry entry;
        entry.TxtNum = numero;
        entry.TxtData = m_ws.date;
        entry.agenzia = "Agenzia Uno";
        entry.ditta = multi ? QString() : QString("Ditta Uno");
        entry.agente = "Agente Uno";
        entry.cliente = "Cliente Uno";
        entry.listino = "PRINCIPALE";
        entry.valuta = "Euro";
        entry.dittaTestata = multi ? kSeveralFirms : kSharedFirm;
        if (const documents::Verdict v = check(entry); !v.ok) {
            m_ws.say("rifiutato", numero + " " + v.message);
            return false;
        }
        try {
            store(numero, tag);
        } catch (const ordivo::Error& e) {
            m_ws.say("non aggiunto", numero + " " + QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    }

    // A failed write-back is shown; the user, who stays in the window, closes it again.
    bool close(const QString& what)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            ScriptedPrompter prompter;
            prompter.expectMsgBox(ui::vbNo);
            if (closeWindow(prompter) == documents::EsitoChiusura::Chiudi) {
                m_ws.say("salvato", what);
                return true;
            }
            m_ws.say("non riportato", prompter.messages().join(" | "));
        }
        return false;
    }

};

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
            EXPECT_TRUE(tags.contains(documentTag(ws, d)))
                << "lost: " << documentTag(ws, d).toStdString();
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
        m_archive = GetParam().prepare(m_dir);
        m_location = m_archive.location;
        db::Database main = db::Database::open(m_location);
        seedMasterData(main);
    }
    QString datiIni() const { return QDir(m_dir.path()).filePath("dati/Dati.INI"); }

    // Four workstations enter twenty documents each at once; then every document is there once
    // with its rows and totals, numbers are unique for the firm and for several firms, and the
    // firm's counter field and the agency's Dati.INI section stand at the highest number used.
    void enterAtOnceAndCheck(const char* kind, const DocumentTables& tables,
                             const char* firmCounter, const char* agencySection)
    {
        const int workstations = 4;
        const int documents = 20;
        checkReports(runWorkstations(m_dir, m_location, kind, workstations, documents,
                                     QDate(2025, 6, 10)),
                     documents);
        db::Database main = db::Database::open(m_location);
        const Numbering numbering = checkDocuments(main, tables, workstations, documents);
        expectUnique(numbering.firm, "a firm's number");
        expectUnique(numbering.multi, "an agency number");
        EXPECT_EQ(common::firmCounter(main, firmCounter, kSharedFirm),
                  highestNumber(numbering.firm));
        EXPECT_EQ(common::agencyCounter(datiIni(), agencySection),
                  highestNumber(numbering.multi));
    }

    TempFolder m_dir;
    PreparedArchive m_archive;
    QString m_location;
};

}  // namespace ordivo::test
