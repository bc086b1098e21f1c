/*
 * Builds the document-management tab and turns a click on one of five options into panel states or
 * a request to the window. onOperazione fetches a fresh Contesto, lets ScegliOperazione decide,
 * and applies the returned SceltaGestione to the buttons, the invoice panel and the conversion
 * panel. The tab converts, prints and opens nothing itself: it emits signals, or hands back a key
 * from FatturaDaVisualizzare. The window fills the two lists of linked documents through the
 * Mostra methods, and each row carries its document key in a hidden column that the "Visualizza"
 * paths read back.
 */
#include "documents/linetools/TabGestioneDocumento.h"

#include "common/ControlloPromozioni.h"
#include "common/GestioneDocumentoHooks.h"

#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

QTreeWidget* lista(QWidget* parent, const char* name) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels({"Num.", "Data", "Ditta", "Key"});
    // Column 3 holds the document key as text; the "Visualizza" handlers read it with
    // text(3).toInt(), so its index must match the one aggiungi fills.
    l->setColumnHidden(3, true);
    return l;
}

void aggiungi(QTreeWidget* l, const QString& num, const QVariant& data, const QString& ditta, qint32 id) {
    auto* item = new QTreeWidgetItem(l);
    item->setText(0, num);
    // A null date leaves the cell blank.
    item->setText(1, data.isNull() ? QString() : data.toDate().toString("dd/MM/yyyy"));
    item->setText(2, ditta);
    item->setText(3, QString::number(id));
}

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

}  // namespace

