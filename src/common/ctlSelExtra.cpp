// The extra-filter builder's surface: field, values, comparison, connector and the lines.
#include "common/ctlSelExtra.h"

#include "common/clsCampiRagg.h"
#include "common/ProgramState.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::common {

ctlSelExtra::ctlSelExtra(QWidget* parent) : QWidget(parent)
{
    buildSurface();
    setControlsEnabled(false);
    // The value list and the condition list start usable; only the choices wait for the box.
    DBLstFiltro->setEnabled(true);
    LstFiltro->setEnabled(true);
}

void ctlSelExtra::buildSurface()
{
    ChkSelGruppo = new QCheckBox(QStringLiteral("Seleziona gruppo definito per ..."), this);
    ChkSelGruppo->setObjectName(QStringLiteral("ChkSelGruppo"));
    FrmFiltro = new QGroupBox(this);
    cmbFiltro = new QComboBox(FrmFiltro);
    cmbFiltro->setObjectName(QStringLiteral("cmbFiltro"));
    DBLstFiltro = new QListView(FrmFiltro);
    DBLstFiltro->setObjectName(QStringLiteral("DBLstFiltro"));
    DataR = new db::RecordsetModel(this);
    DBLstFiltro->setModel(DataR);
    const char* captions[] = {"=>", "<=", "( )"};
    for (int i = 0; i < 3; ++i) {
        PulsFiltro[i] = new QPushButton(QString::fromLatin1(captions[i]), FrmFiltro);
        PulsFiltro[i]->setObjectName(QStringLiteral("PulsFiltro%1").arg(i));
    }
    OptLog[0] = new QRadioButton(QStringLiteral("E"), FrmFiltro);
    OptLog[1] = new QRadioButton(QStringLiteral("Oppure"), FrmFiltro);
    FrmSegno = new QGroupBox(FrmFiltro);
    OptSegno[0] = new QRadioButton(QStringLiteral("E' Uguale a ..."), FrmSegno);
    OptSegno[1] = new QRadioButton(QStringLiteral("E' diverso da ..."), FrmSegno);
    for (int i = 0; i < 2; ++i) {
        OptLog[i]->setObjectName(QStringLiteral("OptLog%1").arg(i));
        OptSegno[i]->setObjectName(QStringLiteral("OptSegno%1").arg(i));
    }
    OptLog[0]->setChecked(true);
    OptSegno[0]->setChecked(true);
    LstFiltro = new QTreeWidget(FrmFiltro);
    LstFiltro->setObjectName(QStringLiteral("LstFiltro"));
    LstFiltro->setColumnCount(1);
    LstFiltro->setHeaderLabels({QString()});
    LstFiltro->setRootIsDecorated(false);
    LstFiltro->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* segno = new QVBoxLayout(FrmSegno);
    segno->addWidget(OptSegno[0]);
    segno->addWidget(OptSegno[1]);
    auto* middle = new QVBoxLayout;
    for (QPushButton* b : PulsFiltro)
        middle->addWidget(b);
    middle->addWidget(OptLog[0]);
    middle->addWidget(OptLog[1]);
    middle->addWidget(FrmSegno);
    middle->addStretch();
    auto* frame = new QGridLayout(FrmFiltro);
    frame->addWidget(cmbFiltro, 0, 0);
    frame->addWidget(DBLstFiltro, 1, 0);
    frame->addLayout(middle, 0, 1, 2, 1);
    frame->addWidget(LstFiltro, 0, 2, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ChkSelGruppo);
    layout->addWidget(FrmFiltro);

    connect(ChkSelGruppo, &QCheckBox::stateChanged, this, [this] { onCheck(); });
    connect(cmbFiltro, &QComboBox::activated, this, [this] { CaricaValoriFiltro(); });
    connect(PulsFiltro[0], &QPushButton::clicked, this, [this] { onAggiungi(); });
    connect(PulsFiltro[1], &QPushButton::clicked, this, [this] { onRimuovi(); });
    connect(PulsFiltro[2], &QPushButton::clicked, this, [this] { onRaggruppa(); });
}

QColor ctlSelExtra::BackColor() const
{
    return DBLstFiltro->palette().color(QPalette::Base);
}

void ctlSelExtra::setBackColor(const QColor& color)
{
    for (QWidget* w : {static_cast<QWidget*>(DBLstFiltro), static_cast<QWidget*>(cmbFiltro),
                       static_cast<QWidget*>(LstFiltro)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, color);
        w->setPalette(p);
    }
}

QColor ctlSelExtra::ForeColor() const
{
    return palette().color(QPalette::WindowText);
}

void ctlSelExtra::setForeColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

