// The cheque dispatch list's print panel: totals, header, notes and own cheque; the print and
// the marking of the list.
#include "accounts/collections/SendAss2.h"

#include "accounts/collections/DistintaAssegni.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Formats an amount with grouped thousands and two decimals; zero still shows a digit before the
// separator. It serves the panel's labels and also the proposed cheque amount, which
// confermaStampa reads back through LeggiImporto, so the two must agree on the separators.
QString formato(double v) {
    return vb::Format(vb::Variant::fromQVariant(v), QStringLiteral("###,###,##0.00"));
}

}  // namespace

// Builds the panel once and wires its buttons; the values come later, from apriPannelloStampa at
// each opening. The widgets are parented to the panel or to the cheque frame inside it, so Qt
// frees them with it.
QFrame* SendAss2::creaPannelloStampa() {
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("PanelPagam"));
    p->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Incassi selezionati per l'invio"), p));
    auto* totali = new QGridLayout;
    // The order is fixed by the index: 0 is the whole sum, 1 the cash part, 2 the allowance on the
    // cash. apriPannelloStampa fills m_totali by the same numbers, so a caption moved here needs
    // its sum moved there.
    const char* const voci[3] = {"Importo totale selezionato", "di cui incassato in contanti",
                                 "con tot. abbuono (su contanti)  pari a "};
    for (int i = 0; i < 3; ++i) {
        totali->addWidget(new QLabel(QString::fromUtf8(voci[i]), p), i, 0);
        m_totali[i] = new QLabel(p);
        m_totali[i]->setObjectName(QStringLiteral("LblTotali_%1").arg(i));
        totali->addWidget(m_totali[i], i, 1);
        auto* valuta = new QLabel(p);
        // The currency labels are gathered in one list because the whole panel shows a single
        // currency: one loop at opening writes the three here and the one beside the cheque
        // amount.
        m_valutePannello << valuta;
        totali->addWidget(valuta, i, 2);
    }
    l->addLayout(totali);
    auto* testi = new QHBoxLayout;
    auto* agenzia = new QVBoxLayout;
    agenzia->addWidget(new QLabel(QStringLiteral("Intestazione agenzia"), p));
    TxtAgenz = new QPlainTextEdit(p);
    TxtAgenz->setObjectName(QStringLiteral("TxtAgenz"));
    agenzia->addWidget(TxtAgenz);
    auto* note = new QVBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("Annotazioni distinta:"), p));
    EditNote = new QPlainTextEdit(p);
    EditNote->setObjectName(QStringLiteral("EditNote"));
    note->addWidget(EditNote);
    testi->addLayout(agenzia);
    testi->addLayout(note);
    l->addLayout(testi);
    m_visNote = new QCheckBox(QStringLiteral("Visualizza note incassi"), p);
    m_visNote->setObjectName(QStringLiteral("ChkVisNote"));
    m_copri = new QCheckBox(QStringLiteral("Coprire importo contanti con assegno"), p);
    m_copri->setObjectName(QStringLiteral("ChkCopri"));
    l->addWidget(m_visNote);
    l->addWidget(m_copri);

    m_assegno = new QFrame(p);
    m_assegno->setObjectName(QStringLiteral("FrmAssegno"));
    auto* a = new QGridLayout(m_assegno);
    a->addWidget(new QLabel(QStringLiteral("Dati degli assegni proprio"), m_assegno), 0, 0, 1, 4);
    // Adds one cheque field: caption in row 1, box below it in row 2 of the same column. A length
    // of 0 means no limit, as for the amount, whose text is checked only at confirmation.
    const auto casella = [this, a](const char* didascalia, const char* nome, int lunghezza,
                                   int colonna) {
        a->addWidget(new QLabel(QString::fromUtf8(didascalia), m_assegno), 1, colonna);
        auto* e = new QLineEdit(m_assegno);
        e->setObjectName(QString::fromLatin1(nome));
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        a->addWidget(e, 2, colonna);
        return e;
    };
    m_assData = casella("Data", "TxtDataAss", 10, 0);
    m_assBanca = casella("Banca", "TxtBancaAss", 50, 1);
    m_assNumero = casella("Numero", "TxtNumeroAss", 20, 2);
    m_assImporto = casella("Importo", "TxtImportoAss", 0, 3);
    auto* valuta = new QLabel(m_assegno);
    m_valutePannello << valuta;
    a->addWidget(valuta, 2, 4);
    // The cheque fields start locked and follow the m_copri box from then on.
    m_assegno->setEnabled(false);
    l->addWidget(m_assegno);

    auto* pulsanti = new QHBoxLayout;
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), p);
    stampa->setObjectName(QStringLiteral("BtStampaOk"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), p);
    annulla->setObjectName(QStringLiteral("BtAnnullaStampa"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(annulla);
    l->addLayout(pulsanti);

    // Ticking the box proposes a cheque dated today for the whole cash sum; unticking only locks
    // the fields and leaves their text. The frame has to be enabled before the focus is set, since
    // a disabled widget cannot take it.
    connect(m_copri, &QCheckBox::toggled, this, [this](bool spuntato) {
        m_assegno->setEnabled(spuntato);
        if (!spuntato) return;
        m_assData->setText(vb::today().toString(QStringLiteral("dd/MM/yyyy")));
        m_assBanca->setFocus();
        // m_contanti is the cash sum stored when the panel opened, not a fresh count of the picked
        // rows.
        m_assImporto->setText(formato(m_contanti));
    });
    connect(stampa, &QPushButton::clicked, this, [this] { confermaStampa(); });
    connect(annulla, &QPushButton::clicked, this, [this] { chiudiPannelloStampa(); });
    return p;
}

// Asks the free function of the same name and shows its reason, if there is one. The accounts::
// prefix is needed because the member hides that function. A database error counts as a reason
// too, so a protocol that could not be checked is refused.
bool SendAss2::ControllaProtocollo() {
    std::optional<QString> motivo;
    try {
        motivo = accounts::ControllaProtocollo(m_db, dittaCorrente(), TextProt->text(),
                                               DatDist->text());
    } catch (const ordivo::Error& e) {
        motivo = QString::fromUtf8(e.what());
    }
    if (!motivo) return true;
    ui::prompter().msgBox(QStringLiteral("Impossibile stampare.\r") + *motivo, ui::vbInformation);
    return false;
}

// Opens the panel only after the protocol, the currency and the picked rows pass in turn. Each
// refusal returns before the panel is shown and before the top of the window is locked, so there
// is nothing to undo.
void SendAss2::apriPannelloStampa() {
    if (!ControllaProtocollo()) return;
    // The unknown-currency mark stands for nothing picked or for mixed currencies; in the second
    // case the sums below would add unlike amounts.
    if (m_valuta->text() == QLatin1String(kValutaIgnota)) {
        ui::prompter().msgBox(QStringLiteral("Nessun assegno selezionato. Oppure assegni con "
                                             "valute diverse. impossibile proseguire."),
                              ui::vbInformation);
        return;
    }
    // The flag is up just while the picked rows are read and added up, and goes down before any
    // label is written.
    m_ricalcolo = true;
    const QList<RigaIncasso> righe = righeScelte();
    const TotaliDistinta t = TotaliPannello(righe);
    m_ricalcolo = false;
    m_totali[0]->setText(formato(t.totale));
    m_totali[1]->setText(formato(t.contanti));
    m_totali[2]->setText(formato(t.abbuono));
    // Stored for the handler of m_copri, which proposes it as the cheque amount; it must be set
    // before the user can tick the box.
    m_contanti = t.contanti;
    if (righe.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral(
            "Nessuna riga di incasso selezionata. Per selezionarne una, posizionarsi sul margine "
            "sinistro della riga desiderata. Tenere premuto il tasto CTRL per selezionare più "
            "righe "));
        return;
    }
    PanelPagam->show();
    for (QLabel* v : std::as_const(m_valutePannello)) v->setText(m_valuta->text());
    // The top part stays locked while the panel is open, so the protocol check and the sums still
    // fit what is printed. chiudiPannelloStampa unlocks it, hence closing has to go through that
    // method.
    m_top->setEnabled(false);
    // The box is unticked first, which locks the cheque frame if it was open, and can be ticked
    // again only when there is cash to cover: with a cash sum of 0 it stays disabled.
    m_copri->setChecked(false);
    m_copri->setEnabled(t.contanti > 0);
    PulisciAssegnoProprio();
}

