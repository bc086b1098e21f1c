// The window's layout rule and the merge check, without windows.
#include "exchange/transfer/FImportaEsportaLogicLayout.h"

#include "exchange/transfer/FImportaEsportaLogic.h"

#include <gtest/gtest.h>

namespace ordivo::exchange {
namespace {

// Two functions are tested here by value alone. FiltraTabMerge tells whether a selection of tables
// may be merged, and ImpostaLayout turns the window's inputs plus the previous StatoLayout into
// the next one. The layout tests feed each returned state into the following call, so the order of
// calls in a test matters: what a call leaves alone carries over from the one before.
struct MergeCase {
    const char* id;
    QStringList tabelle;
    bool unibile;
};
// CLIENTI with ZONE gives false, yet clienti with VARIANTIBASE gives true, and an empty selection
// gives false.
const MergeCase kMerge[] = {
    {"none", {}, false},
    {"clients_and_zones", {"CLIENTI", "ZONE"}, false},
    {"lower_case_and_variants", {"clienti", "VARIANTIBASE"}, true},
    // A name that only ends a listed one is not listed.
    {"due_dates_not_payment_modes", {"PAGAM"}, false},
    {"payment_modes", {"MODPAGAM"}, true},
    {"part_of_a_name", {"LISTINI_D"}, false},
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, WholeNamesWithoutRegardToCase) {
    EXPECT_EQ(FiltraTabMerge(GetParam().tabelle), GetParam().unibile);
}

// The id becomes the test's suffix, as in MergeTest.WholeNamesWithoutRegardToCase/payment_modes,
// so ids must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, MergeTest, ::testing::ValuesIn(kMerge),
                         [](const auto& info) { return std::string(info.param.id); });

// The mode is 0 for export, 1 for import and 2 for information. Fields not set here keep their
// defaults; tests of the fixed kinds clear in.generale themselves.
IngressiLayout generale(int verso, int selezionate, bool unibile = false) {
    IngressiLayout in;
    in.verso = verso;
    in.selezionate = selezionate;
    in.unibile = unibile;
    return in;
}

TEST(ImpostaLayoutTest, FormatsFollowModeAndSelection) {
    StatoLayout s;
    // Text is chosen beforehand, so the reset to 0 after the second call can only come from the
    // layout rule.
    s.formato = 1;
    s = ImpostaLayout(generale(0, 1), s);
    EXPECT_TRUE(s.fmtTesto);
    EXPECT_FALSE(s.fmtExcel);  // never in export
    EXPECT_TRUE(s.frmModTesto);
    EXPECT_EQ(s.captionTrasf, "&Esporta");
    s = ImpostaLayout(generale(0, 2), s);  // two tables: back to the transfer file
    EXPECT_FALSE(s.fmtTesto);
    EXPECT_EQ(s.formato, 0);
    EXPECT_FALSE(s.frmModTesto);
    s = ImpostaLayout(generale(1, 1), s);
    EXPECT_TRUE(s.fmtTesto && s.fmtExcel);
    EXPECT_EQ(s.captionTrasf, "&Importa");
    // Format 2 is the sheet. An import of two tables disables it without resetting the choice,
    // unlike the export above, which fell back from 1 to 0.
    s.formato = 2;
    s = ImpostaLayout(generale(1, 2), s);  // the sheet disabled, still chosen
    EXPECT_FALSE(s.fmtExcel);
    EXPECT_TRUE(s.fmtTesto);
    EXPECT_EQ(s.formato, 2);
    // The information mode leaves the formats as they were.
    s = ImpostaLayout(generale(2, 0), s);
    EXPECT_EQ(s.formato, 2);
    EXPECT_EQ(s.captionTrasf, "&Importa");
}

TEST(ImpostaLayoutTest, MergeOfferedOnlyForMergeableSelections) {
    StatoLayout s = ImpostaLayout(generale(1, 2, true), {});
    EXPECT_TRUE(s.frmOpz);
    EXPECT_TRUE(s.optImp1);
    EXPECT_EQ(s.optImp, 1);
    s = ImpostaLayout(generale(1, 0, false), s);
    EXPECT_FALSE(s.optImp1);
    EXPECT_EQ(s.optImp, 1);  // left as it was
    // The selection is mergeable here, so it is the export mode alone that hides the options.
    EXPECT_FALSE(ImpostaLayout(generale(0, 1, true), s).frmOpz);
}

TEST(ImpostaLayoutTest, ActivitiesOptionFollowsTheNotesTable) {
    IngressiLayout in = generale(0, 1);
    in.haNotecli = true;
    in.notecliSelezionata = true;
    StatoLayout s = ImpostaLayout(in, {});
    EXPECT_TRUE(s.chkAttiv);
    EXPECT_TRUE(s.dtAttivDaRifare);
    EXPECT_TRUE(s.filtriGenerali && s.chkAb);
    // The archive still has the notes table; losing its selection is enough to hide the option.
    in.notecliSelezionata = false;
    s = ImpostaLayout(in, s);
    EXPECT_FALSE(s.chkAttiv);
    s = ImpostaLayout(generale(1, 1), s);
    EXPECT_FALSE(s.filtriGenerali || s.chkAb || s.chkAttiv);
    // The agent's tick restricts an import too, so the user sees it there.
    EXPECT_TRUE(s.filtroAgente);
    // This input still carries the export mode and the notes flag from above, so the kind and the
    // mode are both set again.
    in.generale = false;
    in.tipo = kOrdini;
    in.verso = 1;
    EXPECT_FALSE(ImpostaLayout(in, s).filtroAgente);
}

TEST(ImpostaLayoutTest, FixedKindsShowTheirPanels) {
    IngressiLayout in = generale(0, 3);
    in.generale = false;
    in.tipo = kFatture;
    StatoLayout s = ImpostaLayout(in, {});
    EXPECT_EQ(s.pannello, Pannello::EsportaDocumenti);
    EXPECT_EQ(s.lDescrTrasf0, "Esportazione Fatture");
    EXPECT_EQ(s.lTitPeriodo, "Periodo riferimento fatture");
    EXPECT_FALSE(s.frmOpz || s.chkAb);
    EXPECT_FALSE(s.fmtTesto || s.fmtExcel);
    in.verso = 1;
    s = ImpostaLayout(in, s);
    EXPECT_EQ(s.pannello, Pannello::ImportaDocumenti);
    // The state began from defaults and only the orders import turns this on, so the invoice pass
    // must come before the orders pass for this check to mean anything.
    EXPECT_FALSE(s.checkOrd);  // invoices first: no renumbering
    EXPECT_FALSE(s.optImp0);
    EXPECT_EQ(s.optImp, 1);
    in.tipo = kOrdini;
    s = ImpostaLayout(in, s);
    EXPECT_TRUE(s.checkOrd);
    EXPECT_EQ(s.lDescrTrasf1, "Importazione Ordini");
    in.tipo = kFatture;
    s = ImpostaLayout(in, s);
    EXPECT_TRUE(s.checkOrd);  // once shown it stays
    EXPECT_EQ(s.lDescrizImp, QString::fromUtf8("L'importazione delle fatture avverrà aggiungendo "
                                               "solo i nuovi dati presenti nel file di "
                                               "importazione."));
}

}  // namespace
}  // namespace ordivo::exchange
