// Named formulas over a run of records: once per record, running totals in global variables,
// a formula that reaches itself stopped, texts replaced between runs.
#include "platform/report/formula/FormulaSet.h"

#include "FormulaTestRecord.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ordivo::report::formula;
using ordivo::vb::Variant;

namespace {

// A running balance as the due-date print builds it: reset in one formula, accumulated in
// another that reads the row's difference.
class RunningBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        record.formulas.setText(QStringLiteral("diff"), QStringLiteral("{PAGAM.DIFF}"));
        record.formulas.setText(QStringLiteral("Int_AzzeraSS"),
                                QStringLiteral("Whileprintingrecords;\rGlobal Numbervar Saldo:=0;\r"));
        record.formulas.setText(
            QStringLiteral("Int_SaldoScalare"),
            QStringLiteral("Whileprintingrecords;\rGlobal Numbervar Saldo;\r"
                           "Saldo := Saldo + ToNumber({@diff});\rSaldo"));
    }
    Variant balanceAt(double diff)
    {
        record.formulas.nextRecord();
        record.set("PAGAM.DIFF", diff);
        return record.formulas.value(QStringLiteral("Int_SaldoScalare"), record,
                                     &record.variables);
    }
    test::TestRecord record;
};

TEST_F(RunningBalance, AccumulatesAcrossRecordsOncePerRecord)
{
    record.formulas.value(QStringLiteral("Int_AzzeraSS"), record, &record.variables);
    EXPECT_EQ(balanceAt(10).number(), 10);
    EXPECT_EQ(balanceAt(15).number(), 25);
    // A second reading in the same record (a field and a summary both show it) adds nothing.
    EXPECT_EQ(record.formulas.value(QStringLiteral("int_saldoscalare"), record, &record.variables)
                  .number(),
              25);
    EXPECT_EQ(balanceAt(-5).number(), 20);
    EXPECT_EQ(record.variables.value(QStringLiteral("saldo")).number(), 20);
}

TEST_F(RunningBalance, ResetStartsAgain)
{
    balanceAt(10);
    record.formulas.nextRecord();
    record.formulas.value(QStringLiteral("Int_AzzeraSS"), record, &record.variables);
    EXPECT_EQ(balanceAt(3).number(), 3);
}

struct ScopeCase {
    const char* id;
    const char* text;
    double secondRecord;
};

void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.id; }

// Only Local starts again each record; a declaration without a scope is Global.
const ScopeCase kScopes[] = {
    {"local", "local numbervar n; n := n + 1; n", 1},
    {"global", "global numbervar n; n := n + 1; n", 2},
    {"shared", "shared numbervar n; n := n + 1; n", 2},
    {"no_scope_is_global", "numbervar n; n := n + 1; n", 2},
};

class FormulaSetScopes : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(FormulaSetScopes, KeepsValuesByScope)
{
    test::TestRecord record;
    record.formulas.setText(QStringLiteral("n"), QString::fromUtf8(GetParam().text));
    Variant last;
    for (int i = 0; i < 2; ++i) {
        record.formulas.nextRecord();
        last = record.formulas.value(QStringLiteral("n"), record, &record.variables);
    }
    EXPECT_EQ(last.number(), GetParam().secondRecord);
}

INSTANTIATE_TEST_SUITE_P(Formula, FormulaSetScopes, ::testing::ValuesIn(kScopes),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FormulaSetGuard, FormulaReachingItselfIsStopped)
{
    test::TestRecord record;
    record.formulas.setText(QStringLiteral("A"), QStringLiteral("{@B} + 1"));
    record.formulas.setText(QStringLiteral("B"), QStringLiteral("{@a} + 1"));
    try {
        record.formulas.value(QStringLiteral("A"), record, &record.variables);
        FAIL() << "no error";
    } catch (const FormulaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("richiama se stessa")))
            << e.message().toStdString();
    }
    // The guard does not stay set: a repaired text evaluates.
    record.formulas.setText(QStringLiteral("B"), QStringLiteral("1"));
    EXPECT_EQ(record.formulas.value(QStringLiteral("A"), record, &record.variables).number(), 2);
}

// Formulas reading one another in a chain as long as a layout file cares to make it stop with
// a formula error, not a crash; chains of real layouts evaluate.
TEST(FormulaSetGuard, EndlessChainOfFormulasIsStopped)
{
    const auto chained = [](test::TestRecord& record, int length) {
        for (int i = 0; i < length; ++i)
            record.formulas.setText(QStringLiteral("F%1").arg(i),
                                    i + 1 < length ? QStringLiteral("{@F%1} + 1").arg(i + 1)
                                                   : QStringLiteral("0"));
        return record.formulas.value(QStringLiteral("F0"), record, &record.variables);
    };
    test::TestRecord shortChain;
    EXPECT_EQ(chained(shortChain, 200).number(), 199);
    test::TestRecord endless;
    try {
        chained(endless, 100000);
        FAIL() << "no error";
    } catch (const FormulaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Formula troppo complessa")))
            << e.message().toStdString();
    }
}

TEST(FormulaSetTexts, ReplacedTextIsParsedAgainAndValueForgotten)
{
    test::TestRecord record;
    record.formulas.setText(QStringLiteral("Titolo"), QStringLiteral("'Stampa'"));
    EXPECT_EQ(record.formulas.value(QStringLiteral("Titolo"), record, nullptr).text(),
              QStringLiteral("Stampa"));
    record.formulas.setText(QStringLiteral("Titolo"), QStringLiteral("'Stampa attività'"));
    EXPECT_EQ(record.formulas.value(QStringLiteral("Titolo"), record, nullptr).text(),
              QStringLiteral("Stampa attività"));
    EXPECT_EQ(record.formulas.names(), QStringList{QStringLiteral("Titolo")});
}

TEST(FormulaSetTexts, SyntaxFaultNamesTheFormula)
{
    test::TestRecord record;
    record.formulas.setText(QStringLiteral("Note"), QStringLiteral("'non chiuso"));
    try {
        record.formulas.formula(QStringLiteral("Note"));
        FAIL() << "no error";
    } catch (const FormulaError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Formula {@Note}:")))
            << e.message().toStdString();
        EXPECT_EQ(e.position(), 0);
    }
}

}  // namespace
