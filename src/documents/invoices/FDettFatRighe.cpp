// The invoice rows tab: the grid's column table and the commands around it.
#include "documents/invoices/FDettFatRighe.h"

#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/UltimoPrezzoFrame.h"
#include "documents/linetools/NamedWidget.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

// The format has three sections, for positive, negative and zero values; the empty second one
// makes negatives use the first. Amounts show one or two decimals, so 1234.5 gives 1,234.5 and
// zero gives a plain 0.
const char* const kImporto = "###,###,##0.0#;;0";
// Same sections, with up to four decimals for unit values: 0.12346 shows as 0.1235.
const char* const kUnitario = "###,###,##0.0###;;0";

// The packaging chooser of column 7: a list of the four kinds, its choice written as a typed
// cell is.
class TipoconfDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("Tipoconf");
        combo->addItems({"Confezioni", "Strati", "Pallet", "Forme"});
        // Picking a kind commits and closes at once, without waiting for the user to leave the
        // cell: commitData makes the view call setModelData, and closeEditor then removes the box.
        // The cast is needed because createEditor is const while the signals are not.
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            auto* self = const_cast<TipoconfDelegate*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QVariant v = index.data(Qt::EditRole);
        // A row without a kind opens on "Confezioni". The box isn't editable, so a stored text
        // that matches none of the four kinds also leaves it on the first entry.
        static_cast<QComboBox*>(editor)->setCurrentText(
            v.isNull() || v.toString().isEmpty() ? QString("Confezioni") : v.toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

// Each entry is title, field and format, and its position is the grid's column number, counted
// from 0: "Tipo Conf." is column 7, to which the delegate is attached. Inserting or moving an
// entry shifts the numbers used elsewhere. In the NOSCONTO format the first section covers zero
// and positives and the second negatives, so 0 reads SI and -1 reads NO.
const ColonnaGriglia kColonne[] = {
    {"Riga", "RIGA", "General Number"},       {"Codice", "CODPRO", ""},
    {"Articolo", "COD_AGENTE", ""},           {"Disegno", "DISEGNO", ""},
    {"Variante", "VARIANTE", ""},             {"Descrizione", "DESCR", ""},
    {"Dettaglio descriz.", "DESCR2", ""},     {"Tipo Conf.", "Tipoconf", ""},
    {"Q.tà fatt.", "QTA", "Standard"},        {"Q.tà om.", "Qomag", "Standard"},
    {"Confezione", "CONFEZIONE", "Standard"}, {"Prezzo unitario", "PREZZO_VAL", "General Number"},
    {"Importo  ", "IMPORTO_VAL", kImporto},   {"Importo Netto", "IMPNETTO_VAL", kImporto},
    {"Scontistica", "SCONTOTESTO", "Standard"}, {"Sc. Assoluto.", "SCLIRE_VAL", kUnitario},
    {"IVA %", "IVA", "General Number"},       {"Nat.IVA", "NATURAESIVA", ""},
    {"Costo", "COSTO_VAL", kUnitario},        {"Imp. Fabb. ", "IMPFAB_VAL", kUnitario},
    {"Trasp. unitario", "TRASP", ""},         {"% Trasp.", "TRASPORTO_PERC", "General Number"},
    {"Prov.age.", "PROVV", ""},               {"Prov.sub.", "PROVSUBP", ""},
    {"Peso Unit.", "PESO", "General Number"}, {"Calcolo altri dati", "NOSCONTO", "\\S\\I;\\N\\O"},
    {"Provv.Peso Agz.", "PROVV_PESO_AGZ", ""}, {"Provv.Peso Age", "PROVV_PESO_AGE", ""},
    {"Provv. Cliente %", "PROVV_CLI_PERC", ""}, {"Provv. Cliente Val.", "PROVV_CLI_VAL", ""},
    {"Provv. Valore", "PROVV_VALORE", ""},    {"Prezzo riga riferito a n° pz", "PRERIF", ""},
    {"Cod. Rif. Cliente", "COD_RIFCLI", ""},
};

}  // namespace

QList<ui::GridColumn> colonneRigheFattura() { return colonneDa(kColonne); }

