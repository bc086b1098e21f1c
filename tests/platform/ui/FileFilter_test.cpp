#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

struct FilterCase {
    const char* id;
    const char* legacy;
    QStringList qt;
};

const FilterCase kFilters[] = {
    {"one_pair", "Testo (*.txt)|*.txt", {"Testo (*.txt)"}},
    {"star_dot_star_matches_names_without_dot", "Tutti i file (*.*)|*.*", {"Tutti i file (*)"}},
    // the pattern after the bar filters, not the one the description shows
    {"pattern_wins_over_description", "Formato Excel (*.xls)|*.xls*", {"Formato Excel (*.xls*)"}},
    {"semicolons_become_spaces", "File correzioni (*.ovc;*.ovz)|*.ovc;*.ovz",
     {"File correzioni (*.ovc *.ovz)"}},
    {"description_without_patterns", "Tutti i file immagine|*.bmp;*.dib|Tutti i File|*.*",
     {"Tutti i file immagine (*.bmp *.dib)", "Tutti i File (*)"}},
    {"trailing_bar", "Standard (*.ovc)|*.ovc|Avanzato (*.ovz)|*.ovz|",
     {"Standard (*.ovc)", "Avanzato (*.ovz)"}},
    {"empty", "", {}},
    {"description_without_pattern_dropped", "Solo testo", {}},
    {"empty_description_uses_pattern", "|*.pdf", {"*.pdf (*.pdf)"}},
    {"parenthesis_that_is_not_patterns_kept", "Archivio (vecchio)|*.mdb",
     {"Archivio (vecchio) (*.mdb)"}},
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, LegacyFilterBecomesQtNameFilters) {
    EXPECT_EQ(qtNameFilters(QString::fromUtf8(GetParam().legacy)), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFilterTest, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.id); });

struct IndexCase {
    const char* id;
    int legacyIndex;
    const char* selected;
};

const IndexCase kIndexes[] = {
    {"first", 1, "A (*.a)"},
    {"second", 2, "B (*.b)"},
    {"zero_means_first", 0, "A (*.a)"},
    {"beyond_last_means_first", 3, "A (*.a)"},
    {"negative_means_first", -1, "A (*.a)"},
};

class FilterIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(FilterIndexTest, LegacyIndexCountsFromOne) {
    const QStringList filters = qtNameFilters("A|*.a|B|*.b");
    EXPECT_EQ(selectedNameFilter(filters, GetParam().legacyIndex), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterIndexTest, ::testing::ValuesIn(kIndexes),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FilterIndexTest, NoFiltersSelectNothing) {
    EXPECT_EQ(selectedNameFilter({}, 1), QString());
}

}  // namespace
}  // namespace ordivo::ui
