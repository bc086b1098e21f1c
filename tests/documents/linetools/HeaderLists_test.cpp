// The firm list placed on a document's firm by its key: the same row, at the same place, as a
// walk of the whole list finds, where names tie, a firm has no name, or firms were added
// elsewhere after the list was opened.
#include "documents/linetools/HeaderLists.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

class FirmPlacementTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"AGENZIA", "FORNIT", "AGENTI", "CLIENTI", "MODPAGAM", "VALUTE",
                              "STAGIONI", "CLIDITT"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        db::Transaction tx(m_db);
        m_db.execute("INSERT INTO AGENZIA (COD, RAG) VALUES ('AG1', 'Agenzia Uno')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Agente Uno')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO) VALUES ('C1', 'Cliente', 0)");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RB', 'Ricevuta bancaria')");
        m_db.execute("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('Euro', 2, 1)");
        // Past the rows the list opens on; the tie's second row is the first inserted.
        for (int i = 0; i < 120; ++i)
            firm(QString("G%1").arg(i, 3, 10, QChar('0')), QString("Altra %1").arg(i, 3, 10, QChar('0')));
        firm("F2", "Ditta Pari");
        firm("F1", "ditta pari");
        firm("F3", "Ditta Pari");
        firm("FN", QVariant());
        firm("FX", "Ditta Spenta", 1);
        firm("FZ", "Zeta");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F3', 'A1')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'FZ', 'A1')");
        tx.commit();
    }
    void firm(const QString& cod, const QVariant& name, int inattivo = 0)
    {
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {cod, name, inattivo});
    }
    // Where a walk of the whole list, opened afresh as the header opens it (ties in the order
    // the rows were added), finds the firm; -1 where it is not listed.
    int walkedPlace(const QString& cod, bool restricted)
    {
        db::Recordset all = db::openPagedDynaset(m_db, 
            restricted ? "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 AND COD IN "
                         "(SELECT CODDIT FROM CLIDITT WHERE CODAGE='A1') ORDER BY RAGSOC"
                       : "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 ORDER BY RAGSOC");
        for (int i = 0; !all.eof(); all.moveNext(), ++i)
            if (all.value("COD").toString() == cod) return i;
        return -1;
    }
};

struct PlaceCase {
    const char* id;
    const char* cod;
    bool restricted;
    bool found;
};
const PlaceCase kPlaces[] = {
    {"far_down", "FZ", false, true},
    {"tie_first", "F2", false, true},
    {"tie_other_case", "F1", false, true},
    {"tie_last", "F3", false, true},
    {"no_name", "FN", false, true},
    {"lower_case_code", "fz", false, true},
    {"inactive", "FX", false, false},
    {"missing", "NONE", false, false},
    {"empty", "", false, false},
    {"agent_firm", "F3", true, true},
    {"other_agent_firm", "F2", true, false},
};

class FirmPlacementCases : public FirmPlacementTest,
                           public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FirmPlacementCases, StandsWhereAWalkFindsIt)
{
    const PlaceCase& c = GetParam();
    common::LoginState login;
    login.UtenteLimitato = c.restricted;
    login.CodAgenteUtente = "A1";
    HeaderLists lists;
    ASSERT_EQ(CaricaElenchiTestata(m_db, login, "C1", lists), "");
    // Added elsewhere once the list is open: one before every firm, one among the tie.
    db::Database other = db::Database::open(mainPath());
    other.execute("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('A0', 'Aaa', 0)");
    other.execute("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F4', 'Ditta Pari', 0)");
    other.close();

    EXPECT_EQ(posizionaDitta(lists, c.cod), c.found);
    if (c.found) {
        ASSERT_FALSE(lists.ditte.eof());
        EXPECT_EQ(lists.ditte.value("COD").toString().toUpper(), QString(c.cod).toUpper());
        EXPECT_EQ(lists.ditte.absolutePosition(), walkedPlace(QString(c.cod).toUpper(), c.restricted));
    } else {
        EXPECT_TRUE(lists.ditte.eof() || lists.ditte.bof());
    }
    // Placed again, on the firm added before all the named ones: where the handle sees it
    // yet, as a walk does.
    for (const QString cod : {QString("A0"), QString("F4"), QString("F3")}) {
        const int walked = walkedPlace(cod, c.restricted);
        ASSERT_EQ(posizionaDitta(lists, cod), walked >= 0) << cod.toStdString();
        if (walked < 0) continue;
        EXPECT_EQ(lists.ditte.value("COD").toString(), cod);
        EXPECT_EQ(lists.ditte.absolutePosition(), walked) << cod.toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(HeaderLists, FirmPlacementCases, ::testing::ValuesIn(kPlaces),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
