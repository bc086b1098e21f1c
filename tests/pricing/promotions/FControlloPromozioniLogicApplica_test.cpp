// The promotion written into the staged rows: discounts, free goods, conditional discounts,
// net price, state, code and note, and the marking of the rows left out.
#include "pricing/promotions/FControlloPromozioniLogicApplica.h"

#include "PromoTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordivo::pricing {
namespace {

// Builds a rule from only the fields a case names. A field left out becomes 0 rather than a null
// variant, so {{"SC1", 10}} gives sc = 10, 0, 0 and zero for free goods, conditional discount,
// value discount and net price.
RegolaProdotto regola(const QVariantMap& v)
{
    RegolaProdotto r;
    auto get = [&](const char* f) { return v.contains(f) ? v.value(f) : QVariant(0); };
    // The loop index is zero-based while the field names count from 1: i = 0 reads SC1 and
    // SC1_EXTRA. The temporary byte array behind constData() lives until the end of the full
    // expression, which is long enough for get to finish its lookup.
    for (int i = 0; i < 3; ++i) {
        r.sc[i] = get(QStringLiteral("SC%1").arg(i + 1).toLatin1().constData());
        r.scExtra[i] = get(QStringLiteral("SC%1_EXTRA").arg(i + 1).toLatin1().constData());
    }
    r.mercBase = get("SC_MERCE_BASE");
    r.mercOmaggi = get("SC_MERCE_OMAGGI");
    r.mercPerc = get("SC_MERCE_PERC");
    r.mercPercMin = get("SC_MERCE_PERC_MIN");
    r.mercVal = get("SC_MERCE_VAL");
    r.mercValMin = get("SC_MERCE_VAL_MIN");
    r.pNetto = get("P_NETTO");
    r.pNettoQtaMin = get("P_NETTO_QTAMIN");
    return r;
}

// One proposed entry of a case. Several may share the same riga, and their order in the list
// matters: in first_net_price_stands the entry for 8 precedes the one for 9, and 8 is the price
// expected.
struct Voce {
    int riga;
    QVariantMap regola;
    bool spuntata = true;
};

// The cases fill this aggregate by position, so a new member belongs at the end with a default.
// Inserting one earlier would shift the trailing flags of the cases that spell them out.
struct ApplyCase {
    const char* id;
    std::vector<std::pair<int, QVariantMap>> righe;  // riga, fields beside the defaults
    std::vector<Voce> voci;
    // Only the fields listed here are compared; a change to any other field of the row goes
    // unnoticed. A null QVariant demands that the field is still null.
    std::vector<std::pair<int, QVariantMap>> attesi;  // riga, fields expected after the apply
    // When true, the discounts are appended to the row's chain: "20" becomes "20+10+5". An empty
    // or "0" chain counts as none and gives "10+5". When false, the chain is replaced.
    bool cumula = false;
    // When true, the SCn_EXTRA discounts are written in place of SCn: 7.5 instead of 10, with a
    // decimal comma in the chain text, "7,5".
    bool extra = false;
    // Governs rows that have only unticked entries: true gives them state 128 with empty promotion
    // fields, false leaves them at state 0.
    bool marca = true;
    // Document amounts are the rule amounts divided by this factor: a net price of 100 with factor
    // 2 is written as 50, while PROMO_SM_VAL keeps the undivided 10.
    double fattConv = 1;
};

// Must match the descr given to the promotion in the parameterized test. Like kSconti, it has to
// be defined before kCases, which copies both during its own initialization.
const QString kNota = QStringLiteral("Promozione: Promo P1");
const QVariantMap kSconti{{"SC1", 10}, {"SC2", 5}};

// PROMO_FLAG_STATO adds one bit per kind granted: 1 discounts, 2 free goods, 4 net price, 8
// conditional discount, 16 value discount; 128 marks a row left out. In state_11, 1 + 2 + 8 = 11:
// 25 pieces hold two whole blocks of 10, so QOMAG is 2, and 25 packs of 2 make 50, past the
// minimum of 48, so 5 joins the chain. Conditional and value discounts set their bit even below
// the minimum, whereas an unreached net price sets nothing. Quantity 0 is the exception: it takes
// the net price despite a minimum of 100.
const ApplyCase kCases[] = {
    {"replace_chain", {{1, {{"SCONTOTESTO", "20"}}}}, {{1, kSconti}},
     {{1, {{"SCONTOTESTO", "10+5"}, {"PROMO_FLAG_STATO", 1}, {"PROMO_ID", "P1"},
           {"PROMO_DINAMICA", "DN"}, {"NOTE", kNota}}}}},
    {"cumulate_chain", {{1, {{"SCONTOTESTO", "20"}}}}, {{1, kSconti}},
     {{1, {{"SCONTOTESTO", "20+10+5"}}}}, true},
    {"cumulate_empty_chain", {{1, {{"SCONTOTESTO", ""}}}}, {{1, kSconti}},
     {{1, {{"SCONTOTESTO", "10+5"}}}}, true},
    {"cumulate_zero_chain", {{1, {{"SCONTOTESTO", "0"}}}}, {{1, kSconti}},
     {{1, {{"SCONTOTESTO", "10+5"}}}}, true},
    {"extra_period_discounts", {{1, {}}}, {{1, {{"SC1", 10}, {"SC1_EXTRA", 7.5}}}},
     {{1, {{"SCONTOTESTO", "7,5"}, {"PROMO_FLAG_STATO", 1}}}}, false, true},
    {"free_goods_25", {{1, {{"QTA", 25}}}}, {{1, {{"SC_MERCE_BASE", 10}, {"SC_MERCE_OMAGGI", 1}}}},
     {{1, {{"QOMAG", 2}, {"PROMO_SM_BASE", 10}, {"PROMO_SM_OMAGGI", 1},
           {"PROMO_FLAG_STATO", 2}, {"NOTE", kNota}}}}},
    {"free_goods_9", {{1, {{"QTA", 9}}}}, {{1, {{"SC_MERCE_BASE", 10}, {"SC_MERCE_OMAGGI", 1}}}},
     {{1, {{"QOMAG", 0}, {"PROMO_FLAG_STATO", 2}}}}},
    {"conditional_reached", {{1, {{"QTA", 4}, {"CONFEZIONE", 12}}}},
     {{1, {{"SC_MERCE_PERC", 5}, {"SC_MERCE_PERC_MIN", 48}}}},
     {{1, {{"SCONTOTESTO", "5"}, {"PROMO_SM_PERC", 5}, {"PROMO_SM_PERC_MIN", 48},
           {"PROMO_FLAG_STATO", 8}}}}},
    {"conditional_recorded_only", {{1, {{"QTA", 3}, {"CONFEZIONE", 12}}}},
     {{1, {{"SC_MERCE_PERC", 5}, {"SC_MERCE_PERC_MIN", 48}}}},
     {{1, {{"SCONTOTESTO", QVariant()}, {"PROMO_SM_PERC", 5}, {"PROMO_SM_PERC_MIN", 48},
           {"PROMO_FLAG_STATO", 8}, {"NOTE", kNota}}}}},
    {"state_11", {{1, {{"QTA", 25}, {"CONFEZIONE", 2}}}},
     {{1, {{"SC1", 10}, {"SC_MERCE_BASE", 10}, {"SC_MERCE_OMAGGI", 1}, {"SC_MERCE_PERC", 5},
           {"SC_MERCE_PERC_MIN", 48}}}},
     {{1, {{"PROMO_FLAG_STATO", 11}, {"SCONTOTESTO", "10+5"}, {"QOMAG", 2}}}}},
    {"net_price_not_reached", {{1, {{"QTA", 50}, {"SCONTO", 3}}}},
     {{1, {{"P_NETTO", 8}, {"P_NETTO_QTAMIN", 100}}}},
     {{1, {{"PREZZO_VAL", 10}, {"SCONTO", 3}, {"PROMO_FLAG_STATO", 0}, {"PROMO_ID", QVariant()},
           {"NOTE", QVariant()}}}}},
    {"net_price_on_quantity_0", {{1, {{"QTA", 0}, {"SCONTO", 3}, {"SC2", 2},
                                      {"SCONTOTESTO", "3+2"}}}},
     {{1, {{"P_NETTO", 8}, {"P_NETTO_QTAMIN", 100}}}},
     {{1, {{"PREZZO_VAL", 8}, {"SCONTO", 0}, {"SC2", 0}, {"SCONTOTESTO", "3+2"},
           {"PROMO_P_NETTO_QTAMIN", 100}, {"PROMO_FLAG_STATO", 4}}}}},
    {"nothing_granted_ticked", {{1, {{"SCONTOTESTO", "20"}}}}, {{1, {}}},
     {{1, {{"SCONTOTESTO", "20"}, {"PROMO_FLAG_STATO", 0}, {"PROMO_ID", QVariant()},
           {"NOTE", QVariant()}}}}},
    {"note_appended_on_a_new_line", {{1, {{"NOTE", "Consegna al mattino"}}}}, {{1, kSconti}},
     {{1, {{"NOTE", "Consegna al mattino\r\n" + kNota}}}}},
    {"blank_note_gets_no_break", {{1, {{"NOTE", "  "}}}}, {{1, kSconti}},
     {{1, {{"NOTE", "  " + kNota}}}}},
    // The rows of unticked entries are marked, unless a ticked entry of the row wrote into it.
    {"unticked_marks_its_row", {{1, {}}, {2, {{"CODPRO", "B"}}}},
     {{1, kSconti}, {2, kSconti, false}},
     {{1, {{"PROMO_FLAG_STATO", 1}}},
      {2, {{"PROMO_FLAG_STATO", 128}, {"PROMO_ID", ""}, {"PROMO_DINAMICA", ""},
           {"SCONTOTESTO", QVariant()}, {"NOTE", QVariant()}}}}},
    {"unticked_beside_a_ticked_entry_of_its_row", {{1, {}}},
     {{1, {{"SC_MERCE_PERC", 5}, {"SC_MERCE_PERC_MIN", 48}}, false}, {1, kSconti}},
     {{1, {{"PROMO_FLAG_STATO", 1}, {"PROMO_ID", "P1"}, {"SCONTOTESTO", "10+5"}}}}},
    {"box_cleared_marks_nothing", {{1, {}}}, {{1, kSconti, false}},
     {{1, {{"PROMO_FLAG_STATO", 0}, {"PROMO_ID", QVariant()}}}}, false, false, false},
    // Amounts of a rule are in the reference currency.
    {"factor_divides_the_document_amounts", {{1, {{"QTA", 2}}}},
     {{1, {{"P_NETTO", 100}, {"SC_MERCE_VAL", 10}, {"SC_MERCE_VAL_MIN", 1}}}},
     {{1, {{"PREZZO_VAL", 50}, {"SCLIRE_VAL", 5}, {"SCLIRE", 10}, {"PROMO_SM_VAL", 10},
           {"PROMO_FLAG_STATO", 20}}}},
     false, false, true, 2},
    {"value_discount_below_minimum", {{1, {{"QTA", 2}}}},
     {{1, {{"SC_MERCE_VAL", 10}, {"SC_MERCE_VAL_MIN", 5}}}},
     {{1, {{"SCLIRE_VAL", QVariant()}, {"PROMO_SM_VAL_MIN", 5}, {"PROMO_FLAG_STATO", 16}}}}},
    // The most specific net price reached stands; one note per row.
    {"first_net_price_stands", {{1, {{"QTA", 20}}}},
     {{1, {{"P_NETTO", 8}, {"P_NETTO_QTAMIN", 10}}}, {1, {{"P_NETTO", 9}, {"P_NETTO_QTAMIN", 0}}}},
     {{1, {{"PREZZO_VAL", 8}, {"PROMO_P_NETTO_QTAMIN", 10}, {"NOTE", kNota}}}}},
    {"second_conditional_discount_not_recorded", {{1, {{"QTA", 100}}}},
     {{1, {{"SC_MERCE_PERC", 5}, {"SC_MERCE_PERC_MIN", 50}}},
      {1, {{"SC_MERCE_PERC", 3}, {"SC_MERCE_PERC_MIN", 10}}}},
     {{1, {{"SCONTOTESTO", "5"}, {"PROMO_SM_PERC", 5}, {"PROMO_SM_PERC_MIN", 50}}}}},
};

class ApplicaPromozioneTest : public test::PromoArchiveTest,
                              public ::testing::WithParamInterface<ApplyCase> {};

// Compares by the type of the expected value, so the way a case writes it decides how strict the
// check is.
void expectField(const QVariant& actual, const QVariant& expected, const char* id,
                 int riga, const QString& field)
{
    // Null has to be tested first, because the other branches cannot tell it apart: a null variant
    // converts to an empty string and to 0. An expected "" or 0 therefore also accepts a null
    // field.
    if (expected.isNull()) {
        EXPECT_TRUE(actual.isNull()) << id << " row " << riga << " " << field.toStdString()
                                     << " = " << actual.toString().toStdString();
    } else if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(actual.toString(), expected.toString())
            << id << " row " << riga << " " << field.toStdString();
    } else {
        EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble())
            << id << " row " << riga << " " << field.toStdString();
    }
}

