// "Dettaglio" page: its boxes, the invoice shown in them and read back from them.
#include "accounts/commissions/FF_ProvvDettaglio.h"

#include "documents/einvoice/FrFattElLogic.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Base colours that colora gives the boxes: light green while the invoice can be edited, light
// yellow while it is locked.
const QColor kModificabile(0xC0, 0xFF, 0xC0);
const QColor kBloccato(0xFF, 0xFF, 0xC0);

// The captions are positional: entry i labels row i, where TxtImp[i] stands, so their order has to
// match the index constants such as kEnasarco, kIva, kVal1 and kVal2. Moving one without the other
// puts a caption beside the wrong amount.
const char* const kEtichetteImporti[kNumImporti] = {"Imponibile", "Imponibile 2", "Imponibile 3",
                                                    "Enasarco", "Iva", "Ritenuta", "Altro 1",
                                                    "Altro 2"};

// The list is created without a parent and gets one when a layout takes it. Its object name
// matters, because focalizza finds boxes by that name.
QComboBox* combo(const QString& nome, bool modificabile = false)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->setEditable(modificabile);
    return c;
}

// The blank first entry makes index 0 mean "no exemption nature"; the event handlers select index
// 0 to clear the choice, so it has to stay first.
QComboBox* comboNatura(const QString& nome)
{
    QComboBox* c = combo(nome);
    c->addItem(QString());
    c->addItems(einvoice::VociNaturaBollo());
    return c;
}

}  // namespace