TabGestioneDocumento::TabGestioneDocumento(std::function<Contesto()> contesto,
                                           std::function<db::Database&()> db,
                                           std::function<QString()> datiIni, QWidget* parent,
                                           const RegoleGestione& regole)
    : QWidget(parent), m_contesto(std::move(contesto)), m_db(std::move(db)), m_datiIni(std::move(datiIni)),
      m_regole(regole) {
    setObjectName("TabGestioneDocumento");
    // The position in this array is the option number that onOperazione, ScegliOperazione and
    // operazioneRichiesta receive, so the order must agree with the Op constants.
    const char* const captions[] = {regole.fatturazione, "Offerta --> Ordine", "Genera Bolla", "Promozioni", "Stampa"};
    auto* opzioni = new QGroupBox(this);
    auto* colonna = new QVBoxLayout(opzioni);
    // Options 2-4 must be clearable, so the group is not exclusive.
    for (int i = 0; i < 5; ++i) {
        OptOperazioni[i] = named(new QRadioButton(captions[i], opzioni), QString("OptOperazioni_%1").arg(i));
        OptOperazioni[i]->setAutoExclusive(false);
        colonna->addWidget(OptOperazioni[i]);
        // clicked comes from the user's action and not from setChecked, so onOperazione can reset
        // the buttons without calling itself again.
        connect(OptOperazioni[i], &QRadioButton::clicked, this, [this, i] { onOperazione(i); });
    }
    colonna->addStretch();

    Panfatt = named(new QGroupBox("Nuova Fattura", this), "Panfatt");
    LstDoc = lista(Panfatt, "LstDoc");
    FattNum = named(new QLineEdit(Panfatt), "FattNum");
    FatDate = named(new QDateEdit(Panfatt), "FatDate");
    FatDate->setDisplayFormat("dd/MM/yyyy");
    FattOpz[0] = named(new QRadioButton(QString::fromUtf8("Tutti i prodotti con q.tà consegnata minore di quella ordinata (ordinata - già fatturata)"), Panfatt), "All");
    FattOpz[1] = named(new QRadioButton(QString::fromUtf8("Selezione manuale di prodotti e quantità da fatturare"), Panfatt), "Onlyc");
    // The two choices share Panfatt as parent and keep Qt's automatic exclusivity, so checking one
    // clears the other. The OptOff pair works the same way inside FrmConvOff.
    FattOpz[0]->setChecked(true);
    OkFatt = named(new QPushButton("Crea", Panfatt), "OkFatt");
    OkFatt->setEnabled(false);  // until invoicing is chosen on an open order
    PulsDocCollegato = named(new QPushButton("Visualizza", Panfatt), "PulsDocCollegato");
    auto* gf = new QGridLayout(Panfatt);
    gf->addWidget(new QLabel("Fatture collegate", Panfatt), 0, 0, 1, 2);
    gf->addWidget(LstDoc, 1, 0, 1, 2);
    gf->addWidget(PulsDocCollegato, 2, 1);
    gf->addWidget(new QLabel("Numero fattura:", Panfatt), 3, 0);
    gf->addWidget(FattNum, 3, 1);
    gf->addWidget(new QLabel("In data:", Panfatt), 4, 0);
    gf->addWidget(FatDate, 4, 1);
    gf->addWidget(FattOpz[0], 5, 0, 1, 2);
    gf->addWidget(FattOpz[1], 6, 0, 1, 2);
    gf->addWidget(OkFatt, 7, 1);

    PanConvOrd = named(new QGroupBox(this), "PanConvOrd");
    LDescrOff = named(new QLabel(PanConvOrd), "LDescrOff");
    LvwOffOrd = lista(PanConvOrd, "LvwOffOrd");
    PulsVisOffOrd = named(new QPushButton("Visualizza", PanConvOrd), "PulsVisOffOrd");
    FrmConvOff = named(new QGroupBox("Conversione in ordine", PanConvOrd), "FrmConvOff");
    TxtNumOffOrd = named(new QLineEdit(FrmConvOff), "TxtNumOffOrd");
    TxtDataOffOrd = named(new QLineEdit(FrmConvOff), "TxtDataOffOrd");
    OptOff[0] = named(new QRadioButton("Tutti i prodotti", FrmConvOff), "OptOff_0");
    OptOff[1] = named(new QRadioButton(QString::fromUtf8("Selezione manuale dei prodotti e delle quantità da trasferire. (N.B. Con questa modalità l'offerta non viene eliminata.)"), FrmConvOff), "OptOff_1");
    OkConv = named(new QPushButton("Ok", FrmConvOff), "OkConv");
    AnnullaConv = named(new QPushButton("Annulla", FrmConvOff), "AnnullaConv");
    auto* gc = new QGridLayout(FrmConvOff);
    gc->addWidget(new QLabel("Numero ordine:", FrmConvOff), 0, 0);
    gc->addWidget(TxtNumOffOrd, 0, 1);
    gc->addWidget(new QLabel("In data:", FrmConvOff), 1, 0);
    gc->addWidget(TxtDataOffOrd, 1, 1);
    gc->addWidget(OptOff[0], 2, 0, 1, 2);
    gc->addWidget(OptOff[1], 3, 0, 1, 2);
    gc->addWidget(OkConv, 4, 0);
    gc->addWidget(AnnullaConv, 4, 1);
    auto* vc = new QVBoxLayout(PanConvOrd);
    vc->addWidget(LDescrOff);
    vc->addWidget(LvwOffOrd);
    vc->addWidget(PulsVisOffOrd);
    vc->addWidget(FrmConvOff);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(opzioni);
    layout->addWidget(Panfatt, 1);
    layout->addWidget(PanConvOrd, 1);
    Panfatt->hide();
    PanConvOrd->hide();

    connect(PulsVisOffOrd, &QPushButton::clicked, this, &TabGestioneDocumento::onVisualizzaOffOrd);
    connect(OkConv, &QPushButton::clicked, this, [this] { emit conversioneRichiesta(OptOff[0]->isChecked()); });
    // Cancelling normally hides just the conversion frame, so the linked documents above it stay
    // in view. Under conversioneSoloOfferte that list is hidden, and the whole panel goes instead
    // of standing empty.
    connect(AnnullaConv, &QPushButton::clicked, this, [this] {
        FrmConvOff->hide();
        if (m_regole.conversioneSoloOfferte) PanConvOrd->hide();  // the option stays chosen
        else OptOperazioni[OpConversione]->setChecked(false);
    });
    if (regole.conversioneSoloOfferte) {
        // Only the whole offer is converted there: no linked documents, no manual choice.
        for (QWidget* w : std::initializer_list<QWidget*>{LDescrOff, LvwOffOrd, PulsVisOffOrd, OptOff[0], OptOff[1]})
            w->hide();
        // OkConv reads this button even while it is hidden, so it has to be checked for the signal
        // to carry true. The explicit hide above outlasts later setVisible calls on PanConvOrd,
        // which is why it is done once.
        OptOff[0]->setChecked(true);
    }
    AggiornaHook();
}

// The first two buttons follow their hooks in both directions, but OptOff[1] is only ever switched
// off here. onOperazione is what enables it again, so a hook set later shows on that button at the
// next proposed conversion.
void TabGestioneDocumento::AggiornaHook() {
    OptOperazioni[OpGeneraBolla]->setEnabled(bool(common::GeneraBolla));
    OptOperazioni[OpPromozioni]->setEnabled(bool(common::ControlloPromozioni));
    if (!common::ApriOff2Ord || m_regole.conversioneSoloOfferte) OptOff[1]->setEnabled(false);
}

void TabGestioneDocumento::deseleziona(int opzione) { OptOperazioni[opzione]->setChecked(false); }

