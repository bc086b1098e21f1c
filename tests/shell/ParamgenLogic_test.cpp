// The general settings: how stored values show in the controls, the checks, the texts written
// back to ordivo.ini, and the row of PARAMETRI.
#include "shell/ParamgenLogic.h"

#include "shell/AAMainLogic.h"

#include "support/QStringPrinter.h"
#include "ShellFolders.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::shell {
namespace {

// Cases name a setting by its key and never by its position, so they keep working when entries are
// added to or moved within kParametri.
const DescrittoreParametro& desc(const char* key) { return kParametri.at(indiceParametro(key)); }

// Every control as a first opening with an empty settings file shows it.
std::vector<StatoControllo> statiIniziali()
{
    // Each default goes through statoDaValore as a stored text would, with a blank previous state.
    // The final 3 is the number of lines a list is taken to have, so positions 0 to 2 are
    // accepted.
    std::vector<StatoControllo> stati;
    for (const DescrittoreParametro& d : kParametri)
        stati.push_back(statoDaValore(d, QString::fromUtf8(d.Default), {}, 3));
    return stati;
}

// One VAT rate as typed. "stored" is the text testoDaSalvare must give once ControllaValori has
// accepted the box.
struct VatCase {
    const char* id;
    const char* typed;
    const char* stored;  // nullptr: refused
};

// Halves go to the even neighbour: 22,5 gives 22 and 23,5 gives 24. The comma is the decimal sign
// and a point is dropped as a thousands mark, so "1.0" reads as 10, while "22.4" reads as 224 and
// falls outside 0 to 100. Unlike an empty mail port, an empty rate is refused. 40000 is also too
// large for a signed 16-bit number and must come back as a refusal, not as an overflow or a
// wrapped value.
const VatCase kVat[] = {
    {"whole", "22", "22"},
    {"below_half", "22,4", "22"},
    {"half_to_even_down", "22,5", "22"},
    {"half_to_even_up", "23,5", "24"},
    {"blanks", " 10 ", "10"},
    {"not_a_number", "abc", nullptr},
    {"empty", "", nullptr},
    {"point_is_thousands", "1.0", "10"},  // the Italian reading of a typed point
    {"point_read_beyond_100", "22.4", nullptr},
    {"beyond_16_bits", "40000", nullptr},
    {"negative", "-4", nullptr},
    {"zero", "0", "0"},
    {"hundred", "100", "100"},
};

class VatTest : public ::testing::TestWithParam<VatCase> {};

// Follows the order of a save: ControllaValori looks at all the controls first, and testoDaSalvare
// formats a box once nothing was refused.
TEST_P(VatTest, RoundedToAWholeNumberOrRefused)
{
    const VatCase& c = GetParam();
    // Every other control holds its default, so a refusal can come from the VAT box alone and the
    // returned index must be its own.
    std::vector<StatoControllo> stati = statiIniziali();
    const int iva = indiceParametro("IVA");
    stati[iva].testo = QString::fromUtf8(c.typed);
    const std::optional<int> refused = ControllaValori(stati);
    // A refused case ends here. Besides the index it checks the message and the page (Pannello) on
    // which the dialog has to show the faulty box.
    if (!c.stored) {
        ASSERT_EQ(refused, iva);
        EXPECT_EQ(messaggioValoreNonValido(kParametri[iva]),
                  "Attenzione !!!\rNumero non valido: indicare un valore da 0 a 100.");
        EXPECT_EQ(kParametri[iva].Pannello, 1);
        return;
    }
    // An assertion that ends the test, because the text of a refused box is not meant to be
    // formatted.
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(testoDaSalvare(kParametri[iva], stati[iva]), QString::fromLatin1(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Typed, VatTest, ::testing::ValuesIn(kVat),
                         [](const auto& info) { return std::string(info.param.id); });

// Builds a control state with the parts a case leaves out at rest: no text, not ticked, and -1 for
// no list line. The two helpers below set one part each, which keeps the tables readable.
StatoControllo stato(const char* testo = "", bool scelto = false, int riga = -1)
{
    return {QString::fromUtf8(testo), scelto, riga};
}
StatoControllo scelto() { return stato("", true); }
StatoControllo riga(int r) { return stato("", false, r); }

// "before" is the state handed to statoDaValore and "after" the one it must return. They are equal
// where the stored value has to be ignored.
struct ShowCase {
    const char* id;
    const char* key;
    const char* value;
    StatoControllo before;
    StatoControllo after;
};

const ShowCase kShow[] = {
    {"check_y", "MULTIDITTA", "y", {}, scelto()},
    {"check_1", "MULTIDITTA", "1", {}, scelto()},
    {"check_T", "MULTIDITTA", "T", {}, scelto()},
    {"check_Si", "MULTIDITTA", "Si", {}, scelto()},
    {"check_No", "MULTIDITTA", "No", scelto(), {}},
    {"check_0", "MULTIDITTA", "0", scelto(), {}},
    {"check_empty", "MULTIDITTA", "", scelto(), {}},
    // An empty value selects "Monomandatario", as CaricaParametri reads a missing key.
    {"option_empty", "MONOMAND", "", {}, scelto()},
    {"option_s", "MONOMAND", "s", {}, scelto()},
    {"option_N_leaves_partner", "MONOMAND", "N", {}, {}},
    {"list_position", "MOD_VIS", "2", {}, riga(2)},
    {"list_empty_first_line", "MOD_VIS", "", riga(1), riga(0)},
    {"list_beyond_ignored", "MOD_VIS", "3", riga(1), riga(1)},
    {"list_text_ignored", "MOD_VIS", "due", riga(1), riga(1)},
    {"list_negative_ignored", "MOD_VIS", "-1", riga(1), riga(1)},
    {"text_as_is", "SMTP", "smtp.example.it", {}, stato("smtp.example.it")},
};

class ShowTest : public ::testing::TestWithParam<ShowCase> {};

// All three parts are compared for every kind of control, so a conversion that also touches a part
// belonging to another kind fails.
TEST_P(ShowTest, StoredValueInTheControl)
{
    const ShowCase& c = GetParam();
    // The list length is fixed at 3 here, which makes "2" the last valid position and "3" the
    // first one beyond the end.
    const StatoControllo s = statoDaValore(desc(c.key), QString::fromUtf8(c.value), c.before, 3);
    EXPECT_EQ(s.scelto, c.after.scelto);
    EXPECT_EQ(s.riga, c.after.riga);
    EXPECT_EQ(s.testo, c.after.testo);
}

INSTANTIATE_TEST_SUITE_P(Controls, ShowTest, ::testing::ValuesIn(kShow),
                         [](const auto& info) { return std::string(info.param.id); });

// The opposite direction from ShowCase: a control state and the exact text it must leave in the
// settings.
struct SaveCase {
    const char* id;
    const char* key;
    StatoControllo state;
    const char* written;
};

// Ceilings are written with two decimals and a thousands point, so 2108,21 becomes 2.108,21 and
// 1831,255 becomes 1.831,26. Rates get three decimals: 8,5 becomes 8,500. A list without a
// selection writes -1, which statoDaValore ignores when it is read back. Free text keeps its
// leading, trailing and double blanks.
const SaveCase kSave[] = {
    {"ceiling_grouped", "ENAS1", stato("2108,21"), "2.108,21"},
    {"ceiling_rounded", "ENAS2P", stato("1831,255"), "1.831,26"},
    {"rate_three_decimals", "PENASAC", stato("8,5"), "8,500"},
    {"check_ticked", "CLOUD", scelto(), "S"},
    {"check_clear", "CLOUD", {}, "N"},
    {"option_clear", "MONOMAND", {}, "N"},
    {"list_none", "TIPO_VIS", riga(-1), "-1"},
    {"list_line", "EMAIL_CLIENT", riga(1), "1"},
    {"text_kept", "EMAIL_OGGETTO", stato(" Ordine  n. "), " Ordine  n. "},
};

class SaveTest : public ::testing::TestWithParam<SaveCase> {};

// testoDaSalvare is called directly, without ControllaValori before it, so these cases hold the
// formatting apart from the range checks.
TEST_P(SaveTest, TextWritten)
{
    const SaveCase& c = GetParam();
    EXPECT_EQ(testoDaSalvare(desc(c.key), c.state), QString::fromUtf8(c.written));
}

INSTANTIATE_TEST_SUITE_P(Controls, SaveTest, ::testing::ValuesIn(kSave),
                         [](const auto& info) { return std::string(info.param.id); });

struct RangeCase {
    const char* id;
    const char* key;
    const char* typed;
    const char* stored;  // nullptr: refused
};

// Three kinds of number with their limits: rates from 0 to 100 inclusive, ceilings from 0 with no
// upper limit, and ports as whole numbers from 1 to 65535. The comma in 100,000 is the decimal
// sign, so that is one hundred with three decimals. An empty port is accepted and stays empty,
// which leaves the default in force, while 0 is refused. Blanks around a port are dropped: " 25 "
// is stored as 25.
const RangeCase kRanges[] = {
    {"enasarco_rate", "PENASAC", "8,5", "8,500"},
    {"enasarco_rate_150", "PENASAC", "150", nullptr},
    {"enasarco_rate_negative", "PENASAP", "-1", nullptr},
    {"enasarco_rate_text", "PENASAP", "otto", nullptr},
    {"enasarco_rate_full", "PENASAP", "100", "100,000"},
    {"ceiling_negative", "ENAS1", "-10", nullptr},
    {"ceiling", "ENAS1", "2108,21", "2.108,21"},
    {"smtp_port", "PORTASMTP", "587", "587"},
    {"smtp_port_blanks", "PORTASMTP", " 25 ", "25"},
    {"smtp_port_empty_is_default", "PORTASMTP", "", ""},
    {"smtp_port_text", "PORTASMTP", "abc", nullptr},
    {"smtp_port_decimal", "PORTASMTP", "25,5", nullptr},
    {"smtp_port_zero", "PORTASMTP", "0", nullptr},
    {"smtp_port_too_high", "PORTASMTP", "65536", nullptr},
    {"pop_port_highest", "PORTAPOP3", "65535", "65535"},
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

// Works like the VAT test with the key taken from the case; the remaining controls keep defaults
// that pass the check.
TEST_P(RangeTest, NumbersOfTheirKindAndRangeOnly)
{
    const RangeCase& c = GetParam();
    std::vector<StatoControllo> stati = statiIniziali();
    const int i = indiceParametro(c.key);
    stati[i].testo = QString::fromUtf8(c.typed);
    const std::optional<int> refused = ControllaValori(stati);
    if (!c.stored) {
        EXPECT_EQ(refused, i);
        return;
    }
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(testoDaSalvare(kParametri[i], stati[i]), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Typed, RangeTest, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.id); });

// The wording follows the kind of number: a port asks for a whole number with both ends of its
// range, a rate for a value between two limits, and a ceiling, which has no upper limit, just for
// a value that is not negative.
TEST(ParamgenChecks, MessageNamesTheKindAndRange)
{
    EXPECT_EQ(messaggioValoreNonValido(desc("PORTASMTP")),
              "Attenzione !!!\rNumero non valido: indicare un numero intero da 1 a 65535.");
    EXPECT_EQ(messaggioValoreNonValido(desc("PENASAC")),
              "Attenzione !!!\rNumero non valido: indicare un valore da 0 a 100.");
    EXPECT_EQ(messaggioValoreNonValido(desc("ENAS2")),
              "Attenzione !!!\rNumero non valido: indicare un valore non negativo.");
}

// ControllaValori receives states without being told which boxes are enabled, and the value is
// saved either way, so a ceiling the user cannot edit at the moment is checked like the others.
// The second half shows that the thousands point of 1.831,25 is accepted.
TEST(ParamgenChecks, ACeilingMustBeANumberEvenInADisabledBox)
{
    std::vector<StatoControllo> stati = statiIniziali();
    stati[indiceParametro("ENAS2P")].testo = QStringLiteral("molto");
    EXPECT_EQ(ControllaValori(stati), indiceParametro("ENAS2P"));
    stati[indiceParametro("ENAS2P")].testo = QStringLiteral("1.831,25");
    EXPECT_FALSE(ControllaValori(stati).has_value());
}

// -1 stands for no page. A category key carries a leading asterisk and gives -1, and so does the
// same word without it, since no entry has that key.
TEST(ParamgenTree, EntriesGivePagesAndCategoriesNone)
{
    EXPECT_EQ(PaginaDaChiave(QStringLiteral("OPAUTO")), 3);
    EXPECT_EQ(PaginaDaChiave(QStringLiteral("PARAMETRI")), 6);
    EXPECT_EQ(PaginaDaChiave(QStringLiteral("*GENERALI")), -1);
    EXPECT_EQ(PaginaDaChiave(QStringLiteral("GENERALI")), -1);
}

// The test framework builds a fresh fixture, and with it a fresh m_folders, for each test, so
// settings saved by one test are not found by the next.
class SettingsFileTest : public ::testing::Test {
protected:
    test::ShellFolders m_folders;
};

// One distinct value per control, so a key written under another's name shows.
std::vector<StatoControllo> statiDistinti()
{
    std::vector<StatoControllo> stati;
    for (int i = 0; i < kNumeroParametri; ++i) {
        const DescrittoreParametro& d = kParametri[i];
        StatoControllo s;
        switch (d.controllo) {
        case TipoControllo::Testo:
            // A box of a numeric kind gets i + 1, such as 5 for index 4, so that testoDaSalvare
            // has a number to format; a text box gets a phrase with its index.
            s.testo = d.Tipo == kTesto ? QStringLiteral("valore %1").arg(i)
                                       : QStringLiteral("%1").arg(i + 1);
            break;
        case TipoControllo::Casella:
        // A tick has two values, so it alternates with the index: even positions are ticked, odd
        // ones clear.
        case TipoControllo::Opzione: s.scelto = i % 2 == 0; break;
        case TipoControllo::Elenco: s.riga = i % 2; break;
        }
        stati.push_back(s);
    }
    return stati;
}

// Goes the whole way round: states to file with SalvaDati, file to texts with LeggiValori, texts
// to states with statoDaValore. Failures print the key, since the loop covers the whole table.
TEST_F(SettingsFileTest, EveryKeyWrittenIsReadBackIntoTheSameControlState)
{
    std::vector<StatoControllo> stati = statiDistinti();
    // These characters have a meaning of their own in an ini file, as a comment, a key separator
    // or a section heading, and must come back unchanged.
    stati[indiceParametro("PW")].testo = QStringLiteral("segreta;=[x]");
    // A line break would end the entry in an ini file, so the text has to be stored in a form that
    // keeps it on one line and restores it on reading.
    stati[indiceParametro("EMAIL_TESTO")].testo = QStringLiteral("Buongiorno,\r\nin allegato");
    SalvaDati(stati, 2);

    const std::vector<QString> letti = LeggiValori();
    for (int i = 0; i < kNumeroParametri; ++i) {
        const DescrittoreParametro& d = kParametri[i];
        // The comparison is with the formatted text, because SalvaDati writes what testoDaSalvare
        // returns and not what was typed.
        EXPECT_EQ(letti[i], testoDaSalvare(d, stati[i])) << d.Chiave;
        const StatoControllo back = statoDaValore(d, letti[i], {}, 3);
        // Numbers are left out: formatting changes their text, as when a rate of 5 comes back as
        // 5,000.
        if (d.Tipo == kTesto) {
            EXPECT_EQ(back.testo, stati[i].testo) << d.Chiave;
        }
        EXPECT_EQ(back.scelto, stati[i].scelto) << d.Chiave;
        if (d.controllo == TipoControllo::Elenco) {
            EXPECT_EQ(back.riga, stati[i].riga) << d.Chiave;
        }
    }
    EXPECT_EQ(LeggiModoEmail(), QStringLiteral("2"));
    // Reads the bytes on disk, past the settings functions that give the password back in clear.
    // The opening is asserted, since an unread file would contain no password either.
    QFile raw(settings::FileIni);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("segreta"));  // the password is stored sealed
}

// The rest of the program reads settings::ParametriIni, so SalvaDati has to refresh it after
// writing; otherwise the changes would wait for the next start.
TEST_F(SettingsFileTest, SavingReloadsTheProgramWideSettings)
{
    std::vector<StatoControllo> stati = statiIniziali();
    stati[indiceParametro("MULTIDITTA")].scelto = true;
    stati[indiceParametro("MONOMAND")].scelto = false;
    stati[indiceParametro("Fatture a totale")].scelto = true;
    // -1 means that no e-mail mode is chosen. The key must then be absent, which the read below
    // proves by getting its own fallback text back.
    SalvaDati(stati, -1);
    EXPECT_TRUE(settings::ParametriIni.MultiDitta);
    EXPECT_FALSE(settings::ParametriIni.Monomand);
    EXPECT_TRUE(settings::ParametriIni.FattureATotale);
    // No e-mail mode chosen writes none.
    EXPECT_EQ(settings::ProfileFile(settings::FileIni)
                  .readString(QStringLiteral("Parametri"), QStringLiteral("ModoEmailOffice"),
                              QStringLiteral("none")),
              QStringLiteral("none"));
}

// LeggiValori fills in the table's default for each absent key. An absent e-mail mode reads as
// "0", so that is also what follows a save without a mode.
TEST_F(SettingsFileTest, DefaultsOfAnEmptyFile)
{
    const std::vector<QString> letti = LeggiValori();
    EXPECT_EQ(letti[indiceParametro("IVA")], QStringLiteral("22"));
    EXPECT_EQ(letti[indiceParametro("NOTIFICA_MAX_QTA_ORD")], QStringLiteral("S"));
    EXPECT_EQ(letti[indiceParametro("NOTIFICA_CODESISTENTE")], QStringLiteral("S"));
    EXPECT_EQ(letti[indiceParametro("PENASAP")], QStringLiteral("8,25"));
    EXPECT_EQ(LeggiModoEmail(), QStringLiteral("0"));
}

// Works on the PARAMETRI row of an installed main archive. m_db is declared after m_folders and is
// therefore destroyed first, closing the archive before its folder object goes.
class FiscalRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = db::Database::open(test::installMainArchive(m_folders.dati()));
    }
    // Opens a new recordset on each call, so it sees what the code under test has just written.
    QVariant field(const char* name)
    {
        db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM PARAMETRI"));
        return rs.value(QString::fromLatin1(name));
    }

