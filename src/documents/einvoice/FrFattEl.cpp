// Invoice-window e-invoice panel: boxes in, logic, boxes out.
#include "FrFattEl.h"

#include "CausaliRitenuta.h"

#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::einvoice {

namespace {

// Builds the panel's boxes, wires their reactions and moves values between them and a
// ValoriFattEl. leggi starts from m_valori and overwrites what the boxes hold, with leggiComuni
// reading the shared ones; mostra does the reverse. Texts change form on the way: amounts are
// shown with a comma and held as double, dates are shown as text and held as QDate. The
// constructor must run build before connectReactions, which uses the widgets that build creates.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Returns the pointer with its own type, so creating, naming and storing fit in one statement. The
// object name lets findChild reach the box.
template <typename W>
W* named(const char* name, W* w)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Amounts are typed with the Italian comma.
double importo(const QString& text)
{
    return QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Reverse of importo: 2.5 becomes "2,50", which importo reads back as 2.5.
QString importoTesto(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reads back what mostra writes with kFormatoData, and takes days and months without a leading
// zero too. Unreadable or empty text gives an invalid QDate, not an error.
QDate leggiData(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
}

}  // namespace

FrFattEl::FrFattEl(QWidget* parent)
    : PannelloFattElDi(parent,
                       QStringLiteral("Scegliere la cartella in cui efferttuare la copia del DB di Ordivo"))
{
    build();
    connectReactions();
    hide();
}

void FrFattEl::build()
{
    NumProgr = named("NumProgr", new QLineEdit);
    // Five is also the most digits that ProgressivoValido accepts.
    NumProgr->setMaxLength(5);
    CodDest = named("CodDest", new QLineEdit);
    CodDest->setMaxLength(7);
    PecDitta = named("PecDitta", new QLineEdit);
    txtPath = named("txtPath", new QLineEdit);
    btSfoglia = named("btSfoglia", new QPushButton(QStringLiteral("Sfoglia")));
    Combo1 = named("Combo1", new QComboBox);
    // The user may type a payment code that is not in the list, so the text counts here and not
    // the index.
    Combo1->setEditable(true);
    Combo1->addItems(VociModalitaPagamento());
    auto* esig = creaEsigIva(Qt::Horizontal);
    Combo3 = named("Combo3", new QComboBox);
    Combo3->addItems(VociTipoDocumento());
    LblCausale = new QLabel(QStringLiteral("Causale Ritenuta di acconto:"));
    Combo2 = named("Combo2", new QComboBox);
    Combo2->addItems(VociCausaleFattura());
    // Nothing is chosen at first, and leggi reports that as an empty reason. Without this line the
    // first reason would be preselected.
    Combo2->setCurrentIndex(-1);
    Check4 = named("Check4", new QCheckBox(QStringLiteral("Riferimento DDT")));
    NumDDT = named("NumDDT", new QLineEdit);
    NumDDT->setMaxLength(20);
    DataDDT = named("DataDDT", new QLineEdit);
    DataDDT->setMaxLength(10);
    Check1 = named("Check1", new QCheckBox(QStringLiteral("Bollo Virtuale")));
    ImportoBollo = named("ImportoBollo", new QLineEdit);
    ImportoBollo->setMaxLength(7);
    CmbNatEsBollo = named("CmbNatEsBollo", new QComboBox);
    CmbNatEsBollo->addItems(VociNaturaBollo());
    CmbNatEsBollo->setCurrentIndex(-1);
    Text7 = named("Text7", new QLineEdit);
    Text7->setMaximumWidth(8);
    btGenera = named("btGenera", new QPushButton(QStringLiteral("Genera")));
    btAnnulla = named("btAnnulla", new QPushButton(QStringLiteral("Annulla")));
    // Matches the two unticked check boxes: onBollo and the Check4 reaction enable these fields
    // later. The casts give the braced list one common type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(NumDDT), static_cast<QWidget*>(DataDDT),
                       static_cast<QWidget*>(ImportoBollo), static_cast<QWidget*>(CmbNatEsBollo)})
        w->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero progresivo assegnato"), NumProgr);
    form->addRow(QStringLiteral("Codice Destinatario:"), CodDest);
    form->addRow(QStringLiteral("Casella PEC destinatario:"), PecDitta);
    auto* cartella = new QHBoxLayout;
    cartella->addWidget(txtPath);
    cartella->addWidget(btSfoglia);
    form->addRow(QStringLiteral("Cartella di destinazione:"), cartella);
    form->addRow(QStringLiteral("Codice pagamento tabella min. obbligatorio:"), Combo1);
    form->addRow(QStringLiteral("Esigibilità IVA:"), esig);
    form->addRow(QStringLiteral("Tipo documento:"), Combo3);
    form->addRow(QString(), new QLabel(QStringLiteral(
                                "Modificare con attenzione solo se non è normale fattura o nota credito")));
    form->addRow(LblCausale, Combo2);
    auto* ddt = new QHBoxLayout;
    ddt->addWidget(Check4);
    ddt->addWidget(new QLabel(QStringLiteral("Numero:")));
    ddt->addWidget(NumDDT);
    ddt->addWidget(new QLabel(QStringLiteral("Data DDT:")));
    ddt->addWidget(DataDDT);
    form->addRow(ddt);
    auto* bollo = new QHBoxLayout;
    bollo->addWidget(Check1);
    bollo->addWidget(new QLabel(QStringLiteral("Importo bollo:")));
    bollo->addWidget(ImportoBollo);
    bollo->addWidget(new QLabel(QStringLiteral("Codice natura esenz. IVA:")));
    bollo->addWidget(CmbNatEsBollo);
    form->addRow(bollo);
    impagina(form, Text7);
    // Stays hidden until mostra gets values with causaleVisibile set.
    LblCausale->hide();
    Combo2->hide();
}

