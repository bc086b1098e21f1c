// The invoice header's commands: type, number and date boxes, the header edit, the pro-forma
// conversion, and the window's closing buttons.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/invoices/FDettFatLogicNumerazione.h"
#include "documents/invoices/FDettFatTestata.h"

#include "common/CompletaData.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ordivo::documents {

void FDettFat::connectHandlers() {
    connectPartyHandlers();
    connectConditionHandlers();
    FDettFatTestata* t = m_testata;
    connect(t->CmbTipoDoc, &QComboBox::activated, this, [this](int i) { onTipoDoc(i); });
    connect(t->TxtNum, &QLineEdit::editingFinished, this,
            [t] { t->TxtNum->setText(t->TxtNum->text().trimmed()); });
    connect(t->TxtData, &QLineEdit::editingFinished, this, [this] { onTxtDataLostFocus(); });
    connect(m_gest->ChkDatNum, &QCheckBox::clicked, this, [](bool on) {
        settings::UserStore::forCurrentUser().save("Parametri", "ChkDatNum", on ? "1" : "0");
    });
    connect(t->ChkMod, &QCheckBox::clicked, this, [this](bool on) { ImpostaModificaTestata(on); });
    t->TxtNum->installEventFilter(this);
}

// The number box selects what it holds when it takes the focus, ready to be typed over.
bool FDettFat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_testata->TxtNum && event->type() == QEvent::FocusIn &&
        m_testata->TxtNum->isEnabled())
        QTimer::singleShot(0, m_testata->TxtNum, [box = m_testata->TxtNum] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void FDettFat::onTipoDoc(int index) {
    if (index == ProForma) m_testata->TxtNum->setText(kProForma);
}

// The date box completes what was typed; what is no date is refused and keeps the focus.
void FDettFat::onTxtDataLostFocus() {
    QLineEdit* box = m_testata->TxtData;
    const QString completa = common::CompletaData(box->text());
    box->setText(completa);
    if (QDate::fromString(completa, "dd/MM/yyyy").isValid()) return;
    ui::prompter().msgBox("Data fattura non valida.", ui::vbOKOnly, QString());
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void FDettFat::onAnnulla() {
    if (AnnullaFattura(ui::prompter())) chiudiSenzaScrivere();
}

void FDettFat::onChiudi() {
    ChiusuraFattura c;
    c.IdFattura = m_st.IdFattura;
    c.ModificaTestata = m_modi.ModificaTestata;
    c.salvaCampi = [this] {
        SalvaCampi();
        AggiornaTotali();
    };
    c.annullaModifica = [this] {
        if (m_doc.editMode() != db::EditMode::None) m_doc.cancelUpdate();
    };
    if (ChiudiFattura(archivio(), m_stampe, c, ui::prompter()) != EsitoChiusura::Resta)
        chiudiSenzaScrivere();
}

}  // namespace ordivo::documents