void TabGestioneDocumento::onOperazione(int opzione) {
    // Read at each click, because the document's state may have changed since the tab was built.
    const Contesto c = m_contesto();
    const SceltaGestione s = ScegliOperazione(opzione, c.gestione, m_db(), m_datiIni());
    // Clears the other four buttons, and the clicked one too when selezionata is false. With
    // option 4 clicked and selezionata false, all five end up clear; with it true, button 4 keeps
    // the state the click gave it.
    for (int i = 0; i < 5; ++i)
        if (i != opzione || !s.selezionata) OptOperazioni[i]->setChecked(i == opzione && s.selezionata);
    Panfatt->setVisible(s.panFatt);
    PanConvOrd->setVisible(s.panConvOrd);
    FrmConvOff->setVisible(s.frmConvOff);
    // The invoice fields are touched only when their panel is shown; otherwise they keep what they
    // held.
    if (s.panFatt) {
        FattNum->setEnabled(s.fatturaAbilitata);
        FatDate->setEnabled(s.fatturaAbilitata);
        OkFatt->setEnabled(s.fatturaAbilitata);
        // dataFattura must be in dd/MM/yyyy form: other text gives an invalid date, which
        // QDateEdit ignores, leaving the earlier date in place.
        if (s.fatturaAbilitata) FatDate->setDate(QDate::fromString(s.dataFattura, "dd/MM/yyyy"));
        // Without a proposed number the text already in the box stays.
        if (s.numeroFattura) FattNum->setText(*s.numeroFattura);
    }
    if (s.conversione) {
        const PropostaConversione& p = *s.conversione;
        // When the whole-document conversion is not allowed, number and date are locked together
        // with OptOff[0], and their texts are not refreshed.
        TxtNumOffOrd->setEnabled(p.tuttiAbilitato);
        TxtDataOffOrd->setEnabled(p.tuttiAbilitato);
        OptOff[0]->setEnabled(p.tuttiAbilitato);
        // Enabled without looking at the hook; the AggiornaHook call further down takes it back
        // where manual selection is unavailable.
        OptOff[1]->setEnabled(true);
        (p.selezioneManuale ? OptOff[1] : OptOff[0])->setChecked(true);
        if (p.tuttiAbilitato) {
            TxtNumOffOrd->setText(p.numero);
            TxtDataOffOrd->setText(p.data);
        }
        PanConvOrd->setFocus();
    }
    // Has to follow the conversion block, which would otherwise leave OptOff[1] enabled without
    // its hook.
    AggiornaHook();
    // Emitted last, so a directly connected slot finds buttons and panels already in their final
    // state.
    if (s.esegui) emit operazioneRichiesta(opzione);
}

void TabGestioneDocumento::MostraDocCollegati(const QList<DocCollegato>& docs) {
    // Clearing also drops the current item, so "Visualizza" does nothing until a row is chosen
    // again.
    LstDoc->clear();
    for (const DocCollegato& d : docs) aggiungi(LstDoc, d.NUMFAT, d.DATA, d.DITTA, d.ID_KEY);
}

void TabGestioneDocumento::MostraOffOrdCollegati(const QList<OffOrdCollegato>& docs, bool offerta) {
    LDescrOff->setText(offerta ? "Ordini generati" : "Offerta confermata");
    LvwOffOrd->clear();
    for (const OffOrdCollegato& d : docs) aggiungi(LvwOffOrd, d.NUMORD, d.DATA, d.DITTA, d.ID_KEY);
}

void TabGestioneDocumento::onVisualizzaOffOrd() {
    QTreeWidgetItem* item = LvwOffOrd->currentItem();
    // No row chosen ends silently, before PuoVisualizzareCollegato gets the prompter.
    if (!item) return;
    if (!PuoVisualizzareCollegato(m_contesto().impedisciChiamata, ui::prompter())) return;
    emit apriDocumentoCollegato(item->text(3).toInt());
}

}  // namespace ordivo::documents

namespace ordivo::documents {

qint32 TabGestioneDocumento::FatturaDaVisualizzare(bool impedisciChiamata) {
    QTreeWidgetItem* item = LstDoc->currentItem();
    if (!item) return 0;
    // Tested after the selection, so the message appears only when an invoice was really chosen.
    // The flag comes from the caller here, whereas onVisualizzaOffOrd takes it from m_contesto.
    if (impedisciChiamata) {
        ui::prompter().msgBox(kVisualizzazioneFatturaAttiva, ui::vbInformation, QString());
        return 0;
    }
    return item->text(3).toInt();
}

}  // namespace ordivo::documents
