/*
 * Covers the printing side of the client search: which fields can be printed, how wide their
 * columns are, how the heading is cleaned, which report file is used and how the rows are sorted.
 * CampiDisponibili supplies the entries, ListeCampiStampa moves them between the available and the
 * printed list, and the layout functions save and restore that choice through a settings store.
 * The fixture's database is opened only where widths come from real columns.
 */
#include "masterdata/clientsearch/FRicercaCliLogicStampa.h"

#include "RicercaFixture.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/report/formula/FieldResolver.h"
#include "platform/report/formula/Formula.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <QDir>

namespace ordivo::masterdata {
namespace {

// Only the width code matters to the column tests: a number of centimetres, or "-" for a column
// that shares what is left.
VoceCampoStampa voce(const char* dim)
{
    return {"x", "K1", "{CLIENTI.X}", "A", QString::fromLatin1(dim)};
}

// A centimetre is 567 units, so the first column takes 1134. Of the 9000, taking away 1134 and
// four gaps of 50 leaves 7666, and a third of that, without the fraction, is 2555. Each field
// starts 50 after its line, and the next line follows at the field's right edge: 150 + 1134 =
// 1284.
TEST(CustomColumns, SharedWidthExample)
{
    const QList<ColonnaStampa> c =
        ColonnePersonalizzate(100, 9000, {voce("2"), voce("-"), voce("-"), voce("-")});
    ASSERT_EQ(c.size(), 4);
    const int linee[] = {100, 1284, 3889, 6494};
    const int sinistre[] = {150, 1334, 3939, 6544};
    const int larghezze[] = {1134, 2555, 2555, 2555};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i].xLinea, linee[i]) << i;
        EXPECT_EQ(c[i].sinistra, sinistre[i]) << i;
        EXPECT_EQ(c[i].larghezza, larghezze[i]) << i;
    }
}

TEST(CustomColumns, FixedOnlyAndOverfull)
{
    // With no shared column there is nothing to divide, and the fixed widths are not stretched to
    // fill the 9000.
    const QList<ColonnaStampa> fisse = ColonnePersonalizzate(0, 9000, {voce("1"), voce("5")});
    EXPECT_EQ(fisse[0].larghezza, 567);
    EXPECT_EQ(fisse[1].larghezza, 2835);
    // Fixed columns use up the width: each shared column gets five centimetres.
    const QList<ColonnaStampa> piene = ColonnePersonalizzate(0, 1000, {voce("5"), voce("-")});
    EXPECT_EQ(piene[1].larghezza, 2835);
}

struct TitleCase {
    const char* id;
    const char* intestazione;
    const char* titolo;
};

// A line feed is removed and a carriage return becomes a blank, so the pair leaves one blank and
// not two. Blanks and tabs at the ends go, an apostrophe becomes an acute accent, and inner double
// quotes are doubled because the result is itself a double-quoted literal. Empty input still gives
// the two quotes.
const TitleCase kTitles[] = {
    {"two_lines_quotes", "  Elenco d'oro\r\nper \"zona\"\t ", "\"Elenco d\u00B4oro per \"\"zona\"\"\""},
    {"lone_line_feed_removed", "a\nb", "\"ab\""},
    {"lone_return_blank", "a\rb", "\"a b\""},
    {"empty", "", "\"\""},
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, Cleaned)
{
    EXPECT_EQ(TitoloEsterno(QString::fromUtf8(GetParam().intestazione)),
              QString::fromUtf8(GetParam().titolo));
}

INSTANTIATE_TEST_SUITE_P(Heading, TitleTest, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.id); });

// Answers every field name with the same value, so a formula can be evaluated without a record.
class UnCampo : public report::formula::FieldResolver {
public:
    explicit UnCampo(QString valore) : m_valore(std::move(valore)) {}
    vb::Variant field(const QString&, const QString&) override { return vb::Variant(m_valore); }

private:
    QString m_valore;
};

TEST(ComputedFields, ClosingDaysFormula)
{
    // A default recordset is enough to get the full list of entries; only the widths depend on
    // real columns.
    const QList<VoceCampoStampa> voci = CampiDisponibili(db::Recordset());
    ASSERT_EQ(voci.size(), 35);
    const VoceCampoStampa& giorni = voci.last();
    EXPECT_EQ(giorni.chiave, "K35");
    const auto f = report::formula::Formula::parse(giorni.tag);
    // Each position in the text is a weekday starting from Monday, and a 1 prints its name with a
    // dash: "1000010" has ones at positions 1 and 6, giving LUN- and SAB-.
    for (const auto& [chiusura, atteso] :
         {std::pair{"1000010", "LUN-SAB-"}, std::pair{"0000000", ""}, std::pair{"0000001", "DOM-"}}) {
        UnCampo r(QString::fromLatin1(chiusura));
        EXPECT_EQ(f.evaluate(r).text(), QString::fromLatin1(atteso)) << chiusura;
    }
}

using LayoutTest = test::RicercaTest;

