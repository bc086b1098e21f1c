// The document window's delivery-note panel: issuer, progressive numbers, transport, options,
// the print of Staddt.rpt and the address label.
#include "stock/MOVMAGD.h"

#include "common/ProgramState.h"
#include "masterdata/clients/Destin.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace ordivo::stock {

namespace {

QRadioButton* opzione(QWidget* parent, const char* nome, const char* testoO, QButtonGroup* g) {
    auto* o = new QRadioButton(QString::fromUtf8(testoO), parent);
    o->setObjectName(QLatin1String(nome));
    g->addButton(o);
    return o;
}

QCheckBox* spunta(QWidget* parent, const char* nome, const char* testoS, bool spuntata) {
    auto* c = new QCheckBox(QString::fromUtf8(testoS), parent);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    return c;
}

}  // namespace

QWidget* MOVMAGD::creaPannelloDdt() {
    m_panddt = new QFrame(this);
    m_panddt->setObjectName(QStringLiteral("Panddt"));
    m_panddt->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(m_panddt);
    g->addWidget(new QLabel(QStringLiteral("Informazioni per la stampa del DDT"), m_panddt), 0, 0, 1, 4);
    auto* cedente = new QButtonGroup(m_panddt);
    m_optIntCed[0] = opzione(m_panddt, "OptIntCed_0", "Ditta", cedente);
    m_optIntCed[1] = opzione(m_panddt, "OptIntCed_1", "Agenzia", cedente);
    g->addWidget(new QLabel(QStringLiteral("Cedente :"), m_panddt), 1, 0);
    g->addWidget(m_optIntCed[0], 1, 1);
    g->addWidget(m_optIntCed[1], 1, 2);
    m_ldescrCed = new QLabel(QStringLiteral("Ditta cedente:"), m_panddt);
    m_ldescrCed->setObjectName(QStringLiteral("LDescrCed"));
    m_comboDdt = new QComboBox(m_panddt);
    m_comboDdt->setObjectName(QStringLiteral("ComboDdt"));
    g->addWidget(m_ldescrCed, 2, 0);
    g->addWidget(m_comboDdt, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nella stampa del DDT utilizza ...."), m_panddt), 3, 0, 1, 4);
    auto* numero = new QButtonGroup(m_panddt);
    m_optTipoNum[0] = opzione(m_panddt, "OptTipoNum_0", "...numerazione interna", numero);
    m_optTipoNum[1] = opzione(m_panddt, "OptTipoNum_1", "...progressivo ditta :", numero);
    m_optTipoNum[2] = opzione(m_panddt, "OptTipoNum_2", "...progressivo agenzia :", numero);
    m_progD = new QLineEdit(m_panddt);
    m_progD->setObjectName(QStringLiteral("ProgD"));
    m_progD->setMaxLength(15);
    m_progA = new QLineEdit(m_panddt);
    m_progA->setObjectName(QStringLiteral("ProgA"));
    m_progA->setMaxLength(15);
    g->addWidget(m_optTipoNum[0], 4, 0);
    g->addWidget(m_optTipoNum[1], 5, 0);
    g->addWidget(m_progD, 5, 1);
    g->addWidget(m_optTipoNum[2], 6, 0);
    g->addWidget(m_progA, 6, 1);
    m_pulsAggProg = new QPushButton(QStringLiteral("Aggiorna Progressivi ==>"), m_panddt);
    m_pulsAggProg->setObjectName(QStringLiteral("PulsAggProg"));
    m_pulsAggProg->setToolTip(QStringLiteral("Aggiornamento numeri progressivi di ditta e agenzia"));
    g->addWidget(m_pulsAggProg, 4, 2, 1, 2);
    auto* mezzo = new QButtonGroup(m_panddt);
    m_mezzo[0] = opzione(m_panddt, "Mezzo_0", "Mittente", mezzo);
    m_mezzo[1] = opzione(m_panddt, "Mezzo_1", "Destinatario", mezzo);
    m_mezzo[2] = opzione(m_panddt, "Mezzo_2", "Vettore", mezzo);
    g->addWidget(new QLabel(QStringLiteral("Trasporto a mezzo:"), m_panddt), 7, 0);
    for (int i = 0; i < 3; ++i) g->addWidget(m_mezzo[i], 7, 1 + i);
    m_labelDest = new QLabel(QStringLiteral("Destinazione Cliente:"), m_panddt);
    m_labelDest->setObjectName(QStringLiteral("Label15_0"));
    m_dbCmbDest = new QComboBox(m_panddt);
    m_dbCmbDest->setObjectName(QStringLiteral("DbCmbDest"));
    m_pulsAddDest = new QPushButton(QStringLiteral("Aggiungi"), m_panddt);
    m_pulsAddDest->setObjectName(QStringLiteral("PulsAddDest"));
    m_pulsAddDest->setToolTip(QStringLiteral("Aggiunge una nuova destinazione cliente"));
    g->addWidget(m_labelDest, 8, 0);
    g->addWidget(m_dbCmbDest, 8, 1, 1, 2);
    g->addWidget(m_pulsAddDest, 8, 3);
    m_stPers = spunta(m_panddt, "StPers", "Usa stampa personalizzata (se esistente)", true);
    m_chkIntest = spunta(m_panddt, "ChkIntest", "Stampa Intestazione Cedente", true);
    m_checkDep = spunta(m_panddt, "CheckDep", "Stampare dicitura relativa al depositante", false);
    g->addWidget(m_stPers, 9, 0, 1, 2);
    g->addWidget(m_chkIntest, 9, 2, 1, 2);
    g->addWidget(m_checkDep, 10, 0, 1, 2);
    m_lStampato = new QLabel(QStringLiteral("DDT già stampato"), m_panddt);
    m_lStampato->setObjectName(QStringLiteral("LStampato"));
    m_lStampato->setStyleSheet(QStringLiteral("color: red"));
    m_lStampato->hide();
    g->addWidget(m_lStampato, 10, 2, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_panddt);
    ok->setObjectName(QStringLiteral("Okddt"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), m_panddt);
    annulla->setObjectName(QStringLiteral("AnnullaDDT"));
    g->addWidget(ok, 11, 2);
    g->addWidget(annulla, 11, 3);
    m_tmStampato = new QTimer(this);
    m_tmStampato->setObjectName(QStringLiteral("TmStampato"));
    m_tmStampato->setInterval(500);
    connect(m_tmStampato, &QTimer::timeout, this,
            [this] { m_lStampato->setVisible(!m_lStampato->isVisible()); });
    connect(m_optIntCed[0], &QRadioButton::clicked, this, [this] { sceltaCedente(true); });
    connect(m_optIntCed[1], &QRadioButton::clicked, this, [this] { sceltaCedente(false); });
    connect(m_comboDdt, &QComboBox::activated, this, [this](int i) { cedenteScelto(i); });
    connect(m_pulsAggProg, &QPushButton::clicked, this, [this] {
        if (ui::prompter().msgBox(QStringLiteral("Aggiornare i progressivi ?"),
                                  ui::vbInformation | ui::vbYesNo) != ui::vbNo)
            LeggiProgressivi();
    });
    connect(m_dbCmbDest, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= m_destinazioni.size()) return;
        if (testata().editMode() == db::EditMode::None) testata().edit();
        testata().setValue("DEST", m_destinazioni[i].NUM);
        m_destinazione->setCurrentIndex(i);
        mostraDestinazione();
    });
    connect(m_pulsAddDest, &QPushButton::clicked, this, [this] { aggiungiDestinazione(); });
    connect(ok, &QPushButton::clicked, this, [this] { okDdt(); });
    connect(annulla, &QPushButton::clicked, m_panddt, &QWidget::hide);
    return m_panddt;
}

