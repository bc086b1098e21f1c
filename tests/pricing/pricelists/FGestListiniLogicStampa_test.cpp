// The list and catalogue prints: rows staged as the "Stampa" operation stages them, the layouts
// rendered with the sort and formulas the print sets, read back as text.
#include "pricing/pricelists/FGestListiniLogicStampa.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "reports/FpreviewReportLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::pricing {
namespace {

// Grid column numbers, passed to the print as its sort column.
constexpr int kDescrizione = 4, kPrezzo = 7;

// Seeds one list and four products, then offers the tests a print as plain text lines. The seeded
// prices and stocks are chosen so that each sort order and each option gives a different result.
class StampaListinoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        for (const char* name : {kReportListino, kReportCatalogo})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                                    settings::PathProgramma + name));
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, CD_DITTA) "
                     "VALUES ('L1', 'Listino uno', 'EUR', 'D1')", db::ExecuteMode::FailOnError);
        // P1 exists for two firms: each staged row must meet only its own product.
        const char* prodotti[] = {"P1|D1|Vite|5|20", "P2|D1|Dado|0|30", "P3|D2|Bullone||40",
                                  "P1|D2|Vite di D2|1|50"};
        // The fields are code, firm, description, stock and price. Stock comes as positive, zero
        // and empty; the empty one is stored as NULL and not as 0, so both ways of having no stock
        // are present.
        for (const char* p : prodotti) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, GIACENZA, PREZZO) "
                         "VALUES (?, ?, ?, ?, ?)", db::ExecuteMode::FailOnError,
                         {v[0], v[1], v[2], v[3].isEmpty() ? QVariant() : QVariant(v[3].toInt()),
                          v[4].toDouble()});
        }
        // Only this row has discounts and a commission. Its price has four decimals, so printing
        // with one, two or three gives 12,3, 12,35 or 12,346.
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO, SCONTO, "
                     "SC2, PROVV) VALUES ('L1', 'P1', 'D1', 12.3456, 10, 5.5, 3)",
                     db::ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                     "VALUES ('L1', 'P2', 'D1', 3)", db::ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                     "VALUES ('L1', 'P3', 'D2', 7.5)", db::ExecuteMode::FailOnError);
    }
    // Stages the list as the operation does, then prints it as Stampa sets it up.
    report::RenderedReport stampa(const QString& lista, int colonna, bool discendente,
                                  const OpzioniStampaListino& o) {
        // The staging database is closed before the report opens, so the layout does not meet a
        // connection still held here.
        db::Database stampe = db::Database::open(scratchFile());
        // The filter TRUE leaves no row out: a row missing from the print was dropped by the
        // print's own options.
        PreparaStampa(m_db, stampe, lista, QStringLiteral("TRUE"));
        stampe.close();
        test::ScriptedPrompter prompter;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m_rpt.Apri(ReportStampaListino(o.catalogo),
                               QLatin1String(kTabelleStampaListino), false, m_db, prompter));
        // Sort and formulas act on the report that Apri has loaded, so this step stands between
        // Apri and render.
        ImpostaStampaListino(m_rpt, lista, colonna, discendente, o);
        return m_rpt.Rpt->render(m_db);
    }
    QStringList righe(const QString& lista, int colonna, bool discendente,
                      const OpzioniStampaListino& o) {
        const report::RenderedReport r = stampa(lista, colonna, discendente, o);
        QStringList out;
        for (int p = 0; p < int(r.pages.size()); ++p) out << r.pageLines(p);
        return out;
    }
    // A product line starts with its firm and a tab, which tells it from titles and headings. The
    // description is the third field: "D1\tP1\tVite\t12,35" gives "Vite". A product seeded for a
    // firm other than D1 or D2 would be skipped.
    static QStringList prodotti(const QStringList& righe) {
        QStringList out;
        for (const QString& r : righe)
            if (r.startsWith("D1\t") || r.startsWith("D2\t")) out << r.section('\t', 2, 2);
        return out;
    }
    // Shared by the prints of one test: a second call of righe opens its layout on the same
    // object.
    reports::FpreviewReportLogic m_rpt;
};

