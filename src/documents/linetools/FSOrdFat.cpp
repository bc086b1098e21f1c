// The print options dialog: the ticks come from the user's stored layout and go back to it on
// closing, for orders and offers only.
#include "documents/linetools/FSOrdFat.h"

#include "common/CentraForm.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

const char* const kCaptions[] = {
    "",
    "Stampa i dati dell'agenzia sull'intestazione.",
    "Stampa note generiche ordine",
    "Stampa con modalità Taglie/Colori",
    "Stampa note dettaglio articoli",
    "Stampa note da relazione Cliente-Ditta",
    "Se disponibile usa la stampa personalizzata.",
    "Stampa note di trasporto",
    "Stampa dicitura Art 62 per prodotti deperibili",
    "Stampa note generiche vozivurica cliente"};

QString layoutSalvato() {
    return settings::UserStore::forCurrentUser().value("Parametri", "LayoutStampaOrd", "100000");
}

}  // namespace

FSOrdFat& FSOrdFat::instance() { return ui::SharedInstance<FSOrdFat>::get(); }

FSOrdFat::FSOrdFat(QWidget* parent) : QDialog(parent) {
    setObjectName("FSOrdFat");
    auto* frame = new QGroupBox(this);
    frame->setObjectName("FrmStampa");
    auto* boxes = new QVBoxLayout(frame);
    for (int i = 0; i < 10; ++i) {
        ChkOpz[size_t(i)] = new QCheckBox(QString::fromUtf8(kCaptions[i]), frame);
        ChkOpz[size_t(i)]->setObjectName(QString("ChkOpz_%1").arg(i));
        boxes->addWidget(ChkOpz[size_t(i)]);
    }
    LDescr = new QLabel("Numero decimali  nella visualizzazione dei prezzi", this);
    LDescr->setObjectName("LDescr");
    TxtNDec = new QLineEdit("2", this);
    TxtNDec->setObjectName("TxtNDec");
    connect(TxtNDec, &QLineEdit::editingFinished, this, [this] { confermaDecimali(); });
    Puls[0] = new QPushButton("&Ok", this);
    Puls[0]->setObjectName("Puls_0");
    Puls[1] = new QPushButton("&Annulla", this);
    Puls[1]->setObjectName("Puls_1");
    connect(Puls[0], &QPushButton::clicked, this, [this] {
        confermaDecimali();
        OpzioniStampa o{};
        for (int i = 0; i < 10; ++i) o[size_t(i)] = ChkOpz[size_t(i)]->isChecked();
        m_risultato = risultatoStampa(o);
        accept();
    });
    connect(Puls[1], &QPushButton::clicked, this, [this] {
        m_risultato = -1;
        reject();
    });
    auto* dec = new QHBoxLayout;
    dec->addWidget(LDescr);
    dec->addWidget(TxtNDec);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Puls[0]);
    buttons->addWidget(Puls[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(dec);
    layout->addLayout(buttons);
}

qint16 FSOrdFat::RichiestaStampa(const QString& pDoc, float x, float y, bool pTaglieCol,
                                 qint16& pNDec) {
    m_doc = pDoc;
    m_risultato = -1;
    m_nDec = 2;
    TxtNDec->setText("2");
    apertura(pTaglieCol, pNDec);
    if (x == -1 && y == -1)
        common::CentraForm(*this);
    else
        move(int(x / 15), int(y / 15));  // twips at the usual 15 per pixel
    exec();
    if (pNDec != -1 || m_risultato != -1) pNDec = m_nDec;
    return m_risultato;
}

void FSOrdFat::apertura(bool taglieCol, qint16 nDec) {
    const ParoleDocumento parole = paroleDocumento(m_doc);
    setWindowTitle("Stampa " + parole.finestra);
    const OpzioniStampa layout = CaricaLayout(layoutSalvato());
    for (int i = 0; i < 10; ++i) {
        ChkOpz[size_t(i)]->setChecked(layout[size_t(i)]);
        ChkOpz[size_t(i)]->setVisible(m_doc == "F" ? !nascostaPerFattura(i) : true);
    }
    if (m_doc != "F") {
        ChkOpz[3]->setVisible(taglieCol);
        ChkOpz[3]->setChecked(taglieCol);
        ChkOpz[0]->setText("Stampa " + parole.articolo + " con tutti i dettagli.");
    }
    LDescr->setVisible(nDec != -1);
    TxtNDec->setVisible(nDec != -1);
    if (nDec != -1) TxtNDec->setText(QString::number(nDec));
    m_nDec = vb::CInt(vb::Variant(TxtNDec->text()));
}

void FSOrdFat::confermaDecimali() {
    TxtNDec->setText(decimaliConfermati(TxtNDec->text()));
    m_nDec = vb::CInt(vb::Variant(TxtNDec->text()));
}

// Ok, Annulla and the close box all keep the ticks for the next print of an order or offer.
void FSOrdFat::done(int result) {
    if (m_doc != "F") {
        OpzioniStampa o{};
        for (int i = 0; i < 10; ++i) o[size_t(i)] = ChkOpz[size_t(i)]->isChecked();
        settings::UserStore::forCurrentUser().save("Parametri", "LayoutStampaOrd",
                                                   SalvaLayout(o));
    }
    QDialog::done(result);
}

}  // namespace ordivo::documents
