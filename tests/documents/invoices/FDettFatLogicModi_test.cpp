// The invoice window's switches: which controls each situation leaves usable, without windows.
#include "documents/invoices/FDettFatLogicModi.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::documents {
namespace {

// Checks which controls of the invoice window are usable by building a ModiFattura and asking
// controlliFattura and schedaIniziale what follows from it. modiApertura gives the state at
// opening, and the Imposta functions take a state and return the changed one, so nested calls
// apply from the inside out. The table covers single-firm situations; the separate test covers the
// several-firms switch across the others.
struct ModoCase {
    const char* id;
    std::function<ModiFattura()> situation;
    // These are filled by position in the table below, in the order in which the test compares
    // them.
    bool identita, tipo, testata, righe, annulla, chkMod;
    int scheda;
};

// modiApertura takes whether the invoice is new, how many rows it has and whether it covers
// several firms. With false and 0 it gives the same controls as a new invoice.
const ModoCase kModi[] = {
    {"new_invoice", [] { return modiApertura(true, 0, false); },
     true, true, true, true, true, false, 1},
    // A stored invoice whose rows were all deleted elsewhere can still change its identity.
    {"stored_without_rows", [] { return modiApertura(false, 0, false); },
     true, true, true, true, true, false, 1},
    {"stored_with_rows", [] { return modiApertura(false, 3, false); },
     false, false, false, true, false, true, 0},
    {"stored_header_edit",
     [] { return ImpostaModificaTestata(modiApertura(false, 3, false), true); },
     false, true, true, false, false, true, 0},
    {"header_edit_closed",
     [] {
         // Opened, switched on, then off again: the result must equal "stored_with_rows", so
         // header edit leaves no trace.
         return ImpostaModificaTestata(
             ImpostaModificaTestata(modiApertura(false, 3, false), true), false);
     },
     false, false, false, true, false, true, 0},
    // The first rows end insertion: the whole header closes, the rows stay open.
    {"first_rows_added",
     [] { return ImpostaModoInserimento(modiApertura(true, 0, false), false); },
     false, false, false, true, false, true, 0},
    // Header-edit off during insertion keeps the identity open but closes the header fields.
    {"insertion_header_closed",
     [] { return ImpostaModificaTestata(modiApertura(true, 0, false), false); },
     true, false, false, true, true, false, 1},
};

class ModiFatturaTest : public ::testing::TestWithParam<ModoCase> {};

TEST_P(ModiFatturaTest, EachSituationLeavesItsControlsUsable)
{
    const ModoCase& c = GetParam();
    const ModiFattura m = c.situation();
    const ControlliFattura k = controlliFattura(m);
    EXPECT_EQ(k.identita, c.identita);
    EXPECT_EQ(k.CmbTipoDoc, c.tipo);
    EXPECT_EQ(k.testata, c.testata);
    EXPECT_EQ(k.righe, c.righe);
    EXPECT_EQ(k.PulsAnnulla, c.annulla);
    EXPECT_EQ(k.ChkMod, c.chkMod);
    EXPECT_EQ(schedaIniziale(m), c.scheda);
}

INSTANTIATE_TEST_SUITE_P(Situazioni, ModiFatturaTest, ::testing::ValuesIn(kModi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ModiFattura, SeveralFirmsSwapsTheFirmListForVarieWhateverTheOtherSwitches)
{
    // Both rounds have zero rows, once as a new invoice and once as a stored one.
    for (bool inserimento : {true, false}) {
        // LMultiDitta and DbCmbDit exclude each other, so both are checked after each switch.
        ModiFattura m = ImpostaMultiDitta(modiApertura(inserimento, 0, false), true);
        EXPECT_TRUE(controlliFattura(m).LMultiDitta);
        EXPECT_FALSE(controlliFattura(m).DbCmbDit);
        m = ImpostaModoInserimento(m, false);
        EXPECT_TRUE(m.FatturaMultiDitta) << "ending insertion keeps the invoice's firms";
        m = ImpostaMultiDitta(m, false);
        EXPECT_FALSE(controlliFattura(m).LMultiDitta);
        EXPECT_TRUE(controlliFattura(m).DbCmbDit);
    }
    // Several firms can also be set at opening, through the third argument, with rows already
    // present.
    EXPECT_TRUE(modiApertura(false, 2, true).FatturaMultiDitta);
}

}  // namespace
}  // namespace ordivo::documents
