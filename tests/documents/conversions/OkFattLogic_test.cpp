// The checks of "Crea" before an invoice is made from an order, in the order the user meets them.
#include "documents/conversions/OkFattLogic.h"

#include "ConversionTestArchive.h"

#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::documents {
namespace {

// The state that each case in kCrea starts from. It passes as it stands, so a case changes only
// the fields it is about. Its number 18 differs from the 17 that the test stores, which keeps the
// duplicate check quiet until a case sets 17 itself.
StatoCreaFattura statoValido()
{
    StatoCreaFattura s;
    // The spaces around the number must not stop the command: the valid case leaves them in and
    // expects no message.
    s.fattNum = " 18 ";
    s.fatDate = QDate(2025, 4, 2);
    s.dittaOrdine = "F1";
    s.modPag = "RB";
    s.righeOrdine = 2;
    s.totaleNetto = 0.5;  // not zero
    return s;
}

struct CreaCase {
    const char* id;
    std::function<void(StatoCreaFattura&)> cambia;
    const char* messaggio;  // "" when the command goes on
    int icona;
};
// Some cases break two things at once and so pin the order of the checks. The one without a number
// also lacks the date, yet expects the number message; the one without a date uses the taken
// number 17, yet expects the date message; the one with a used number also lacks the payment.
// Reordering the checks makes these fail.
const CreaCase kCrea[] = {
    {"valid", [](StatoCreaFattura&) {}, "", 0},
    {"other_year_same_number", [](StatoCreaFattura& s) { s.fattNum = "17"; s.fatDate = QDate(2026, 1, 5); }, "", 0},
    {"other_firm_same_number", [](StatoCreaFattura& s) { s.fattNum = "17"; s.dittaOrdine = "F2"; }, "", 0},
    {"invoice_shown", [](StatoCreaFattura& s) { s.impedisciChiamata = true; s.fattNum = ""; },
     "E' già attiva la visualizzazione di una fattura.", ui::vbInformation},
    {"no_number", [](StatoCreaFattura& s) { s.fattNum = "  "; s.fatDate = QVariant(); },
     "Il numero di fattura è un dato necessario", ui::vbInformation},
    {"no_date", [](StatoCreaFattura& s) { s.fatDate = QVariant(); s.fattNum = "17"; },
     "Data fattura non valida", ui::vbInformation},
    {"number_used", [](StatoCreaFattura& s) { s.fattNum = " 17"; s.modPag = ""; },
     "Riferimento alla fattura  non  univoco", ui::vbCritical},
    {"no_payment", [](StatoCreaFattura& s) { s.modPag = ""; s.righeOrdine = 0; },
     "Non è stato definita la modalità di pagamento (Altri dati)", ui::vbInformation},
    {"no_rows", [](StatoCreaFattura& s) { s.righeOrdine = 0; },
     "Nessun prodotto in ordine o importo non valido, impossibile generare scadenze",
     ui::vbInformation},
    {"net_zero", [](StatoCreaFattura& s) { s.totaleNetto = 0; },
     "Nessun prodotto in ordine o importo non valido, impossibile generare scadenze",
     ui::vbInformation},
};

class OkFattChecks : public test::ConversionArchiveTest,
                     public ::testing::WithParamInterface<CreaCase> {};

TEST_P(OkFattChecks, StopsAtTheFirstFailingCheck)
{
    // The only stored invoice is 17 of firm F1, dated 2025. A case with " 17", F1 and April 2025
    // therefore collides with it once trimmed, while the same number in 2026 or for F2 is still
    // free.
    insert("FATTURE", {{"ID_KEY", 1}, {"NUMFAT", "17"}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2025, 2, 1)}});
    StatoCreaFattura s = statoValido();
    GetParam().cambia(s);
    const VerificaCrea v = ControllaCreaFattura(m_db, s);
    EXPECT_EQ(v.messaggio, QString::fromUtf8(GetParam().messaggio));
    EXPECT_EQ(v.icona, GetParam().icona);

    ordivo::test::ScriptedPrompter prompter;
    // A box is scripted only for a failed check, with the very text that the check returned.
    if (!v.ok()) prompter.expectMsgBox(ui::vbOK, v.messaggio);
    EXPECT_EQ(MostraVerificaCrea(v, prompter), v.ok());
    // A passed check must stay silent, and a failed one shows exactly one box.
    EXPECT_EQ(prompter.shown().size(), v.ok() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Checks, OkFattChecks, ::testing::ValuesIn(kCrea),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents
