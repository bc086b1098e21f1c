// The rows tab: the grid's column table and the commands around it.
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdUltOrd.h"

#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/NamedWidget.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

const char* const kPrezzo = "###,###,##0.00##;;0";
// Same scheme as kPrezzo, but with at most three decimals.
const char* const kImporto = "###,###,##0.00#;;0";

// The order of the entries is the column numbering, so inserting one in the middle shifts the
// number of those after it. Read as VB formats, the sections stand for positive, negative, zero
// and null: PROMO_FLAG_STATO shows X for 1, ? for -1 and a dash for 0 or null. NOSCONTO has two
// sections, so zero falls under the first: 0 shows SI, while -1, which is VB's True, shows NO.
const ColonnaGriglia kColonne[] = {
    {"Riga", "RIGA", "General Number"},        {"Promo", "PROMO_FLAG_STATO", "\\X;\\?;\\-;\\-;"},
    {"Codice", "CODPRO", ""},                  {"Cod.Rif.Agente", "COD_AGENTE", ""},
    {"Disegno", "DISEGNO", ""},                {"Variante", "VARIANTE", ""},
    {"Descrizione", "DESCR", ""},              {"Dettaglio descriz.", "DESCR2", ""},
    {"Un.mis.", "UNM", ""},                    {"Tipo Conf.", "Tipoconf", ""},
    {"Q.tà ord.", "QTA", "Standard"},          {"Q.tà om.", "Qomag", "Standard"},
    {"Q. Confer.", "QTCONF", "Standard"},      {"Q. Cons.", "LIB2", "Standard"},
    {"Conf. pz.", "CONFEZIONE", "Standard"},   {"Prezzo unitario", "PREZZO_VAL", kPrezzo},
    {"Importo  ", "IMPORTO_VAL", kImporto},    {"Importo Netto", "IMPNETTO_VAL", kImporto},
    {"Scontistica", "SCONTOTESTO", "Standard"}, {"Sc. Assoluto.", "SCLIRE_VAL", kPrezzo},
    {"IVA %", "LIB1", "General Number"},       {"Costo", "COSTO_VAL", kPrezzo},
    {"Margine", "MARGINE", ""},                {"Imp. Fabb. ", "IMPFAB_VAL", kPrezzo},
    {"Trasp. Unit.", "TRASP", ""},             {"Trasp. %", "TRASPORTO_PERC", "General Number"},
    {"Prov.age.", "PROVV", ""},                {"Prov.sub.", "PROVSUBP", ""},
    {"Peso Unit.", "PESO", "General Number"},  {"Data Conferma", "DATCONF", "Medium Date"},
    {"Data Consegna", "DATCONS", "Medium Date"}, {"Calcolo altri dati", "NOSCONTO", "\\S\\I;\\N\\O"},
    {"Num.Rif.Off.Ditta", "RIFDITTA_NUM", ""}, {"Data.Rif.Off.Ditta", "RIFDITTA_DATA", "dd/mm/yyyy"},
    {"Provv.Peso.Agz.", "PROVV_PESO_AGZ", ""}, {"Provv.Peso.Age.", "PROVV_PESO_AGE", ""},
    {"Provv. Cliente %", "PROVV_CLI_PERC", ""}, {"Provv. Cliente Val.", "PROVV_CLI_VAL", ""},
    {"Provv. valore", "PROVV_VALORE", ""},
    {"Prezzo riga riferito a n° pz", "PRERIF", "Standard"},
    {"Cod. Rif. cliente", "COD_RIFCLI", ""},
};

}  // namespace

QList<ui::GridColumn> colonneRighe() {
    QList<ui::GridColumn> columns = colonneDa(kColonne);
    // The button column is found by field name and not by position, so it stays right if the table
    // is reordered. The assignment also clears the flag on the other columns.
    for (ui::GridColumn& col : columns)
        col.button = col.field == QLatin1String("PROMO_FLAG_STATO");
    return columns;
}