TEST_P(ApplicaPromozioneTest, WritesTheTickedEntriesIntoTheirRows)
{
    const ApplyCase& c = GetParam();
    // The factor reaches the apply through this table, so the update has to run before
    // FattoreDocumento is called below.
    m_scratch.execute("UPDATE VENDITE SET FATTCONV=?", db::ExecuteMode::FailOnError,
                      {c.fattConv});
    // The product code defaults to "A"; a case that needs a different product in a second row
    // overrides CODPRO.
    for (const auto& [riga, campi] : c.righe)
        row(riga, campi.value("CODPRO", "A").toString(), campi);
    Candidato promo;
    promo.codice = "P1";
    promo.descr = "Promo P1";
    promo.dinamica = "DN";
    promo.cumulaSconti = c.cumula;
    std::vector<VoceProposta> voci;
    for (const Voce& v : c.voci) {
        VoceProposta p;
        p.riga = qint16(v.riga);
        p.regola = regola(v.regola);
        p.spuntata = v.spuntata;
        voci.push_back(p);
    }
    // The choice holds the addresses of promo and voci, so both must be complete by now and
    // outlive the call.
    SceltaPromozione s{&promo, FattoreDocumento(m_db, scratchFile(), 7), c.extra, &voci, c.marca};
    ordivo::test::ScriptedPrompter boxes;
    // The question is scripted before the apply runs, since the answer is needed during that call.
    boxes.expectMsgBox(ui::vbYes, "Applicare la promozione in base alle selezioni effettuate ?");
    db::Recordset righe = rows();
    EXPECT_TRUE(ApplicaPromozione(s, righe, boxes));
    // Reads the values back through staged rather than from the recordset handed to the apply.
    for (const auto& [riga, attesi] : c.attesi)
        for (auto it = attesi.begin(); it != attesi.end(); ++it)
            expectField(staged(riga, it.key()), it.value(), c.id, riga, it.key());
}