void MOVMAGD::ImpostaStampato(bool flag) {
    m_ddtStampato = flag;
    flag ? m_tmStampato->start() : m_tmStampato->stop();
    if (!flag) m_lStampato->hide();
    m_pulsAggProg->setVisible(flag);
    if (!m_testata) return;
    db::Recordset& h = testata();
    if (h.value("STAMPATO").toBool() == flag) return;
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue("STAMPATO", flag);
    h.update();
}

QString MOVMAGD::codiceCedente() const {
    if (!m_cedenti.isOpen() || m_cedenti.eof() || m_cedenti.bof()) return {};
    return testo(m_cedenti.value("COD"));
}

DatiDdt MOVMAGD::datiDdt() const {
    DatiDdt d;
    d.cedenteDitta = m_optIntCed[0]->isChecked();
    d.codCedente = codiceCedente();
    d.progDitta = m_progD->text();
    d.progAgenzia = m_progA->text();
    if (m_mezzo[0]->isChecked()) d.mezzo = QStringLiteral("C");
    else if (m_mezzo[1]->isChecked()) d.mezzo = QStringLiteral("E");
    else if (m_mezzo[2]->isChecked()) d.mezzo = QStringLiteral("V");
    return d;
}

void MOVMAGD::stampa() {
    db::Recordset& h = testata();
    if (testo(h.value("SEGNO")) == u"+") {
        ui::prompter().msgBox(QStringLiteral("Le bolle in entrata non possono essere stampate."),
                              ui::vbInformation);
        return;
    }
    VerificaMultiDitta();
    m_panddt->show();
    if (testo(h.value("CF")) == u"F") {
        m_optIntCed[0]->setEnabled(false);
        m_labelDest->hide();
        m_dbCmbDest->hide();
        m_pulsAddDest->hide();
        m_optIntCed[1]->setChecked(true);
        sceltaCedente(false);
        return;
    }
    m_optIntCed[0]->setEnabled(true);
    m_labelDest->show();
    m_dbCmbDest->show();
    m_pulsAddDest->show();
    const bool ditta = testo(h.value("TIPO_CEDENTE")) == u"F";
    m_optIntCed[ditta ? 0 : 1]->setChecked(true);
    sceltaCedente(ditta);
}

