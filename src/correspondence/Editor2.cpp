// "Gestione testi": the template text editor's window.
#include "correspondence/Editor2.h"

#include "correspondence/Editor2Logic.h"

#include "common/SuperRTF.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "schema/ArchivePaths.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::correspondence {

Editor2& Editor2::instance() { return ui::SharedInstance<Editor2>::get(); }

Editor2::Editor2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Editor2"));
    setWindowTitle(QStringLiteral("Gestione testi"));
    m_srtf = new common::SuperRTF(this);
    m_srtf->setObjectName(QStringLiteral("SRTF"));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems(VociCampiEditor());
    m_combo1->setCurrentIndex(-1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Fine"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("Annulla"));
    connect(m_combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_confermato = true;
        m_risultato = m_srtf->RTFText();
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, [this] {
        m_confermato = false;
        reject();
    });
    connect(m_srtf, &common::SuperRTF::RichiestaStampa, this, [this] { SRTF_RichiestaStampa(); });
    auto* pannello = new QHBoxLayout;
    pannello->setObjectName(QStringLiteral("SSPanel1"));
    pannello->addWidget(new QLabel(QStringLiteral("Preleva - mailmerge"), this));
    pannello->addWidget(m_combo1);
    pannello->addStretch();
    pannello->addWidget(ok);
    pannello->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pannello);
    layout->addWidget(m_srtf, 1);
    // The outer height never goes below 2000 twips.
    setMinimumHeight(2000 / 15);
    resize(900, 650);
}

bool Editor2::Apri(QString& text) {
    m_confermato = false;
    m_srtf->setStato(2);
    m_srtf->setConsentiImg(false);
    m_srtf->setStampaEsterna(true);
    m_srtf->setRTFText(text);
    exec();
    if (m_confermato) text = m_risultato;
    return m_confermato;
}

void Editor2::Combo1_Click() {
    if (m_combo1->currentIndex() >= 0) m_ultimoSegnaposto = SegnapostoCampo(m_combo1->currentIndex());
    InserisciSegnaposto();
}

void Editor2::InserisciSegnaposto() {
    if (m_ultimoSegnaposto.isEmpty()) return;
    m_srtf->setSelText(m_ultimoSegnaposto);
    m_srtf->setFocus();
}

void Editor2::SRTF_RichiestaStampa() {
    if (m_srtf->Text().trimmed().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Documento Vuoto"), ui::vbInformation);
        return;
    }
    ui::WaitCursor clessidra;
    try {
        PreparaStampaTesto(schema::scratchPath(),
                           m_srtf->RTFText());
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        if (!anteprima.Apri(QStringLiteral("testortf.rpt"), QStringLiteral("TESTI|"), false))
            throw ordivo::Error(0, "testortf.rpt");
        anteprima.Rpt_Titolo(QStringLiteral("Stampa DOCUMENTO"));
        if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
        anteprima.Mostra();
    } catch (const ordivo::Error&) {
        ui::prompter().msgBox(QStringLiteral("Attenzione!!! Problemi durante la stampa del documento"));
    }
}

}  // namespace ordivo::correspondence