// The order of the three builders matters: creaTestata creates DbCmb[1] and several TxtFld boxes
// that creaPagamento later places in its own grid. ImpostaStatoModifica comes last because it
// touches boxes from all three groups; called earlier, it would dereference null pointers. The
// page starts locked.
FF_ProvvDettaglio::FF_ProvvDettaglio(db::Database& db, QWidget* parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("Dettaglio"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(creaTestata());
    layout->addWidget(creaImporti());
    layout->addWidget(creaPagamento());
    layout->addStretch();
    ImpostaStatoModifica(false);
}

QLineEdit* FF_ProvvDettaglio::box(const char* nome)
{
    auto* b = new QLineEdit;
    b->setObjectName(QLatin1String(nome));
    return b;
}

QWidget* FF_ProvvDettaglio::creaTestata()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    const char* const nomi[] = {"TxtFld0", "TxtFld1", "TxtFld2", "TxtFld3", "TxtFld4"};
    // TxtFld is sparse: slots 0 to 4, 8, 10 and 11 are filled and the others stay null, so a loop
    // over the whole array has to test each pointer.
    for (int i = 0; i < 5; ++i)
        TxtFld[i] = box(nomi[i]);
    // These three boxes, like TxtFld[4] and DbCmb[1], are created here but laid out in
    // creaPagamento.
    TxtFld[8] = box("TxtFld8");
    TxtFld[10] = box("TxtFld10");
    TxtFld[11] = box("TxtFld11");
    DbCmb[0] = combo(QStringLiteral("DbCmb0"));
    // The payment mode is the one editable list: it accepts text that is not among its entries,
    // which is why it is filled with setEditText elsewhere.
    DbCmb[1] = combo(QStringLiteral("DbCmb1"), true);
    DbCmb[2] = combo(QStringLiteral("DbCmb2"));
    DbCmb[3] = combo(QStringLiteral("DbCmb3"));
    CmbProForma = combo(QStringLiteral("CmbProForma"));
    CmbProForma->addItems({QStringLiteral("Numero Fattura"), QStringLiteral("Pro Forma")});
    Label15 = new QLabel(QStringLiteral("Ditta esente come da angrafica"));
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->hide();
    g->addWidget(new QLabel(QStringLiteral("Agenzia:")), 0, 0);
    g->addWidget(DbCmb[3], 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ditta:")), 1, 0);
    g->addWidget(DbCmb[0], 1, 1, 1, 3);
    g->addWidget(Label15, 1, 4);
    g->addWidget(CmbProForma, 2, 0);
    g->addWidget(TxtFld[0], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data emissione:")), 2, 2);
    g->addWidget(TxtFld[1], 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Data competenza:")), 2, 4);
    g->addWidget(TxtFld[2], 2, 5);
    g->addWidget(new QLabel(QStringLiteral("Valuta:")), 3, 0);
    g->addWidget(DbCmb[2], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Testo base:")), 4, 0);
    g->addWidget(TxtFld[3], 4, 1, 1, 5);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so showing
    // an invoice does not set off these handlers and their proposals.
    connect(DbCmb[0], &QComboBox::activated, this, [this](int i) { onDittaScelta(i); });
    connect(DbCmb[3], &QComboBox::activated, this, [this](int i) { onAgenziaScelta(i); });
    connect(DbCmb[2], &QComboBox::activated, this, [this] { onValutaScelta(); });
    // Unlike activated, currentIndexChanged also fires when code changes the index, so showing a
    // pro forma hides the number box just as choosing it by hand does.
    connect(CmbProForma, &QComboBox::currentIndexChanged, this,
            [this](int i) { TxtFld[0]->setVisible(i == 0); });
    // These widgets act when focus leaves them; eventFilter sorts out which handler each one
    // needs.
    for (QWidget* w2 : {static_cast<QWidget*>(CmbProForma), static_cast<QWidget*>(TxtFld[0]),
                        static_cast<QWidget*>(TxtFld[1]), static_cast<QWidget*>(TxtFld[2])})
        w2->installEventFilter(this);
    return w;
}

QWidget* FF_ProvvDettaglio::creaImporti()
{
    auto* gruppo = new QGroupBox;
    auto* g = new QGridLayout(gruppo);
    const char* const nomiDescr[] = {"TxtDescr0", "TxtDescr1", "TxtDescr2", "TxtDescr3",
                                     "TxtDescr4", "TxtDescr5", "TxtDescr6"};
    for (int i = 0; i < 7; ++i)
        TxtDescr[i] = box(nomiDescr[i]);
    // The VAT description is a fixed text: it is neither stored by leggi nor emptied by
    // MostraFatturaCorrente, whose lists of descriptions both skip index 3.
    TxtDescr[3]->setText(QStringLiteral("IVA %"));
    for (int i = 0; i < kNumImporti; ++i) {
        // The temporary string lives until the end of the statement, and box copies the characters
        // into the object name, so no pointer to it is kept.
        TxtImp[i] = box(("TxtImp" + std::to_string(i)).c_str());
        TxtImp[i]->setAlignment(Qt::AlignRight);
        TxtImp[i]->installEventFilter(this);
    }
    for (int i = 0; i < kNumAliquote; ++i) {
        TxtPerc[i] = box(("TxtPerc" + std::to_string(i)).c_str());
        TxtPerc[i]->setAlignment(Qt::AlignRight);
        TxtPerc[i]->installEventFilter(this);
    }
    TxtImpTot = box("TxtImpTot");
    // The total is a computed figure: it is filled by the recomputation and read back with the
    // other amounts, but not typed in.
    TxtImpTot->setReadOnly(true);
    TxtImpTot->setAlignment(Qt::AlignRight);
    CmbNatEseIva = comboNatura(QStringLiteral("CmbNatEseIva"));
    CmbNatEseIva2 = comboNatura(QStringLiteral("CmbNatEseIva2"));
    CmbNatEseIva3 = comboNatura(QStringLiteral("CmbNatEseIva3"));
    CheckEnaManu = new QCheckBox(QStringLiteral("Modifica manuale Enasarco"));
    CheckEnaManu->setObjectName(QStringLiteral("CheckEnaManu"));
    Label20 = new QLabel(QStringLiteral("Nat. esenzione:"));
    // Rows: caption or description, rate, amount, extra.
    const int descrizione[kNumImporti] = {-1, 0, 1, 2, -1, 4, 5, 6};
    // The table gives the description box of each amount row, and -1 leaves the cell empty. Row 5,
    // for example, takes TxtDescr[4]. TxtDescr[3] is missing from the table because it is placed
    // separately on the VAT row below, beside its rate.
    for (int i = 0; i < kNumImporti; ++i) {
        g->addWidget(new QLabel(QString::fromLatin1(kEtichetteImporti[i])), i, 0);
        if (descrizione[i] >= 0)
            g->addWidget(TxtDescr[descrizione[i]], i, 1);
        g->addWidget(TxtImp[i], i, 3);
    }
    g->addWidget(TxtPerc[kAlEna], kEnasarco, 2);
    g->addWidget(CheckEnaManu, kEnasarco, 4);
    g->addWidget(TxtDescr[3], kIva, 1);
    g->addWidget(TxtPerc[kAlIva], kIva, 2);
    g->addWidget(Label20, kIva, 4);
    g->addWidget(CmbNatEseIva, kIva, 5);
    g->addWidget(TxtPerc[kAlRit], kRitenuta, 2);
    g->addWidget(CmbNatEseIva2, kVal1, 5);
    g->addWidget(CmbNatEseIva3, kVal2, 5);
    g->addWidget(new QLabel(QStringLiteral("Importo")), kNumImporti, 0);
    g->addWidget(TxtImpTot, kNumImporti, 3);
    // textChanged fires for typing and for setText alike, so the nature lists also follow amounts
    // written by a recomputation or by showing an invoice. The handlers test m_mostrando to tell
    // the last case apart.
    connect(TxtImp[kVal1], &QLineEdit::textChanged, this, [this] { onAltroCambiato(kVal1); });
    connect(TxtImp[kVal2], &QLineEdit::textChanged, this, [this] { onAltroCambiato(kVal2); });
    connect(TxtPerc[kAlIva], &QLineEdit::textChanged, this, [this] { onAliquotaIvaCambiata(); });
    return gruppo;
}

QWidget* FF_ProvvDettaglio::creaPagamento()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    Check1 = new QCheckBox(QStringLiteral("Applica imposta di bollo virtuale"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Combo1 = combo(QStringLiteral("Combo1"));
    Combo1->addItem(QString());
    Combo1->addItems(einvoice::VociModalitaPagamento());
    PulsBanca = new QPushButton(QStringLiteral("<<"));
    PulsBanca->setObjectName(QStringLiteral("PulsBanca"));
    TxtData = box("TxtData");
    TxtData->installEventFilter(this);
    TxtImpPagato = box("TxtImpPagato");
    FrmCheck = new QFrame;
    FrmCheck->setObjectName(QStringLiteral("FrmCheck"));
    // The check box sits inside FrmCheck so that enabling or disabling the frame does the same to
    // it; ImpostaStatoModifica switches the frame alone.
    auto* frm = new QHBoxLayout(FrmCheck);
    ChkProvvPag = new QCheckBox(QStringLiteral("Provvigioni Pagate"));
    ChkProvvPag->setObjectName(QStringLiteral("ChkProvvPag"));
    frm->addWidget(ChkProvvPag);
    g->addWidget(Check1, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Mod. pagamento:")), 1, 0);
    g->addWidget(DbCmb[1], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Pagamento fattura elettronica:")), 1, 2);
    g->addWidget(Combo1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Banca:")), 2, 0);
    g->addWidget(TxtFld[4], 2, 1, 1, 2);
    g->addWidget(PulsBanca, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("IBAN:")), 3, 0);
    g->addWidget(TxtFld[10], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("BIC:")), 3, 2);
    g->addWidget(TxtFld[11], 3, 3);
    g->addWidget(new QLabel(QStringLiteral("La fattura è stata pagata in data")), 4, 0);
    g->addWidget(TxtData, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("dell' importo di ")), 4, 2);
    g->addWidget(TxtImpPagato, 4, 3);
    g->addWidget(FrmCheck, 4, 4);
    g->addWidget(new QLabel(QStringLiteral("Note:")), 5, 0);
    g->addWidget(TxtFld[8], 5, 1, 1, 4);
    // The signal is clicked and not toggled because setChecked, used when an invoice is shown,
    // must not run onBollo: that would replace the stored nature and amount with the defaults.
    connect(Check1, &QCheckBox::clicked, this, [this](bool s) { onBollo(s); });
    connect(Combo1, &QComboBox::activated, this, [this] { TxtFld[4]->setFocus(); });
    connect(PulsBanca, &QPushButton::clicked, this, [this] { onPulsBanca(); });
    // A picked entry is cut to 50 characters at once. Text typed by hand does not pass here, so
    // leggi applies the same cut when it reads the box.
    connect(DbCmb[1], &QComboBox::activated, this, [this] {
        DbCmb[1]->setEditText(DbCmb[1]->currentText().left(50));
    });
    // A click changes the box's look only.
    connect(ChkProvvPag, &QCheckBox::toggled, this, [this](bool s) {
        QFont f = ChkProvvPag->font();
        f.setBold(s);
        ChkProvvPag->setFont(f);
    });
    return w;
}

// Firms and agencies carry their code as item data, which dittaCorrente and agenziaCorrente
// return; currencies and payment modes are plain text. Clearing the lists also drops a client
// entry that impostaRecipiente had added, along with the current choices.
void FF_ProvvDettaglio::caricaElenchi(const QList<VoceElenco>& ditte,
                                      const QList<VoceElenco>& agenzie, const QStringList& valute,
                                      const QStringList& modPag)
{
    DbCmb[0]->clear();
    for (const VoceElenco& v : ditte)
        DbCmb[0]->addItem(v.testo, v.codice);
    DbCmb[3]->clear();
    for (const VoceElenco& v : agenzie)
        DbCmb[3]->addItem(v.testo, v.codice);
    DbCmb[2]->clear();
    DbCmb[2]->addItems(valute);
    DbCmb[1]->clear();
    DbCmb[1]->addItems(modPag);
    // An empty QComboBox selects the first item added to it, so the selection is removed
    // explicitly; otherwise the first firm and agency would look chosen.
    DbCmb[0]->setCurrentIndex(-1);
    DbCmb[3]->setCurrentIndex(-1);
}

// m_mostrando stays set during the whole fill, so the textChanged handlers adjust what is enabled
// without blanking the nature lists. Both ways out have to reset it, or later edits would no
// longer clear a nature that does not apply.
void FF_ProvvDettaglio::MostraFatturaCorrente(const FatturaProvv* f)
{
    m_mostrando = true;
    if (!f) {
        for (QLineEdit* b : TxtImp) b->clear();
        for (QLineEdit* b : TxtPerc) b->clear();
        TxtImpTot->clear();
        CmbProForma->setCurrentIndex(0);
        // The indices name the TxtFld slots that exist; 5, 6, 7 and 9 are null and must not be
        // added here.
        for (int i : {0, 1, 2, 3, 4, 8, 10, 11}) TxtFld[i]->clear();
        for (int i : {0, 1, 2, 4, 5, 6}) TxtDescr[i]->clear();
        TxtData->clear();
        TxtImpPagato->clear();
        ChkProvvPag->setChecked(false);
        Check1->setChecked(false);
        impostaEsenzione(false);
        m_mostrando = false;
        return;
    }
    // The currency is selected before the format is looked up, because ImpostaFormatoImporti reads
    // it from the list. The amounts themselves are shown as the texts held in the invoice, without
    // a recomputation.
    DbCmb[2]->setCurrentText(f->valuta);
    ImpostaFormatoImporti();
    for (int i = 0; i < kNumImporti; ++i) TxtImp[i]->setText(f->importi.importi[i]);
    for (int i = 0; i < kNumAliquote; ++i) TxtPerc[i]->setText(f->importi.aliquote[i]);
    TxtImpTot->setText(f->importi.totale);
    CmbProForma->setCurrentIndex(f->proForma ? 1 : 0);
    impostaRecipiente(*f);
    // findData returns -1 for a code that is not in the list, which leaves no agency selected.
    DbCmb[3]->setCurrentIndex(DbCmb[3]->findData(f->agenzia));
    TxtFld[0]->setText(f->numero);
    TxtFld[1]->setText(f->dataEmissione);
    TxtFld[2]->setText(f->dataCompetenza);
    // This table and the next pair a box index with a field name and are repeated in leggi. The
    // two copies have to agree, or a text would be saved into a different field from the one it
    // was read from.
    const std::pair<int, const char*> campi[] = {
        {3, "TESTO"}, {4, "BANCA"}, {8, "NOTE"}, {10, "IBAN"}, {11, "BIC"}};
    for (const auto& [i, campo] : campi) TxtFld[i]->setText(f->testi.value(campo).toString());
    // Box numbers and field numbers do not run in parallel: box 0, on amount row 1, holds DESCR3,
    // while DESCR1 and DESCR2 belong to boxes 5 and 6, on the rows captioned "Altro 1" and "Altro
    // 2".
    const std::pair<int, const char*> descr[] = {{0, "DESCR3"}, {1, "DESCR4"}, {2, "DESCR5"},
                                                 {4, "DESCR6"}, {5, "DESCR1"}, {6, "DESCR2"}};
    for (const auto& [i, campo] : descr) TxtDescr[i]->setText(f->testi.value(campo).toString());
    CmbNatEseIva->setCurrentText(f->testi.value("NATURAESIVA").toString());
    CmbNatEseIva2->setCurrentText(f->testi.value("NATURAESIVA2").toString());
    CmbNatEseIva3->setCurrentText(f->testi.value("NATURAESIVA3").toString());
    DbCmb[1]->setEditText(f->testi.value("MODPAG").toString());
    Combo1->setCurrentText(f->testi.value("MODPAGFE").toString());
    Check1->setChecked(f->bollo);
    TxtData->setText(f->dataPagamento);
    TxtImpPagato->setText(f->importoPagato);
    ChkProvvPag->setChecked(f->provvPagate);
    // The exemption comes from the invoice passed in, not from a new lookup of the firm as in
    // onDittaScelta.
    impostaEsenzione(f->dittaEsente);
    m_mostrando = false;
}

// Type "D" is a firm and is looked up in the list by code. A recipient of another type is a
// client, appended as a temporary entry that carries the mark "cliente" in a second data role. An
// empty code leaves nothing selected.
void FF_ProvvDettaglio::impostaRecipiente(const FatturaProvv& f)
{
    // A client stands in the list only while its invoice is shown.
    const int vecchio = DbCmb[0]->findData(QStringLiteral("cliente"), Qt::UserRole + 1);
    if (vecchio >= 0)
        DbCmb[0]->removeItem(vecchio);
    m_tipoCliente.clear();
    if (f.ditta.isEmpty()) {
        DbCmb[0]->setCurrentIndex(-1);
        return;
    }
    if (f.tipo == QLatin1String("D")) {
        DbCmb[0]->setCurrentIndex(DbCmb[0]->findData(f.ditta));
        return;
    }
    // An empty type is kept as a single blank, so that m_tipoCliente is non-empty whenever a
    // client is shown; leggi trims it, and "" becomes " " here and "" again on reading.
    m_tipoCliente = f.tipo.isEmpty() ? QStringLiteral(" ") : f.tipo;
    // The entry is appended, so count() - 1 is its index in the two lines that follow.
    DbCmb[0]->addItem(NomeCliente(m_db, f.ditta), f.ditta);
    DbCmb[0]->setItemData(DbCmb[0]->count() - 1, QStringLiteral("cliente"), Qt::UserRole + 1);
    DbCmb[0]->setCurrentIndex(DbCmb[0]->count() - 1);
}

// Collects the page into a new invoice with texts exactly as they stand in the boxes; nothing is
// validated here. Codes come from the item data and names from the visible text, and the exemption
// comes from m_dittaEsente, since no box holds it.
FatturaProvv FF_ProvvDettaglio::leggi() const
{
    FatturaProvv f;
    f.agenzia = agenziaCorrente();
    f.nomeAgenzia = DbCmb[3]->currentText();
    f.ditta = dittaCorrente();
    f.nomeDitta = DbCmb[0]->currentText();
    // The mark on the selected entry decides, not m_tipoCliente, so a firm chosen after a client
    // is read as "D".
    const bool cliente =
        DbCmb[0]->currentData(Qt::UserRole + 1).toString() == QLatin1String("cliente");
    f.tipo = cliente ? m_tipoCliente.trimmed() : QStringLiteral("D");
    f.numero = TxtFld[0]->text();
    f.dataEmissione = TxtFld[1]->text();
    f.dataCompetenza = TxtFld[2]->text();
    f.valuta = DbCmb[2]->currentText();
    f.proForma = CmbProForma->currentIndex() == 1;
    f.importi = importi();
    f.dittaEsente = m_dittaEsente;
    f.bollo = Check1->isChecked();
    f.provvPagate = ChkProvvPag->isChecked();
    f.dataPagamento = TxtData->text();
    f.importoPagato = TxtImpPagato->text();
    const std::pair<int, const char*> campi[] = {
        {3, "TESTO"}, {4, "BANCA"}, {8, "NOTE"}, {10, "IBAN"}, {11, "BIC"}};
    for (const auto& [i, campo] : campi) f.testi.insert(campo, TxtFld[i]->text());
    const std::pair<int, const char*> descr[] = {{0, "DESCR3"}, {1, "DESCR4"}, {2, "DESCR5"},
                                                 {4, "DESCR6"}, {5, "DESCR1"}, {6, "DESCR2"}};
    for (const auto& [i, campo] : descr) f.testi.insert(campo, TxtDescr[i]->text());
    f.testi.insert("NATURAESIVA", CmbNatEseIva->currentText());
    f.testi.insert("NATURAESIVA2", CmbNatEseIva2->currentText());
    f.testi.insert("NATURAESIVA3", CmbNatEseIva3->currentText());
    f.testi.insert("MODPAG", DbCmb[1]->currentText().left(50));
    f.testi.insert("MODPAGFE", Combo1->currentText());
    return f;
}

ImportiFattura FF_ProvvDettaglio::importi() const
{
    ImportiFattura f;
    for (int i = 0; i < kNumImporti; ++i) f.importi[i] = TxtImp[i]->text();
    for (int i = 0; i < kNumAliquote; ++i) f.aliquote[i] = TxtPerc[i]->text();
    f.totale = TxtImpTot->text();
    return f;
}

// m_mostrando is not set here, so writing a changed text runs the handlers as if it had been
// typed: an "Altro" amount that becomes zero also blanks its nature.
void FF_ProvvDettaglio::mostraImporti(const ImportiFattura& f)
{
    for (int i = 0; i < kNumImporti; ++i) TxtImp[i]->setText(f.importi[i]);
    for (int i = 0; i < kNumAliquote; ++i) TxtPerc[i]->setText(f.aliquote[i]);
    TxtImpTot->setText(f.totale);
}

bool FF_ProvvDettaglio::enasarcoManuale() const
{
    return CheckEnaManu->isChecked();
}

// With nothing selected the item data is an invalid QVariant, which converts to an empty string;
// onPulsBanca relies on this to detect a missing agency.
QString FF_ProvvDettaglio::agenziaCorrente() const
{
    return DbCmb[3]->currentData().toString();
}

QString FF_ProvvDettaglio::dittaCorrente() const
{
    return DbCmb[0]->currentData().toString();
}

void FF_ProvvDettaglio::colora(QWidget* w, bool inModifica)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, inModifica ? kModificabile : kBloccato);
    w->setPalette(p);
}

// Text boxes become read-only, so their content can still be selected and copied, while lists and
// check boxes are disabled. m_inModifica is set first because the handlers called at the end read
// it.
void FF_ProvvDettaglio::ImpostaStatoModifica(bool inModifica)
{
    m_inModifica = inModifica;
    PulsBanca->setEnabled(inModifica);
    QList<QLineEdit*> caselle{TxtData, TxtImpPagato};
    // The null test skips the unused TxtFld slots.
    for (QLineEdit* b : TxtFld) if (b) caselle << b;
    for (QLineEdit* b : TxtImp) caselle << b;
    for (QLineEdit* b : TxtPerc) caselle << b;
    for (QLineEdit* b : TxtDescr) caselle << b;
    for (QLineEdit* b : caselle) {
        colora(b, inModifica);
        if (b != TxtDescr[3]) b->setReadOnly(!inModifica);
    }
    colora(TxtImpTot, inModifica);
    for (QComboBox* c : {DbCmb[0], DbCmb[1], DbCmb[2], DbCmb[3], Combo1, CmbProForma}) {
        colora(c, inModifica);
        c->setEnabled(inModifica);
    }
    for (QComboBox* c : {CmbNatEseIva, CmbNatEseIva2, CmbNatEseIva3}) {
        colora(c, inModifica);
        c->setEnabled(inModifica);
    }
    Check1->setEnabled(inModifica);
    CheckEnaManu->setEnabled(inModifica);
    FrmCheck->setEnabled(inModifica);
    // The loops above enable everything alike, so the rules that depend on content are applied
    // again afterwards: a nature list stays enabled only if its amount or rate calls for it, and
    // an exempt firm keeps its VAT rate locked. Run before the loops, these calls would be undone.
    if (inModifica) {
        onAltroCambiato(kVal1);
        onAltroCambiato(kVal2);
        onAliquotaIvaCambiata();
        impostaEsenzione(m_dittaEsente);
    }
}

// Keeps the flag that RicalcolaImporti and leggi use, and locks the VAT description and rate. The
// rate's text and the amounts are left as they are; new figures come with the next recomputation.
void FF_ProvvDettaglio::impostaEsenzione(bool esente)
{
    m_dittaEsente = esente;
    Label15->setVisible(esente);
    TxtDescr[3]->setEnabled(!esente);
    TxtPerc[kAlIva]->setEnabled(!esente);
}

// Fills the boxes of a new invoice in dependency order: agency and recipient first, then the
// currency, then the rates that depend on the agency. An empty agency or firm code means that none
// was given, and the present selection is then left alone.
void FF_ProvvDettaglio::ImpostaDefaultNuovaFattura(const QString& agenzia, const QString& ditta,
                                                   const DescrizioniPredefinite& descr)
{
    const QString oggi = DataDigitata(QStringLiteral("+")).value_or(QString());
    TxtFld[1]->setText(oggi);
    TxtFld[2]->setText(oggi);
    TxtDescr[2]->setText(QStringLiteral("Enasarco"));
    // Focus ends on the first box still to be filled: the agency if nothing is given, the firm if
    // only the agency is given, and the number as soon as a firm is given.
    QWidget* fuoco = DbCmb[3];
    if (!agenzia.isEmpty()) {
        DbCmb[3]->setCurrentIndex(DbCmb[3]->findData(agenzia));
        fuoco = DbCmb[0];
    }
    if (!ditta.isEmpty()) {
        FatturaProvv recipiente;
        recipiente.ditta = ditta;
        impostaRecipiente(recipiente);
        fuoco = TxtFld[0];
    }
    DbCmb[2]->setCurrentText(common::RicavaValutaRiferimento(m_db));
    TxtDescr[0]->setText(descr.descr1);
    TxtDescr[1]->setText(descr.descr2);
    TxtDescr[4]->setText(QStringLiteral("Ritenuta di acconto"));
    // The defaults are read for the agency now selected, so this has to follow the selection
    // above.
    const DefaultNuovaFattura d = LeggiDefaultNuovaFattura(m_db, agenziaCorrente());
    TxtPerc[kAlIva]->setText(d.aliquotaIva);
    TxtPerc[kAlRit]->setText(d.aliquotaRitenuta);
    // The general wording set above remains unless the defaults bring their own description.
    if (d.descrRitenuta)
        TxtDescr[4]->setText(*d.descrRitenuta);
    TxtPerc[kAlEna]->setText(d.aliquotaEnasarco);
    // Needs the currency selected earlier in this method; run before that, it would take the
    // format of the previous one.
    ImpostaFormatoImporti();
    if (!ditta.isEmpty())
        impostaEsenzione(DittaEsente(m_db, ditta));
    fuoco->setFocus();
}

// A name that matches no widget does nothing, and neither does a box that is disabled or hidden.
// "TxtFld0", for example, gets no focus while "Pro Forma" is selected, because the number box is
// then hidden.
void FF_ProvvDettaglio::focalizza(const QString& nomeBox)
{
    auto* w = findChild<QWidget*>(nomeBox);
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

}  // namespace ordivo::accounts
