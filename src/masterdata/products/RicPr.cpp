// The prompt window: thin over RicPrLogic; the answer is read when the window closes.
#include "masterdata/products/RicPr.h"

#include "masterdata/products/RicPrLogic.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/clsControlloInsTxt.h"
#include "common/clsRimappaTastiera.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ordivo::masterdata {

RicPr& RicPr::instance() { return ui::SharedInstance<RicPr>::get(); }

RicPr::RicPr(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("OrdivoWin"));
    auto* cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    auto* icona = new QLabel(cornice);
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_descr = new QLabel(QStringLiteral("Testo da ricercare:"), cornice);
    m_descr->setObjectName(QStringLiteral("LDescr"));
    m_testo = new QLineEdit(cornice);
    m_testo->setObjectName(QStringLiteral("Txt"));
    m_testo->installEventFilter(this);
    m_guardia = new common::clsControlloInsTxt(this);
    m_guardia->InizializzaTxt(m_testo);
    m_codici = new QComboBox(cornice);
    m_codici->setObjectName(QStringLiteral("DbCmb"));
    m_ok = new QPushButton(QStringLiteral("Ok"), cornice);
    m_ok->setObjectName(QStringLiteral("Puls_0"));
    m_annulla = new QPushButton(QStringLiteral("Annulla"), cornice);
    m_annulla->setObjectName(QStringLiteral("Puls_1"));
    m_ok->setDefault(true);
    m_annulla->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { conferma(); });
    connect(m_annulla, &QPushButton::clicked, this, [this] { reject(); });

    auto* destra = new QVBoxLayout;
    destra->addWidget(m_descr);
    destra->addWidget(m_testo);
    destra->addWidget(m_codici);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_ok);
    pulsanti->addWidget(m_annulla);
    destra->addLayout(pulsanti);
    auto* interno = new QHBoxLayout(cornice);
    interno->addWidget(icona, 0, Qt::AlignTop);
    interno->addLayout(destra, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(cornice);
    resize(420, 130);
    m_tasti = new common::clsRimappaTastiera(this);
    m_tasti->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
}

db::Database& RicPr::db() { return m_db ? *m_db : common::DbPrincipale; }

void RicPr::prepara(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa, bool codici) {
    m_chiamante = pFrm;
    m_tipoComparsa = pTipoComparsa;
    m_modoCodici = codici;
    m_risposta.clear();
    m_descrizioneScelta.clear();
    m_descr->setText(TestoRichiesta(pTestoDescr));
    setWindowTitle(QStringLiteral("OrdivoWin"));
    m_testo->setVisible(!codici);
    m_codici->setVisible(codici);
}

QString RicPr::RichiestaTesto(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa,
                              const QString& pDefault) {
    prepara(pFrm, pTestoDescr, pTipoComparsa, false);
    m_testo->setText(pDefault);
    m_testo->setFocus();
    exec();
    return m_risposta;
}

QString RicPr::RichiestaCodice(QWidget* pFrm, const QString& pTestoDescr, int pTipoComparsa,
                               const QString&, const QString& pTabella,
                               const QString& pCampoDescr, const QString& pCampoCod,
                               QString& pDescr) {
    prepara(pFrm, pTestoDescr, pTipoComparsa, true);
    pDescr.clear();
    m_codici->clear();
    m_codiciRighe.clear();
    db::Recordset rs = db().openRecordset(QueryCodici(pTabella, pCampoDescr, pCampoCod),
                                          db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        m_codici->addItem(rs.value(0).toString());
        m_codiciRighe << rs.value(1);
    }
    if (m_codiciRighe.isEmpty()) {
        ui::prompter().msgBox(QLatin1String(kNessunValore), ui::vbInformation);
        return {};
    }
    m_codici->setCurrentIndex(0);
    m_codici->setFocus();
    exec();
    pDescr = m_descrizioneScelta;
    return m_risposta;
}

void RicPr::conferma() {
    if (m_modoCodici) {
        const int i = m_codici->currentIndex();
        if (i >= 0 && i < m_codiciRighe.size()) {
            m_risposta = m_codiciRighe[i].toString();
            m_descrizioneScelta = m_codici->itemText(i);
        }
    } else {
        m_risposta = m_testo->text().trimmed();
    }
    accept();
}

void RicPr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    entra();
}

// Slides in from the left edge of the screen, or simply comes up centred.
void RicPr::entra() {
    common::CentraForm(*this);
    const Comparsa comparsa = ComparsaDa(m_tipoComparsa);
    if (comparsa == Comparsa::Centrata) return;
    const int arrivo = x();
    const int partenza = -width();
    for (int passo = 1; passo <= 100; ++passo) {
        move(PosizioneScorrimento(partenza, arrivo, passo), y());
        repaint();
        if (comparsa == Comparsa::ScorriRidisegnando && m_chiamante) m_chiamante->repaint();
    }
}

bool RicPr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_testo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_ok->setFocus();  // a second Enter presses "Ok"
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