void FrFattEl::connectReactions()
{
    collegaPulsanti();
    // activated fires when the user picks an entry, not when code sets one, so mostra can fill
    // Combo1 without moving the focus.
    connect(Combo1, &QComboBox::activated, this, [this] { Text7->setFocus(); });
    // clicked does not fire on setChecked, so mostra has to call onBollo itself. Check4 uses
    // toggled, which fires in both cases.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { onBollo(on); });
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        NumDDT->setEnabled(on);
        DataDDT->setEnabled(on);
    });
    DataDDT->installEventFilter(this);  // leaving it checks it, changed or not
}

bool FrFattEl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DataDDT && event->type() == QEvent::FocusOut)
        controllaDataDdt(DataDDT->text(), ui::prompter());
    // The event is passed on, so the date check does not keep the user in the field.
    return QFrame::eventFilter(watched, event);
}

// Clearing the tick disables the two fields but keeps their contents, so ticking again brings back
// the same values.
void FrFattEl::onBollo(bool ticked)
{
    ImportoBollo->setEnabled(ticked);
    CmbNatEsBollo->setEnabled(ticked);
    if (!ticked)
        return;
    // importo gives 0 for an empty or unreadable text as well as for "0,00", so all three get the
    // default; an amount such as "1,50" stays.
    if (importo(ImportoBollo->text()) == 0)
        ImportoBollo->setText(QStringLiteral("2,00"));
    if (CmbNatEsBollo->currentIndex() < 0)
        CmbNatEsBollo->setCurrentIndex(0);
}

ValoriFattEl FrFattEl::leggi() const
{
    // Starting from a copy of m_valori keeps the values for which the panel has no box; a fresh
    // object would lose them.
    ValoriFattEl v = m_valori;
    leggiComuni(v);
    v.modPag = Combo1->currentText();
    v.tipoDocumento = Combo3->currentText();
    // With no entry chosen the reason must come out empty.
    v.causale = Combo2->currentIndex() >= 0 ? Combo2->currentText() : QString();
    v.ddt = Check4->isChecked();
    v.numDDT = NumDDT->text();
    v.dataDDT = leggiData(DataDDT->text());
    v.bollo = Check1->isChecked();
    v.importoBollo = importo(ImportoBollo->text());
    v.naturaBollo = CmbNatEsBollo->currentText().trimmed();
    return v;
}

void FrFattEl::mostra(const ValoriFattEl& v)
{
    mostraComuni(v);
    Combo1->setCurrentText(v.modPag);
    // An unknown document type leaves the current choice in place, while Combo1, being editable,
    // takes any text.
    if (const int i = Combo3->findText(v.tipoDocumento); i >= 0)
        Combo3->setCurrentIndex(i);
    LblCausale->setVisible(v.causaleVisibile);
    Combo2->setVisible(v.causaleVisibile);
    Check4->setChecked(v.ddt);
    // Without a delivery note the number and date boxes keep their text and are just disabled,
    // through the toggled signal of Check4.
    if (v.ddt) {
        NumDDT->setText(v.numDDT);
        DataDDT->setText(v.dataDDT.toString(kFormatoData));
    }
    if (v.bollo) {
        Check1->setChecked(true);
        // Must come before the next lines: onBollo may fill in "2,00" and the first nature, and
        // the values from v then replace these defaults. A nature missing from the list leaves the
        // choice as onBollo left it.
        onBollo(true);
        ImportoBollo->setText(importoTesto(v.importoBollo));
        if (const int i = CmbNatEsBollo->findText(v.naturaBollo); i >= 0)
            CmbNatEsBollo->setCurrentIndex(i);
    }
}

}  // namespace ordivo::einvoice