    test::ShellFolders m_folders;
    db::Database m_db;
};

TEST_F(FiscalRowTest, BoxesShowTheRowAndWriteItBackWithTheVatRate)
{
    m_db.execute(QStringLiteral("DELETE FROM PARAMETRI"));
    CaricaParametriFiscali(m_db, 2026);  // the row the main window makes
    // Empties one ceiling, to cover a row with a missing value both when it is shown and when it
    // is filled in again.
    m_db.execute(QStringLiteral("UPDATE PARAMETRI SET LIMPLURPREC = Null"));
    const auto shown = LeggiParametriFiscali(m_db);
    EXPECT_EQ(shown[0], QStringLiteral("3127,82"));  // LIMMONOCORR
    EXPECT_EQ(shown[3], QString());                  // a Null field shows empty
    EXPECT_EQ(shown[4], QStringLiteral("8,5"));      // ALCORR

    // The typed texts cover a half that rounds to even (23,5 gives 24), a thousands point
    // (2.500,55), a value for the field just set to Null, and a rate.
    std::vector<StatoControllo> stati = statiIniziali();
    stati[indiceParametro("IVA")].testo = QStringLiteral("23,5");
    stati[indiceParametro("ENAS1")].testo = QStringLiteral("2.500,55");
    stati[indiceParametro("ENAS2P")].testo = QStringLiteral("1831,25");
    stati[indiceParametro("PENASAC")].testo = QStringLiteral("9,1");
    ScriviParametriFiscali(m_db, stati);
    EXPECT_DOUBLE_EQ(field("IVA").toDouble(), 24);
    EXPECT_DOUBLE_EQ(field("LIMMONOCORR").toDouble(), 2500.55);
    EXPECT_DOUBLE_EQ(field("LIMPLURPREC").toDouble(), 1831.25);
    // Compared in single precision, as 9.1 has no exact binary form and its float and double
    // values differ.
    EXPECT_FLOAT_EQ(field("ALCORR").toFloat(), 9.1f);
    // The copy in memory must follow the row, both as text and as a whole number, so that the
    // running program uses the new rate without reading the table again.
    EXPECT_EQ(common::ParametriFiscali.IVA, QStringLiteral("24"));
    EXPECT_EQ(common::ParametriFiscali.IVAIntero, 24);
    // The rate the next start reads is the one typed.
    EXPECT_EQ(CaricaParametriFiscali(m_db, 2026).IVAIntero, 24);
}

// LeggiParametriFiscali does not invent values when the table is empty: it throws. The row
// therefore has to exist, made by CaricaParametriFiscali, before the settings are shown.
TEST_F(FiscalRowTest, MissingRowIsNoCurrentRecord)
{
    m_db.execute(QStringLiteral("DELETE FROM PARAMETRI"));
    try {
        LeggiParametriFiscali(m_db);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
    }
}

}  // namespace
}  // namespace ordivo::shell
