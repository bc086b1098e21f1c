/*
 * Checks three free functions that prepare a file dialog. The first turns a legacy string of
 * description and pattern pairs, split by bars, into Qt name filters. The second picks one of
 * those filters by a legacy index, and the third completes a typed file name from the chosen
 * filter and a default extension. A table drives each of them, and only strings and numbers go in,
 * so no dialog is opened and no file is touched.
 */
#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

// The id becomes the end of the generated test's name, so it must be unique in its table and hold
// only letters, digits and underscores, or GoogleTest stops at registration.
struct FilterCase {
    const char* id;
    const char* legacy;
    QStringList qt;
};

// A worked case: "Tutti i file immagine|*.bmp;*.dib|Tutti i File|*.*" splits into two pairs. The
// first description shows no patterns, so "(*.bmp *.dib)" is added to it; in the second, *.* turns
// into *, which also matches names without a dot.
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
    // Counts from 1, unlike a position in the QStringList.
    int legacyIndex;
    const char* selected;
};

// The list under test has two filters, so only 1 and 2 are in range; 0, -1 and 3 fall back to the
// first.
const IndexCase kIndexes[] = {
    {"first", 1, "A (*.a)"},
    {"second", 2, "B (*.b)"},
    {"zero_means_first", 0, "A (*.a)"},
    {"beyond_last_means_first", 3, "A (*.a)"},
    {"negative_means_first", -1, "A (*.a)"},
};

class FilterIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(FilterIndexTest, LegacyIndexCountsFromOne) {
    // No description here shows patterns, so they are added: "A|*.a" becomes "A (*.a)", the form
    // the table expects.
    const QStringList filters = qtNameFilters("A|*.a|B|*.b");
    EXPECT_EQ(selectedNameFilter(filters, GetParam().legacyIndex), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterIndexTest, ::testing::ValuesIn(kIndexes),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FilterIndexTest, NoFiltersSelectNothing) {
    // Falling back to the first filter is impossible with an empty list, so even index 1 must give
    // an empty name.
    EXPECT_EQ(selectedNameFilter({}, 1), QString());
}

// The name a save dialog writes, from the name typed and the filter chosen.
struct SavedNameCase {
    const char* id;
    const char* typed;
    const char* filter;  // the chosen Qt filter
    // Accepted with or without its dot: ".ovy" and "bmp" both end up after a single dot.
    const char* defaultExt;
    const char* saved;
};

// A filter with one plain extension decides alone: "lettera" with (*.rtf) and default "doc" gives
// "lettera.rtf". With several patterns, or *, the default is added instead, and only to a name
// that has no extension yet.
const SavedNameCase kSavedNames[] = {
    {"typed_without_extension", "/d/clienti", "Formato Ordivo (*.ovy)", "", "/d/clienti.ovy"},
    {"typed_with_it", "/d/clienti.ovy", "Formato Ordivo (*.ovy)", "", "/d/clienti.ovy"},
    {"its_case_aside", "/d/clienti.OVY", "Formato Ordivo (*.ovy)", "", "/d/clienti.OVY"},
    // another extension is part of the name: the filter's still follows it
    {"typed_with_another", "/d/clienti.2024", "Formato Ordivo (*.ovy)", "", "/d/clienti.2024.ovy"},
    {"trailing_dot", "/d/clienti.", "Formato Ordivo (*.ovy)", "", "/d/clienti.ovy"},
    {"dotted_folder", "/d/v1.2/clienti", "Testo (*.txt)", "", "/d/v1.2/clienti.txt"},
    {"filter_wins_over_default", "/d/lettera", "Documento (*.rtf)", "doc", "/d/lettera.rtf"},
    {"every_file_adds_nothing", "/d/clienti", "Tutti i file (*)", "", "/d/clienti"},
    {"every_file_takes_the_default", "/d/clienti", "Tutti i file (*)", ".ovy", "/d/clienti.ovy"},
    {"default_not_after_an_extension", "/d/clienti.txt", "Tutti i file (*)", "ovy",
     "/d/clienti.txt"},
    {"several_add_nothing", "/d/foto", "Immagini (*.bmp *.dib)", "", "/d/foto"},
    {"several_keep_any_of_theirs", "/d/foto.dib", "Immagini (*.bmp *.dib)", "bmp", "/d/foto.dib"},
    {"several_take_the_default", "/d/foto", "Immagini (*.bmp *.dib)", "bmp", "/d/foto.bmp"},
    {"wildcard_extension_adds_nothing", "/d/conti", "Formato Excel (*.xls*)", "", "/d/conti"},
    {"no_filter", "/d/clienti", "", "", "/d/clienti"},
};

class SavedNameTest : public ::testing::TestWithParam<SavedNameCase> {};

TEST_P(SavedNameTest, TakesTheChosenFiltersExtension) {
    const SavedNameCase& c = GetParam();
    EXPECT_EQ(savedFileName(c.typed, c.filter, c.defaultExt), QString::fromUtf8(c.saved));
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedNameTest, ::testing::ValuesIn(kSavedNames),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui
