// The return file's lines read into rows, without a database.
#include "exchange/device/FileRientroDispositivo.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::device {
namespace {

// Each row as "TABLE:v1|v2", "~" for an unset value.
std::vector<std::string> righe(const LetturaRientro& l)
{
    // An unset value prints as "~" and an empty one as nothing, so the line "C5;;;" gives
    // "CLIENTI:C5||" while "C2;null;NuLl;" gives "CLIENTI:C2|~|~". A row may hold fewer values
    // than its table has names: "C6;" under three names prints as "CLIENTI:C6".
    std::vector<std::string> out;
    for (const RigaRientro& r : l.righe) {
        QStringList valori;
        for (const std::optional<QString>& v : r.valori) valori << (v ? *v : QStringLiteral("~"));
        // toStdString() yields UTF-8, which is what the expected "Città €" of the code page case
        // is compared with.
        out.push_back((r.tabella + QLatin1Char(':') + valori.join(QLatin1Char('|'))).toStdString());
    }
    return out;
}

// The id becomes part of the gtest name, so it must be unique and made of letters, digits and
// underscores. The file text is taken up to its first NUL byte.
struct LineCase {
    const char* id;
    const char* file;
    std::vector<std::string> rows;
    int errorLine;  // 0: read whole
};

const LineCase kLines[] = {
    {"one_row",
     "[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nC1;Rossi;N;\r\n",
     {"CLIENTI:C1|Rossi|N"},
     0},
    {"null_any_case_also_last",
     "[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nC2;null;NuLl;",
     {"CLIENTI:C2|~|~"},
     0},
    {"longer_than_null_is_text",
     "[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC2;NULLO;",
     {"CLIENTI:C2|NULLO"},
     0},
    // Only a final ";" ends a line: without it the last value stays whole.
    {"no_final_terminator",
     "[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nC3;Bianchi;N",
     {"CLIENTI:C3|Bianchi|N"},
     0},
    {"one_character_last_value", "[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC4;B", {"CLIENTI:C4|B"}, 0},
    {"empty_values", "[CLIENTI]\r\n(CODICE;RAGSOC;CAP)\r\nC5;;;", {"CLIENTI:C5||"}, 0},
    {"fewer_values", "[CLIENTI]\r\n(CODICE;RAGSOC;CAP)\r\nC6;", {"CLIENTI:C6"}, 0},
    {"blank_lines_between_rows",
     "[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC1;A;\r\n\r\n     \r\nC2;B;\r\n",
     {"CLIENTI:C1|A", "CLIENTI:C2|B"},
     0},
    {"cr_only_line_ends",
     "[AGENTI]\r(CODAGE;RAGSOC)\rA1;Verdi;\rA2;Neri;\r",
     {"AGENTI:A1|Verdi", "AGENTI:A2|Neri"},
     0},
    {"field_list_kept_for_its_table",
     "[AGENTI]\r\n(CODAGE)\r\nA1;\r\n[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC1;X;\r\nC2;Y;\r\n",
     {"AGENTI:A1", "CLIENTI:C1|X", "CLIENTI:C2|Y"},
     0},
    {"code_page_1252",
     "[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC1;Citt\xe0 \x80;",
     {"CLIENTI:C1|Città €"},
     0},
    {"row_before_table", "\r\nC1;Rossi;\r\n[CLIENTI]\r\n", {}, 2},
    // A table line forgets the names given before it.
    {"new_table_needs_field_list", "[AGENTI]\r\n(CODAGE)\r\nA1;\r\n[CLIENTI]\r\nC1;\r\n", {}, 5},
    {"more_values_than_names", "[CLIENTI]\r\n(CODICE)\r\nC1;Rossi;", {}, 3},
    {"table_line_without_name", "[]\r\n(CODICE)\r\n", {}, 1},
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, LinesBecomeRowsOrTheDamagedLineIsNamed)
{
    const LineCase& c = GetParam();
    const LetturaRientro l = LeggiFileRientro(QByteArrayView(c.file));
    EXPECT_EQ(righe(l), c.rows);
    EXPECT_EQ(l.rigaErrore, c.errorLine);
    EXPECT_EQ(l.ok(), c.errorLine == 0);
    if (c.errorLine > 0) {
        EXPECT_TRUE(l.errore.contains(QStringLiteral("riga %1:").arg(c.errorLine)))
            << l.errore.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, LineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ReturnFileLimits, NamesValuesAndSizeAreBounded)
{
    QStringList nomi;
    for (int i = 0; i < kMaxCampiRientro; ++i) nomi << QStringLiteral("F%1").arg(i);
    const QByteArray giusti = "[T]\r\n(" + nomi.join(QLatin1Char(';')).toLatin1() + ")\r\n";
    EXPECT_TRUE(LeggiFileRientro(giusti).ok());
    const LetturaRientro troppi = LeggiFileRientro(
        "[T]\r\n(" + (nomi.join(QLatin1Char(';')) + QStringLiteral(";X")).toLatin1() + ")\r\n");
    EXPECT_EQ(troppi.rigaErrore, 2);

    const LetturaRientro lunga =
        LeggiFileRientro("[T]\r\n(A)\r\n" + QByteArray(kMaxLunghezzaRiga + 1, 'x'));
    EXPECT_EQ(lunga.rigaErrore, 3);

    // A file of blanks would give no rows anyway, so it is ok() that shows the refusal one byte
    // over the limit.
    const LetturaRientro grande = LeggiFileRientro(QByteArray(kMaxByteRientro + 1, ' '));
    EXPECT_FALSE(grande.ok());
    EXPECT_TRUE(grande.righe.empty());
}

TEST(ReturnFileLimits, EachRowKeepsItsLineAndFieldNames)
{
    const LetturaRientro l = LeggiFileRientro("[CLIENTI]\r\n(CODICE;RAGSOC)\r\n\r\nC1;A;");
    ASSERT_EQ(l.righe.size(), 1u);
    EXPECT_EQ(l.righe[0].riga, 4);
    EXPECT_EQ(l.righe[0].campi, QStringList({"CODICE", "RAGSOC"}));
    ASSERT_EQ(l.tabelle.size(), 1u);
    EXPECT_EQ(l.tabelle[0].first, 1);
}

}  // namespace
}  // namespace ordivo::exchange::device
