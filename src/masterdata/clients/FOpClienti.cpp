#include "masterdata/clients/FOpClienti.h"

#include "common/CentraForm.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

void FOpClienti::Apri(db::Database& db, db::Recordset* pRsCli, ui::BoundGrid* pDbgr) {
    if (!pRsCli || !pRsCli->isOpen() || (pRsCli->bof() && pRsCli->eof())) {
        ui::prompter().msgBox(QString::fromLatin1(kNessunCliente), ui::vbInformation);
        return;
    }
    FOpClienti finestra(db, *pRsCli, pDbgr);
    finestra.exec();
}

FOpClienti::FOpClienti(db::Database& db, db::Recordset& pRsCli, ui::BoundGrid* pDbgr, QWidget* parent)
    : QDialog(parent), m_db(db), m_rsCli(pRsCli), m_dbgr(pDbgr) {
    setObjectName(QStringLiteral("FOpClienti"));
    setWindowTitle(QStringLiteral("Operazioni automatizzate sui clienti selezionati"));
    m_tutti = new QRadioButton(QStringLiteral("Tutti"), this);
    m_tutti->setObjectName(QStringLiteral("Option1_0"));
    m_tutti->setChecked(true);
    auto* scelti = new QRadioButton(QStringLiteral("Solo i selezionati con ctrl"), this);
    scelti->setObjectName(QStringLiteral("Option1_1"));
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("LVwOp"));
    for (const OperazioneClienti& op : OperazioniClienti()) m_lista->addItem(QString::fromUtf8(op.descrListItem));
    m_descr = new QLabel(this);
    m_descr->setObjectName(QStringLiteral("LDescrOp"));
    m_txtPar = new QLineEdit(this);
    m_txtPar->setObjectName(QStringLiteral("TxtPar"));
    m_cmbPar = new QComboBox(this);
    m_cmbPar->setObjectName(QStringLiteral("DbCmbPar"));
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("PBar"));
    m_barra->hide();
    m_esegui = new QPushButton(QStringLiteral("&Esegui"), this);
    m_esegui->setObjectName(QStringLiteral("Puls_1"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("Puls_0"));
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(m_tutti);
    opzioni->addWidget(scelti);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch(1);
    tasti->addWidget(m_esegui);
    tasti->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addLayout(opzioni);
    l->addWidget(m_lista, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_descr), static_cast<QWidget*>(m_txtPar),
                       static_cast<QWidget*>(m_cmbPar), static_cast<QWidget*>(m_barra)})
        l->addWidget(w);
    l->addLayout(tasti);
    connect(m_lista, &QListWidget::currentRowChanged, this, &FOpClienti::ImpostaLayout);
    connect(m_esegui, &QPushButton::clicked, this, &FOpClienti::esegui);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    common::CentraForm(*this);
    m_lista->setCurrentRow(0);
    ImpostaLayout();
}

const OperazioneClienti* FOpClienti::operazione() const {
    const int riga = m_lista->currentRow();
    return riga >= 0 && riga < OperazioniClienti().size() ? &OperazioniClienti().at(riga) : nullptr;
}

void FOpClienti::ImpostaLayout() {
    const OperazioneClienti* op = operazione();
    m_esegui->setVisible(op);
    m_descr->setVisible(op);
    m_txtPar->setVisible(op && !op->combo);
    m_cmbPar->setVisible(op && op->combo);
    if (!op) return;
    m_descr->setText(QString::fromUtf8(op->descr));
    if (!op->combo) return;
    m_voci = ValoriOperazione(m_db, *op);
    m_cmbPar->clear();
    for (const VoceCombo& v : m_voci) m_cmbPar->addItem(v.descrizione);
    m_cmbPar->setCurrentIndex(m_voci.isEmpty() ? -1 : 0);
}

void FOpClienti::esegui() {
    const OperazioneClienti* op = operazione();
    if (!op) return;
    if (ui::prompter().msgBox(QStringLiteral("Effettuare l'operazione richiesta ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    QVariant valore = m_txtPar->text();
    if (op->combo) {
        const int i = m_cmbPar->currentIndex();
        if (i < 0 || i >= m_voci.size()) {
            ui::prompter().msgBox(QStringLiteral("Selezionare un valore."), ui::vbInformation);
            return;
        }
        valore = m_voci.at(i).codice;
    }
    const bool tutti = m_tutti->isChecked();
    if (!tutti && (!m_dbgr || m_dbgr->selBookmarks().isEmpty())) {
        ui::prompter().msgBox(QString::fromLatin1(kNessunCliente), ui::vbInformation);
        return;
    }
    try {
        ui::WaitCursor clessidra;
        const QStringList codici =
            CodiciOperazione(m_rsCli, tutti ? std::nullopt : std::optional(m_dbgr->selBookmarks()));
        m_barra->setRange(0, static_cast<int>(codici.size()));
        m_barra->setValue(0);
        m_barra->show();
        EseguiOperazione(m_db, QString::fromLatin1(op->campoCli), valore, codici, vb::Clock::instance().now(),
                         [this](int n) { m_barra->setValue(n); });
    } catch (const ordivo::Error& e) {
        m_barra->hide();
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
        return;
    }
    try {
        m_rsCli.requery();  // the search shows what was written
    } catch (const ordivo::Error&) {
        // Written and committed: a list that cannot be read again is the search's to refresh.
    }
    ui::prompter().msgBox(QStringLiteral("Aggiornamento effettuato"), ui::vbInformation);
    accept();
}

}  // namespace ordivo::masterdata
