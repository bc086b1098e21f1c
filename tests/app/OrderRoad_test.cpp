// The agent's road walked through the program as a user walks it: from the main window to a new
// order of a client, its invoice and due dates, a collection, and a second start that finds it
// all; and an offer turned into an order. Windows, menus and keys only; boxes scripted.
#include "RoadWalk.h"

#include "common/ProgramState.h"
#include "documents/conversions/FConteggiaDocLogic.h"
#include "masterdata/clients/FClienti.h"
#include "platform/db/Recordset.h"

#include "platform/ui/BoundGrid.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QDir>
#include <QFrame>
#include <QRadioButton>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTabWidget>
#include <QAbstractItemView>
#include <QTest>

namespace ordivo::test {
namespace {

class OrderRoad : public RoadWalk {
protected:
    // The client card from the main window's F2, the client found by its name with the card's
    // search, then one of its document lists (F2 offers, F3 orders) from the card's keys.
    QWidget* apriDocumentiDelCliente(const QString& nome, Qt::Key tasto)
    {
        QWidget* main = finestraPrincipale();
        EXPECT_NE(main, nullptr);
        if (!main) return nullptr;
        main->activateWindow();
        QTest::keyClick(main, Qt::Key_F2);
        QWidget* card = finestra(QStringLiteral("FClienti"));
        EXPECT_NE(card, nullptr) << "F2 did not open the client card";
        if (!card) return nullptr;
        quandoModale(QStringLiteral("Ricer"), [&](QWidget& ricerca) {
            figlio<QLineEdit>(ricerca, "Text1")->setText(u'*' + nome + u'*');
            figlio<QPushButton>(ricerca, "Ok_0")->click();
            figlio<QPushButton>(ricerca, "Ok_2")->click();
        });
        QTest::keyClick(card, Qt::Key_Return);
        EXPECT_TRUE(masterdata::FClienti::instance().TxtRagSoc()->text().contains(nome));
        QTest::keyClick(card, tasto);
        QWidget* browser = finestra(QStringLiteral("FVisDoc"));
        EXPECT_NE(browser, nullptr) << "the card's key did not open its documents";
        return browser;
    }

    // Step 1: the client's orders, filtered on one firm.
    void apriOrdiniDelCliente(const QString& nome, const QString& ditta)
    {
        QWidget* browser = apriDocumentiDelCliente(nome, Qt::Key_F3);
        ASSERT_NE(browser, nullptr);
        figlio<QCheckBox>(*browser, "ChkSel_1")->setChecked(true);
        auto* ditte = figlio<QComboBox>(*browser, "DbCmbSel_1");
        const int i = ditte->findText(ditta, Qt::MatchContains);
        ASSERT_GE(i, 0) << "no firm " << ditta.toStdString() << " in the browser";
        ditte->setCurrentIndex(i);
        emit ditte->activated(i);
    }