// Creates the controls first, then the three framed panels, and arranges them at the end. Members
// such as DBGrid1, PulsNewProd and ScFisso are not declared in this class but come from
// RowControls, so code that knows only that base can reach them.
FDettOrdRighe::FDettOrdRighe(QWidget* parent) : QWidget(parent) {
    DBGrid1 = named<ui::BoundGrid>(this, "DBGrid1");
    DBGrid1->setColumns(colonneRighe());
    PulsNewProd = named<QPushButton>(this, "PulsNewProd");
    PulsNewProd->setText("&Aggiungi");
    Cancella = named<QPushButton>(this, "Cancella");
    Cancella->setText("&Cancella");
    auto check = [this](const char* name, const char* text) {
        auto* c = named<QCheckBox>(this, name);
        c->setText(QString::fromUtf8(text));
        return c;
    };
    ChkListProd = check("ChkListProd", "&Lista prodotti ad ogni inserimento");
    Check2 = check("Check2", "Ultimo prezzo usato");
    Check3 = check("Check3", "Ultime condiz. usate");
    ChkScFisso = check("ChkScFisso", "Sconto Fisso");
    ScFisso = named<QLineEdit>(this, "ScFisso");
    ChkNoteDett = check("ChkNoteDett", "Note Dettaglio");
    LModManuale = named<QLabel>(this, "LModManuale");
    LModManuale->setText("!!! Attenzione !!!");
    LModManuale->setToolTip(QString::fromUtf8(
        "L'imponibile per questa riga è stato inserito manualmente"));
    LModManuale->hide();
    // This button and the Tipoconf list are children of the grid's viewport, so their positions
    // are in cell coordinates and they are clipped to the visible cells. They go into no layout
    // and start hidden. The grid has to exist before them.
    btSel = named<QPushButton>(DBGrid1->viewport(), "btSel");
    btSel->setText("...");
    btSel->hide();
    Tipoconf = named<QComboBox>(DBGrid1->viewport(), "Tipoconf");
    Tipoconf->addItems({"Confezioni", "Strati", "Pallet", "Forme"});
    Tipoconf->hide();
    UltOrd = new FDettOrdUltOrd(this);
    auto button = [this](const char* name, const char* text) {
        auto* b = named<QPushButton>(this, name);
        b->setText(QString::fromUtf8(text));
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could
        // then click it while the user is typing in the rows.
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button("Command1", "Refresh dati");
    RunRicalc_0 = button("RunRicalc_0", "Aggiorna");
    PulsMenu = button("PulsMenu", ">>");
    PulsMenu->setToolTip("Attivazione Colonne");
    PulsPromo_0 = button("PulsPromo_0", "Promozioni");
    PulsPromo_0->setToolTip("Controlllo Promozioni");
    PulsPromo_1 = button("PulsPromo_1", "<<");
    PulsPromo_1->setToolTip("Menu opzioni promozioni");
    PulsNewProd->setToolTip("Aggiunge riga prodotto");
    PulsNewProd->setAutoDefault(false);
    // The box stays in the command row's layout, but a hidden widget takes no room there. The
    // explicit hide also keeps it from appearing when the tab itself is shown.
    ScFisso->hide();

    FrmNoteDett = named<QGroupBox>(this, "FrmNoteDett");
    LRigaNota = named<QLabel>(FrmNoteDett, "LRigaNota");
    LCodNota = named<QLabel>(FrmNoteDett, "LCodNota");
    LDescrNota = named<QLabel>(FrmNoteDett, "LDescrNota");
    TxtNoteDett = named<QLineEdit>(FrmNoteDett, "TxtNoteDett");
    auto* nota = new QVBoxLayout(FrmNoteDett);
    auto* testaNota = new QHBoxLayout;
    testaNota->addWidget(new QLabel("Riga", FrmNoteDett));
    for (QLabel* l : {LRigaNota, LCodNota, LDescrNota}) testaNota->addWidget(l);
    nota->addLayout(testaNota);
    nota->addWidget(new QLabel("Nota sul dettaglio", FrmNoteDett));
    nota->addWidget(TxtNoteDett);
    FrmNoteDett->hide();

    Postit = named<QGroupBox>(this, "Postit");
    Postit->setTitle("Note");
    Label30 = named<QLabel>(Postit, "Label30");
    Label30->setWordWrap(true);
    Label30->setStyleSheet("background-color: rgb(255, 255, 128)");
    btOkPostit = named<QPushButton>(Postit, "btOkPostit");
    btOkPostit->setText("Ok");
    auto* postit = new QVBoxLayout(Postit);
    postit->addWidget(Label30, 1);
    postit->addWidget(btOkPostit, 0, Qt::AlignRight);
    Postit->hide();
    // Ok only hides the frame. The label keeps its text and the widgets are reused the next time
    // the frame is shown.
    connect(btOkPostit, &QPushButton::clicked, Postit, &QWidget::hide);

    FrameEsp = named<QGroupBox>(this, "FrameEsp");
    FrameEsp->setTitle("Esposizione cliente");
    // Indexes 3 to 5 get fixed captions here, while 0 to 2 start empty and hold the values.
    for (int i = 0; i < 6; ++i) LabelEsp[i] = named<QLabel>(FrameEsp, QString("LabelEsp_%1").arg(i));
    LabelEsp[5]->setText("Scadenze aperte:");
    LabelEsp[4]->setText("Fido azienda:");
    LabelEsp[3]->setText("Fido totale:");
    btChiudiEsp = named<QPushButton>(FrameEsp, "btChiudiEsp");
    btChiudiEsp->setText("Chiudi");
    auto* esp = new QGridLayout(FrameEsp);
    // Captions run backwards against values: row 0 pairs caption 5 with value 0, row 1 pairs 4
    // with 1, row 2 pairs 3 with 2. The two indexes on a row add up to 5, so the value for "Fido
    // totale:" is LabelEsp[2].
    for (int r = 0; r < 3; ++r) {
        esp->addWidget(LabelEsp[5 - r], r, 0);
        esp->addWidget(LabelEsp[r], r, 1, Qt::AlignRight);
    }
    esp->addWidget(btChiudiEsp, 3, 1, Qt::AlignRight);
    FrameEsp->hide();
    connect(btChiudiEsp, &QPushButton::clicked, FrameEsp, &QWidget::hide);

    auto* commands = new QHBoxLayout;
    // The element type is spelled out because the list mixes button, check box, line edit and
    // label pointers, from which a plain braced list could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{PulsNewProd, Cancella, ChkListProd, Check2,
                                                       Check3, ChkScFisso, ScFisso, ChkNoteDett,
                                                       LModManuale})
        commands->addWidget(w);
    commands->addStretch(1);
    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, RunRicalc_0, PulsPromo_0,
                                                       PulsPromo_1, PulsMenu})
        tools->addWidget(w);
    tools->addStretch(1);
    auto* panels = new QHBoxLayout;
    // All four panels start hidden, UltOrd by its own constructor and the others above, so this
    // row stays empty until one is shown. More than one can be open, side by side.
    for (QWidget* w : std::initializer_list<QWidget*>{FrmNoteDett, Postit, FrameEsp, UltOrd})
        panels->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(tools);
    // The stretch of 1 gives the grid the spare height, and it gives way when a panel opens below
    // it.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(panels);
}

}  // namespace ordivo::documents
