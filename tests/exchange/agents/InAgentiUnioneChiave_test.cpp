// The exchanged tables and their key specs: the list, the specs read into fields, and the
// search condition written for a received row.
#include "exchange/agents/InAgentiUnione.h"

#include "support/QStringPrinter.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace ordivo::exchange {
namespace {

// List order is kept and the blank slots are skipped, so a group nobody uses gives an empty list.
QStringList tabelleDelGruppo(const QString& gruppo)
{
    QStringList t;
    for (const RigaTabelleScambio& r : TabelleScambio())
        if (!r.tabella.isEmpty() && r.gruppo == gruppo) t << r.tabella;
    return t;
}

TEST(TabelleScambio, ThirtyFiveTablesEachInItsGroupInMergeOrder)
{
    int righe = 0;
    for (const RigaTabelleScambio& r : TabelleScambio()) {
        if (r.tabella.isEmpty()) continue;
        ++righe;
        EXPECT_TRUE(QStringList({"A", "C", "P", "D", "T"}).contains(r.gruppo)) << r.tabella.toStdString();
        // Other tests read the last key field at index conta - 1, which needs at least one field
        // in each spec.
        EXPECT_GE(ScomponiChiave(r).conta, 1) << r.tabella.toStdString();
    }
    // The groups counted below add up to the same figure: 2 + 6 + 1 + 6 + 20 = 35. The blank slot
    // at index 35 shows that the filled ones sit together at 0 to 34.
    EXPECT_EQ(righe, 35);
    EXPECT_TRUE(TabelleScambio()[35].tabella.isEmpty());
    EXPECT_EQ(TabelleScambio().front().tabella, "CAUSMAG");
    EXPECT_EQ(TabelleScambio()[34].tabella, "RILPREZZI");
    EXPECT_EQ(tabelleDelGruppo("A"), QStringList({"NOTECLI", "PIANIFICAZIONI"}));
    EXPECT_EQ(tabelleDelGruppo("C"), QStringList({"CLIDITT", "CLIENTI", "CONTATTI_DITTE",
                                                  "DESTINAZ", "REGOLE", "STORCLI"}));
    EXPECT_EQ(tabelleDelGruppo("D"), QStringList({"FORNIT"}));
    EXPECT_EQ(tabelleDelGruppo("P"), QStringList({"LINEE", "LISTINI", "LISTINI_DETT", "PRODCOL",
                                                  "PRODINT", "PRODOTTI"}));
    EXPECT_EQ(tabelleDelGruppo("T").size(), 20);
    EXPECT_EQ(tabelleDelGruppo("c"), QStringList());  // the letter compares exactly
}

TEST(TabelleScambio, PreparingEmptiesWhatTheListHeld)
{
    ElencoTabelleScambio elenco;
    // Slot 40 lies past the 35 filled ones, so writing the tables alone would leave it standing.
    // It goes only if the preparation clears the whole list.
    elenco[40] = {"VECCHIA", "C", "C,COD"};
    PreparaElencoTabelle(elenco);
    EXPECT_TRUE(elenco[40].tabella.isEmpty());
    EXPECT_EQ(elenco[9].tabella, "DESTINAZ");
    EXPECT_EQ(elenco[9].chiave, "C,CODCLI#N,NUM");
}

struct SpecCase {
    // The id becomes part of the GoogleTest case name, so it has to be unique in its table and
    // made of letters, digits and underscores.
    const char* id;
    const char* spec;
    QStringList campi;  // type letter and name, "C CODCLI"
};

const SpecCase kSpecs[] = {
    {"one_field", "C,CODICE", {"C CODICE"}},
    {"text_and_number", "C,CODCLI#N,NUM", {"C CODCLI", "N NUM"}},
    {"three_texts", "C,DITTA#C,TIPO#C,CODICE", {"C DITTA", "C TIPO", "C CODICE"}},
    {"date_between", "C,CODCLI#D,DATA#C,AGENTE", {"C CODCLI", "D DATA", "C AGENTE"}},
    {"four", "C,COD_DITTA#C,COD_CLIENTE#C,COD_LINEA#C,COD_PRODOTTO",
     {"C COD_DITTA", "C COD_CLIENTE", "C COD_LINEA", "C COD_PRODOTTO"}},
};

class ScomponiChiaveTest : public ::testing::TestWithParam<SpecCase> {};

TEST_P(ScomponiChiaveTest, GivesTypedFieldsInOrder)
{
    // Only the spec matters here; "T" and "C" just fill the table and group of the row.
    const CampiChiave k = ScomponiChiave({"T", "C", GetParam().spec});
    QStringList campi;
    // conta bounds the loop. The type letter and the name are joined by a blank, so "N,NUM" comes
    // back as "N NUM" and a swapped type shows as clearly as a swapped name.
    for (int i = 0; i < k.conta; ++i)
        campi << QString(k.campi[size_t(i)].tipo) + u' ' + k.campi[size_t(i)].nome;
    EXPECT_EQ(campi, GetParam().campi);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScomponiChiaveTest, ::testing::ValuesIn(kSpecs),
                         [](const auto& info) { return std::string(info.param.id); });

// Four entries is the most a spec can hold, as the "four" case above shows. The fifth raises the
// subscript error instead of being dropped, since a key cut short would match rows that are not
// its own.
TEST(ScomponiChiave, MoreThanFourEntriesIsRefused)
{
    try {
        ScomponiChiave({"T", "C", "C,A#C,B#C,C#C,D#C,E"});
        FAIL() << "five entries accepted";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), vb::err::SubscriptOutOfRange);
    }
}

