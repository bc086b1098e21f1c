// The custom-fields settings window: a list of the ten fields and an editor of the chosen one.
#include "documents/linetools/FCampiPers.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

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
// Kept on column 0 of the row, apart from the description shown in column 1, so that saving never
// has to read the code back from a caption.
constexpr int kTag = Qt::UserRole;  // the option code of a row
}

FCampiPers& FCampiPers::instance() { return ui::SharedInstance<FCampiPers>::get(); }

// Only builds and connects the widgets; the list stays empty until Apri loads it.
FCampiPers::FCampiPers(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName("FCampiPers");
    setWindowTitle("Gestione campi personalizzabili su offerte, ordini e fatture");
    auto* spiegazione = new QLabel(QString::fromUtf8(
        "I seguenti sono campi testo inclusi negli ordini e nelle fatture la cui descrizione e "
        "funzione può essere personalizzata dall'utente. Il primo campo viene visualizzato a "
        "video sull'intestazione del documento mentre gli altri vengono mostrati nella scheda "
        "[Opzioni] dello stesso. Si consiglia di pianificare con attenzione la definizione di "
        "tali campi prima di utilizzarli."), this);
    spiegazione->setWordWrap(true);
    LvwCampi = new QTreeWidget(this);
    LvwCampi->setObjectName("LvwCampi");
    LvwCampi->setRootIsDecorated(false);
    auto* frm = new QGroupBox(this);
    frm->setObjectName("FrmEd");
    TxtFld = new QLineEdit(frm);
    TxtFld->setObjectName("TxtFld");
    // The position is the option code: button 1 stands for "1" and button 2 for "2" in both
    // mostraRiga and applicaRiga, so reordering these captions would change the meaning of stored
    // options.
    const char* const options[] = {"Nessuno", "Avvisa se duplicato", "Impedisci immissione duplicati"};
    auto* editor = new QVBoxLayout(frm);
    editor->addWidget(new QLabel("Descrizione", frm));
    editor->addWidget(TxtFld);
    editor->addWidget(new QLabel("Controlli", frm));
    for (int i = 0; i < 3; ++i) {
        OptFld[i] = new QRadioButton(QString::fromUtf8(options[i]), frm);
        OptFld[i]->setObjectName(QString("OptFld_%1").arg(i));
        editor->addWidget(OptFld[i]);
    }
    PulsAgg = new QPushButton("Modifica", frm);
    PulsAgg->setObjectName("PulsAgg");
    editor->addWidget(PulsAgg);
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("Puls_1");
    auto* annulla = new QPushButton("&Annulla", this);
    annulla->setObjectName("Puls_0");
    auto* top = new QHBoxLayout;
    top->addWidget(LvwCampi, 3);
    top->addWidget(frm, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spiegazione);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(640, 420);

    // The signal can also arrive with no current row, for instance when the list is cleared, hence
    // the null check in mostraRiga.
    connect(LvwCampi, &QTreeWidget::currentItemChanged, this, [this] { mostraRiga(); });
    connect(PulsAgg, &QPushButton::clicked, this, [this] { applicaRiga(); });
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

db::Database& FCampiPers::db() { return m_db ? *m_db : common::DbPrincipale; }

// The list is reloaded at each opening, so changes left behind by "Annulla" do not reappear.
// InizializzaLista must run first because CaricaLista appends its rows to whatever is there.
void FCampiPers::Apri() {
    common::CentraForm(*this);
    InizializzaLista();
    CaricaLista();
    exec();
}

void FCampiPers::InizializzaLista() {
    LvwCampi->clear();
    LvwCampi->setHeaderLabels({"Descrizione", "Opzioni"});
    // The name column takes 60% of the list: a width of 300 gives 180.
    LvwCampi->header()->resizeSection(0, LvwCampi->width() * 6 / 10);
}

// Rows keep the order in which leggiCampiPers gives the fields; onOk relies on it, since a row's
// position is the field's index when saving.
void FCampiPers::CaricaLista() {
    for (const CampoPers& c : leggiCampiPers(db(), "VENDITE")) {
        auto* item = new QTreeWidgetItem(LvwCampi, {c.NOME, descrizioneOpzione(c.OPZIONI)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, c.ATTIVO ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kTag, c.OPZIONI);
    }
    LvwCampi->setCurrentItem(LvwCampi->topLevelItem(0));
    // Called directly so that the editor is filled even if selecting the first row raised no
    // change signal.
    mostraRiga();
}

void FCampiPers::mostraRiga() {
    const QTreeWidgetItem* item = LvwCampi->currentItem();
    if (!item) return;
    TxtFld->setText(item->text(0));
    const QString tag = item->data(0, kTag).toString();
    // An empty or unknown code selects button 0, "Nessuno".
    OptFld[tag == "1" ? 1 : tag == "2" ? 2 : 0]->setChecked(true);
}

// "Modifica" carries the editor into the current row only; the database is not touched until onOk.
void FCampiPers::applicaRiga() {
    QTreeWidgetItem* item = LvwCampi->currentItem();
    if (!item) return;
    QString nome = TxtFld->text().trimmed();
    // A field without a name cannot stay active: its row is unticked and named "?".
    if (nome.isEmpty()) {
        item->setCheckState(0, Qt::Unchecked);
        nome = "?";
    }
    item->setText(0, nome);
    const int scelta = OptFld[1]->isChecked() ? 1 : OptFld[2]->isChecked() ? 2 : 0;
    // Code and caption are set together, so the list shows the same option that will be saved.
    item->setData(0, kTag, QString::number(scelta));
    item->setText(1, OptFld[scelta]->text());
}

// Saves what the rows hold, so text typed in the editor counts only after "Modifica". Answering No
// returns to the open window with nothing written.
void FCampiPers::onOk() {
    if (ui::prompter().msgBox("Aggiornare le modifiche ?", ui::vbInformation + ui::vbYesNo,
                              QString()) == ui::vbNo)
        return;
    CampiPers campi;
    // Bounded by the ten fields as well as by the rows present; with fewer rows, the remaining
    // entries of campi keep their default values.
    for (int n = 0; n < 10 && n < LvwCampi->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = LvwCampi->topLevelItem(n);
        campi[n] = {item->text(0), item->checkState(0) == Qt::Checked,
                    item->data(0, kTag).toString()};
    }
    scriviCampiPers(db(), campi);
    accept();
}

}  // namespace ordivo::documents
