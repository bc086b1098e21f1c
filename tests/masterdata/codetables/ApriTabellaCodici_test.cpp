/*
 * Opens code table editors by menu entry name and compares what appears on screen with the
 * definitions in VociTabelleCodici. The editor is modal, so open() queues a reader that runs once
 * the window is up, copies title, source table, columns and colour into an Opened, and rejects the
 * dialog. The checks then work on that copy after the editor has closed. One suite covers every
 * defined entry, and others pin particular titles, the halved grid and an unknown entry.
 */
#include "masterdata/codetables/ApriTabellaCodici.h"

#include "masterdata/codetables/FTabella.h"
#include "masterdata/codetables/TabelleCodici.h"

#include "support/ArchiveFixture.h"

#include "common/ProgramState.h"
#include "platform/db/DataSource.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

namespace ordivo::masterdata {
namespace {

// Holds plain copies, because the window and its grid are no longer there when the tests compare
// them.
struct Opened {
    QString title;
    QString table;  // where the grid's rows come from
    QStringList fields;
    QStringList captions;
    QList<int> widths;
    QColor background;
    bool search = false;
};

class ApriTabellaCodiciTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
    }
    void TearDown() override {
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    // Opens the entry, reads what the editor shows, and closes it.
    std::optional<Opened> open(const QString& entry) {
        std::optional<Opened> seen;
        // Queued before the call that blocks, so it runs inside the editor's own event loop. It
        // captures locals by reference and so has to run before open() returns; if it never runs,
        // the result stays empty and the callers' ASSERT_TRUE fails.
        QTimer::singleShot(0, [&] {
            FTabella& w = FTabella::instance();
            auto* grid = w.findChild<ui::BoundGrid*>("DBGrid1");
            Opened o;
            o.title = w.windowTitle();
            o.table = grid->dataSource()->recordset().field(0).sourceTable;
            for (const ui::GridColumn& c : grid->columns()) {
                o.fields << c.field;
                o.captions << c.caption;
                o.widths << c.width;
            }
            o.background = grid->palette().color(QPalette::Base);
            // isVisible() is true only while the window itself is shown, so it must be read before
            // reject().
            o.search = w.findChild<QPushButton*>("ButtonPlus1")->isVisible();
            seen = o;
            w.reject();
        });
        EXPECT_TRUE(ApriTabellaCodici(entry));
        // Carries out deletions posted when the editor closed, so the next open() does not meet
        // the previous window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    }
};

class EachEntryTest : public ApriTabellaCodiciTest,
                      public ::testing::WithParamInterface<VoceTabellaCodici> {};

TEST_P(EachEntryTest, OpensTheEditorOnItsTable) {
    const VoceTabellaCodici& v = GetParam();
    const std::optional<Opened> o = open(v.voce);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->title, v.titolo);
    EXPECT_EQ(o->table.toUpper(), v.tabella);
    QStringList fields, captions;
    for (const ColonnaTabella& c : LeggiColonne(v.colonne)) {
        fields << c.campo;
        captions << c.intestazione;
    }
    EXPECT_EQ(o->fields, fields);
    EXPECT_EQ(o->captions, captions);
    // The definition keeps red in the lowest byte, then green, then blue, the reverse of QRgb. For
    // example 0x00C0FF means red 255, green 192, blue 0. The mask drops the alpha byte from both
    // sides.
    EXPECT_EQ(o->background.rgb() & 0xFFFFFF,
              QColor(v.colore & 0xFF, (v.colore >> 8) & 0xFF, v.colore >> 16).rgb() & 0xFFFFFF);
    EXPECT_EQ(o->search, v.tabella == "COLORI");
}

// Entry names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Entries, EachEntryTest, ::testing::ValuesIn(VociTabelleCodici()),
                         [](const auto& info) { return info.param.voce.toStdString(); });

struct TitleCase {
    const char* id;
    const char* entry;
    const char* title;
    const char* table;
};

// Titles that differ from the menu captions.
const TitleCase kTitles[] = {
    {"activity_outcomes", "MnEsitiatt", "Esiti attività", "ESITIATT"},
    {"seasons_singular", "MNStagioni", "Stagione", "STAGIONI"},
    {"settlement_types", "MnTipiris", "Tipi pagamento", "TIPRISOL"},
};

class TitleTest : public ApriTabellaCodiciTest,
                  public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, TitleIsTheEditorsNotTheMenus) {
    const std::optional<Opened> o = open(GetParam().entry);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->title, GetParam().title);
    EXPECT_EQ(o->table.toUpper(), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleTest, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ApriTabellaCodiciTest, ActivityOutcomesTakeHalfTheGrid) {
    const std::optional<Opened> whole = open("MnEsiti");
    const std::optional<Opened> half = open("MnEsitiatt");
    ASSERT_TRUE(whole && half);
    // Without this, two missing or zero widths would satisfy the comparison below.
    EXPECT_GT(whole->widths.value(0), 0);
    // Allows for whole-pixel rounding: with a full width of 401, a half of 200 doubles to 400 and
    // passes.
    EXPECT_NEAR(half->widths.value(0) * 2, whole->widths.value(0), 2);
}

TEST_F(ApriTabellaCodiciTest, UnknownEntryOpensNothing) {
    EXPECT_FALSE(ApriTabellaCodici("MNValute"));
    // An unknown entry must be turned away before the shared editor is created, not opened and
    // then closed.
    EXPECT_FALSE(ui::SharedInstance<FTabella>::loaded());
}

}  // namespace
}  // namespace ordivo::masterdata
