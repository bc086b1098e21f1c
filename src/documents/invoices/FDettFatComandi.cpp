// The invoice header's commands: type, number and date boxes, the header edit, the pro-forma
// conversion, and the window's closing buttons.
#include "documents/invoices/FDettFat.h"

#include "documents/einvoice/FrFattEl.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/linetools/HeaderBinding.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceNumbering.h"

#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLayout>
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
    // The e-invoice panel sits under its button and works on the staged copy.
    einvoice::FrFattEl* fattEl = m_gest->FrFattEl;
    connect(m_gest->btFattEl, &QPushButton::clicked, this, [this, fattEl] {
        einvoice::ContestoFattEl c;
        c.db = &archivio();
        c.stampe = &locale();
        c.tipoDocumento = m_testata->CmbTipoDoc->currentText();
        c.tipoDocIndice = m_testata->CmbTipoDoc->currentIndex();
        c.multiDitta = m_st.FatturaMultiDitta;
        c.datiIni = settings::PathArchivi + QStringLiteral("Dati.INI");
        fattEl->Apri(c);
    });
    connect(fattEl, &einvoice::FrFattEl::generata, this, [this] { m_doc.requery(); });
    connect(m_gest->ChkDatNum, &QCheckBox::clicked, this, [](bool on) {
        settings::UserStore store = settings::UserStore::forCurrentUser();
        salvaChkDatNum(&store, on);
    });
    connect(t->ChkMod, &QCheckBox::clicked, this, [this](bool on) { onModifica(on); });
    connect(t->btConvInFatt, &QPushButton::clicked, this, [this] { onConvertiInFattura(); });
    t->TxtNum->installEventFilter(this);
}

// The number box selects what it holds when it takes the focus, ready to be typed over.
bool FDettFat::eventFilter(QObject* watched, QEvent* event) {
    if (filtroConteggi(watched, event)) return true;
    if (watched == m_testata->TxtNum && event->type() == QEvent::FocusIn &&
        m_testata->TxtNum->isEnabled())
        QTimer::singleShot(0, m_testata->TxtNum, [box = m_testata->TxtNum] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void FDettFat::onTipoDoc(int index) {
    m_testata->TxtNum->setText(numeroPerTipo(index, m_testata->TxtNum->text()));
}

// The date box completes what was typed; what is no date is refused and keeps the focus.
void FDettFat::onTxtDataLostFocus() {
    QLineEdit* box = m_testata->TxtData;
    if (const auto data = dataFattura(box->text(), ui::prompter())) {
        box->setText(*data);
        return;
    }
    box->clear();
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

// Unticking ends the header edit only when the header passes its checks; its number, date and
// type then reach the rows, the due dates and the order rows it settles.
void FDettFat::onModifica(bool ticked) {
    if (ticked) {
        ImpostaModificaTestata(true);
        return;
    }
    const ModificaTestataChiusa chiusa{m_st, common::Login, headerEntry(),
                                       m_testata->CmbTipoDoc->currentIndex(),
                                       [this] { SalvaCampi(); }};
    const Verdict v = ChiudiModificaTestata(archivio(), locale(), chiusa, ui::prompter());
    if (!v.ok) {
        m_testata->ChkMod->setChecked(true);
        focusOn(v.focus);
        return;
    }
    RicaricaRighe();
    ImpostaModificaTestata(false);
}

void FDettFat::onConvertiInFattura() {
    ConversioneProForma c;
    c.multiDitta = m_modi.FatturaMultiDitta;
    if (onRow(m_lists.ditte) && !m_testata->DbCmbDit->currentText().trimmed().isEmpty())
        c.dittaCorrente = m_lists.ditte.value("COD").toString();
    c.numeroAttuale = m_testata->TxtNum->text();
    c.data = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    const EsitoConversione e = ConvertiInFattura(
        archivio(), locale(), m_st.IdFattura, c,
        settings::fileInFolder(settings::PathArchivi, "Dati.INI"));
    if (!e.messaggio.isEmpty()) ui::prompter().msgBox(e.messaggio, ui::vbInformation, QString());
    if (!e.ok) return;
    m_testata->TxtNum->setText(e.numero);
    m_testata->CmbTipoDoc->setCurrentIndex(Fattura);
    m_testata->btConvInFatt->hide();  // a converted invoice has nothing left to convert
    m_doc.requery();
    RicaricaRighe();
}

HeaderEntry FDettFat::headerEntry() const {
    const QDate data = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    HeaderEntry e = shownHeader(pickerBoxes(), m_testata->DbCmbList, m_testata->TxtNum->text(),
                                data.isValid() ? std::optional(data) : std::nullopt);
    e.agenteCorrente = onRow(m_lists.agenti) && m_testata->DbCmbAge->currentIndex() >= 0
                           ? m_lists.agenti.value("CODAGE").toString() : QString();
    e.dittaTestata = onRow(m_lists.ditte) ? m_lists.ditte.value("COD").toString() : QString();
    return e;
}

// The control a failed check names takes the focus when it can.
void FDettFat::focusOn(HeaderFocus focus) {
    const FDettFatTestata* t = m_testata;
    focusHeaderBox({t->TxtNum, t->TxtData, t->DbCmbAgenzia, t->DbCmbDit, t->DbCmbAge, t->DbCmbCli,
                    t->DbCmbList, t->DbCmbVal},
                   focus);
}

void FDettFat::onAnnulla() {
    if (AnnullaFattura(ui::prompter())) m_chiusura.closeWithoutWriting();
}

bool FDettFat::sequenzaChiudi() {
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
    return ChiudiFattura(archivio(), locale(), c, ui::prompter()) != EsitoChiusura::Resta;
}

}  // namespace ordivo::documents