// On another list the description sorts on the product card, the price on the list's rows.
TEST_F(StampaListinoTest, RowsFollowTheGridsSortColumnAndDirection) {
    const OpzioniStampaListino o;
    EXPECT_EQ(prodotti(righe("L1", kDescrizione, false, o)),
              QStringList({"Bullone", "Dado", "Vite"}));
    // The list prices 3, 7.5 and 12.3456 give Dado, Bullone, Vite. The card prices 30, 40 and 20
    // would put Vite first, so the order shows which table was sorted.
    EXPECT_EQ(prodotti(righe("L1", kPrezzo, false, o)),
              QStringList({"Dado", "Bullone", "Vite"}));
    // The main list prints the cards themselves: all four products, by card price 50, 40, 30, 20.
    EXPECT_EQ(prodotti(righe("PRINCIPALE", kPrezzo, true, o)),
              QStringList({"Vite di D2", "Bullone", "Dado", "Vite"}));
}

TEST_F(StampaListinoTest, OptionsShowDiscountsCommissionsScopeAndDecimals) {
    OpzioniStampaListino o;
    QStringList testo = righe("L1", kDescrizione, false, o);
    // The tabs on both sides make the match exact, so "Vite" does not find "Vite di D2".
    const auto riga = [](const QStringList& t, const QString& nome) {
        for (const QString& r : t)
            if (r.contains("\t" + nome + "\t")) return r;
        return QString();
    };
    EXPECT_EQ(riga(testo, "Vite"), "D1\tP1\tVite\t12,35") << testo.join('\n').toStdString();
    EXPECT_FALSE(testo.join('\n').contains("Associazioni"));
    EXPECT_FALSE(testo.join('\n').contains("Sconti"));
    o.sconti = o.provvigioni = o.caratteristiche = true;
    o.decimali = "3";
    testo = righe("L1", kDescrizione, false, o);
    // The discounts 10 and 5.5 are joined as 10+5,50: the whole one prints without decimals, the
    // other with two. The commission 3 prints as 3,00, and the three decimals asked for touch the
    // price alone.
    EXPECT_EQ(riga(testo, "Vite"), "D1\tP1\tVite\t12,346\t10+5,50\t3,00")
        << testo.join('\n').toStdString();
    // The scope line comes from the head's CD_DITTA, set to D1 in SetUp.
    EXPECT_TRUE(testo.contains("Associazioni:  Ditta: D1")) << testo.join('\n').toStdString();
    EXPECT_TRUE(testo.join('\n').contains("Sconti\tProvv. Agz.\tProvv. Age."));
}

// Zero and empty stock are both left out when only stocked products print.
TEST_F(StampaListinoTest, OnlyStockedProductsWhenAsked) {
    OpzioniStampaListino o;
    o.soloGiacenze = true;
    // Vite has 5 in stock, Dado 0 and Bullone none recorded, so one row of L1 is left.
    EXPECT_EQ(prodotti(righe("L1", kDescrizione, false, o)), QStringList({"Vite"}));
    EXPECT_EQ(prodotti(righe("PRINCIPALE", kDescrizione, false, o)),
              QStringList({"Vite", "Vite di D2"}));
}

TEST_F(StampaListinoTest, CatalogueShowsThePictureTheProductNames) {
    const QString immagine = m_dir.path() + "/vite.png";
    // The test writes no picture file: it checks the path that the picture item carries, not the
    // drawing.
    m_db.execute("UPDATE PRODOTTI SET LINK = ? WHERE CODICE = 'P1' AND FORNITORE = 'D1'",
                 db::ExecuteMode::FailOnError, {immagine});
    OpzioniStampaListino o;
    o.catalogo = true;
    o.soloGiacenze = true;
    o.decimali = "1";
    const report::RenderedReport r = stampa("L1", kDescrizione, false, o);
    QStringList figure;
    for (const report::DrawItem& i : r.pages.at(0).items)
        if (i.kind == report::DrawKind::Picture) figure << i.text;
    // Vite is the only stocked product of L1, so exactly one picture is expected.
    EXPECT_EQ(figure, QStringList({immagine}));
    const QString testo = r.pageLines(0).join('\n');
    EXPECT_TRUE(testo.contains("12,3")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Dado"));
}

}  // namespace
}  // namespace ordivo::pricing
