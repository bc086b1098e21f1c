// The commission-invoice picker on a real archive, offscreen.
#include "common/MostraFattureProvvigione.h"

#include "support/ArchiveFixture.h"

#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>

namespace ordivo::common {
namespace {

class FattureProvvigioneTest : public test::ArchiveTest {
protected:
    // The values are bound as parameters, and FailOnError makes a rejected insert raise an error
    // instead of leaving the list a row short.
    void addInvoice(const char* firm, const char* number, const QVariant& issued)
    {
        m_db.execute(QStringLiteral("INSERT INTO FATTPROV (DITTA, NUMERO, DATAEMISS) "
                                    "VALUES (?, ?, ?)"),
                     db::ExecuteMode::FailOnError,
                     {QString::fromLatin1(firm), QString::fromLatin1(number), issued});
    }
};

TEST_F(FattureProvvigioneTest, FixedChoicesThenTheFirmsInvoicesNewestFirst)
{
    // Number 2 goes in before number 1 on the same date, so the expected order 1, 2 must come from
    // sorting by number within a date, not from insertion. The D2 invoice is the newest of the
    // four and must still be left out.
    addInvoice("D1", "2", QDate(2024, 5, 1));
    addInvoice("D1", "1", QDate(2024, 5, 1));
    addInvoice("D1", "7", QDate(2025, 1, 9));
    addInvoice("D2", "9", QDate(2025, 2, 1));
    QTreeWidget list;
    list.resize(400, 200);
    MostraFattureProvvigione(m_db, &list, QStringLiteral("FP12"), QStringLiteral("D1"));
    EXPECT_EQ(list.property("Tag").toString(), QStringLiteral("FP12"));
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Numero"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Data"));
    struct Row {
        const char* text;
        const char* sub;
        // The fixed choices carry a tag, "-" or "?", and invoice rows carry none, so the tag tells
        // the two kinds apart.
        const char* tag;  // nullptr: no tag
    };
    const Row rows[] = {{"Nessuna", "", "-"},          {"Associa", "?", "?"},
                        {"7", "09/01/2025", nullptr}, {"1", "01/05/2024", nullptr},
                        {"2", "01/05/2024", nullptr}};
    ASSERT_EQ(list.topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        EXPECT_EQ(item->text(0), QString::fromLatin1(rows[i].text)) << i;
        EXPECT_EQ(item->text(1), QString::fromLatin1(rows[i].sub)) << i;
        // An unset role gives an invalid QVariant, which is distinct from an empty text; isValid
        // therefore checks that no tag was stored.
        const QVariant tag = item->data(0, Qt::UserRole);
        if (rows[i].tag)
            EXPECT_EQ(tag.toString(), QString::fromLatin1(rows[i].tag)) << i;
        else
            EXPECT_FALSE(tag.isValid()) << i;
    }
    EXPECT_TRUE(list.isVisible());
}

// The two columns share the list less 300 twips, 4 to 6; the last one is not stretched to the
// edge (a 3,300-twip list: 1,200 and 1,800 twips).
TEST_F(FattureProvvigioneTest, TheColumnsKeepTheirShareOfTheList)
{
    QTreeWidget list;
    list.resize(ui::twipsToPixels(3300), 200);
    list.show();
    MostraFattureProvvigione(m_db, &list, QStringLiteral("FP12"), QStringLiteral("D1"));
    // Runs the pending layout work first, since that is when a last column set to stretch would
    // take up the remaining width.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), ui::twipsToPixels(1200));
    EXPECT_EQ(list.columnWidth(1), ui::twipsToPixels(1800));
}

// What the document browser and the due-date window associate for each item of the list.
TEST_F(FattureProvvigioneTest, EachItemStandsForItsInvoice)
{
    addInvoice("D1", "7", QDate(2025, 1, 9));
    QTreeWidget list;
    // "FP" alone fills the list just as "FP12" does, whereas "XX" in the last test leaves the rows
    // as they were.
    MostraFattureProvvigione(m_db, &list, QStringLiteral("FP"), QStringLiteral("D1"));
    ASSERT_EQ(list.topLevelItemCount(), 3);
    const struct {
        const char* numero;
        QDate data;
    } attese[] = {{"", {}}, {"?", {}}, {"7", QDate(2025, 1, 9)}};
    for (int i = 0; i < 3; ++i) {
        const FatturaProvvigioneScelta scelta = FatturaProvvigioneDellaVoce(*list.topLevelItem(i));
        EXPECT_EQ(scelta.numero, QString::fromLatin1(attese[i].numero)) << i;
        EXPECT_EQ(scelta.data, attese[i].data) << i;
    }
}

TEST_F(FattureProvvigioneTest, OtherKeyOnlyShowsTheList)
{
    QTreeWidget list;
    // The list owns this row. Its survival shows that an unknown key neither clears nor fills the
    // list, though the list is still made visible.
    new QTreeWidgetItem(&list, {QStringLiteral("vecchia")});
    MostraFattureProvvigione(m_db, &list, QStringLiteral("XX"), QStringLiteral("D1"));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("vecchia"));
    EXPECT_TRUE(list.isVisible());
}

}  // namespace
}  // namespace ordivo::common
