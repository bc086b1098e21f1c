// "Dettaglio" page: what its boxes do while an invoice is edited.
#include "accounts/commissions/FF_ProvvDettaglio.h"

#include "accounts/duedates/FBanche.h"

#include "common/ProgramState.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::accounts {

// Central entry for the key and focus events of the boxes that installed this filter; its actions
// run only in the editing state. Key presses in amounts and rates go through filtraTasto, which
// may consume them. The other events are acted on and then passed on, so the widget still does its
// own focus and key handling.
bool FF_ProvvDettaglio::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for CmbProForma, the one watched widget that is not a line edit; the two
    // searches below test for it before comparing.
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool importo = box && std::find(std::begin(TxtImp), std::end(TxtImp), box) != std::end(TxtImp);
    const bool aliquota =
        box && std::find(std::begin(TxtPerc), std::end(TxtPerc), box) != std::end(TxtPerc);
    switch (event->type()) {
    case QEvent::KeyPress:
        if ((importo || aliquota) && m_inModifica)
            return filtraTasto(box, static_cast<QKeyEvent*>(event),
                               importo ? kMassimoImporto : kMassimoAliquota);
        break;
    case QEvent::KeyRelease:
        // A rate recomputes at key release, when the box already holds the new text. An amount
        // waits until focus leaves it, so unfinished figures are not recomputed while they are
        // typed.
        if (aliquota && m_inModifica)
            RicalcolaImporti();
        break;
    case QEvent::FocusIn:
        if ((importo || aliquota) && m_inModifica)
            box->setSelection(0, 99);
        break;
    case QEvent::FocusOut:
        if (!m_inModifica)
            break;
        if (importo)
            RicalcolaImporti();
        else if (watched == TxtFld[0])
            onNumeroLasciato();
        else if (watched == TxtFld[1] || watched == TxtFld[2])
            onDataLasciata(box);
        else if (watched == CmbProForma)
            onProFormaLasciato();
        else if (watched == TxtData)
            onDataPagamentoLasciata();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Works out the text as it would be without the selection, asks FiltraTastoNumerico which
// character to accept there, and inserts that one itself. With "123", the "2" selected and "5"
// accepted, testo becomes "13", posizione 1, and the box ends as "153" with the cursor at 2. A
// null answer refuses the key and leaves text and selection untouched.
bool FF_ProvvDettaglio::filtraTasto(QLineEdit* box, QKeyEvent* event, double massimo)
{
    const QString t = event->text();
    // Editing keys (Backspace, arrows, Delete, shortcuts) pass untouched.
    if (t.size() != 1 || !t.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier))
        return false;
    QString testo = box->text();
    int posizione = box->cursorPosition();
    if (box->hasSelectedText()) {
        posizione = box->selectionStart();
        testo.remove(posizione, box->selectedText().size());
    }
    const QChar tasto = FiltraTastoNumerico(t.at(0), testo, posizione, massimo);
    if (!tasto.isNull()) {
        box->setText(testo.insert(posizione, tasto));
        // setText moves the cursor to the end, so it is put back just after the inserted
        // character.
        box->setCursorPosition(posizione + 1);
    }
    // True is returned for refused keys too; otherwise the line edit would insert the character on
    // its own.
    return true;
}

// Reads the boxes, lets the free function change the figures in place and writes them back. The
// accounts:: qualifier is needed because this member has the same name and would hide that
// function.
void FF_ProvvDettaglio::RicalcolaImporti()
{
    ImportiFattura f = importi();
    accounts::RicalcolaImporti(f, m_formato, CheckEnaManu->isChecked(), m_dittaEsente);
    mostraImporti(f);
}

void FF_ProvvDettaglio::ImpostaFormatoImporti()
{
    m_formato = accounts::ImpostaFormatoImporti(m_db, DbCmb[2]->currentText());
}

// Reacts to a pick in the recipient list: announces the code, then brings in the bank and the
// exemption that go with it. A negative index means no entry and is ignored.
void FF_ProvvDettaglio::onDittaScelta(int indice)
{
    if (indice < 0)
        return;
    const QString ditta = DbCmb[0]->itemData(indice).toString();
    emit dittaScelta(ditta);
    // An entry without the mark is a firm, so the type kept for a client no longer applies.
    if (DbCmb[0]->itemData(indice, Qt::UserRole + 1).toString().isEmpty())
        m_tipoCliente.clear();
    // Only a firm the user picks brings its bank; one shown with an invoice does not.
    if (m_inModifica) {
        // Without a proposal the bank boxes keep their content, and the payment mode changes only
        // if the proposal includes one.
        if (const std::optional<BancaProposta> b = ProponiBanca(m_db, ditta, agenziaCorrente())) {
            TxtFld[4]->setText(b->banca);
            TxtFld[10]->setText(b->iban);
            TxtFld[11]->setText(b->bic);
            if (b->modPag)
                DbCmb[1]->setEditText(*b->modPag);
        }
    }
    impostaEsenzione(DittaEsente(m_db, ditta));
}

void FF_ProvvDettaglio::onAgenziaScelta(int indice)
{
    if (indice < 0)
        return;
    emit agenziaScelta(DbCmb[3]->itemData(indice).toString());
    // The agency is announced in either case, but number and withholding are proposed only for a
    // new invoice being edited; an existing invoice keeps its own.
    if (!m_inModifica || !m_nuova)
        return;
    const PropostaNumero p = ProponiNumero(m_db, agenziaCorrente(), TxtFld[1]->text());
    if (p.aliquotaRitenuta)
        TxtPerc[kAlRit]->setText(*p.aliquotaRitenuta);
    if (p.descrRitenuta)
        TxtDescr[4]->setText(*p.descrRitenuta);
    TxtFld[0]->setText(p.numero);
}

