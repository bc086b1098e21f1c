// The linked-documents list: the query each filter state gives, run on a real archive, the
// header clicks and the fixed columns of the layout manager.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumentiLogic.h"

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

using test::RigaLink;

class ElencoTest : public test::LinkDocTest {
protected:
    // The dates put the rows in the order nullcli, cli1, nessuno, cli2, which differs from the
    // order of insertion. Codes are filled, empty or null on purpose, because the filters treat an
    // empty and a missing code differently for clients and alike for firms and agents.
    void SetUp() override {
        LinkDocTest::SetUp();
        const QDate d(2026, 4, 15);
        aggiungi({"cli1", "C1", "F1", "A1", "abcd", d.addDays(-3), "rosso"});
        aggiungi({"cli2", "C2", "", "", "xabc", d.addDays(-1), ""});
        aggiungi({"nessuno", "", nullptr, nullptr, "abc", d.addDays(-2), "l'x"});
        aggiungi({"nullcli", nullptr, "", "A2", "zzz", d.addYears(-1), "blu"});
    }
};

// One filter state and the titles it must list; id becomes the name of the generated test.
struct CasoFiltro {
    const char* id;
    FiltriElenco filtri;
    QStringList attesi;  // titles in list order
};

// The four flags switch on the client, firm, agent and category filters in that order. A code left
// at its default only matters when its flag is true, so an active flag with an empty code asks for
// the documents without one.
FiltriElenco f(std::array<bool, 4> attivo, QString cli = {}, QString dit = {}, QString age = {},
               QString cat = {}) {
    FiltriElenco r;
    r.attivo = attivo;
    r.codCli = cli;
    r.codDit = dit;
    r.codAge = age;
    r.categoria = cat;
    return r;
}

// Filters on parameter slot 1 alone. The entry's presence makes the filter active, so an empty
// valore is a real condition and not the lack of one.
FiltriElenco conParametro(const QString& valore) {
    FiltriElenco r;
    r.parametri = {{1, valore}};
    return r;
}

FiltriElenco conPeriodo() {
    FiltriElenco r;
    // The bounds are day/month/year texts. The fixture's rows of 12, 13 and 14 April 2026 fall
    // inside, while nullcli, dated 15 April 2025, falls out.
    r.periodo = common::Periodo{"Data documento", "01/01/2026", "15/04/2026", true, true};
    return r;
}

// The quote cases hold an apostrophe that would end an SQL literal early if it were not escaped.
// Category "l'x" matches nothing but must still run, while the same text as a parameter finds its
// row.
const CasoFiltro kCasi[] = {
    {"none_by_date", {}, {"nullcli", "cli1", "nessuno", "cli2"}},
    {"client", f({true, false, false, false}, "C1"), {"cli1"}},
    // "(-Nessuno-)" client: only the empty text, a missing client does not match.
    {"no_client", f({true, false, false, false}, ""), {"nessuno"}},
    // "(-Nessuna-)" firm: empty or missing.
    {"no_firm", f({false, true, false, false}, {}, ""), {"nullcli", "nessuno", "cli2"}},
    {"no_agent", f({false, false, true, false}, {}, {}, ""), {"nessuno", "cli2"}},
    {"agent", f({false, false, true, false}, {}, {}, "A2"), {"nullcli"}},
    // A prefix: "abc" finds abcd and abc, never xabc.
    {"category_prefix", f({false, false, false, true}, {}, {}, {}, "abc"), {"cli1", "nessuno"}},
    {"category_quote", f({false, false, false, true}, {}, {}, {}, "l'x"), {}},
    {"period", conPeriodo(), {"cli1", "nessuno", "cli2"}},
    {"parameter_exact", conParametro("rosso"), {"cli1"}},
    {"parameter_quote", conParametro("l'x"), {"nessuno"}},
    {"parameter_empty", conParametro(""), {"cli2"}},
    {"parameter_no_prefix", conParametro("ros"), {}},
};