std::shared_ptr<clsCampiRagg> ctlSelExtra::Gruppo()
{
    if (!m_gruppi)
        m_gruppi = std::make_shared<clsCampiRagg>();
    return m_gruppi;
}

void ctlSelExtra::Aggiungi_Categoria(const QString& NmTab, const QString& NmCmp,
                                     const QString& DESCR, const QString& NmTabCod,
                                     const QString& NmCmpCod, bool Distinct)
{
    Gruppo()->Aggiungi(NmTab, NmCmp, DESCR, NmTabCod, NmCmpCod, Distinct);
    const int chosen = cmbFiltro->currentIndex();
    cmbFiltro->addItem(DESCR);
    // A drop-down list gets no choice from being filled; ticking the box makes the first one.
    cmbFiltro->setCurrentIndex(chosen);
}

void ctlSelExtra::AssegnaGruppi(std::shared_ptr<clsCampiRagg> selGruppi, bool Cancella)
{
    m_gruppi = std::move(selGruppi);
    const int chosen = Cancella ? -1 : cmbFiltro->currentIndex();
    Gruppo()->RiempiControlloSelettore(cmbFiltro, Cancella);
    cmbFiltro->setCurrentIndex(chosen);
}

bool ctlSelExtra::FiltroAttivo() const
{
    return ChkSelGruppo->checkState() == Qt::Checked && m_lines.count() > 0;
}

void ctlSelExtra::setFiltroAttivo(bool active)
{
    ChkSelGruppo->setCheckState(active ? Qt::Checked : Qt::Unchecked);
}

void ctlSelExtra::setControlsEnabled(bool on)
{
    cmbFiltro->setEnabled(on);
    DBLstFiltro->setEnabled(on);
    LstFiltro->setEnabled(on);
    for (QPushButton* b : PulsFiltro)
        b->setEnabled(on);
    for (int i = 0; i < 2; ++i) {
        OptLog[i]->setEnabled(on);
        OptSegno[i]->setEnabled(on);
    }
}

void ctlSelExtra::onCheck()
{
    if (cmbFiltro->currentIndex() < 0 && cmbFiltro->count() > 0) {
        cmbFiltro->setCurrentIndex(0);
        CaricaValoriFiltro();
    }
    setControlsEnabled(ChkSelGruppo->checkState() == Qt::Checked);
}

void ctlSelExtra::CaricaValoriFiltro()
{
    const int index = cmbFiltro->currentIndex();
    if (index < 0)
        return;
    const QString sql = QueryValoriFiltro(Gruppo()->Gruppo(index));
    {
        const ui::WaitCursor wait;
        db::Database& archivio = m_db.isOpen() ? m_db : common::DbPrincipale;
        DataR->setRecordset(archivio.openRecordset(sql, db::RecordsetType::Snapshot));
    }
    if (DataR->rowCount() > 0)
        DBLstFiltro->setCurrentIndex(DataR->index(0, 0));
    else
        DBLstFiltro->setCurrentIndex(QModelIndex());
}

QString ctlSelExtra::valoreScelto() const
{
    const QModelIndex current = DBLstFiltro->currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}

void ctlSelExtra::onAggiungi()
{
    const int index = cmbFiltro->currentIndex();
    const QString value = valoreScelto();
    if (value.isEmpty() || index < 0)
        return;
    const FilterComparison comparison =
        OptSegno[1]->isChecked() ? FilterComparison::Different : FilterComparison::Equal;
    const FilterConnector connector =
        OptLog[1]->isChecked() ? FilterConnector::Or : FilterConnector::And;
    const auto result = m_lines.add(cmbFiltro->currentText(), Gruppo()->Campo_CR(index), value,
                                    comparison, connector);
    if (result == FilterLines::AddResult::Refused) {
        ui::prompter().msgBox(QString::fromLatin1(kMsgTroppeSelezioni), ui::vbInformation);
        return;
    }
    mostraRighe();
}

void ctlSelExtra::onRimuovi()
{
    QTreeWidgetItem* current = LstFiltro->currentItem();
    if (!current || !current->isSelected())
        return;
    m_lines.remove(LstFiltro->indexOfTopLevelItem(current));
    mostraRighe();
}

void ctlSelExtra::onRaggruppa()
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < LstFiltro->topLevelItemCount(); ++i) {
        if (!LstFiltro->topLevelItem(i)->isSelected())
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (m_lines.group(first, last))
        mostraRighe();
}

void ctlSelExtra::mostraRighe()
{
    LstFiltro->clear();
    for (const FilterLine& line : m_lines.lines())
        LstFiltro->addTopLevelItem(new QTreeWidgetItem(QStringList{line.display}));
}

}  // namespace ordivo::common
