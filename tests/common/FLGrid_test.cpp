// The column-view window driven offscreen, and views applied to real grids.
#include "common/FLGrid.h"

#include "common/FLGridLogic.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace ordivo::common {
namespace {

class FLGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        m_model.setColumnCount(20);
        for (int i = 0; i < 20; ++i)
            m_model.setHeaderData(i, Qt::Horizontal, QStringLiteral("Col%1").arg(i));
        m_grid.setModel(&m_model);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

    settings::UserStore store() const { return settings::UserStore::forCurrentUser(); }
    QString shown() const
    {
        QString s;
        for (int i = 0; i < m_model.columnCount(); ++i)
            s += m_grid.isColumnHidden(i) ? '0' : '1';
        return s;
    }
    // Runs Apri; act drives the open window and must close it.
    void apri(const QString& fissi, QString& view, const std::function<void(FLGrid&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<FLGrid*>(w); window && window->isVisible()) {
                    acted = true;
                    act(*window);
                    if (window->isVisible())
                        window->reject();
                }
        });
        FLGrid::Apri(&m_grid, m_key, fissi, view);
        EXPECT_TRUE(acted);
    }
    static void click(FLGrid& w, const char* name)
    {
        w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    static QTreeWidget* columns(FLGrid& w) { return w.findChild<QTreeWidget*>("LstVw"); }
    static QTreeWidget* views(FLGrid& w) { return w.findChild<QTreeWidget*>("LVwDef"); }
    static QString ticks(FLGrid& w)
    {
        QString s;
        for (int i = 0; i < columns(w)->topLevelItemCount(); ++i)
            s += columns(w)->topLevelItem(i)->checkState(0) == Qt::Checked ? '1' : '0';
        return s;
    }

    test::TempFolder m_dir;
    QByteArray m_oldConfig;
    QStandardItemModel m_model;
    QTableView m_grid;
    const QString m_key = QStringLiteral("LC_VisOrdini");
    const QString m_default = QString::fromUtf8(kVisualizzazionePredefinita);
};

TEST_F(FLGridTest, ImpostaAppliesStoredViewWithFixedColumns)
{
    auto s = store();
    s.save(m_key, QStringLiteral("Breve"), QStringLiteral("1101"));
    QString view = QStringLiteral("Breve");
    FLGrid::Imposta(&m_grid, m_key, QStringLiteral("*0X"), view);
    EXPECT_EQ(shown(), QStringLiteral("01011111111111111111"));
    EXPECT_EQ(view, QStringLiteral("Breve"));
}

TEST_F(FLGridTest, ImpostaWithEmptyNameUsesAndReturnsTheDefault)
{
    auto s = store();
    s.save(m_key, m_default, QStringLiteral("0"));
    m_grid.setColumnHidden(5, true);
    QString view;
    FLGrid::Imposta(&m_grid, m_key, QStringLiteral("*1|*11X"), view);
    EXPECT_EQ(view, m_default);
    EXPECT_EQ(shown(), QStringLiteral("01111111111011111111"));
}

TEST_F(FLGridTest, FirstOpeningCreatesTheDefaultAndTicksFreeColumns)
{
    QString view;
    apri(QStringLiteral("*2X*3|"), view, [&](FLGrid& w) {
        ASSERT_EQ(views(w)->topLevelItemCount(), 1);
        EXPECT_EQ(views(w)->topLevelItem(0)->text(0), m_default);
        EXPECT_EQ(ticks(w), QStringLiteral("11011111111111111111"));
        // A fixed line cannot be ticked.
        columns(w)->topLevelItem(2)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(columns(w)->topLevelItem(2)->checkState(0), Qt::Unchecked);
    });
    EXPECT_TRUE(view.isEmpty());  // closed without Ok
    EXPECT_EQ(store().values(m_key).size(), 1);
}

