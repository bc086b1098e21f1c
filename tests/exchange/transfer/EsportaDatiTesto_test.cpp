// A table written as text, read back byte by byte: widths, alignment, quoting, the code page.
#include "exchange/transfer/EsportaDatiTesto.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

namespace ordivo::exchange {
namespace {

using T = db::FieldType;

// Writes one-table archives as text and compares the resulting bytes, in fixed width or with a
// separator. Each case describes its columns and the expected line; the fixture turns them into a
// table T, exports it and reads the file back raw, so line ends and code page bytes are checked as
// well. Tests without a parameter cover several rows, an empty table and the failures. The table
// has to be created before the export, which finds it by name.
struct Colonna {
    T tipo;
    // The declared length of a text column, which is also its width in a fixed line; the cases
    // leave it 0 for the other types.
    int size;
    QVariant valore;
};

struct CasoTesto {
    const char* id;
    std::vector<Colonna> colonne;
    const char* separatore;  // nullptr: fixed width
    QByteArray riga;         // without its CR LF
};

// An invalid QVariant, bound as a database null. It differs from the empty string, which the cases
// test separately.
const QVariant kNull;
// The time is not midnight, so that the case shows it being dropped.
const QDateTime kData(QDate(2025, 1, 15), QTime(10, 30), Qt::UTC);
// Longer than the 50 characters a memo gets, so that the cut can be seen.
const QString kMemo80 = QString(80, QLatin1Char('m'));

// The fixed widths can be read from the expected lines. Numbers take 15 places, aligned right:
// 12,5 has 4 characters and gets 11 blanks before it. A date takes 10, so a null date followed by
// the number 1 gives 10 + 14 = 24 blanks. A number that does not fit is not cut: 1234567890123,25
// has 16 characters and makes the line longer. In fixed width a control character becomes one
// blank each, which keeps the columns in place, so CR LF gives two.
const CasoTesto kCasi[] = {
    {"text_padded", {{T::Text, 30, "ABCDE"}}, nullptr, "ABCDE" + QByteArray(25, ' ')},
    {"number_right", {{T::Double, 0, 12.5}}, nullptr, QByteArray(11, ' ') + "12,5"},
    {"null_number_zero", {{T::Double, 0, kNull}}, nullptr, QByteArray(14, ' ') + "0"},
    {"empty_text_blanks", {{T::Text, 8, ""}}, nullptr, QByteArray(8, ' ')},
    {"null_text_blanks", {{T::Text, 8, kNull}}, nullptr, QByteArray(8, ' ')},
    {"date_time_dropped", {{T::Date, 0, kData}}, nullptr, "15/01/2025"},
    {"null_date_blanks", {{T::Date, 0, kNull}, {T::Long, 0, 1}}, nullptr,
     QByteArray(24, ' ') + "1"},
    {"separated_empty_middle", {{T::Text, 5, "A"}, {T::Text, 5, ""}, {T::Long, 0, 3}}, ";",
     "A;;3"},
    {"memo_cut_fixed", {{T::Memo, 0, kMemo80}}, nullptr, QByteArray(50, 'm')},
    {"memo_cut_separated", {{T::Memo, 0, kMemo80}, {T::Long, 0, 2}}, ";",
     QByteArray(50, 'm') + ";2"},
    // A reader splits at the separator, a quote or a line break: such values are quoted.
    {"separator_quoted", {{T::Text, 10, "a;b"}, {T::Text, 10, "c"}}, ";", "\"a;b\";c"},
    {"quote_doubled", {{T::Text, 10, "di \"x\""}}, ";", "\"di \"\"x\"\"\""},
    {"line_break_quoted", {{T::Text, 10, "a\r\nb"}}, ";", "\"a\r\nb\""},
    {"comma_number_quoted", {{T::Double, 0, 2.5}}, ",", "\"2,5\""},
    {"line_break_blank_fixed", {{T::Text, 6, "a\r\nb\tc"}}, nullptr, "a  b c"},
    {"euro_cp1252", {{T::Text, 3, QString::fromUtf8("€")}}, ";", "\x80"},
    {"missing_char_question", {{T::Text, 3, QString::fromUtf8("Ω")}}, ";", "?"},
    {"wide_number_whole", {{T::Double, 0, 1234567890123.25}}, nullptr, "1234567890123,25"},
    {"currency_comma", {{T::Currency, 0, 7.1}}, ";", "7,1"},
    {"yes_no", {{T::Boolean, 0, true}, {T::Boolean, 0, false}}, ";", "True;False"},
    // Binary fields have no text form: nothing, not even a separator's width.
    {"binary_empty", {{T::Long, 0, 5}, {T::LongBinary, 0, QByteArray("xy")}}, nullptr,
     QByteArray(14, ' ') + "5"},
};

class EsportaDatiTestoTest : public test::ArchiveTest,
                             public ::testing::WithParamInterface<CasoTesto> {
protected:
    // The table T of the case's columns C1, C2, ..., holding rows of its values.
    void creaTabella(const std::vector<Colonna>& colonne, int righe = 1) {
        db::TableDef def;
        def.name = QStringLiteral("T");
        QStringList nomi, segni;
        QVariantList valori;
        for (size_t i = 0; i < colonne.size(); ++i) {
            db::Field f;
            f.name = QStringLiteral("C%1").arg(i + 1);
            f.type = colonne[i].tipo;
            f.size = colonne[i].size;
            // Lets a text column hold an empty string, which the cases need next to null.
            f.allowZeroLength = true;
            def.fields.push_back(f);
            nomi << f.name;
            // Values are bound as parameters, so dates, bytes, quotes and line breaks reach the
            // table without being spelled out in SQL.
            segni << QStringLiteral("?");
            valori << colonne[i].valore;
        }
        m_db.createTable(def);
        for (int r = 0; r < righe; ++r)
            m_db.execute("INSERT INTO T (" + nomi.join(',') + ") VALUES (" + segni.join(',') + ")",
                         db::ExecuteMode::FailOnError, valori);
    }
    // A null separator selects fixed width. The outcome is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QByteArray esporta(const char* separatore, bool attesoOk = true) {
        FormatoTesto f;
        f.separatore = separatore != nullptr;
        f.carattere = separatore ? QString::fromUtf8(separatore) : QString();
        m_messaggio.clear();
        EXPECT_EQ(EsportaDatiTesto(m_db, QStringLiteral("T"), percorso(), f, m_messaggio),
                  attesoOk)
            << m_messaggio.toStdString();
        QFile file(percorso());
        // The marker tells a file that could not be opened from one that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // The same path for each export of a test, so a second one writes over the first.
    QString percorso() const { return m_dir.file("uscita.txt"); }
    QString m_messaggio;
};

// The line end is added here for all cases, so the last line must have its CR LF too.
TEST_P(EsportaDatiTestoTest, OneRowByTheTypesTable) {
    creaTabella(GetParam().colonne);
    EXPECT_EQ(esporta(GetParam().separatore), GetParam().riga + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Casi, EsportaDatiTestoTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.id); });

// A separate suite for tests without a parameter: they must not call GetParam(), which is valid
// only in the TEST_P cases.
class EsportaDatiTestoFileTest : public EsportaDatiTestoTest {};

TEST_F(EsportaDatiTestoFileTest, EveryRowOneLineAndAnEmptyTableAnEmptyFile) {
    creaTabella({{T::Text, 2, "ab"}, {T::Long, 0, 7}}, 3);
    EXPECT_EQ(esporta("|"), QByteArray("ab|7\r\nab|7\r\nab|7\r\n"));
    m_db.execute("DELETE * FROM T", db::ExecuteMode::FailOnError);
    QFile vecchio(percorso());  // a file there is replaced
    // The three lines of the first export must be gone. An empty result, not the marker, means
    // that the file exists with no bytes.
    EXPECT_EQ(esporta(nullptr), QByteArray());
}

TEST_F(EsportaDatiTestoFileTest, FailuresSayWhy) {
    FormatoTesto f;
    EXPECT_FALSE(EsportaDatiTesto(m_db, QStringLiteral("NONCE"), percorso(), f, m_messaggio));
    EXPECT_TRUE(m_messaggio.startsWith("Problemi con l'esportazione:\r"))
        << m_messaggio.toStdString();
    // Cleared so that the second check cannot pass on the text of the first failure. AGENTI is a
    // table of the archive, so this time the missing folder is the cause.
    m_messaggio.clear();
    EXPECT_FALSE(EsportaDatiTesto(m_db, QStringLiteral("AGENTI"), m_dir.file("no/such/x.txt"), f,
                                  m_messaggio));
    EXPECT_TRUE(m_messaggio.contains("x.txt")) << m_messaggio.toStdString();
}

}  // namespace
}  // namespace ordivo::exchange