class QueryElencoTest : public ElencoTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(QueryElencoTest, ListsTheMatchingDocuments) {
    // The query is executed and its titles compared as an ordered list, so a wrong sort fails as
    // well as a wrong match.
    EXPECT_EQ(titoli(QueryElenco(GetParam().filtri)), GetParam().attesi);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, which binds the ids in kCasi.
INSTANTIATE_TEST_SUITE_P(Filtri, QueryElencoTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ElencoTest, SortsByTheClickedColumnKeepingTheDirection) {
    FiltriElenco filtri;
    // Title: the first click changes only the column, the second sets ASC, the third DESC.
    ASSERT_TRUE(ClickIntestazione(5, filtri.ColonnaOrdine, filtri.DirezioneOrdine));
    EXPECT_EQ(filtri.DirezioneOrdine, "");
    // With no direction stored yet the titles come out ascending, as SQL sorts by default.
    EXPECT_EQ(titoli(QueryElenco(filtri)), (QStringList{"cli1", "cli2", "nessuno", "nullcli"}));
    ClickIntestazione(5, filtri.ColonnaOrdine, filtri.DirezioneOrdine);
    EXPECT_EQ(filtri.DirezioneOrdine, "ASC");
    ClickIntestazione(5, filtri.ColonnaOrdine, filtri.DirezioneOrdine);
    EXPECT_EQ(filtri.DirezioneOrdine, "DESC");
    EXPECT_EQ(titoli(QueryElenco(filtri)), (QStringList{"nullcli", "nessuno", "cli2", "cli1"}));
    // A new column keeps DESC; the open-button column changes nothing.
    ClickIntestazione(0, filtri.ColonnaOrdine, filtri.DirezioneOrdine);
    EXPECT_EQ(filtri.DirezioneOrdine, "DESC");
    EXPECT_FALSE(ClickIntestazione(kColonnaApri, filtri.ColonnaOrdine, filtri.DirezioneOrdine));
    EXPECT_EQ(filtri.ColonnaOrdine, 0);
    // Column 0 sorts by date: with DESC the list is the exact reverse of the "none_by_date" case,
    // from 14 April 2026 back to 2025.
    EXPECT_EQ(titoli(QueryElenco(filtri)), (QStringList{"cli2", "nessuno", "cli1", "nullcli"}));
}

TEST(CalcolaColonneFisse, HidesTheColumnsOfUndefinedParameters) {
    // Each false flag adds a hidden column after the fixed ones, numbered 11 plus the flag's
    // index: the flags at index 1 and 4 give *12X and *15X. With every parameter defined only the
    // fixed part remains.
    EXPECT_EQ(CalcolaColonneFisse({true, false, true, true, false, true}),
              "*0|*1|*2|*3|*5|*12X*15X");
    EXPECT_EQ(CalcolaColonneFisse({true, true, true, true, true, true}), "*0|*1|*2|*3|*5|");
}

TEST(IndiceTipoDocumento, ComparesTheCodeExactly) {
    // An unknown code, a different case or an empty text gives -1, so a caller must test the index
    // before using it to pick an entry.
    EXPECT_EQ(IndiceTipoDocumento("DOC"), 2);
    EXPECT_EQ(IndiceTipoDocumento("doc"), -1);
    EXPECT_EQ(IndiceTipoDocumento(""), -1);
    EXPECT_EQ(VoceTipoDocumento(4), "Portable document format (*.pdf)");
}

TEST(SqlSelettore, ARestrictedUsersAgentIsALiteral) {
    // The apostrophe in A'1 is doubled inside the literal. The UNION adds the "(-Nessuno-)" entry
    // with an empty code, so a restricted user can choose between his own agent and none.
    EXPECT_EQ(SqlSelettore(FiltroAgente, true, "A'1"),
              "SELECT CODAGE,RAGSOC FROM AGENTI  WHERE CODAGE='A''1' UNION SELECT DISTINCT "
              "'','(-Nessuno-)' FROM AGENTI ORDER BY RAGSOC");
}

}  // namespace
}  // namespace ordivo::correspondence