    // An amount as the windows show it ("1.234,50").
    static double importo(const QString& testo)
    {
        QString t = testo.trimmed();
        t.remove(u'.').replace(u',', u'.');
        return t.toDouble();
    }
    static QAbstractItemModel* righe(QWidget& ordine)
    {
        return figlio<ui::BoundGrid>(ordine, "DBGrid1")->model();
    }
    static int rigaDi(QAbstractItemModel* m, const QString& codice)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 2).data().toString() == codice) return r;
        return -1;
    }
    static bool scrivi(QAbstractItemModel* m, int riga, int colonna, const QString& testo)
    {
        return m->setData(m->index(riga, colonna), testo, Qt::EditRole);
    }

    // Step 2: three products, by typed code, through the picker and through the size-by-colour
    // grid; a quantity and a discount changed.
    void inserisciProdotti(QWidget& ordine)
    {
        auto* lista = figlio<QCheckBox>(ordine, "ChkListProd");
        auto* taglie = figlio<QCheckBox>(ordine, "ChkTaglieColori");
        auto* nuovo = figlio<QPushButton>(ordine, "PulsNewProd");
        lista->setChecked(false);
        taglie->setChecked(false);
        nuovo->click();
        QAbstractItemModel* m = righe(ordine);
        ASSERT_EQ(m->rowCount(), 1);
        ASSERT_TRUE(scrivi(m, 0, 2, QStringLiteral("TS-100")));
        ASSERT_TRUE(scrivi(m, rigaDi(m, "TS-100"), 10, QStringLiteral("10")));

        lista->setChecked(true);
        quandoModale(QStringLiteral("FSELPROD"), [](QWidget& picker) {
            QAbstractItemModel* p = figlio<QAbstractItemView>(picker, "DbgProd")->model();
            int r = 0;
            while (r < p->rowCount() && p->index(r, 0).data().toString() != u"TS-200") ++r;
            ASSERT_LT(r, p->rowCount()) << "TS-200 is not in the picker";
            ASSERT_TRUE(p->setData(p->index(r, 6), QStringLiteral("20"), Qt::EditRole));
            figlio<QPushButton>(picker, "Puls_0")->click();
        });
        nuovo->click();
        ASSERT_GE(rigaDi(m, "TS-200"), 0) << "the picker's product is not a row";

        lista->setChecked(false);
        taglie->setChecked(true);
        nuovo->click();
        quandoModale(QStringLiteral("InsTc"), [](QWidget& grid) {
            auto* g = figlio<QTableWidget>(grid, "Grid1");
            // First colour: S 2, M 3.
            for (Qt::Key k : {Qt::Key_2, Qt::Key_Return, Qt::Key_3}) QTest::keyClick(g, k);
            g->setCurrentCell(0, 0);
            figlio<QPushButton>(grid, "btEnd")->click();
        });
        ASSERT_TRUE(scrivi(m, m->rowCount() - 1, 2, QStringLiteral("CM-300")));
        taglie->setChecked(false);
        ASSERT_GE(rigaDi(m, "CM-300"), 0) << "the size grid gave no row";

        ASSERT_TRUE(scrivi(m, rigaDi(m, "TS-100"), 10, QStringLiteral("12")));
        // A row's discount counts once the order takes the products' discounts.
        figlio<QCheckBox>(ordine, "ChkScProd")->setChecked(true);
        ASSERT_TRUE(scrivi(m, rigaDi(m, "TS-200"), 18, QStringLiteral("10")));
    }

    // The browser lists this year's documents. Early in a year the sample's, moved to today, fall
    // in the year before: the walk shows that year as a user does, typing it in the year box.
    static void mostraAnno(QWidget& browser, const QDate& data)
    {
        ASSERT_TRUE(data.isValid());
        auto* anno = figlio<QSpinBox>(browser, "UDAnno");
        if (anno->value() == data.year()) return;
        anno->setFocus();
        QTest::keyClick(anno, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(anno, QString::number(data.year()));
        QTest::keyClick(anno, Qt::Key_Return);
        ASSERT_EQ(anno->value(), data.year());
    }
    QDate dataDi(const char* tabella, qint32 id) const
    {
        return valore(QStringLiteral("SELECT DATA FROM %1 WHERE ID_KEY=?").arg(QLatin1String(tabella)),
                      {id}).toDate();
    }

    // Opens the browser's row showing that number with a double click, as a user does.
    static void apriDalBrowser(QWidget& browser, const QString& numero)
    {
        auto* g = figlio<ui::BoundGrid>(browser, "DbGDoc");
        QAbstractItemModel* m = g->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().trimmed() == numero) {
                    const QModelIndex i = m->index(r, c);
                    g->setCurrentIndex(i);
                    const QPoint p = g->visualRect(i).center();
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
                    return;
                }
        ADD_FAILURE() << "the browser does not list " << numero.toStdString();
    }
    static QStringList testoRighe(QWidget& ordine)
    {
        QAbstractItemModel* m = righe(ordine);
        QStringList t;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c : {2, 10, 15, 17, 18, 20}) t << m->index(r, c).data().toString();
        return t;
    }

    QString cartella(const char* nome) const
    {
        const QString c = m_folders.root() + u'/' + QLatin1String(nome) + u'/';
        QDir().mkpath(c);
        return c;
    }

    // Step 4: "Stampa" of the order window, the preview's export to PDF, the file read back.
    void stampaInPdf(QWidget& ordine)
    {
        const QString uscita = cartella("stampe");
        quandoModale(QStringLiteral("FSOrdFat"), [](QWidget& opzioni) {
            figlio<QPushButton>(opzioni, "Puls_0")->click();
        });
        quandoModale(QStringLiteral("FpreviewReport"), [&](QWidget& anteprima) {
            figlio<QPushButton>(anteprima, "PulsFunz0")->click();
            auto* formato = figlio<QComboBox>(anteprima, "CmbFmt");
            formato->setCurrentIndex(formato->findText(QStringLiteral("Portable Document Format")));
            figlio<QLineEdit>(anteprima, "txtPath")->setText(uscita);
            figlio<QLineEdit>(anteprima, "txtfile")->setText(QStringLiteral("ordine"));
            m_boxes.expectMsgBox(ui::vbNo, QStringLiteral("Si desidera aprire il file generato ?"));
            for (QPushButton* b : figlio<QFrame>(anteprima, "FrmExp")->findChildren<QPushButton*>())
                if (b->text() == u"Ok") b->click();
            figlio<QPushButton>(anteprima, "Puls")->click();
        });
        figlio<QRadioButton>(ordine, "OptOperazioni_4")->click();
        QProcess pdf;
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), uscita + "ordine.pdf",
                                                QStringLiteral("-")});
        ASSERT_TRUE(pdf.waitForFinished(30000));
        ASSERT_EQ(pdf.exitCode(), 0) << pdf.readAllStandardError().toStdString();
        const QString testo = QString::fromUtf8(pdf.readAllStandardOutput());
        EXPECT_TRUE(testo.contains(QStringLiteral("Boutique Aurora"))) << testo.toStdString();
        QAbstractItemModel* m = righe(ordine);
        for (int r = 0; r < m->rowCount(); ++r) {
            EXPECT_TRUE(testo.contains(m->index(r, 2).data().toString())) << "row " << r + 1;
            EXPECT_TRUE(testo.contains(m->index(r, 6).data().toString())) << "row " << r + 1;
        }
        // The order's print totals the goods net of discounts, before VAT.
        EXPECT_TRUE(testo.contains(figlio<QLineEdit>(ordine, "TxtNettoMerce")->text().trimmed()))
            << testo.toStdString();
    }

    // Step 6: the invoice window's e-invoice panel generates the file; the file passes the
    // public schema, checked by a second tool.
    void generaFatturaElettronica(QWidget& fattura)
    {
        const QString uscita = cartella("fe");
        figlio<QPushButton>(fattura, "btFattEl")->click();
        auto* pannello = figlio<QWidget>(fattura, "FrFattEl");
        ASSERT_FALSE(pannello->isHidden());
        figlio<QLineEdit>(*pannello, "txtPath")->setText(uscita);
        // The payment code comes from the client's terms with the firm: nothing to pick.
        EXPECT_EQ(figlio<QComboBox>(*pannello, "Combo1")->currentText(),
                  QStringLiteral("MP12-RIBA"));
        m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata nella cartella"));
        figlio<QPushButton>(*pannello, "btGenera")->click();
        const QStringList file = QDir(uscita).entryList({QStringLiteral("*.xml")}, QDir::Files);
        ASSERT_EQ(file.size(), 1) << file.join(u' ').toStdString();
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"),
                      {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                       QStringLiteral("--schema"), QStringLiteral(ORDIVO_FATTURAPA_SCHEMA),
                       uscita + file[0]});
        ASSERT_TRUE(xmllint.waitForFinished(30000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    }

    // The totals against the rows: quantity times price less the discount, VAT at its rate.
    void controllaTotali(QWidget& ordine, double* netto, double* totale)
    {
        QAbstractItemModel* m = righe(ordine);
        double merce = 0, iva = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            const double qta = importo(m->index(r, 10).data().toString());
            const double prezzo = importo(m->index(r, 15).data().toString());
            const double sconto = importo(m->index(r, 18).data().toString());
            const double riga = qta * prezzo * (1 - sconto / 100);
            EXPECT_NEAR(importo(m->index(r, 17).data().toString()), riga, 0.005)
                << "row " << r + 1;
            merce += riga;
            iva += riga * importo(m->index(r, 20).data().toString()) / 100;
        }
        *netto = importo(figlio<QLineEdit>(ordine, "TxtNettoMerce")->text());
        *totale = importo(figlio<QLineEdit>(ordine, "TxtTotLordo")->text());
        EXPECT_NEAR(*netto, merce, 0.005);
        EXPECT_NEAR(importo(figlio<QLineEdit>(ordine, "TxtTotIva")->text()), iva, 0.005);
        EXPECT_NEAR(*totale, merce + iva, 0.005);
    }
};

