// The documents' price-list ranking over real LISTINI rows.
#include "documents/linetools/CaricaListini.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMap>

namespace ordivo::documents {
namespace {

class ListiniTest : public test::OrderArchiveTest {
protected:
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
    list("OLD", {{"CD_CLIENTE", "C1"}}, QDate(2024, 1, 1), QDate(2024, 12, 31));
    list("OTHERFIRM", {{"CD_DITTA", "F2"}});
    ListiniScelti s = CaricaListini(m_db, context(), "");
    EXPECT_EQ(s.lists.value("ID_INTERNO").toString(), "CLI");
    EXPECT_TRUE(s.message.isEmpty());
    const QMap<QString, int> sc = scores(context());
    EXPECT_EQ(sc.value("CLI"), 1024 + 512 + 8);
    EXPECT_EQ(sc.value("PRINCIPALE"), 1024 + 8 + 1);
    EXPECT_EQ(sc.value("OLD"), 512);
    EXPECT_FALSE(sc.contains("OTHERFIRM"));
}

TEST_F(ListiniTest, LongestGroupPrefixScoresMost)
{
    for (const char* g : {"A", "AB", "AB01", "AB02"}) list(g, {{"CD_GRUPPO", g}});
    list("NOGROUP", {});
    ListiniContext c = context();
    c.gruppo = "AB01";
    const QMap<QString, int> sc = scores(c);
    EXPECT_EQ(sc.value("A"), 1024 + 257);
    EXPECT_EQ(sc.value("AB"), 1024 + 258);
    EXPECT_EQ(sc.value("AB01"), 1024 + 260);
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
    list("LATE", {{"CD_DITTA", ""}}, QDate(2025, 3, 1));
    list("EARLY", {}, QDate(2025, 2, 1));  // CD_DITTA Null
    ListiniScelti s = CaricaListini(m_db, context(), "");
    ASSERT_EQ(s.lists.recordCount(), 2);
    EXPECT_EQ(s.lists.value("ID_INTERNO").toString(), "EARLY");
}

TEST_F(ListiniTest, TheHeadersListIsKeptWhileItIsACandidate)
{
    list("PRINCIPALE", {{"CD_DITTA", "F1"}});
    list("AGE'NT", {{"CD_AGENTE", "A'1"}});
    ListiniContext c = context();
    c.agente = "A'1";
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
    c.ditta.clear();
    EXPECT_EQ(scores(c).size(), 2);
}

// The list's factor against the document's: the document's factor from the currency shown while
// the header is entered, else the one it was stored with; a factor 0 leaves prices as they are.
TEST_F(ListiniTest, FactorsOfTheListAgainstTheDocument)
{
    insert("VALUTE", {{"VALUTA", "Due"}, {"NDEC", 2}, {"CONV", 2}});
    insert("VALUTE", {{"VALUTA", "Zero"}, {"NDEC", 2}, {"CONV", 0}});
    const FattoriConversione entered = AggiornaFattoriConversione(m_db, true, "Due", 7, "Euro");
    EXPECT_FLOAT_EQ(entered.FattConvDoc, 2);
    EXPECT_FLOAT_EQ(entered.FattListinoDoc, 0.5f);
    const FattoriConversione stored = AggiornaFattoriConversione(m_db, false, "Due", 4, "Due");
    EXPECT_FLOAT_EQ(stored.FattConvDoc, 4);
    EXPECT_FLOAT_EQ(stored.FattListinoDoc, 0.5f);
    EXPECT_FLOAT_EQ(AggiornaFattoriConversione(m_db, false, "", 0, "Due").FattListinoDoc, 1);
}

}  // namespace
}  // namespace ordivo::documents