// Wipes what an earlier opening left in the cheque fields. The amount becomes "0" rather than
// blank, until ticking m_copri replaces it with the cash sum.
void SendAss2::PulisciAssegnoProprio() {
    m_assBanca->clear();
    m_assNumero->clear();
    m_assData->clear();
    m_assImporto->setText(QStringLiteral("0"));
}

// Undoes the locking of apriPannelloStampa, both on cancel and on confirmation, where it runs
// before the print starts. ImpostaOpzioni comes last, after the controls have been enabled again.
void SendAss2::chiudiPannelloStampa() {
    PanelPagam->hide();
    m_top->setEnabled(true);
    DBCombo1->setEnabled(true);
    ImpostaOpzioni();
}

// Gathers the panel into one DistintaDaStampare and hands it on. A refused question or an invalid
// field returns with the panel still open and its texts intact; nothing is written before
// StampaDistinta.
void SendAss2::confermaStampa() {
    DistintaDaStampare d;
    d.copriContanti = m_copri->isChecked();
    if (d.copriContanti) {
        if (ui::prompter().msgBox(
                QStringLiteral("Confermi di voler emettere assegni a fronte dei contanti ?"),
                ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
            return;
        // The cheque's date and amount are checked only when the cash is to be covered; otherwise
        // the cheque keeps its defaults and a leftover text in the locked fields cannot stop the
        // print.
        const auto data = LeggiData(m_assData->text());
        if (!data) {
            ui::prompter().msgBox(QStringLiteral("La data dell'assegno non è valida"));
            return;
        }
        // The amount is stored as a number: a text that is not one is refused, nothing written.
        const auto importo = LeggiImporto(m_assImporto->text());
        if (!importo) {
            ui::prompter().msgBox(QStringLiteral("L'importo dell'assegno non è valido"));
            return;
        }
        // Filled by position, so the values must follow the field order of AssegnoProprio: date,
        // bank, number, amount.
        d.assegno = {*data, m_assBanca->text(), m_assNumero->text(), *importo};
    }
    d.definitiva = m_definitiva->isChecked();
    if (d.definitiva &&
        ui::prompter().msgBox(QStringLiteral("Si è scelta la stampa definitiva. Dopo tale stampa "
                                             "i dati di raggruppamento incassi non potranno più "
                                             "essere modificati.\rConferma ?"),
                              ui::vbOKCancel, QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    // The ids are read from the selection before the panel closes, because closing runs
    // ImpostaOpzioni; from here on the print works from this copy. They keep the order in which
    // the rows were picked.
    d.idRis = IdScelti(m_incassi.recordset(), DBGrid2->selBookmarks());
    if (d.idRis.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral(
            "Nessuna riga di incasso selezionata. Per selezionarne una, posizionarsi sul margine "
            "sinistro della riga desiderata. Tenere premuto il tasto CTRL per selezionare più "
            "righe "));
        return;
    }
    d.ditta = dittaCorrente();
    d.protocollo = TextProt->text();
    // A date that cannot be read becomes today's instead of stopping the print.
    d.data = LeggiData(DatDist->text()).value_or(vb::today());
    // toPlainText separates lines with a bare line feed, while the list is stored and printed with
    // CR LF pairs: "a", line feed, "b" becomes "a", CR, LF, "b". The heading below gets the same
    // treatment.
    d.note = EditNote->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    d.intestazione = TxtAgenz->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    chiudiPannelloStampa();
    StampaDistinta(d);
}

// The list is written only once its report is ready, in one transaction: a failure leaves
// every collection as it was.
void SendAss2::StampaDistinta(const DistintaDaStampare& d) {
    // Shown and repainted at once, since the work below keeps the event loop from drawing it.
    m_attesa->show();
    m_attesa->repaint();
    const QString stampe = FileStampe();
    bool scritta = false;
    try {
        // The scratch tables are filled before the report is opened on them, so the preview reads
        // the list as it will be marked, although the real rows are still unmarked.
        PreparaStampaDistinta(m_db, stampe, d);
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt =
            anteprima.Apri(QStringLiteral("invioass.rpt"), QStringLiteral("RISOLTI|TESTI|"));
        // Without a report nothing is marked and scritta stays false; the staged rows are emptied
        // all the same.
        if (rpt) {
            const FormuleDistinta f =
                ValoriDistinta({d.ditta, d.protocollo, d.data, d.note, m_valuta->text()});
            anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtNumDist"), f.numDist);
            anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtDataDist"), f.dataDist);
            anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtNote"), f.note);
            anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtValuta"), f.valuta);
            // The quotes belong to the value: the report formula receives a text literal, 'S' or
            // 'N'.
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_VisNote"),
                                         m_visNote->isChecked() ? QStringLiteral("'S'")
                                                                : QStringLiteral("'N'"));
            // The report asks the opposite question, whether the list is provisional: a definitive
            // list passes 'N'.
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Provvisoria"),
                                         d.definitiva ? QStringLiteral("'N'")
                                                      : QStringLiteral("'S'"));
            // No filter is needed, because the staged tables hold just the picked collections.
            rpt->layout().selectionFormula.clear();
            anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloDistintaAssegni));
            // The marking comes after the report has been opened and its formulas and title set,
            // as an error in any of those steps jumps past it. The preview follows, so what is on
            // screen has already been recorded.
            RegistraDistinta(m_db, d);
            scritta = true;
            m_attesa->hide();
            anteprima.Mostra(d.ditta);
        }
        SvuotaStampaDistinta(stampe);
        // The INI file keeps the last definitive protocol, so a provisional print leaves it alone.
        if (scritta && d.definitiva)
            ScriviProtocolloDistinta(settings::fileInFolder(settings::PathArchivi,
                                                            QStringLiteral("Dati.INI")),
                                     d.ditta, settings::ParametriIni.MultiDitta, d.protocollo);
    } catch (const ordivo::Error& e) {
        m_attesa->hide();
        ui::prompter().msgBox(QStringLiteral("Errore durante la stampa\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
    // Also covers the path where no report was opened, which does not pass the hide above.
    m_attesa->hide();
    // The list is reloaded after a failure too, so it shows what the database really holds. A new
    // protocol is proposed only after a definitive list was recorded; a provisional one keeps its
    // number in the box.
    CaricaIncassi();
    if (scritta && d.definitiva) proponiProtocollo();
    raise();
}

}  // namespace ordivo::accounts