// Creates the controls first and arranges them at the end. The tab only builds and shows them;
// apart from the fixed discount box, their behaviour is connected by the window.
FDettFatRighe::FDettFatRighe(QWidget* parent) : QWidget(parent) {
    DBGrid1 = named<ui::BoundGrid>(this, "DBGrid1");
    DBGrid1->setColumns(colonneRigheFattura());
    // Typing past the last row or pressing delete in the grid must not change the set of rows: a
    // new row needs a number and the header's key, which the window supplies when "Aggiungi" is
    // clicked.
    DBGrid1->setAllowAddNew(false);
    DBGrid1->setAllowDelete(false);
    PulsNewProd = captioned<QPushButton>(this, "PulsNewProd", "Aggiungi");
    Cancella = captioned<QPushButton>(this, "Cancella", "Cancella");
    PulsOrd2Fat = captioned<QPushButton>(this, "PulsOrd2Fat", "Carica da Ordine");
    ChkListProd = captioned<QCheckBox>(this, "ChkListProd", "Lista prodotti ad ogni inserimento");
    Check2 = captioned<QCheckBox>(this, "Check2", "Ultimo prezzo usato");
    Check3 = captioned<QCheckBox>(this, "Check3", "Ultime condiz. usate");
    ChkScFisso = captioned<QCheckBox>(this, "ChkScFisso", "Sconto Fisso");
    ScFisso = named<QLineEdit>(this, "ScFisso");
    ScFisso->setToolTip("Sconti in cascata uno dopo l'altro uniti dal segno +, ad esempio 15+5");
    ScFisso->hide();
    // Uses toggled rather than clicked, so the discount box also follows a tick set from code. The
    // check starts unticked, which is why the box is hidden just above.
    connect(ChkScFisso, &QCheckBox::toggled, ScFisso, &QWidget::setVisible);
    PulsMenu = captioned<QPushButton>(this, "PulsMenu", ">>");
    PulsMenu->setToolTip("Attivazione Colonne");
    PulsNewProd->setToolTip("Aggiunge riga prodotto");
    Cancella->setToolTip("Cancella riga prodotto");
    LModManuale = named<QLabel>(this, "LModManuale");
    LModManuale->setText(QString::fromUtf8(
        " L'imponibile per questa riga è stato inserito manualmente"));
    LModManuale->hide();
    // 7 is the position of "Tipo Conf." in kColonne and must change with it. The view doesn't take
    // ownership of a delegate, so the grid is made its parent.
    DBGrid1->setItemDelegateForColumn(7, new TipoconfDelegate(DBGrid1));
    FUltPrez = new UltimoPrezzoFrame(this);
    // Hidden until one of the two last-price options is ticked; the window shows and hides it from
    // their handlers.
    FUltPrez->hide();
    auto* peso = new QGroupBox(QString::fromUtf8(
        "Variazione rapida quantità in base al peso totale"), this);
    // The member is a plain QWidget pointer, so the group box title has to be given at
    // construction, through the local variable.
    PesoTot = peso;
    PesoTot->setObjectName("PesoTot");
    LblPesoTot = named<QLabel>(PesoTot, "LblPesoTot");
    TxTPesoVero = named<QLineEdit>(PesoTot, "TxTPesoVero");
    btEndUltOrd = captioned<QPushButton>(PesoTot, "btEndUltOrd", "Chiudi");
    auto* pesoRow = new QHBoxLayout(PesoTot);
    pesoRow->addWidget(new QLabel("Peso totale calcolato:", PesoTot));
    pesoRow->addWidget(LblPesoTot);
    pesoRow->addWidget(new QLabel("Peso totale effettivo:", PesoTot));
    pesoRow->addWidget(TxTPesoVero);
    pesoRow->addWidget(btEndUltOrd);
    // Qt layouts give no room to hidden widgets, so this panel and the last-price frame take no
    // height from the grid until they are shown.
    PesoTot->hide();

    auto* commands = new QHBoxLayout;
    // The order in the list is the order from left to right. The element type is spelled out
    // because the controls have different classes and a plain braced list would have no common
    // type.
    for (QWidget* w : std::initializer_list<QWidget*>{PulsNewProd, Cancella, PulsOrd2Fat,
                                                      ChkListProd, Check2, Check3, ChkScFisso,
                                                      ScFisso, PulsMenu, LModManuale})
        commands->addWidget(w);
    commands->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The grid alone has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(commands);
    layout->addWidget(FUltPrez);
    layout->addWidget(PesoTot);
}

}  // namespace ordivo::documents
