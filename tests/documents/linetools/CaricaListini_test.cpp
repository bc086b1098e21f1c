// The documents' price-list ranking over real LISTINI rows.
#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/HeaderLists.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMap>

namespace ordivo::documents {
namespace {

// Stores LISTINI rows with chosen scopes and validity dates, then checks how CaricaListini scores,
// orders and selects them for a document's client, firm, group, agent and date. The returned
// recordset already stands on the chosen list, so tests of the choice read it before moving, while
// tests of the points walk it all into a map by identifier. Further tests cover the conversion
// factors between list and document currency, and the firm and client lists offered in the header.
class ListiniTest : public test::OrderArchiveTest {
protected:
    // An invalid QDate leaves its column out of the insert, so the stored date is Null; the
    // defaults cover the whole of 2025.
    void list(const QString& id, const QVariantMap& scope, const QDate& from = QDate(2025, 1, 1),
              const QDate& to = QDate(2025, 12, 31))
    {
        QVariantMap fields = scope;
        fields["ID_INTERNO"] = id;
        fields["DESCR"] = "Listino " + id;
        if (from.isValid()) fields["VAL_DA"] = from;
        if (to.isValid()) fields["VAL_AL"] = to;
        insert("LISTINI", fields);
    }
    // Each candidate list's score, by identifier.
    QMap<QString, int> scores(const ListiniContext& c)
    {
        QMap<QString, int> out;
        ListiniScelti s = CaricaListini(m_db, c, "");
        for (s.lists.moveFirst(); !s.lists.eof(); s.lists.moveNext())
            out[s.lists.value("ID_INTERNO").toString()] = s.lists.value("PRIORITA").toInt();
        return out;
    }
    // The base document is dated 1 June 2025, inside the default validity, so a list made without
    // dates of its own earns the 1024 date points.
    ListiniContext context()
    {
        ListiniContext c;
        c.cliente = "C1";
        c.ditta = "F1";
        c.data = QDate(2025, 6, 1);
        return c;
    }
};

TEST_F(ListiniTest, AClientsListValidOnTheDateBeatsTheMainList)
{
    list("PRINCIPALE", {{"CD_DITTA", "F1"}});
    list("CLI", {{"CD_CLIENTE", "C1"}, {"CD_DITTA", "F1"}});
    // Expired on the document's date, it loses the 1024 points but keeps 512 for the client, and
    // it stays among the candidates.
    list("OLD", {{"CD_CLIENTE", "C1"}}, QDate(2024, 1, 1), QDate(2024, 12, 31));
    list("OTHERFIRM", {{"CD_DITTA", "F2"}});
    ListiniScelti s = CaricaListini(m_db, context(), "");
    EXPECT_EQ(s.lists.value("ID_INTERNO").toString(), "CLI");
    EXPECT_TRUE(s.message.isEmpty());
    const QMap<QString, int> sc = scores(context());
    // The parts add up: 1024 for a valid date, 512 for the client, 8 for the firm. CLI reaches
    // 1544 against 1033 for PRINCIPALE.
    EXPECT_EQ(sc.value("CLI"), 1024 + 512 + 8);
    EXPECT_EQ(sc.value("PRINCIPALE"), 1024 + 8 + 1);
    EXPECT_EQ(sc.value("OLD"), 512);
    // Tested with contains because value() would return 0 for an absent list as well as for one
    // without points.
    EXPECT_FALSE(sc.contains("OTHERFIRM"));
}

TEST_F(ListiniTest, LongestGroupPrefixScoresMost)
{
    for (const char* g : {"A", "AB", "AB01", "AB02"}) list(g, {{"CD_GRUPPO", g}});
    list("NOGROUP", {});
    ListiniContext c = context();
    c.gruppo = "AB01";
    const QMap<QString, int> sc = scores(c);
    // A matching group earns 256 plus the length of the list's group code: A gives 257, AB 258,
    // AB01 260.
    EXPECT_EQ(sc.value("A"), 1024 + 257);
    EXPECT_EQ(sc.value("AB"), 1024 + 258);
    EXPECT_EQ(sc.value("AB01"), 1024 + 260);
    // AB02 is as long as AB01 but is no prefix of it, so it earns no group points and ties with a
    // list that has no group.
    EXPECT_EQ(sc.value("AB02"), 1024);
    EXPECT_EQ(sc.value("NOGROUP"), 1024);
}

TEST_F(ListiniTest, ANullValidityNeverEarnsTheDatePointsAndGroupsIgnoreCase)
{
    list("NOFROM", {}, QDate(), QDate(2025, 12, 31));
    list("NOTO", {}, QDate(2025, 1, 1), QDate());
    list("LOWER", {{"CD_GRUPPO", "ab"}});
    ListiniContext c = context();
    c.gruppo = "AB01";
    const QMap<QString, int> sc = scores(c);
    EXPECT_EQ(sc.value("NOFROM"), 0);
    EXPECT_EQ(sc.value("NOTO"), 0);
    EXPECT_EQ(sc.value("LOWER"), 1024 + 258);
}

TEST_F(ListiniTest, EqualScoresByStartDateAndNullFirmServesEveryFirm)
{
    // LATE is inserted first, so EARLY can come out on top only through its start date, not
    // through insertion order. An empty firm and a Null one both have to pass the filter for F1.
    list("LATE", {{"CD_DITTA", ""}}, QDate(2025, 3, 1));
    list("EARLY", {}, QDate(2025, 2, 1));  // CD_DITTA Null
    ListiniScelti s = CaricaListini(m_db, context(), "");
    ASSERT_EQ(s.lists.recordCount(), 2);
    EXPECT_EQ(s.lists.value("ID_INTERNO").toString(), "EARLY");
}

TEST_F(ListiniTest, TheHeadersListIsKeptWhileItIsACandidate)
{
    list("PRINCIPALE", {{"CD_DITTA", "F1"}});
    // The apostrophes in the identifier and in the agent code must survive the queries that
    // compare them.
    list("AGE'NT", {{"CD_AGENTE", "A'1"}});
    ListiniContext c = context();
    c.agente = "A'1";
    // AGE'NT ranks higher, as the call with no previous list shows, yet the list already on the
    // header wins as long as it is found.
    ListiniScelti kept = CaricaListini(m_db, c, "PRINCIPALE");
    EXPECT_EQ(kept.lists.value("ID_INTERNO").toString(), "PRINCIPALE");
    EXPECT_TRUE(kept.message.isEmpty());
    ListiniScelti best = CaricaListini(m_db, c, "");
    EXPECT_EQ(best.lists.value("ID_INTERNO").toString(), "AGE'NT");

    ListiniScelti gone = CaricaListini(m_db, c, "DELETED");
    EXPECT_EQ(gone.message, QString::fromUtf8("Il precedente listino non è stato trovato."));
    EXPECT_EQ(gone.lists.value("ID_INTERNO").toString(), "AGE'NT");
}

TEST_F(ListiniTest, SeveralFirmsSeeEveryList)
{
    list("F1", {{"CD_DITTA", "F1"}});
    list("F2", {{"CD_DITTA", "F2"}});
    ListiniContext c = context();
    // An empty firm switches the firm filter off; with F1 set, the list of F2 would be dropped.
    c.ditta.clear();
    EXPECT_EQ(scores(c).size(), 2);
}

// The list's factor against the document's: the document's factor from the currency shown while
// the header is entered, else the one it was stored with; a factor 0 leaves prices as they are.
TEST_F(ListiniTest, FactorsOfTheListAgainstTheDocument)
{
    insert("VALUTE", {{"VALUTA", "Due"}, {"NDEC", 2}, {"CONV", 2}});
    insert("VALUTE", {{"VALUTA", "Zero"}, {"NDEC", 2}, {"CONV", 0}});
    // While the header is being entered, the currency's CONV 2 is used and the stored 7 is
    // ignored. The ratio is list factor over document factor: 1 / 2 = 0.5.
    const FattoriConversione entered = AggiornaFattoriConversione(m_db, true, "Due", 7, "Euro");
    EXPECT_FLOAT_EQ(entered.FattConvDoc, 2);
    EXPECT_FLOAT_EQ(entered.FattListinoDoc, 0.5f);
    // Here the stored 4 wins over the currency's own 2, and the list in Due gives 2 / 4 = 0.5.
    const FattoriConversione stored = AggiornaFattoriConversione(m_db, false, "Due", 4, "Due");
    EXPECT_FLOAT_EQ(stored.FattConvDoc, 4);
    EXPECT_FLOAT_EQ(stored.FattListinoDoc, 0.5f);
    EXPECT_FLOAT_EQ(AggiornaFattoriConversione(m_db, false, "", 0, "Due").FattListinoDoc, 1);
}

// A currency whose factor is 0, entered or stored, gives the header the neutral factor 1: a 0
// would leave every base amount at 0.
TEST_F(ListiniTest, AZeroDocumentFactorBecomesOne)
{
    insert("VALUTE", {{"VALUTA", "Zero"}, {"NDEC", 2}, {"CONV", 0}});
    insert("VALUTE", {{"VALUTA", "Due"}, {"NDEC", 2}, {"CONV", 2}});
    // The first call gets its 0 from the currency, the 7 being ignored; the second gets it from
    // the stored factor.
    for (const auto& f : {AggiornaFattoriConversione(m_db, true, "Zero", 7, "Due"),
                          AggiornaFattoriConversione(m_db, false, "Zero", 0, "Due")}) {
        EXPECT_FLOAT_EQ(f.FattConvDoc, 1);
        EXPECT_FLOAT_EQ(f.FattConvListino, 2);
        // The ratio is not worked out from the replacement factor, which would give 2 / 1 = 2 and
        // double the prices.
        EXPECT_FLOAT_EQ(f.FattListinoDoc, 1);
    }
}

// Firms and clients whose inactive flag was never set (the bundled sample's, an import's) are
// active; only a flag of 1 leaves them out.
TEST_F(ListiniTest, TheHeaderListsTakeAnEmptyInactiveFlagAsActive)
{
    insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}});
    insert("FORNIT", {{"COD", "F3"}, {"RAGSOC", "Ditta Tre"}, {"INATTIVO", 1}});
    insert("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}});
    insert("CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Cliente Tre"}, {"INATTIVO", 1}});
    for (const bool ristretto : {false, true}) {
        SCOPED_TRACE(ristretto);
        common::LoginState login;
        login.UtenteLimitato = ristretto;
        login.CodAgenteUtente = "A1";
        // The links are rebuilt on each pass, so the second one does not add the same pairs again.
        m_db.execute("DELETE * FROM CLIDITT");
        // Every client is linked to every firm, the inactive ones included, so for the limited
        // user a missing entry can come only from the flag and not from a missing link.
        for (const char* cli : {"C1", "C2", "C3"})
            for (const char* dit : {"F1", "F2", "F3"})
                insert("CLIDITT", {{"CODCLI", cli}, {"CODDIT", dit}, {"CODAGE", "A1"}});
        HeaderLists lists;
        // An empty string means the lists were loaded; otherwise the text returned shows up in the
        // failure.
        ASSERT_EQ(CaricaElenchiTestata(m_db, login, "", lists), "");
        QStringList ditte, clienti;
        for (lists.ditte.moveFirst(); !lists.ditte.eof(); lists.ditte.moveNext())
            ditte << lists.ditte.value("COD").toString();
        for (lists.clienti.moveFirst(); !lists.clienti.eof(); lists.clienti.moveNext())
            clienti << lists.clienti.value("CODICE").toString();
        EXPECT_EQ(ditte, QStringList({"F2", "F1"}));  // by name: "Ditta Due" first
        EXPECT_EQ(clienti, QStringList({"C2", "C1"}));
    }
}

}  // namespace
}  // namespace ordivo::documents
