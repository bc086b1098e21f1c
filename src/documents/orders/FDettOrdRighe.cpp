// The rows tab: the grid's column table and the commands around it.
#include "documents/orders/FDettOrdRighe.h"

#include "documents/orders/FDettOrdWidgets.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

struct Colonna {
    const char* caption;
    const char* field;
    const char* format;
};

const char* const kPrezzo = "###,###,##0.00##;;0";
const char* const kImporto = "###,###,##0.00#;;0";

const Colonna kColonne[] = {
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
    QList<ui::GridColumn> columns;
    for (const Colonna& c : kColonne) {
        ui::GridColumn col;
        col.caption = QString::fromUtf8(c.caption);
        col.field = QString::fromLatin1(c.field);
        col.numberFormat = QString::fromLatin1(c.format);
        col.button = col.field == QLatin1String("PROMO_FLAG_STATO");
        columns << col;
    }
    return columns;
}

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
    btSel = named<QPushButton>(DBGrid1->viewport(), "btSel");
    btSel->setText("...");
    btSel->hide();
    Tipoconf = named<QComboBox>(DBGrid1->viewport(), "Tipoconf");
    Tipoconf->addItems({"Confezioni", "Strati", "Pallet", "Forme"});
    Tipoconf->hide();
    UltOrd = named<QGroupBox>(this, "UltOrd");
    UltOrd->setTitle("Condizioni applicate precedentemente al prodotto");
    UltOrd->hide();

    auto* commands = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{PulsNewProd, Cancella, ChkListProd, Check2,
                                                       Check3, ChkScFisso, ScFisso, ChkNoteDett,
                                                       LModManuale})
        commands->addWidget(w);
    commands->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(UltOrd);
}

}  // namespace ordivo::documents
