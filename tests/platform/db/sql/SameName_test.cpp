// Names compared as Jet compares them: without regard to case, accented letters too.
#include "platform/db/internal/sql/SqlWriter.h"

#include <gtest/gtest.h>

namespace ordivo::db::internal::sql {
namespace {

struct NameCase {
    const char* id;
    const char16_t* name;
    const char* utf8;
    bool same;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.id;
}

const NameCase kNames[] = {
    {"same_case", u"CODICE", "CODICE", true},
    {"other_case", u"Codice", "cODICE", true},
    {"prefix", u"COD", "CODICE", false},
    {"longer", u"CODICE_2", "CODICE", false},
    {"same_length_other_letter", u"CODICA", "CODICE", false},
    {"underscore_not_a_letter", u"A_B", "A\x7f" "B", false},
    // UTF-8 takes more bytes than UTF-16 takes units for these: lengths tell nothing.
    {"accented_other_case", u"Città", "CITTÀ", true},
    {"accented_differs", u"Città", "CITTA", false},
    {"kelvin_folds_to_k", u"\u212A", "k", true},
    {"long_s_folds_to_s", u"CAS\u017F", "cass", true},
};

class SameNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SameNameTest, ComparesAsJet) {
    const NameCase& c = GetParam();
    EXPECT_EQ(sameName(QString::fromUtf16(c.name), c.utf8), c.same);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameNameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql
