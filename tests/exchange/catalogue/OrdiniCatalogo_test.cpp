// The catalogue's order files read as text: lines, fields, the character fix-ups and the
// number, discount and date readers.
#include "exchange/catalogue/OrdiniCatalogo.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::catalogue {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct CampiCase {
    const char* id;
    const char* record;
    int n;
    QStringList attesi;  // the first fields; the rest must be empty
};

const CampiCase kCampi[] = {
    {"header_empty_field_kept", "01 A01|X||20240301|Via Roma", kCampiTestata,
     {"A01", "X", "", "20240301", "Via Roma"}},
    {"third_character_not_examined", "01XA01|X", kCampiTestata, {"A01", "X"}},
    {"blanks_are_part_of_fields", "02  C1 | Rossi |", kCampiCliente, {" C1 ", " Rossi ", ""}},
    {"fields_after_the_last_read_ignored",
     "03 1|2|3|4|5|6|7|8|9|10|11|12", kCampiDestinazione,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    {"short_line_gives_empty_fields", "02", kCampiCliente, {}},
    {"text_fix_ups_on_every_field", "02 0|D'Amico|Â°C|Lâ€™ape", kCampiCliente,
     {"0", "D´Amico", "°C", "L´ape"}},
};

class CampiTest : public ::testing::TestWithParam<CampiCase> {};

TEST_P(CampiTest, SplitsAtBarsAfterTheTypePrefix)
{
    const CampiCase& c = GetParam();
    const QStringList campi = SeparaCampi(u(c.record), c.n);
    ASSERT_EQ(campi.size(), c.n);
    for (int i = 0; i < c.n; ++i)
        EXPECT_EQ(campi[i], c.attesi.value(i)) << "field " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Catalogo, CampiTest, ::testing::ValuesIn(kCampi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(OrdiniCatalogoTest, HeaderWithMoreThanNineteenFieldsKeepsTheFirstNineteen)
{
    QStringList parti;
    for (int i = 1; i <= 25; ++i)
        parti << QString::number(i);
    const QStringList campi = SeparaCampi("01 " + parti.join('|'), kCampiTestata);
    EXPECT_EQ(campi, parti.mid(0, 19));
}

// The row of the catalogue's own example: the readers leave "," in the fields they read.
TEST(OrdiniCatalogoTest, RowFieldsAndTheirReaders)
{
    QStringList r = SeparaCampi("99 3|ABC-P100|Widget|||2.5|4,10|10+5|||Urgente", kCampiRiga);
    EXPECT_EQ(r[0], "3");
    EXPECT_EQ(r[1], "ABC-P100");
    EXPECT_EQ(r[2], "Widget");
    EXPECT_EQ(ConvertiNumero(r[5]), 2.5f);
    EXPECT_EQ(r[5], "2,5");
    EXPECT_EQ(ConvertiNumero(r[6]), 4.10f);
    EXPECT_EQ(PulisciSconto(r[7]), "10+5");
    EXPECT_EQ(r[10], "Urgente");
    EXPECT_EQ(CampoGrezzo("02 C'1|D'Amico"), "C'1");  // taken as the line holds it
    EXPECT_EQ(CampoGrezzo("02 C1"), "C1");
}

TEST(OrdiniCatalogoTest, CorreggiTestoInItsOrder)
{
    const std::pair<const char*, const char*> casi[] = {
        {"D'Amico", "D´Amico"},
        {"Â°", "°"},
        {"â€™", "´"},
        {"Â€™", "´"},          // the typographic apostrophe in any case
        {"Ã¨", "Ã¨"},          // other UTF-8 left-overs stay as read
        {"âX'Â", "X´"},
    };
    for (const auto& [da, atteso] : casi)
        EXPECT_EQ(CorreggiTesto(u(da)), u(atteso)) << da;
}

struct NumeroCase {
    const char* id;
    const char* campo;
    std::optional<float> valore;
    const char* campoDopo;
};

const NumeroCase kNumeri[] = {
    {"point", "2.5", 2.5f, "2,5"},
    {"comma", "4,10", 4.1f, "4,10"},
    {"whole", "12", 12.0f, "12"},
    {"blanks_around", " 3 ", 3.0f, " 3 "},
    {"negative", "-1.5", -1.5f, "-1,5"},
    {"empty", "", std::nullopt, ""},
    {"text", "abc", std::nullopt, "abc"},
    {"two_marks", "1.000.5", std::nullopt, "1,000,5"},
    {"percent", "10%", std::nullopt, "10%"},
};

class NumeroTest : public ::testing::TestWithParam<NumeroCase> {};

TEST_P(NumeroTest, ReadsBothMarksAndChangesTheField)
{
    const NumeroCase& c = GetParam();
    QString campo = u(c.campo);
    EXPECT_EQ(ConvertiNumero(campo), c.valore);
    EXPECT_EQ(campo, u(c.campoDopo));
}

INSTANTIATE_TEST_SUITE_P(Catalogo, NumeroTest, ::testing::ValuesIn(kNumeri),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(OrdiniCatalogoTest, PulisciScontoKeepsDigitsPlusAndComma)
{
    const std::tuple<const char*, const char*, const char*> casi[] = {
        {"10.5% + 3", "10,5+3", "10,5% + 3"},
        {"10+5", "10+5", "10+5"},
        {"", "", ""},
    };
    for (const auto& [da, sconto, campoDopo] : casi) {
        QString campo = u(da);
        EXPECT_EQ(PulisciSconto(campo), u(sconto)) << da;
        EXPECT_EQ(campo, u(campoDopo)) << da;
    }
    EXPECT_EQ(ValoreCampo("2,5"), 2.5);
}

TEST(OrdiniCatalogoTest, ConvertiDataTakesEightDigitsOfARealDate)
{
    EXPECT_EQ(ConvertiData("20240229"), QDate(2024, 2, 29));
    EXPECT_EQ(ConvertiData("20241231"), QDate(2024, 12, 31));
    for (const char* no : {"20230229", "20241301", "2024031", "2024-3-1", "", "202403011"})
        EXPECT_EQ(ConvertiData(u(no)), std::nullopt) << no;
}

TEST(OrdiniCatalogoTest, LinesEndAtCrLfOrALoneCr)
{
    const QList<RigaFile> righe =
        RigheFile(QByteArray("01 a\r\n\r\n04 x\r03 b\n c\r\n99 d\xb0\x80"));
    ASSERT_EQ(righe.size(), 4);
    const std::pair<int, QString> attese[] = {
        {1, "01 a"}, {3, "04 x"}, {4, "03 b\n c"}, {5, u("99 d°€")}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(righe[i].numero, attese[i].first);
        EXPECT_EQ(righe[i].testo, attese[i].second);
    }
    EXPECT_EQ(TipoRecord(righe[2].testo), "03");
    EXPECT_TRUE(RigheFile(QByteArray("\r\n\r")).isEmpty());
}

TEST(OrdiniCatalogoTest, OrderFileNamesEndInCsv)
{
    for (const char* si : {"ORDINI.csv", "ORDINICSV", "x.CsV", "csv"})
        EXPECT_TRUE(NomeFileOrdine(si)) << si;
    for (const char* no : {"x.csv.bak", "csv.txt", "ORDINI.cs"})
        EXPECT_FALSE(NomeFileOrdine(no)) << no;
}

TEST(OrdiniCatalogoTest, NumeroInizialeReadsTheLeadingNumber)
{
    const std::pair<const char*, qint64> casi[] = {
        {"3", 3}, {" 2.6abc", 3}, {"0", 0}, {"abc", 0}, {"", 0}, {"4,9", 4}};
    for (const auto& [testo, numero] : casi)
        EXPECT_EQ(NumeroIniziale(testo), numero) << testo;
}

}  // namespace
}  // namespace ordivo::exchange::catalogue
