// The phone book's cards against a real archive: what a save writes, a nameless card never
// stored, the letter jump in name order and the deletion's next card.
#include "planning/RUBRICALogic.h"

#include "RubricaNomi.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ReportLines.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Checks the phone book's card functions without a window, against rows of the RUBRICA table.
// Cases seed names, open the book's own query and work on that recordset, whose current row is the
// card being read, saved, deleted or searched from. The names left in the table are then read
// through a separate recordset, so stored rows and the current card are checked apart. The last
// cases cover the printed list and the length limits of the grid's cells.
class RubricaLogic : public test::ArchiveTest {
protected:
    void semina(const QStringList& nomi)
    {
        for (const QString& n : nomi)
            m_db.execute(QStringLiteral("INSERT INTO RUBRICA (COGNOME) VALUES (?)"),
                         db::ExecuteMode::FailOnError, {n});
    }
    db::Recordset apri() { return m_db.openRecordset(QueryRubrica()); }
    QStringList nomi() { return test::nomiRubrica(m_db); }
    // Fills in the name alone, so a case sets just the other boxes it is about.
    static SchedaRubrica scheda(const QString& nome)
    {
        SchedaRubrica s;
        s[kCasellaNome] = nome;
        return s;
    }
};

TEST_F(RubricaLogic, NewCardKeepsEmptyBoxesEmptyAndTheAddressBlank)
{
    db::Recordset rs = apri();
    SchedaRubrica s = scheda(QStringLiteral("Rossi Mario"));
    s[7] = QStringLiteral("031 123456");
    s[kCasellaStato] = QStringLiteral("ITALIA");  // not a field of the book
    // True stores the card as a new row; false, in the second save below, works on the current
    // one.
    EXPECT_EQ(SalvaScheda(rs, s, true), EsitoScheda::Salvata);
    db::Recordset letto = m_db.openRecordset(
        QStringLiteral("SELECT COGNOME, TELAB1, INDIR, CITTA, IBAN FROM RUBRICA"));
    ASSERT_EQ(letto.recordCount(), 1);
    EXPECT_EQ(letto.value(0).toString(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(letto.value(1).toString(), QStringLiteral("031 123456"));
    // An address left empty is stored as one blank, while an empty city or IBAN becomes null.
    EXPECT_EQ(letto.value(2).toString(), QStringLiteral(" "));
    EXPECT_TRUE(letto.value(3).isNull());
    EXPECT_TRUE(letto.value(4).isNull());
    // The card stands current, and saving it unchanged writes nothing.
    EXPECT_EQ(LeggiScheda(rs)[kCasellaNome], QStringLiteral("Rossi Mario"));
    // The blank address and the null fields must come back through LeggiScheda without counting as
    // a change, or every visit to a card would write it.
    EXPECT_EQ(SalvaScheda(rs, LeggiScheda(rs), false), EsitoScheda::Nessuno);
}

TEST_F(RubricaLogic, CardWithoutNameIsNotStored)
{
    db::Recordset vuota = apri();
    // Three blanks count as no name, so the new card is dropped and the table stays empty.
    EXPECT_EQ(SalvaScheda(vuota, scheda(QStringLiteral("   ")), true), EsitoScheda::Abbandonata);
    EXPECT_EQ(nomi(), QStringList());

    semina({QStringLiteral("Bianchi"), QStringLiteral("Verdi")});
    db::Recordset rs = apri();
    // On an existing card an empty name does not erase the stored one: Bianchi keeps its row, and
    // the recordset moves to the last card.
    EXPECT_EQ(SalvaScheda(rs, scheda(QString()), false), EsitoScheda::Abbandonata);
    EXPECT_EQ(LeggiScheda(rs)[kCasellaNome], QStringLiteral("Verdi"));  // the last card
    EXPECT_EQ(nomi(), QStringList({"Bianchi", "Verdi"}));
}

struct InizialeCase {
    const char* id;
    QStringList nomi;
    // Position in the alphabet from zero: 0 is A, 10 is K and 25 is Z.
    int lettera;
    const char* trovato;  // nullptr: none
};

// WithParamInterface adds just the parameter, since the fixture already brings the test base
// class; TestWithParam would bring it a second time.
class RubricaIniziale : public RubricaLogic, public ::testing::WithParamInterface<InizialeCase> {};

// In the second row nothing starts with K, so the search goes on to "moro", which comes before
// "Zanetti" in name order. The mixed capitals check that case does not affect the order or the
// match.
const InizialeCase kIniziali[] = {
    {"first_name_at_letter", {"Moro", "bianchi", "Kappa"}, 10, "Kappa"},
    {"later_name_when_none_at_letter", {"Zanetti", "bianchi", "moro"}, 10, "moro"},
    {"no_name_at_or_after", {"Bianchi", "Conti"}, 10, nullptr},
    {"lower_case_names_count", {"alfa", "beta"}, 0, "alfa"},
    {"last_letter", {"alfa", "Zeta"}, 25, "Zeta"},
};

TEST_P(RubricaIniziale, JumpsToTheFirstNameAtOrAfterTheLetter)
{
    semina(GetParam().nomi);
    db::Recordset rs = apri();
    // The starting card is noted before the search, because a search that finds nothing must leave
    // it current.
    const QString prima = LeggiScheda(rs)[kCasellaNome];
    const bool trovato = CercaIniziale(rs, GetParam().lettera);
    EXPECT_EQ(trovato, GetParam().trovato != nullptr);
    EXPECT_EQ(LeggiScheda(rs)[kCasellaNome],
              GetParam().trovato ? QString::fromUtf8(GetParam().trovato) : prima);
}

INSTANTIATE_TEST_SUITE_P(Iniziali, RubricaIniziale, ::testing::ValuesIn(kIniziali),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(RubricaLogic, DeletionStandsOnTheCardBeforeOrTheNewFirst)
{
    semina({QStringLiteral("Solo")});
    db::Recordset sola = apri();
    EXPECT_TRUE(EliminaScheda(sola));
    EXPECT_EQ(nomi(), QStringList());
    // With no card left, a further deletion answers false.
    EXPECT_FALSE(EliminaScheda(sola));

    semina({QStringLiteral("Bianchi"), QStringLiteral("Conti"), QStringLiteral("Verdi")});
    db::Recordset rs = apri();
    ASSERT_EQ(LeggiScheda(rs)[kCasellaNome], QStringLiteral("Bianchi"));
    // Bianchi has no card before it, so the new first card, Conti, becomes current. Deleting Verdi
    // from the end then steps back to Conti.
    EXPECT_TRUE(EliminaScheda(rs));
    EXPECT_EQ(LeggiScheda(rs)[kCasellaNome], QStringLiteral("Conti"));
    rs.moveLast();
    EXPECT_TRUE(EliminaScheda(rs));
    EXPECT_EQ(LeggiScheda(rs)[kCasellaNome], QStringLiteral("Conti"));
    EXPECT_EQ(nomi(), QStringList({"Conti"}));
}

// The book's print: every card in name order with its phones, address and e-mail.
TEST_F(RubricaLogic, PrintListsEveryCardInNameOrder)
{
    // Verdi goes in before Bianchi, so the printed order has to come from sorting and not from the
    // order of insertion.
    m_db.execute(QStringLiteral("INSERT INTO RUBRICA (COGNOME, TELAB1, CITTA, EMAIL) VALUES "
                                "('Verdi Anna', '031 555', 'Como', 'anna@verdi.it')"));
    m_db.execute(QStringLiteral("INSERT INTO RUBRICA (COGNOME, PORT) VALUES ('Bianchi', '333 1')"));
    const QString righe =
        test::firstPageLines(m_db, QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR "/Starub.rpt"), {}, {},
                             {})
            .join(QLatin1Char('\n'));
    for (const char* atteso : {"Rubrica telefonica", "031 555", "Como", "anna@verdi.it", "333 1"})
        EXPECT_TRUE(righe.contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                               << righe.toStdString();
    EXPECT_LT(righe.indexOf(QStringLiteral("Bianchi")), righe.indexOf(QStringLiteral("Verdi")));
}

// colonna is a grid column, not a box number: the phone in column 1 is box 7 of the card. troppo
// is the expected answer.
struct CellaCase { const char* id; int colonna; int lunghezza; bool troppo; };
// The lengths sit on either side of each limit: a phone of 15 characters passes and one of 16 is
// refused, and a name passes at 40 and is refused at 41.
const CellaCase kCelle[] = {
    {"phone_15", 1, 15, false}, {"phone_16", 1, 16, true}, {"fax_16", 5, 16, true},
    {"name_40", 0, 40, false},  {"name_41", 0, 41, true},  {"address_41", 6, 41, true},
    {"email_40", 8, 40, false},
};

class RubricaCella : public ::testing::TestWithParam<CellaCase> {};

TEST_P(RubricaCella, LongerCellsAreRefused)
{
    EXPECT_EQ(CellaTroppoLunga(GetParam().colonna, QString(GetParam().lunghezza, u'x')),
              GetParam().troppo);
}

INSTANTIATE_TEST_SUITE_P(Celle, RubricaCella, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