TEST_F(OrderRoad, FromTheClientCardToTheCollectedDueDateAndBackAfterARestart)
{
    ASSERT_TRUE(avvia()) << "the program did not reach its main window";
    ASSERT_NO_FATAL_FAILURE(apriOrdiniDelCliente(QStringLiteral("Aurora"),
                                                 QStringLiteral("Tessiture Aurelia")))
        << "step 1: client card, search, orders";
    QWidget* browser = finestra(QStringLiteral("FVisDoc"));
    ASSERT_NE(browser, nullptr);

    double netto = 0, totale = 0;
    quandoModale(QStringLiteral("FDettOrd"), [&](QWidget& ordine) {
        ASSERT_NO_FATAL_FAILURE(inserisciProdotti(ordine)) << "step 2: three products";
        ASSERT_NO_FATAL_FAILURE(controllaTotali(ordine, &netto, &totale)) << "step 2: totals";
        figlio<QPushButton>(ordine, "PulsOk")->click();
    });
    figlio<QPushButton>(*browser, "Puls_0")->click();  // "Aggiungi"
    ASSERT_FALSE(HasFailure()) << "step 2: the new order";
    const QString numero =
        valore("SELECT NUMORD FROM VENDITE WHERE CODCLI='C0001' ORDER BY ID_KEY DESC").toString();
    const qint32 idOrdine =
        valore("SELECT ID_KEY FROM VENDITE WHERE NUMORD=? AND DITTA='DIT001'", {numero}).toInt();
    EXPECT_EQ(valore("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {idOrdine}).toInt(), 3);
    EXPECT_NEAR(valore("SELECT IMPORTO_VAL FROM VENDITE WHERE ID_KEY=?", {idOrdine}).toDouble(),
                netto, 0.005) << "step 3: the stored net amount";
    // The firm's list carries 8% to the agency and 3% to the sub-agent on every row.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=? AND PROVV=8 AND PROVSUBP=3",
                     {idOrdine}).toInt(), 3) << "step 3: the rows' commissions";
    EXPECT_NEAR(valore("SELECT SUM(IMPPAGE) FROM DETT_ORD WHERE ID_KEY=?", {idOrdine}).toDouble(),
                netto * 0.08, 0.01) << "step 3: the order's commission";
    // The firm's next invoice number, as the agent types it.
    const QString numFattura =
        QString::number(valore("SELECT ULTFAT FROM FORNIT WHERE COD='DIT001'").toInt() + 1);

    // Step 3: reopened from the browser, rows and totals as saved; step 5: invoiced from the
    // order window, the invoice opened and its due dates made.
    QStringList salvate;
    quandoModale(QStringLiteral("FDettOrd"), [&](QWidget& ordine) {
        EXPECT_EQ(righe(ordine)->rowCount(), 3) << "step 3: rows reopened";
        EXPECT_NEAR(importo(figlio<QLineEdit>(ordine, "TxtTotLordo")->text()), totale, 0.005)
            << "step 3: total reopened";
        salvate = testoRighe(ordine);
        ASSERT_NO_FATAL_FAILURE(stampaInPdf(ordine)) << "step 4: print to PDF";
        figlio<QRadioButton>(ordine, "OptOperazioni_0")->setChecked(true);
        figlio<QLineEdit>(ordine, "FattNum")->setText(numFattura);
        quandoModale(QStringLiteral("FDettFat"), [&](QWidget& fattura) {
            // The invoice made from the order has its due dates already: made again.
            m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Esistono gia' scadenze del cliente"));
            figlio<QPushButton>(fattura, "PulsScad_0")->click();
            ASSERT_NO_FATAL_FAILURE(generaFatturaElettronica(fattura)) << "step 6: e-invoice";
            figlio<QPushButton>(fattura, "PulsOk")->click();
        });
        figlio<QPushButton>(ordine, "OkFatt")->click();
        figlio<QPushButton>(ordine, "PulsOk")->click();
    });
    apriDalBrowser(*browser, numero);
    ASSERT_FALSE(HasFailure()) << "steps 3 and 5: reopened and invoiced";
    const qint32 idFattura =
        valore("SELECT ID_KEY FROM FATTURE WHERE CODCLI='C0001' ORDER BY ID_KEY DESC").toInt();
    EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {idOrdine}).toString(), "C")
        << "step 5: the order invoiced";
    EXPECT_EQ(valore("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {idFattura}).toInt(), 3);
    const int scadenze = valore("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=?", {idFattura}).toInt();
    EXPECT_EQ(scadenze, 2) << "step 5: RB 30-60 gives two due dates";
    EXPECT_NEAR(valore("SELECT SUM(IMPORTO) FROM PAGAM WHERE ID_FAT=?", {idFattura}).toDouble(),
                totale, 0.005) << "step 5: due dates add up to the invoice";
    browser->close();

    // Step 7: the due dates from the card (F5, "Pagamenti"), the first collected with
    // "Saldo Assegni".
    QWidget* card = finestra(QStringLiteral("FClienti"));
    ASSERT_NE(card, nullptr);
    QTest::keyClick(card, Qt::Key_F5);
    QWidget* scad = finestra(QStringLiteral("FScadPag"));
    ASSERT_NE(scad, nullptr) << "step 7: F5 on the card did not open the due dates";
    const int idPag = valore("SELECT IDPAG FROM PAGAM WHERE ID_FAT=? ORDER BY SCADENZA",
                             {idFattura}).toInt();
    const double primo = valore("SELECT IMPORTO FROM PAGAM WHERE IDPAG=?", {idPag}).toDouble();
    auto* g = figlio<ui::BoundGrid>(*scad, "DbGDoc");
    ASSERT_NE(g, nullptr);
    int riga = -1;
    for (int r = 0; r < g->model()->rowCount() && riga < 0; ++r)
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (qAbs(importo(g->model()->index(r, c).data().toString()) - primo) < 0.005 &&
                g->model()->index(r, c).data().toString().contains(u',')) {
                riga = r;
                break;
            }
    ASSERT_GE(riga, 0) << "step 7: the invoice's due date is not listed";
    g->selectionModel()->select(g->model()->index(riga, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    quandoModale(QStringLiteral("FSaldaPartite"), [&](QWidget& w) {
        // The whole due date, by a cheque.
        figlio<QLineEdit>(w, "TxtImp")->setText(figlio<QLabel>(w, "LImpTot")->text());
        figlio<QLineEdit>(w, "TxtBanca")->setText(QStringLiteral("Banca di prova"));
        figlio<QLineEdit>(w, "TxtAss")->setText(QStringLiteral("123456"));
        figlio<QPushButton>(w, "Puls_0")->click();
    });
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Confermi il saldo con le specifiche indicate ?"));
    figlio<QPushButton>(*scad, "Puls_2")->click();
    ASSERT_FALSE(HasFailure()) << "step 7: Saldo Assegni";
    EXPECT_EQ(valore("SELECT SALDATA FROM PAGAM WHERE IDPAG=?", {idPag}).toString(), "S");

    // Step 8: "Esci", a second start on the same data, everything found again.
    ASSERT_NO_FATAL_FAILURE(esci()) << "step 8: Esci";
    ASSERT_TRUE(avvia()) << "step 8: the second start";
    EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {idOrdine}).toString(), "C");
    EXPECT_EQ(valore("SELECT NUMFAT FROM VENDITE WHERE ID_KEY=?", {idOrdine}).toString(),
              numFattura);
    EXPECT_EQ(valore("SELECT NUMFAT FROM FATTURE WHERE ID_KEY=?", {idFattura}).toString(),
              numFattura);
    EXPECT_EQ(valore("SELECT STATO_FATT_EL FROM FATTURE WHERE ID_KEY=?", {idFattura}).toString(),
              "G") << "step 8: the e-invoice's mark";
    EXPECT_FALSE(
        valore("SELECT PROGRESSIVO FROM FATTURE WHERE ID_KEY=?", {idFattura}).toString().isEmpty());
    EXPECT_EQ(valore("SELECT SALDATA FROM PAGAM WHERE IDPAG=?", {idPag}).toString(), "S");
    EXPECT_GT(valore("SELECT COUNT(*) FROM RISOLTI").toInt(), 0);
    ASSERT_NO_FATAL_FAILURE(esci()) << "step 8: the second Esci";
}

// The sample's invoice by totals, from the client card's invoices: the browser opens it in its
// own window with the amounts as typed, and confirming it changes no figure.
TEST_F(OrderRoad, TheSampleInvoiceByTotalsFromTheClientCard)
{
    ASSERT_TRUE(avvia()) << "the program did not reach its main window";
    const qint32 id = valore("SELECT ID_KEY FROM FATTURE WHERE MODO='T'").toInt();
    ASSERT_GT(id, 0);
    const QString numero = valore("SELECT NUMFAT FROM FATTURE WHERE ID_KEY=?", {id}).toString();
    const double totale = valore("SELECT IMP2_VAL FROM FATTURE WHERE ID_KEY=?", {id}).toDouble();
    QWidget* fatture = apriDocumentiDelCliente(QStringLiteral("Aurora"), Qt::Key_F4);
    ASSERT_NE(fatture, nullptr) << "the client's invoices";
    bool aperta = false;
    quandoModale(QStringLiteral("FDettFatTot"), [&](QWidget& fattura) {
        aperta = true;
        EXPECT_EQ(figlio<QLineEdit>(fattura, "TxtNum")->text(), numero);
        EXPECT_NEAR(importo(figlio<QLineEdit>(fattura, "Imponibile")->text()), 1500, 0.005);
        EXPECT_NEAR(importo(figlio<QLineEdit>(fattura, "Text2")->text()), totale, 0.005);
        figlio<QPushButton>(fattura, "PulsOk")->click();
    });
    ASSERT_NO_FATAL_FAILURE(mostraAnno(*fatture, dataDi("FATTURE", id)));
    apriDalBrowser(*fatture, numero);
    EXPECT_TRUE(aperta) << "the invoice by totals did not open";
    EXPECT_NEAR(valore("SELECT IMP2_VAL FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(), totale,
                0.005);
    EXPECT_NEAR(valore("SELECT SUM(IMPORTO_VAL) FROM PAGAM WHERE ID_FAT=?", {id}).toDouble(),
                totale, 0.005);
    fatture->close();
    ASSERT_NO_FATAL_FAILURE(esci()) << "Esci";
}

// The browser's "Conteggia" over every invoice of the sample: the invoice by totals has only its
// summary row, and counted from products it came out zero; it keeps its typed figures.
TEST_F(OrderRoad, RecountingEveryInvoiceKeepsTheInvoiceByTotals)
{
    ASSERT_TRUE(avvia()) << "the program did not reach its main window";
    const qint32 id = valore("SELECT ID_KEY FROM FATTURE WHERE MODO='T'").toInt();
    ASSERT_GT(id, 0);
    const char* campi[] = {"IMP1_VAL", "IVA1_VAL", "IMP2_VAL", "PROVLIRE_VAL"};
    QList<double> prima;
    for (const char* campo : campi)
        prima << valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE ID_KEY=?")
                            .arg(QLatin1String(campo)), {id}).toDouble();
    ASSERT_NEAR(prima[0], 1500, 0.005);
    {
        db::Recordset fatture = common::DbPrincipale.openRecordset(
            QStringLiteral("SELECT * FROM FATTURE ORDER BY ID_KEY"), db::RecordsetType::Dynaset);
        ASSERT_TRUE(documents::AvviaConteggio(common::DbPrincipale, fatture, QStringLiteral("F"),
                                              {}, m_boxes));
    }
    for (int i = 0; i < prima.size(); ++i)
        EXPECT_NEAR(valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE ID_KEY=?")
                               .arg(QLatin1String(campi[i])), {id}).toDouble(),
                    prima[i], 0.005)
            << campi[i];
    ASSERT_NO_FATAL_FAILURE(esci()) << "Esci";
}

