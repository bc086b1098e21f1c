/*
 * Runs the modal print options dialog and turns its answer into one number. RichiestaStampa resets
 * the result, has apri place and fill the boxes for the document letter, runs the dialog, then
 * hands back the sum of the ticks and the decimals. Ok and cancel both end in done, which saves
 * the ticks before closing. Storage, sum and number check are free functions of the logic header;
 * m_doc, m_risultato and m_decimali carry the state between the steps.
 */
#include "documents/linetools/FSOrdFat.h"

#include "common/CentraForm.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {
// The position is at once the box number, the character position in the stored layout and the bit
// in the returned sum, so moving a caption changes what saved ticks mean.
const char* const kDidascalie[kOpzioniStampa] = {
    "",  // set at opening from the document's article word
    "Stampa i dati dell'agenzia sull'intestazione.",
    "Stampa note generiche ordine",
    "Stampa con modalità Taglie/Colori",
    "Stampa note dettaglio articoli",
    "Stampa note da relazione Cliente-Ditta",
    "Se disponibile usa la stampa personalizzata.",
    "Stampa note di trasporto",
    "Stampa dicitura Art 62 per prodotti deperibili",
    "Stampa note generiche vozivurica cliente",
};
}  // namespace

FSOrdFat& FSOrdFat::instance() { return ui::SharedInstance<FSOrdFat>::get(); }

FSOrdFat::FSOrdFat(QWidget* parent) : QDialog(parent) {
    setObjectName("FSOrdFat");
    auto* frm = new QGroupBox(this);
    frm->setObjectName("FrmStampa");
    auto* boxes = new QVBoxLayout(frm);
    for (int i = 0; i < kOpzioniStampa; ++i) {
        ChkOpz[i] = new QCheckBox(QString::fromUtf8(kDidascalie[i]), frm);
        ChkOpz[i]->setObjectName(QString("ChkOpz_%1").arg(i));
        boxes->addWidget(ChkOpz[i]);
    }
    LDescr = new QLabel(QStringLiteral("Numero decimali  nella visualizzazione dei prezzi"), this);
    LDescr->setObjectName("LDescr");
    TxtNDec = new QLineEdit(QStringLiteral("2"), this);
    TxtNDec->setObjectName("TxtNDec");
    TxtNDec->installEventFilter(this);
    Puls[0] = new QPushButton(QStringLiteral("&Ok"), this);
    Puls[1] = new QPushButton(QStringLiteral("&Annulla"), this);
    for (int i = 0; i < 2; ++i) Puls[i]->setObjectName(QString("Puls_%1").arg(i));
    Puls[0]->setDefault(true);
    connect(Puls[0], &QPushButton::clicked, this, &FSOrdFat::onOk);
    connect(Puls[1], &QPushButton::clicked, this, [this] {
        m_risultato = -1;
        done(QDialog::Rejected);
    });

    auto* dec = new QHBoxLayout;
    dec->addWidget(LDescr);
    dec->addWidget(TxtNDec);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Puls[0]);
    buttons->addWidget(Puls[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frm);
    layout->addLayout(dec);
    layout->addLayout(buttons);
}

std::int16_t FSOrdFat::RichiestaStampa(const QString& pDoc, float x, float y, bool pTaglieCol,
                                       std::int16_t& pNDec) {
    // Set before apri, which reads it, as SalvaLayout does at closing. The -1 below stands unless
    // onOk replaces it, which covers Esc and the window's close button.
    m_doc = pDoc;
    m_risultato = -1;
    apri(x, y, pTaglieCol, pNDec);
    exec();
    // Written back after a cancel too: an untouched box returns the number received, an edited one
    // the value committed when it last lost focus.
    pNDec = m_decimali;
    return m_risultato;
}

void FSOrdFat::apri(float x, float y, bool taglieCol, std::int16_t nDec) {
    adjustSize();
    // Centred only when both are -1; a single -1 is taken as a coordinate in twips.
    if (x == -1.0f && y == -1.0f)
        common::CentraForm(*this);
    else
        move(ui::twipsToPixels(static_cast<int>(x), ui::Axis::X),
             ui::twipsToPixels(static_cast<int>(y), ui::Axis::Y));
    const ParoleDocumento parole = paroleDocumento(m_doc);
    setWindowTitle(QStringLiteral("Stampa ") + parole.finestra);
    if (m_doc != QLatin1String("F")) {
        for (QCheckBox* box : ChkOpz) box->setVisible(true);
        CaricaLayout();
        // Must follow CaricaLayout, which would put the stored tick back: with taglieCol false,
        // box 3 ends hidden and unticked even if the stored text is "100100".
        ChkOpz[3]->setVisible(taglieCol);
        ChkOpz[3]->setChecked(taglieCol);
        ChkOpz[0]->setText(QStringLiteral("Stampa ") + parole.articolo + QStringLiteral(" con tutti i dettagli."));
    } else {
        for (int i = 0; i < kOpzioniStampa; ++i) ChkOpz[i]->setVisible(visibilePerFattura(i));
        // Fills the hidden boxes as well, and onOk counts them: with the layout "100000" an
        // invoice confirmed unchanged answers 1, although box 0 is not shown.
        CaricaLayout();
    }
    const bool chiedeDecimali = nDec != -1;
    LDescr->setVisible(chiedeDecimali);
    TxtNDec->setVisible(chiedeDecimali);
    if (chiedeDecimali) {
        TxtNDec->setText(QString::number(nDec));
        m_decimali = nDec;
    } else {
        // The hidden box keeps its initial text, which Ok then commits.
        TxtNDec->setText(QStringLiteral("2"));
        m_decimali = -1;
    }
}

void FSOrdFat::CaricaLayout() {
    const OpzioniStampa opzioni = documents::CaricaLayout(settings::UserStore::forCurrentUser());
    for (int i = 0; i < kOpzioniStampa; ++i) ChkOpz[i]->setChecked(opzioni[i]);
}

void FSOrdFat::SalvaLayout() {
    OpzioniStampa opzioni{};
    for (int i = 0; i < kOpzioniStampa; ++i) opzioni[i] = ChkOpz[i]->isChecked();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    documents::SalvaLayout(store, m_doc, opzioni);
}

void FSOrdFat::committaDecimali() {
    const DecimaliStampa d = documents::committaDecimali(TxtNDec->text());
    TxtNDec->setText(d.testo);
    m_decimali = d.valore;
}

void FSOrdFat::onOk() {
    // Enter in the decimals box presses the default Ok button without the box losing focus, so the
    // text has to be committed here as well.
    committaDecimali();
    OpzioniStampa opzioni{};
    for (int i = 0; i < kOpzioniStampa; ++i) opzioni[i] = ChkOpz[i]->isChecked();
    m_risultato = sommaOpzioni(opzioni);
    done(QDialog::Accepted);
}

void FSOrdFat::done(int r) {
    // Ticks are remembered however the dialog closes, a cancel included.
    SalvaLayout();
    QDialog::done(r);
}

bool FSOrdFat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtNDec) {
        // The selection is deferred to the event loop because the box handles its own focus and
        // mouse events after this filter and would replace it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, TxtNDec, [this] { TxtNDec->setSelection(0, 2); });
        else if (event->type() == QEvent::FocusOut)
            committaDecimali();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::documents