// The id becomes part of the test name, so it must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casi, ApplicaPromozioneTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

class ApplicaRifiutataTest : public test::PromoArchiveTest {};

// Answering No must return false and leave the row as it was staged, even though a ticked entry
// with real discounts is waiting.
TEST_F(ApplicaRifiutataTest, DeclinedWritesNothing)
{
    row(1, "A", {{"SCONTOTESTO", "20"}});
    Candidato promo;
    promo.codice = "P1";
    std::vector<VoceProposta> voci(1);
    voci[0].riga = 1;
    voci[0].spuntata = true;
    voci[0].regola = regola(kSconti);
    // The factor is given directly as 1, so this test needs no conversion set in the archive.
    SceltaPromozione s{&promo, 1, false, &voci, true};
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Applicare la promozione");
    db::Recordset righe = rows();
    EXPECT_FALSE(ApplicaPromozione(s, righe, boxes));
    EXPECT_EQ(boxes.shown().at(0).style, ui::vbYesNo + ui::vbInformation);
    // Had the discounts been written, the chain would read "10+5" or "20+10+5" and the state would
    // carry bit 1.
    EXPECT_EQ(staged(1, "SCONTOTESTO").toString(), "20");
    EXPECT_EQ(staged(1, "PROMO_FLAG_STATO").toInt(), 0);
}

}  // namespace
}  // namespace ordivo::pricing