// The issuer kind: its list, the issuer of the header and, for a note not printed yet, the
// numbers that follow in its series.
void MOVMAGD::sceltaCedente(bool ditta) {
    db::Recordset& h = testata();
    m_ldescrCed->setText(ditta ? QStringLiteral("Ditta Cedente:") : QStringLiteral("Agenzia Cedente:"));
    m_cedenti = ElencoCedenti(db(), ditta);
    m_comboDdt->clear();
    const char* nome = ditta ? "RAGSOC" : "RAG";
    // A printed note shows the issuer it was printed for; otherwise the header's firm or agency.
    const QString cerca = m_ddtStampato ? testo(h.value("COD_CEDENTE"))
                                        : testo(h.value(ditta ? "DITTADDT" : "AGENZIA"));
    int scelta = -1;
    for (int i = 0; m_cedenti.recordCount() > 0 && i < m_cedenti.recordCount(); ++i) {
        m_cedenti.setAbsolutePosition(i);
        m_comboDdt->addItem(testo(m_cedenti.value(nome)));
        if (testo(m_cedenti.value("COD")) == cerca) scelta = i;
    }
    m_comboDdt->setCurrentIndex(scelta);
    if (scelta >= 0) m_cedenti.setAbsolutePosition(scelta);
    else if (m_cedenti.recordCount() > 0) m_cedenti.moveLast(), m_cedenti.moveNext();
    m_optTipoNum[ditta ? 1 : 2]->setChecked(true);
    if (!m_ddtStampato) LeggiProgressivi();
}

void MOVMAGD::cedenteScelto(int indice) {
    if (indice < 0 || m_comboDdt->currentText().isEmpty() || m_cedenti.recordCount() == 0) return;
    m_cedenti.setAbsolutePosition(indice);
    if (!m_ddtStampato) LeggiProgressivi();
}

void MOVMAGD::LeggiProgressivi() {
    db::Recordset& h = testata();
    const DatiDdt d = datiDdt();
    const Progressivi p = stock::LeggiProgressivi(
        datiIni(), chiaviProgressivi(d.cedenteDitta, d.codCedente, testo(h.value("DITTADDT")),
                                     testo(h.value("AGENZIA"))));
    m_progD->setText(p.ditta);
    m_progA->setText(p.agenzia);
}

bool MOVMAGD::ControllaNumero() {
    const EsitoNumero e = stock::ControllaNumero(db(), testata(), datiDdt());
    if (!e.ok && !e.messaggio.isEmpty()) ui::prompter().msgBox(e.messaggio, ui::vbInformation);
    return e.ok;
}

void MOVMAGD::MemorizzaProgressivo() {
    stock::MemorizzaProgressivo(datiIni(), testata(), datiDdt());
    ImpostaStampato(true);
}

void MOVMAGD::okDdt() {
    VerificaMultiDitta();
    if (!ControllaNumero()) {
        ui::prompter().msgBox(QString::fromUtf8(kProgressivoNonValido), ui::vbInformation);
        return;
    }
    ui::WaitCursor clessidra;
    const DatiDdt d = datiDdt();
    int tipoNumero = -1;
    for (int i = 0; i < 3; ++i)
        if (m_optTipoNum[i]->isChecked()) tipoNumero = i;
    try {
        ScriviDatiStampa(testata(), d);
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(FileStaddt(m_stPers->isChecked()), QStringLiteral("CONFIG|"));
    if (!rpt) return;  // the report window said why; the counters stay
    rpt->layout().selectionFormula = SelezioneDdt(chiaveDi(testata()));
    anteprima.Rpt_Titolo(QStringLiteral("Stampa ddt"));
    if (tipoNumero >= 0)
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_NumDoc"),
                                     NumeroStampato(tipoNumero, m_enumdoc->text(), d));
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Intest"),
                                 !m_chkIntest->isChecked() ? QString()
                                 : d.cedenteDitta          ? QStringLiteral("'D'")
                                                           : QStringLiteral("'A'"));
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Dicit_Dep"), m_checkDep->isChecked()
                                                                      ? QStringLiteral("True")
                                                                      : QStringLiteral("False"));
    anteprima.Mostra();
    setEnabled(false);
    try {
        if (!m_ddtStampato) MemorizzaProgressivo();
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    setEnabled(true);
    m_panddt->hide();
}

void MOVMAGD::aggiungiDestinazione() {
    masterdata::Destin::instance().Apri(testo(testata().value("COD")));
    caricaDestinazioni();
}

void MOVMAGD::etichetta() {
    try {
        const int dest = testata().value("DEST").toInt();
        PreparaEtichetta(settings::PathLocale + QStringLiteral("/stampe.db"),
                         testo(testata().value("COD")), dest);
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt = anteprima.Apri(FileEtichetta(dest), QStringLiteral("FILTRODOC|"));
        if (!rpt) return;
        anteprima.Rpt_Titolo(QStringLiteral("Stampa etichetta"));
        anteprima.Mostra();
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

}  // namespace ordivo::stock