// The shorter road: an open offer of the sample, opened from the card's offers and turned whole
// into an order by its window's conversion; the order takes the firm's next number and is
// listed among the client's orders.
TEST_F(OrderRoad, AnOfferFromTheBrowserTurnedIntoAnOrder)
{
    ASSERT_TRUE(avvia()) << "the program did not reach its main window";
    const qint32 idOfferta =
        valore("SELECT ID_KEY FROM VENDITE WHERE CODCLI='C0003' AND TIPODEP='Offerta'").toInt();
    const QString numOfferta =
        valore("SELECT NUMORD FROM VENDITE WHERE ID_KEY=?", {idOfferta}).toString();
    const int nRighe = valore("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {idOfferta}).toInt();
    const QString prossimo =
        QString::number(valore("SELECT ULTNUM FROM FORNIT WHERE COD='DIT003'").toInt() + 1);
    QWidget* offerte = apriDocumentiDelCliente(QStringLiteral("Portico"), Qt::Key_F2);
    ASSERT_NE(offerte, nullptr) << "step 1: the client's offers";

    quandoModale(QStringLiteral("FDettOrd"), [&](QWidget& offerta) {
        EXPECT_EQ(figlio<QLineEdit>(offerta, "TxtNum")->text(), numOfferta) << "step 2: opened";
        figlio<QTabWidget>(offerta, "SSTab")->setCurrentIndex(3);
        figlio<QRadioButton>(offerta, "OptOperazioni_1")->click();
        m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Convertire l'offerta in ordine ?"));
        figlio<QPushButton>(offerta, "OkConv")->click();
        EXPECT_EQ(figlio<QPushButton>(offerta, "PulsOk")->text(), QStringLiteral("Ok Ordine"))
            << "step 2: the window shows the order";
        figlio<QPushButton>(offerta, "PulsOk")->click();
    });
    ASSERT_NO_FATAL_FAILURE(mostraAnno(*offerte, dataDi("VENDITE", idOfferta)));
    apriDalBrowser(*offerte, numOfferta);
    ASSERT_FALSE(HasFailure()) << "step 2: the offer converted";
    EXPECT_EQ(valore("SELECT TIPODEP & '|' & NUMORD FROM VENDITE WHERE ID_KEY=?", {idOfferta})
                  .toString(),
              "Ordine|" + prossimo);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {idOfferta}).toInt(), nRighe);
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD='DIT003'").toString(), prossimo);
    offerte->close();

    // Step 3: the client's orders list it.
    QWidget* card = finestra(QStringLiteral("FClienti"));
    ASSERT_NE(card, nullptr);
    QTest::keyClick(card, Qt::Key_F3);
    QWidget* ordini = finestra(QStringLiteral("FVisDoc"));
    ASSERT_NE(ordini, nullptr);
    quandoModale(QStringLiteral("FDettOrd"), [&](QWidget& ordine) {
        EXPECT_EQ(figlio<QLineEdit>(ordine, "TxtNum")->text(), prossimo) << "step 3";
        EXPECT_EQ(righe(ordine)->rowCount(), nRighe);
        figlio<QPushButton>(ordine, "PulsOk")->click();
    });
    ASSERT_NO_FATAL_FAILURE(mostraAnno(*ordini, dataDi("VENDITE", idOfferta)));
    apriDalBrowser(*ordini, prossimo);
    ASSERT_NO_FATAL_FAILURE(esci()) << "Esci";
}

}  // namespace
}  // namespace ordivo::test
