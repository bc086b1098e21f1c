// The order report windows driven offscreen: restricted controls, the messages in order, a
// modeless window disabled while it prints, and each print reaching its preview.
#include "statistics/orderreports/OrdToConf.h"
#include "statistics/orderreports/PrNoVend.h"
#include "statistics/orderreports/ROrdConf.h"
#include "statistics/orderreports/RafStag.h"

#include "statistics/frame/WindowSteps.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Opens each window on a test archive holding a single order, works its controls, answers the
// message boxes from a script and reads the text of the preview. Modal windows are driven by a
// callback registered before Apri, modeless ones are looked up after Apri has returned. An
// expected message must be queued before the step that shows it, be it a click or the opening
// itself. The windows take the user and the archive from the globals Login and DbPrincipale, so
// the fixture sets these before each test and puts them back afterwards.
class OrderReportsWindows : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // The tests restrict the global user, so a copy is kept here for TearDown; without it the
        // restriction would pass on to the tests that follow.
        m_login = common::Login;
        // Emptying the tables first makes the rows below the only ones, which the checks on list
        // counts, first entries and printed lines depend on.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "VALUTE", "LINEE", "STAGIONI", "PRODOTTI", "CLIDITT"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // QFile::copy does not overwrite, so a report already present in the program folder makes
        // SetUp fail here and not later in a preview.
        for (const char* r : {"rafstag.rpt", "Ord2Conf.rpt", "ROrdConf2.rpt", "PrNoVend.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi Mario"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi Luca"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
        // I25 goes in before E26 on purpose: the window must show them in this order, while a
        // sorted list would begin with E26.
        riga("STAGIONI", {{"DESCR", "I25"}});
        riga("STAGIONI", {{"DESCR", "E26"}});
        riga("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Lana"}});
        riga("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Seta"}});
        // The tests choose periods around the current day, so the order is dated today; a fixed
        // date would fall out of them in time.
        const QDate oggi = vb::today();
        riga("VENDITE", {{"ID_KEY", 1}, {"CODCLI", "C1"}, {"CODAGE", "A2"}, {"DATA", oggi},
                         {"FATTCONV", 1.0}, {"STAGIONE", "E26"}, {"NUMORD", "1"},
                         {"TIPODEP", "Ordine"}, {"DITTA", "F1"}});
        // Two pieces of P1 are ordered, none is confirmed, and the amount is 30. P2 gets no row,
        // which makes it the product not sold.
        riga("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                          {"CODPRO", "P1"}, {"DESCR", "Lana"}, {"DATA", oggi}, {"QTA", 2},
                          {"QOMAG", 0}, {"QTCONF", 0}, {"LIB3", "Ordine"}, {"CONFEZIONE", 1},
                          {"NETTOXSTAT", 30}});
    }
    void TearDown() override
    {
        common::Login = m_login;
        // The global lets go of the archive before the base class takes it down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // Prints through the window and returns the text of the preview; the title is left in m_titolo
    // for the checks that follow.
    QString anteprima(QWidget& w) { return anteprimaStampa(w, m_db, m_titolo); }
    QString m_titolo;
    common::LoginState m_login;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(OrderReportsWindows, SeasonsOfARestrictedUserAreHisAgentsAndArePrintedAfterTheChecks)
{
    // The restriction must be in place before Apri, because the controls are already limited when
    // the callback first sees them.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    QString testo;
    test::whenOpen("RafStag", [&](QWidget& w) {
        EXPECT_FALSE(figlio<QRadioButton>(w, "Obtutag")->isEnabled());
        EXPECT_TRUE(figlio<QRadioButton>(w, "Opagente")->isChecked());
        auto* agente = figlio<QComboBox>(w, "ComboAgente");
        EXPECT_TRUE(agente->isEnabled());
        EXPECT_EQ(agente->count(), 1);
        EXPECT_EQ(agente->currentText(), "Bianchi Luca");
        auto* stag1 = figlio<QComboBox>(w, "DBStag1");
        EXPECT_EQ(stag1->currentText(), "");
        EXPECT_EQ(stag1->itemText(0), "I25");  // the table's own order
        auto* periodo = figlio<common::IntervData>(w, "IntData");
        // A start of tomorrow spoils the period while the seasons are still empty too, so the
        // first message also proves which check comes first.
        periodo->setDataIniziale(vb::today().addDays(1));
        m_boxes.expectMsgBox(ui::vbOK, "Intervallo date non corretto !");
        premi(w, "Stampa");
        periodo->setDataIniziale(QDate(vb::today().year(), 1, 1));
        m_boxes.expectMsgBox(ui::vbOK, "Devono esserci almeno 2 stagioni da confrontare");
        premi(w, "Stampa");
        stag1->setCurrentText("E26");
        figlio<QComboBox>(w, "DBStag2")->setCurrentText("I25");
        // The archive holds an order but no invoice, so only the comparison of orders has figures
        // to show.
        figlio<QRadioButton>(w, "OpOrd")->setChecked(true);
        testo = anteprima(w);
        w.close();
    });
    RafStag::Apri();
    ASSERT_EQ(m_boxes.shown().size(), 2);
    EXPECT_EQ(m_boxes.shown()[0].icon(), ui::vbCritical);
    EXPECT_EQ(m_boxes.shown()[1].icon(), 0);
    EXPECT_TRUE(testo.contains("Raffronto ordinato tra stagioni")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Bianchi Luca"));
    // 30,00 is the row's NETTOXSTAT of 30 at a conversion of 1, and 2 is its QTA.
    EXPECT_TRUE(testo.contains("E26\t30,00\t2")) << testo.toStdString();
}

TEST_F(OrderReportsWindows, ProductsNotSoldOfARestrictedUserWantAFirmAndKeepTheAgent)
{
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    // This message appears during the opening, so it is queued before Apri and not inside the
    // callback.
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    QString testo;
    test::whenOpen("PrNoVend", [&](QWidget& w) {
        auto* solo = figlio<QCheckBox>(w, "Check1");
        EXPECT_TRUE(solo->isChecked());
        EXPECT_FALSE(solo->isEnabled());
        EXPECT_TRUE(figlio<QComboBox>(w, "DBCombo2")->isEnabled());
        EXPECT_EQ(figlio<QComboBox>(w, "DBCombo2")->currentText(), "Bianchi Luca");
        auto* ditta = figlio<QComboBox>(w, "DBCombo1");
        EXPECT_EQ(ditta->currentText(), "");
        m_boxes.expectMsgBox(ui::vbOK, "Non è stata definita la ditta");
        premi(w, "Stampa");
        ditta->setEditText("qualsiasi");  // any text: the list's first firm prints
        testo = anteprima(w);
        w.close();
    });
    PrNoVend::Apri();
    EXPECT_EQ(m_titolo, "Stampa prodotti non venduti");
    EXPECT_TRUE(testo.contains("Alfa Tessuti")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Bianchi Luca"));
    // P2 has no order row at all, so it is left over after the agent's sales are taken out.
    EXPECT_TRUE(testo.contains("P2\tSeta"));
    EXPECT_FALSE(testo.contains("P1\t"));  // sold by his agent
}

TEST_F(OrderReportsWindows, OrdersToConfirmAreModelessAndDisabledWhilePrinting)
{
    OrdToConf::Apri();
    // The window is still open once Apri has returned, so it can be fetched and driven directly,
    // without a callback.
    QWidget* w = test::shownWindow("OrdToConf");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isModal());
    bool abilitata = true;
    // A timer of 0 fires as soon as events are processed, which happens while the preview is being
    // made. The flag starts as true, so the test also fails if the timer never fires.
    QTimer::singleShot(0, [&] { abilitata = w->isEnabled(); });
    const QString testo = anteprima(*w);
    EXPECT_FALSE(abilitata);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(m_titolo, "Stampa ordini da consegnare alla data odierna");
    EXPECT_TRUE(testo.contains("Lana")) << testo.toStdString();
    w->close();
}

TEST_F(OrderReportsWindows, OrderedAgainstConfirmedRefusesABadPeriodThenPrints)
{
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    ROrdConf::Apri();
    QWidget* w = test::shownWindow("ROrdConf");
    ASSERT_NE(w, nullptr);
    auto* periodo = figlio<common::IntervData>(*w, "IntData");
    // The bad period is tried first; the same window must then still print once the start is put
    // right, which shows that the refusal leaves it usable.
    periodo->setDataIniziale(vb::today().addDays(1));
    m_boxes.expectMsgBox(ui::vbOK, "Data non corretta !");
    premi(*w, "Stampa");
    EXPECT_EQ(m_boxes.shown().back().icon(), 0);
    periodo->setDataIniziale(QDate(vb::today().year(), 1, 1));
    const QString testo = anteprima(*w);
    // The last three figures are 2 ordered, 0 confirmed and the difference of 2. The row passes
    // the restriction because the order belongs to A2.
    EXPECT_TRUE(testo.contains("P1\tLana\t1\t2,00\t0,00\t2,00")) << testo.toStdString();
    w->close();
}

}  // namespace
}  // namespace ordivo::statistics