TEST_F(LayoutTest, FieldsWidthCodesFromTheResult)
{
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI");
    const QList<VoceCampoStampa> voci = CampiDisponibili(rs);
    EXPECT_EQ(voci[0].tag, "{CLIENTI.CODICE}");
    EXPECT_EQ(voci[0].dim, "2");   // Text 8
    EXPECT_EQ(voci[5].dim, "1");   // PROV, Text 2
    EXPECT_EQ(voci[7].dim, "-");   // a date
    // The separator has no key but still uses up a number: index 30 is K31, index 31 has none, and
    // index 32 is K33.
    EXPECT_EQ(voci[31].tipo, "B");
    EXPECT_TRUE(voci[31].chiave.isEmpty());
    EXPECT_EQ(voci[32].chiave, "K33");
}

TEST_F(LayoutTest, SavedKeysRestoredInOrderAndSortKept)
{
    settings::UserStore store(QDir(localFolder()).filePath("OrdivoWin.ini"));
    // K99 matches no entry and is dropped without an error, while the saved order, K33 before K2,
    // is kept.
    store.save("Parametri", kChiaveCampi, "K33|K2|K99");
    store.save("Parametri", kChiaveOrdinamento, "5|40");
    ListeCampiStampa liste(CampiDisponibili(db::Recordset()));
    const OrdinamentoStampa o = CaricaLayoutStampa(store, liste);
    ASSERT_EQ(liste.stampati().size(), 2);
    EXPECT_EQ(liste.stampati()[0].testo, "Indirizzo Completo");
    EXPECT_EQ(liste.stampati()[1].testo, "Ragione Sociale");
    // The two restored entries leave the available list, 35 - 2 = 33, so no field can be picked
    // twice.
    EXPECT_EQ(liste.disponibili().size(), 33);
    EXPECT_EQ(o.primo, 5);
    EXPECT_FALSE(o.secondo);  // 40 is no column

    // The first printed entry moves down one place, which turns K33|K2 into K2|K33 before saving.
    liste.selezionaStampato(0);
    liste.SpostaGiu();
    SalvaLayoutStampa(store, liste, {0, 1});
    EXPECT_EQ(store.value("Parametri", kChiaveCampi), "K2|K33");
    EXPECT_EQ(store.value("Parametri", kChiaveOrdinamento), "0|1");
}

TEST(FieldLists, MovesKeepKindsAndSelection)
{
    ListeCampiStampa l(CampiDisponibili(db::Recordset()));
    l.selezionaDisponibile(31);  // the separator cannot move
    l.Aggiungi();
    EXPECT_TRUE(l.stampati().isEmpty());
    l.selezionaDisponibile(3);
    l.Aggiungi();
    EXPECT_EQ(l.stampati()[0].chiave, "K4");
    // K5 has slid into index 3, so repeated calls to Aggiungi take one field after the other.
    EXPECT_EQ(l.disponibili()[l.selDisponibile()].chiave, "K5");  // the one that followed
    l.selezionaDisponibile(int(l.disponibili().size()) - 1);
    l.Aggiungi();  // K35, the last: nothing selected after it
    EXPECT_EQ(l.selDisponibile(), -1);
    EXPECT_EQ(l.chiavi(), "K4|K35");
    l.selezionaStampato(0);
    l.Rimuovi();  // back into the plain fields, not at the end
    EXPECT_EQ(l.disponibili()[3].chiave, "K4");
    EXPECT_EQ(l.selDisponibile(), 3);
    // K4 has gone back, so index 0 is now K35, the only printed entry, and moving it up must
    // change nothing.
    l.selezionaStampato(0);
    l.SpostaSu();  // first already
    EXPECT_EQ(l.chiavi(), "K35");
}

struct ReportCase {
    const char* id;
    TipoStampa tipo;
    OpzioneStampa opzione;
    const char* file;
    const char* sotto;
};

// The option matters only to the standard print: the custom list and the labels use the same file
// whatever was chosen. Stato gives the same report as no option, and only the contacts report
// names a subreport.
const ReportCase kReports[] = {
    {"standard", TipoStampa::Standard, OpzioneStampa::Nessuna, "stacli1.rpt", ""},
    {"standard_contacts", TipoStampa::Standard, OpzioneStampa::Contatti, "stacli_Contatti.rpt", "Contatti"},
    {"standard_destinations", TipoStampa::Standard, OpzioneStampa::Destinazioni, "stacli_dest.rpt", ""},
    {"standard_state_hidden", TipoStampa::Standard, OpzioneStampa::Stato, "stacli1.rpt", ""},
    {"custom", TipoStampa::Personalizzata, OpzioneStampa::Contatti, "elenco_clienti.rpt", ""},
    {"labels", TipoStampa::Etichette, OpzioneStampa::Stato, "staetic.rpt", ""},
};

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, FileByKind)
{
    const ReportStampa r = ReportPerTipo(GetParam().tipo, GetParam().opzione);
    EXPECT_EQ(r.file, QString::fromLatin1(GetParam().file));
    EXPECT_EQ(r.sottoReport, QString::fromLatin1(GetParam().sotto));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.id); });

// Columns count from 0. Choosing the same one twice must not repeat the field, and with no choice
// the list is empty.
TEST(PrintSort, SameColumnOnce)
{
    EXPECT_EQ(CampiOrdinamento({1, 1}), QStringList({"{CLIENTI.RAGSOC}"}));
    EXPECT_EQ(CampiOrdinamento({0, 3}), QStringList({"{CLIENTI.CODICE}", "{CLIENTI.LOC}"}));
    EXPECT_TRUE(CampiOrdinamento({std::nullopt, std::nullopt}).isEmpty());
}

}  // namespace
}  // namespace ordivo::masterdata
