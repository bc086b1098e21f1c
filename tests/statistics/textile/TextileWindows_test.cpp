// The textile statistics windows driven offscreen: presets, the controls' rules, the client
// selection, and each layout printed from a small archive and read back as text.
#include "statistics/textile/FStatOrdTessuti.h"
#include "statistics/textile/FTess_St_Camp.h"
#include "statistics/textile/TessutiStampa.h"

#include "statistics/frame/WindowSteps.h"

#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include "schema/ArchivePaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Leaving a box as the focus moving elsewhere does (an offscreen window is never active).
void lascia(QWidget* w)
{
    QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &fuori);
}

class TextileWindows : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        for (const char* t : {"FORNIT", "CLIENTI", "VENDITE", "DETT_ORD", "VALUTE", "STAGIONI",
                              "AGENZIA"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        for (const char* r : {"StatOrdTess.rpt", "TessConsCamp.rpt", "TessConsCampR.rpt",
                              "TessImpGreggio.rpt", "StatTessRich.rpt", "tesscampprod.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "D'Amico"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}, {"CPG", false}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Borea"}, {"CPG", false}});
        riga("AGENZIA", {{"COD", "1"}, {"RAG", "Agenzia Uno"}, {"IND", "Via Roma 1"},
                         {"CAP", "20100"}, {"LOC", "Milano"}, {"PR", "MI"}});
        riga("AGENZIA", {{"COD", "2"}, {"RAG", "Agenzia Due"}, {"IND", "Corso Po 2"},
                         {"CAP", "10100"}, {"LOC", "Torino"}, {"PR", "TO"}});
    }
    void TearDown() override
    {
        common::DbPrincipale = db::Database();
        common::Appo1Raffronto = false;
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    void stagioni()
    {
        riga("STAGIONI", {{"DESCR", "A24"}});
        riga("STAGIONI", {{"DESCR", "B24"}});
    }
    void testata(int id, const char* cli, const char* stagione, const char* tipo)
    {
        riga("VENDITE", {{"ID_KEY", id}, {"CODCLI", cli}, {"STAGIONE", stagione},
                         {"NUMORD", QString::number(id)}, {"TIPODEP", tipo}, {"DITTA", "F1"},
                         {"FATTCONV", 1.0}});
    }
    void dettaglio(int id, int n, const char* cli, const char* ditta, const char* richiesta,
                   double qta, QVariantMap altro = {})
    {
        altro.insert({{"ID_KEY", id}, {"RIGA", n}, {"CODCLI", cli}, {"DITTA", ditta},
                      {"RICHIESTA", richiesta}, {"QTA", qta}, {"CODPRO", "P1"},
                      {"COD_AGENTE", "ART1"}, {"NETTOXSTAT", qta * 10}});
        riga("DETT_ORD", altro);
    }
    // Presses "&Anteprima"; the preview's text comes back with the preview closed.
    QString anteprima(QWidget& w)
    {
        QString testo;
        m_titolo.clear();
        QTimer::singleShot(0, [&] {
            auto& p = reports::FpreviewReport::instance();
            const auto pages = p.Rpt()->render(m_db);
            QStringList all;
            for (int i = 0; i < int(pages.pages.size()); ++i)
                all << pages.pageLines(i);
            testo = all.join('\n');
            m_titolo = reports::FpreviewReport::state().TitoloReport;
            p.close();
        });
        figlio<QPushButton>(w, "Puls0")->click();
        return testo;
    }
    QString m_titolo;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(TextileWindows, SeasonCombosStartOnTheirPresets)
{
    struct Case {
        int stagioni;
        std::array<const char*, 5> attese;
    } const cases[] = {
        {0, {"", "", "", "", ""}},
        {1, {"A24", "", "A24", "A24", ""}},
        {2, {"A24", "B24", "A24", "A24", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stagioni);
        m_db.execute("DELETE * FROM STAGIONI");
        const char* nomi[2] = {"A24", "B24"};
        for (int i = 0; i < c.stagioni; ++i)
            riga("STAGIONI", {{"DESCR", nomi[i]}});
        test::whenOpen("FStatOrdTessuti", [&](QWidget& w) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(figlio<QComboBox>(w, ("DbCmbStag" + std::to_string(i)).c_str())
                              ->currentText(),
                          c.attese[i])
                    << i;
            w.close();
        });
        FStatOrdTessuti::Apri();
    }
}

TEST_F(TextileWindows, ControlsFollowTheirRules)
{
    stagioni();
    test::whenOpen("FStatOrdTessuti", [&](QWidget& w) {
        auto* tab = figlio<QTabWidget>(w, "SSTab");
        auto* ric0 = figlio<QCheckBox>(w, "ChkRic0");
        auto* ric1 = figlio<QCheckBox>(w, "ChkRic1");
        auto* cmb0 = figlio<QComboBox>(w, "CmbRic0");
        auto* cmb1 = figlio<QComboBox>(w, "CmbRic1");
        auto* raggr = figlio<QCheckBox>(w, "ChkRaggr0");
        EXPECT_EQ(cmb1->currentText(), "Ordine");
        EXPECT_FALSE(ric1->isEnabled());
        // Dates: "5" is the fifth of this month, letters give today.
        const QDate oggi = vb::today();
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtData0")->text(), "01/01/" + QString::number(oggi.year()));
        figlio<QRadioButton>(w, "OptDtCons2")->click();
        auto* data = figlio<QLineEdit>(w, "TxtData1");
        EXPECT_TRUE(data->isEnabled());
        tab->setCurrentIndex(1);
        data->setText("5");
        lascia(data);
        EXPECT_EQ(data->text(), QDate(oggi.year(), oggi.month(), 5).toString("dd/MM/yyyy"));
        data->setText("ab");
        lascia(data);
        EXPECT_EQ(data->text(), oggi.toString("dd/MM/yyyy"));
        // Request kind and type; the article boxes only on tab 1 with both ticked.
        cmb0->setCurrentIndex(2);
        emit cmb0->activated(2);
        EXPECT_EQ(cmb1->count(), 4);
        EXPECT_EQ(cmb1->currentText(), "Tipo/c.c.");
        ric0->click();
        EXPECT_TRUE(ric1->isEnabled());
        ric1->click();
        EXPECT_TRUE(cmb1->isEnabled());
        EXPECT_TRUE(raggr->isVisible());
        raggr->setChecked(true);
        tab->setCurrentIndex(0);
        EXPECT_FALSE(raggr->isVisible());
        EXPECT_TRUE(raggr->isChecked());  // hidden, not unticked
        tab->setCurrentIndex(1);
        EXPECT_TRUE(raggr->isVisible());
        ric0->click();
        EXPECT_FALSE(ric1->isChecked());
        EXPECT_TRUE(ric1->isEnabled());
        EXPECT_FALSE(cmb1->isEnabled());
        ric1->click();
        EXPECT_FALSE(raggr->isVisible());
        // Detail and currency by tab.
        tab->setCurrentIndex(2);
        EXPECT_FALSE(figlio<QCheckBox>(w, "ChkDett")->isVisible());
        EXPECT_FALSE(figlio<QComboBox>(w, "DbCmbVal")->isVisible());
        tab->setCurrentIndex(3);
        EXPECT_TRUE(figlio<QCheckBox>(w, "ChkDett")->isVisible());
        // Group order: up on the first changes nothing; the item data follows the entry.
        auto* grp = figlio<QListWidget>(w, "LstGrp");
        grp->setCurrentRow(0);
        figlio<QPushButton>(w, "PulsOrd0")->click();
        EXPECT_EQ(grp->item(0)->text(), "Clienti/Linee");
        grp->setCurrentRow(1);
        figlio<QPushButton>(w, "PulsOrd0")->click();
        EXPECT_EQ(grp->item(0)->text(), "Fornitori");
        EXPECT_EQ(grp->item(0)->data(Qt::UserRole).toInt(), 1);
        EXPECT_EQ(grp->currentRow(), 0);
        figlio<QPushButton>(w, "PulsOrd1")->click();
        figlio<QPushButton>(w, "PulsOrd1")->click();  // already last
        EXPECT_EQ(grp->item(1)->text(), "Fornitori");
        // Request types: unticked grey, ticked black.
        auto* att = figlio<QListWidget>(w, "LstAtt");
        att->item(2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(att->item(2)->foreground().color(), QColor(128, 128, 128));
        att->item(2)->setCheckState(Qt::Checked);
        EXPECT_EQ(att->item(2)->foreground().color(), QColor(0, 0, 0));
        w.close();
    });
    FStatOrdTessuti::Apri();
}

TEST_F(TextileWindows, EachPrintRendersItsLayout)
{
    stagioni();
    testata(1, "C1", "A24", "Ordine");
    dettaglio(1, 1, "C1", "F1", "Tagli", 5);
    dettaglio(1, 2, "C1", "F1", "Ordine", 3, {{"ID_KEY_GREGGIO", 3}, {"RIGA_GREGGIO", 1}});
    dettaglio(1, 3, "C1", "F1", "Disp. Ordine", 20, {{"ID_KEY_GREGGIO", 3}, {"RIGA_GREGGIO", 1}});
    testata(2, "C1", "B24", "Ordine");
    dettaglio(2, 1, "C1", "F1", "Tagli", 2);
    testata(3, "C1", "A24", "Impegno di greggio");
    dettaglio(3, 1, "C1", "F1", "Impegno di greggio", 100, {{"LIB3", "Impegno di greggio"}});
    std::array<QString, 4> testi;
    std::array<QString, 4> titoli;
    QString richiesta;
    test::whenOpen("FStatOrdTessuti", [&](QWidget& w) {
        auto* tab = figlio<QTabWidget>(w, "SSTab");
        for (int t = 0; t < 4; ++t) {
            tab->setCurrentIndex(t);
            if (t == 3)
                figlio<QComboBox>(w, "DbCmbStag4")->setCurrentIndex(0);
            testi[t] = anteprima(w);
            titoli[t] = m_titolo;
        }
        // Deliveries of one request type, sub-grouped by article and design.
        tab->setCurrentIndex(1);
        figlio<QCheckBox>(w, "ChkRic0")->click();
        figlio<QCheckBox>(w, "ChkRic1")->click();
        figlio<QCheckBox>(w, "ChkRaggr0")->setChecked(true);
        richiesta = anteprima(w);
        w.close();
    });
    FStatOrdTessuti::Apri();
    EXPECT_EQ(m_titolo, "Consegne Ordine raggruppate per  [Richiesta: Ordine]\r\nSottogruppo per "
                        "Articolo - Disegno Clienti/Linee - Fornitori - ");
    EXPECT_TRUE(richiesta.contains("Totale\tAurora\t3,00\t30,00")) << richiesta.toStdString();
    EXPECT_FALSE(richiesta.contains("Tagli")) << richiesta.toStdString();
    const struct {
        const char* titolo;
        QStringList righe;
    } attese[] = {
        // Tagli 5 against 2 (+3, 60 %); orders 3 + 20 disposed, greige 100, none in B24.
        {"Raffronto stagionale ordinato raggruppato per Clienti/Linee - Fornitori - ",
         {"Aurora\t0,00\t0,00\t3,00\t0,00\t23,00\t100,00\t0,00",
          "A24\t0,00\t0,00\t5,00\t0,00\t23,00\t100,00\t0,00",
          "B24\t0,00\t0,00\t2,00\t0,00\t0,00\t0,00\t0,00",
          "Variazione %\t-\t60,00 %\t-\t100,00 %\t100,00 %\t-"}},
        {"Consegne raggruppate per Clienti/Linee - Fornitori - ",
         {"ART1\tTagli\t5,00\t50,00", "Totale\tAurora\t128,00\t1.280,00",
          "Gli importi in valuta sono espressi in Euro"}},
        // 100 metres committed, 3 + 20 disposed: 77 still to dispose.
        {"Stampa impegni di greggio con disposizioni ",
         {"P1\t50,00\t3,00", "Da disporre\tAurora\t100,00\t23,00\t77,00"}},
        {"Analisi richieste ordinato raggruppato per Clienti/Linee - Fornitori - ",
         {"Aurora\t0,00\t0,00\t5,00\t0,00\t100,00\t3,00\t20,00\t0,00\t0,00\t0,00"}},
    };
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(titoli[t], attese[t].titolo);
        for (const QString& r : attese[t].righe)
            EXPECT_TRUE(testi[t].contains(r)) << r.toStdString() << "\n" << testi[t].toStdString();
        EXPECT_FALSE(testi[t].contains("B24\t") && t != 0);
    }
}

TEST_F(TextileWindows, ChoicesWindowSelectsClientsAndPrints)
{
    stagioni();
    testata(1, "C1", "A24", "Ordine");
    dettaglio(1, 1, "C1", "F1", "Tagli", 5);
    dettaglio(1, 2, "C1", "F2", "Ordine", 3);
    testata(2, "C2", "A24", "Ordine");
    dettaglio(2, 1, "C2", "F1", "Tirelle", 1);
    int richieste = 0;
    m_boxes.expectMsgBox(ui::vbOK, "Selezionare almeno una ditta");
    m_boxes.expectMsgBox(ui::vbYes, "Si desidera aggiungere la selezione a quella precedente ?");
    m_boxes.expectMsgBox(ui::vbNo, "Si desidera aggiungere la selezione a quella precedente ?");
    QString testo;
    test::whenOpen("FTess_St_Camp", [&](QWidget& w) {
        auto& f = static_cast<FTess_St_Camp&>(w);
        f.RichiestaClienti = [&](QString& descrizione) {
            descrizione = ++richieste == 1 ? "Primi" : "Secondi";
            return richieste == 1 ? QStringList{"S", "C1"} : QStringList{"S", "C2"};
        };
        auto* agz = figlio<QPlainTextEdit>(w, "txtAgz");
        EXPECT_EQ(agz->toPlainText(), "Agenzia Uno\nVia Roma 1\n20100 Milano MI");
        auto* cambia = w.findChild<QWidget*>("PulsCambiaAgz");
        QMetaObject::invokeMethod(cambia, "click");
        EXPECT_TRUE(agz->toPlainText().startsWith("Agenzia Due"));
        QMetaObject::invokeMethod(cambia, "click");
        EXPECT_TRUE(agz->toPlainText().startsWith("Agenzia Uno"));  // wraps to the first
        // No firm ticked: told, nothing printed.
        auto* ditte = figlio<QTreeWidget>(w, "LvwDitte");
        ASSERT_EQ(ditte->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i)
            ditte->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        figlio<QPushButton>(w, "Puls0")->click();
        EXPECT_FALSE(figlio<QLabel>(w, "LStato")->isVisible());
        // "Tutte" ticks them again.
        w.findChild<QAction*>("MnSel1")->trigger();
        EXPECT_EQ(ditte->topLevelItem(1)->checkState(0), Qt::Checked);
        // Two searches, the second not added: only C2 stays selected.
        figlio<QCheckBox>(w, "ChkOpt0")->click();
        auto* sel = figlio<QPushButton>(w, "PulsSelCli");
        EXPECT_TRUE(sel->isVisible());
        sel->click();
        sel->click();
        EXPECT_EQ(figlio<QPlainTextEdit>(w, "txtSelCli")->toPlainText(), "Secondi");
        testo = anteprima(w);
        w.close();
    });
    FTess_St_Camp::Apri();
    EXPECT_EQ(m_titolo, "Scelte clienti campionature/produzione");
    EXPECT_TRUE(testo.contains("Borea")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Aurora")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("F1\tAlfa Tessuti\t -Tr- - - ")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Agenzia Uno - Via Roma 1 - 20100 Milano MI")) << testo.toStdString();
}

TEST_F(TextileWindows, ShowingFailuresAreToldExcept424)
{
    QWidget w;
    MostraStampaTessuti(&w, []() -> StampaOperazione { throw ordivo::Error(424, "Oggetto richiesto"); });
    m_boxes.expectMsgBox(ui::vbOK, "Problemi durante la stampa.\rFormula non valida");
    EXPECT_FALSE(MostraStampaTessuti(&w, []() -> StampaOperazione {
        throw ordivo::Error(5, "Formula non valida");
    }));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(TextileWindows, AFailedExtractionIsToldAndLeavesTheWindowUsable)
{
    stagioni();
    {
        db::Database stampe = db::Database::open(schema::scratchPath());
        stampe.execute("DROP TABLE TMP_TESSUTI");
    }
    m_boxes.expectMsgBox(ui::vbOK, "Impossibile trovare la tabella");
    test::whenOpen("FTess_St_Camp", [&](QWidget& w) {
        figlio<QPushButton>(w, "Puls0")->click();
        EXPECT_FALSE(figlio<QLabel>(w, "LStato")->isVisible());
        EXPECT_FALSE(w.findChild<QWidget*>("PBar0")->isVisible());
        EXPECT_TRUE(w.isEnabled());
        w.close();
    });
    FTess_St_Camp::Apri();
}

}  // namespace
}  // namespace ordivo::statistics