void FF_ProvvDettaglio::onValutaScelta()
{
    // The format has to be renewed first, since the recomputation below writes the amounts with
    // it.
    ImpostaFormatoImporti();
    if (m_inModifica)
        RicalcolaImporti();
}

// Handles a pro forma turned into an invoice: the type list is back on its first entry while the
// number still reads "PF". It then takes a number for the current agency and renews both dates; in
// other cases nothing changes.
void FF_ProvvDettaglio::onProFormaLasciato()
{
    if (TxtFld[0]->text() != QLatin1String("PF") || CmbProForma->currentIndex() != 0)
        return;
    TxtFld[0]->setText(NumeroDaProForma(m_db, agenziaCorrente()));
    const std::optional<QString> data = DataDigitata(QStringLiteral("+"));
    TxtFld[1]->setText(*data);
    TxtFld[2]->setText(*data);
}

void FF_ProvvDettaglio::onBollo(bool spuntato)
{
    CmbNatEseIva3->setEnabled(spuntato);
    TxtImp[kVal2]->setEnabled(spuntato);
    if (spuntato) {
        CmbNatEseIva3->setCurrentText(QStringLiteral("N1"));
        return;
    }
    CmbNatEseIva3->setCurrentIndex(0);
    // Writing "0" also runs onAltroCambiato if the text changes, which keeps the nature list
    // disabled and blank.
    TxtImp[kVal2]->setText(QStringLiteral("0"));
}

void FF_ProvvDettaglio::onPulsBanca()
{
    const QString agenzia = agenziaCorrente();
    if (agenzia.isEmpty())
        return;
    // Nothing is stored here: the bank reaches the archive with the invoice at "Conferma".
    QString banca, filiale, abi, cab, cin, cc, iban;
    FBanche banche(&m_db, this);
    // The picker returns its choice through the reference arguments; when it reports none, the
    // boxes stay as they were.
    if (!banche.Seleziona(kTipoAgenzia, agenzia, banca, filiale, abi, cab, cin, cc, iban))
        return;
    TxtFld[4]->setText(banca + QStringLiteral(" - ") + filiale);
    TxtFld[10]->setText(iban);
    // The picker supplies no BIC, and the one on display would belong to the previous bank.
    TxtFld[11]->clear();
}

// Replaces the typed text with the date that DataDigitata makes of it, or empties the box and
// returns focus to it after the message. For the accrual date it goes on to set the Enasarco rate,
// which needs both dates to be readable.
void FF_ProvvDettaglio::onDataLasciata(QLineEdit* box)
{
    const std::optional<QString> data = DataDigitata(box->text());
    if (!data) {
        box->clear();
        ui::prompter().msgBox(QStringLiteral("Data errata. Inserire una data valida"));
        box->setFocus();
        return;
    }
    box->setText(*data);
    if (box != TxtFld[2])
        return;
    const std::optional<double> comp = vb::parseDate(TxtFld[2]->text());
    const std::optional<double> emiss = vb::parseDate(TxtFld[1]->text());
    if (!comp || !emiss)
        return;
    // Visual Basic dates count days from 30 December 1899, so 45292 gives 1 January 2024. The cast
    // to an integer drops the time of day.
    const QDate base(1899, 12, 30);
    const MassimaleAnno m = MassimaleEnasarcoAnno(settings::ParametriIni.Monomand,
                                                  base.addDays(qint64(*comp)),
                                                  base.addDays(qint64(*emiss)));
    TxtPerc[kAlEna]->setText(vb::numberText(m.aliquota));
}

void FF_ProvvDettaglio::onNumeroLasciato()
{
    // A number such as "12" brings the notice and "123" does not; it is a notice only, and the
    // text stays. A hidden box means a pro forma, which needs no number here.
    if (TxtFld[0]->text().size() < 3 && TxtFld[0]->isVisible())
        ui::prompter().msgBox(kAvvisoNumeroCorto);
}

// A nature applies only to an amount other than zero, so at zero its list is disabled and blanked.
// While an invoice is being shown the blanking is skipped, leaving the choice to
// MostraFatturaCorrente.
void FF_ProvvDettaglio::onAltroCambiato(int indice)
{
    QComboBox* natura = indice == kVal1 ? CmbNatEseIva2 : CmbNatEseIva3;
    const bool diverso = LeggiImporto(TxtImp[indice]->text()) != 0;
    natura->setEnabled(diverso && m_inModifica);
    if (!diverso && !m_mostrando)
        natura->setCurrentIndex(0);
}

// The reverse of the rule for the other amounts: the nature explains a VAT rate of zero. With "22"
// the list is disabled and, during editing, blanked; with "0" it can be chosen.
void FF_ProvvDettaglio::onAliquotaIvaCambiata()
{
    const bool zero = LeggiImporto(TxtPerc[kAlIva]->text()) == 0;
    CmbNatEseIva->setEnabled(zero && m_inModifica);
    Label20->setEnabled(zero);
    if (!zero && m_inModifica && !m_mostrando)
        CmbNatEseIva->setCurrentIndex(0);
}

// A readable payment date ticks the box, but removing the date does not untick it.
void FF_ProvvDettaglio::onDataPagamentoLasciata()
{
    if (vb::parseDate(TxtData->text().trimmed()))
        ChkProvvPag->setChecked(true);
}

}  // namespace ordivo::accounts
