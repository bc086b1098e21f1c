// The value rules of the iPad script and its line forms, as text.
#include "exchange/ipad/ValoriIPad.h"

#include "support/QStringPrinter.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace ordivo::exchange::ipad {
namespace {

using db::FieldType;

// One row is one call of ValoreIPad and the script text it must give, quotes included. Table and
// field are part of the input because the rule can depend on them: a true Boolean is 'True' in
// CLIENTI.ESEIVA but 'X' in DESTINAZ.DEFAULT.
struct ValCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* id;
    const char* tabella;
    const char* campo;
    FieldType tipo;
    QVariant valore;
    const char* atteso;
};

// An invalid QVariant stands for Null: numbers and Booleans give '0', texts and dates an empty
// pair of quotes. A Null Boolean therefore differs from a false one, which is 'False' in the same
// field. The 0.1f row needs Single printed at its own precision, since widened to double it is
// 0.10000000149.
const ValCase kVal[] = {
    {"empty_number", "CLIENTI", "FIDO", FieldType::Double, QVariant(), "'0'"},
    {"empty_long", "DETT_ORD", "ID_KEY", FieldType::Long, QVariant(), "'0'"},
    {"empty_text", "CLIENTI", "RAGSOC", FieldType::Text, QVariant(), "''"},
    {"empty_date", "CLIENTI", "DATA_ULT", FieldType::Date, QVariant(), "''"},
    {"apostrophe", "CLIENTI", "LOC", FieldType::Text, QString("L'Aquila"), "'L Aquila'"},
    {"crlf_dropped", "CLIENTI", "NOTE", FieldType::Memo, QString("uno\r\ndue"), "'unodue'"},
    // No apostrophe, CR or quote: the text is left alone, its line feed too.
    {"lone_lf_kept", "CLIENTI", "NOTE", FieldType::Memo, QString("uno\ndue"), "'uno\ndue'"},
    {"date_time_dropped", "VENDITE", "DATA", FieldType::Date,
     QDateTime(QDate(2021, 3, 25), QTime(10, 30)), "'2021-03-25'"},
    {"italian_comma", "PRODOTTI", "CONFEZIONE", FieldType::Double, 12.5, "'12,5'"},
    {"single_short", "PRODOTTI", "PREZZO", FieldType::Single, 0.1f, "'0,1'"},
    {"whole_number", "DESTINAZ", "NUM", FieldType::Integer, 10, "'10'"},
    {"bool_cliente_true", "CLIENTI", "ESEIVA", FieldType::Boolean, true, "'True'"},
    {"bool_cliente_false", "CLIENTI", "ESEIVA", FieldType::Boolean, false, "'False'"},
    {"bool_null", "CLIENTI", "ESEIVA", FieldType::Boolean, QVariant(), "'0'"},
    {"bool_destinaz_true", "DESTINAZ", "DEFAULT", FieldType::Boolean, true, "'X'"},
    {"bool_contatti_false", "CONTATTI_DITTE", "PREDEFINITO", FieldType::Boolean, false, "''"},
    {"vendite_trimmed", "VENDITE", "NUMORD", FieldType::Text, QString(" ABC "), "'ABC'"},
    {"vendite_ditta_kept", "VENDITE", "DITTA", FieldType::Text, QString(" ABC "), "' ABC '"},
    {"other_table_kept", "CLIENTI", "RAGSOC", FieldType::Text, QString(" ABC "), "' ABC '"},
    {"quote_dropped", "PRODOTTI", "DESCR", FieldType::Text, QString("Vite 3\" x"), "'Vite 3 x'"},
};

class ValoreIPadTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValoreIPadTest, EncodesTheValue) {
    const ValCase& c = GetParam();
    EXPECT_EQ(ValoreIPad(c.tabella, c.campo, c.tipo, c.valore), QString::fromUtf8(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(Cases, ValoreIPadTest, ::testing::ValuesIn(kVal),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ValoriIPad, OrderTotalIsNetPlusVatAndAnEmptyPartCountsAsNothing) {
    EXPECT_EQ(TotaleOrdineIPad(100.0, 22.0), QStringLiteral("'122'"));
    // In doubles this sum is 0.30000000000000004, so the total has to be rounded when it is turned
    // into text.
    EXPECT_EQ(TotaleOrdineIPad(0.1, 0.2), QStringLiteral("'0,3'"));
    EXPECT_EQ(TotaleOrdineIPad(QVariant(), 22.5), QStringLiteral("'22,5'"));
}

TEST(ValoriIPad, TypesOutsideTheRulesAreRefused) {
    // The value 1 would be fine for a number, so the type alone causes the refusal.
    for (FieldType t : {FieldType::Byte, FieldType::Binary, FieldType::LongBinary, FieldType::Guid})
        EXPECT_THROW(ValoreIPad("CLIENTI", "X", t, 1), Error) << int(t);
}

TEST(ValoriIPad, LineForms) {
    // The values arrive already quoted by ValoreIPad; the line form only joins them with commas
    // and adds no quotes of its own.
    EXPECT_EQ(RigaInserisciIPad("CLIENTE", {"'a'", "'b'"}),
              QStringLiteral("INSERT INTO CLIENTE VALUES('a','b');"));
    EXPECT_EQ(RigaSvuotaIPad("ZONA"), QStringLiteral("DELETE FROM ZONA;"));
}

}  // namespace
}  // namespace ordivo::exchange::ipad