struct CondCase {
    const char* id;
    const char* spec;
    // One value for each key field, in the order of the spec.
    QVariantList valori;
    const char* condizione;
};

// The blanks are part of the expected text. A positive number has a blank where the sign would
// stand, so 3 gives "= 3 " and -2.5 gives "=-2.5 ". A value that is Null or not a number becomes 0
// with no blank after it. Dates are written month first, so 7 March is 03/07. An empty text as the
// sole key gives no condition at all, while a Null one gives CODICE=''.
const CondCase kCondizioni[] = {
    {"destination", "C,CODCLI#N,NUM", {"C001", 3}, "CODCLI='C001' AND NUM= 3 "},
    {"note_time_dropped", "C,CODCLI#D,DATA#C,AGENTE",
     {"C001", QDateTime(QDate(2024, 3, 7), QTime(10, 30), Qt::UTC), "05"},
     "CODCLI='C001' AND DATA=#03/07/2024# AND AGENTE='05' "},
    {"apostrophe_doubled", "C,DESCR", {"L'Aquila"}, "DESCR='L''Aquila' "},
    // A Null text is searched as the empty text, with no blank before the next entry.
    {"null_text", "C,CODCLI#N,NUM", {QVariant(), 3}, "CODCLI=''AND NUM= 3 "},
    {"not_a_number", "N,IDCAMPAGNA", {"abc"}, "IDCAMPAGNA= 0"},
    {"null_number", "C,CODCLI#N,NUM", {"C001", QVariant()}, "CODCLI='C001' AND NUM= 0"},
    {"number_as_text", "N,IDCAMPAGNA", {"7"}, "IDCAMPAGNA= 7 "},
    {"number", "N,IDCAMPAGNA", {7}, "IDCAMPAGNA= 7 "},
    {"negative_decimal", "N,NUM", {-2.5}, "NUM=-2.5 "},
    {"one_empty_text", "C,CODICE", {""}, ""},
    {"one_null_text", "C,CODICE", {QVariant()}, "CODICE=''"},
    {"empty_text_of_two", "C,CODCLI#C,CODDIT", {"", "D1"}, "CODCLI='' AND CODDIT='D1' "},
    {"null_date", "C,CODCLI#D,DATA#C,AGENTE", {"C1", QVariant(), "05"},
     "CODCLI='C1' AND DATA IS NULL AND AGENTE='05' "},
};

class CondizioneTest : public ::testing::TestWithParam<CondCase> {};

TEST_P(CondizioneTest, WritesTheLegacyCriterion)
{
    const CampiChiave k = ScomponiChiave({"T", "C", GetParam().spec});
    // The whole string is compared, so a lost or added blank fails the case as much as a wrong
    // value does.
    EXPECT_EQ(CostruisciCondizioneChiave(k, k.conta, GetParam().valori),
              QString::fromUtf8(GetParam().condizione));
}

INSTANTIATE_TEST_SUITE_P(Cases, CondizioneTest, ::testing::ValuesIn(kCondizioni),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange
