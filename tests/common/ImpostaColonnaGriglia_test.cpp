#include "common/ImpostaColonnaGriglia.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

TEST(ImpostaColonnaGriglia, SetsEveryPropertyOfTheColumn) {
    ui::BoundGrid grid;
    ImpostaColonnaGriglia(grid, 1, "Importo", "TOTALE", 1200, "###,##0.00", false, true, 1, true);
    ASSERT_EQ(grid.columns().size(), 2);  // column 0 made too, empty
    const ui::GridColumn& c = grid.columns()[1];
    EXPECT_EQ(c.caption, "Importo");
    EXPECT_EQ(c.field, "TOTALE");
    EXPECT_EQ(c.numberFormat, "###,##0.00");
    EXPECT_TRUE(c.locked);
    EXPECT_TRUE(c.button);
    EXPECT_EQ(c.alignment, ui::GridAlignment::Right);
    EXPECT_TRUE(c.wrap);
    EXPECT_EQ(c.width, 1200);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Importo");
    EXPECT_EQ(grid.columnWidth(1), ui::twipsToPixels(1200));
}

TEST(ImpostaColonnaGriglia, WidthZeroHidesAndKeepsTheWidthForLater) {
    ui::BoundGrid grid;
    ImpostaColonnaGriglia(grid, 0, "Codice", "COD", 900, "", true, false, 0, false);
    ImpostaColonnaGriglia(grid, 0, "Codice", "COD", 0, "", true, false, 0, false);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columns()[0].width, 900);
    EXPECT_FALSE(grid.columns()[0].locked);
    ImpostaColonnaGriglia(grid, 0, "Codice", "COD", 1500, "", true, false, 0, false);
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(0), ui::twipsToPixels(1500));
}

}  // namespace
}  // namespace ordivo::common