// Each list's column is 300 twips narrower than the list, however wide the list is made.
TEST_F(FLGridTest, ListColumnsAreNarrowerThanTheirLists)
{
    QString view;
    apri({}, view, [&](FLGrid& w) {
        for (QTreeWidget* list : {views(w), columns(w)}) {
            for (const int width : {220, 400}) {
                list->resize(width, 200);
                EXPECT_EQ(list->columnWidth(0), width - ui::twipsToPixels(300))
                    << list->objectName().toStdString();
            }
        }
    });
}

TEST_F(FLGridTest, RemovingTheDefaultViewIsRefused)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(kMsgRimuoviPredefinita));
    QString view;
    apri({}, view, [&](FLGrid& w) { click(w, "PulsKey1"); });
    EXPECT_EQ(boxes.shown().value(0).icon(), ui::vbInformation);
    EXPECT_EQ(store().values(m_key).size(), 1);
}

TEST_F(FLGridTest, AddingASetViewIsRefused)
{
    auto s = store();
    s.save(m_key, QStringLiteral("Vendite"), QStringLiteral("10"));
    test::ScopedScriptedPrompter boxes;
    boxes.expectInputBox(QStringLiteral("  Vendite "), QStringLiteral("Nome Visualizzazione:"))
        .expectMsgBox(ui::vbOK, QString::fromUtf8("<<Vendite>> risulta essere già impostata"));
    QString view;
    apri({}, view, [&](FLGrid& w) {
        click(w, "PulsKey0");
        EXPECT_EQ(views(w)->topLevelItemCount(), 2);
    });
    EXPECT_EQ(s.value(m_key, QStringLiteral("Vendite")), QStringLiteral("10"));
}

TEST_F(FLGridTest, OkOnANewViewStoresTheChecklistShownAndAppliesIt)
{
    auto s = store();
    s.save(m_key, m_default, QStringLiteral("0011"));
    test::ScopedScriptedPrompter boxes;
    boxes.expectInputBox(QStringLiteral("Nuova"));
    QString view = QStringLiteral("vecchia");
    apri(QStringLiteral("*0|"), view, [&](FLGrid& w) {
        click(w, "PulsKey0");
        click(w, "Puls1");
    });
    EXPECT_EQ(view, QStringLiteral("Nuova"));
    EXPECT_EQ(s.value(m_key, QStringLiteral("Nuova")), QStringLiteral("10111111111111111111"));
    EXPECT_EQ(shown(), QStringLiteral("10111111111111111111"));
}

TEST_F(FLGridTest, ImpostaButtonStoresWithoutTouchingTheGrid)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impostazione Layout [(- Predefinito -)] "
                                                "effettuata."));
    QString view = QStringLiteral("prima");
    apri({}, view, [&](FLGrid& w) {
        columns(w)->topLevelItem(19)->setCheckState(0, Qt::Unchecked);
        click(w, "PulsKey2");
        click(w, "Puls0");
    });
    EXPECT_EQ(view, QStringLiteral("prima"));
    EXPECT_EQ(store().value(m_key, m_default), QStringLiteral("11111111111111111110"));
    EXPECT_FALSE(m_grid.isColumnHidden(19));
}

TEST_F(FLGridTest, ClickingAViewTicksItsLayoutAndRemovingItSelectsTheFirst)
{
    auto s = store();
    s.save(m_key, m_default, QString());
    s.save(m_key, QStringLiteral("Corta"), QStringLiteral("0101"));
    QString view;
    apri(QStringLiteral("*0|"), view, [&](FLGrid& w) {
        QTreeWidgetItem* corta = views(w)->topLevelItem(1);
        views(w)->setCurrentItem(corta);
        emit views(w)->itemClicked(corta, 0);
        EXPECT_EQ(ticks(w), QStringLiteral("11011111111111111111"));  // column 0 fixed shown
        click(w, "PulsKey1");
        EXPECT_EQ(views(w)->topLevelItemCount(), 1);
        EXPECT_EQ(views(w)->currentItem()->text(0), m_default);
    });
    EXPECT_EQ(s.values(m_key).size(), 1);
    EXPECT_EQ(s.value(m_key, QStringLiteral("Corta"), QStringLiteral("gone")),
              QStringLiteral("gone"));
}

}  // namespace
}  // namespace ordivo::common
