// "Gestione Promozioni": the client-rule and product-rule tabs.
#include "pricing/promotions/FNewPromo.h"

#include "documents/linetools/FSELPROD.h"
#include "masterdata/clientsearch/FRicercaCli.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::pricing {
namespace {

// A read-only rule list: one column of the rules' descriptions, several rows can be picked.
ui::BoundGrid* grigliaRegole(QWidget* parent, db::DataSource& lista, const char* nome,
                             const char* titolo)
{
    auto* g = new ui::BoundGrid(parent);
    g->setObjectName(QLatin1String(nome));
    g->setDataSource(&lista);
    g->setColumns({{QLatin1String(titolo), QStringLiteral("TAG_DESCR")}});
    g->setAllowUpdate(false);
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->horizontalHeader()->setStretchLastSection(true);
    // Extended selection lets the user mark several rows, which GestisciEliminazioneRegole reads
    // through selBookmarks and deletes in one go.
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return g;
}

}  // namespace

// Builds the client tab, with the rule list on the left and the editor above its two bulk buttons
// on the right. The ElencoValori objects work on the two combos, so the combos have to be created
// first.
QWidget* FNewPromo::creaClienti()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    m_dbgRegCli = grigliaRegole(w, m_dtRegCli, "DbgRegCli", "Regole selezione clienti");
    // The list moves while caricaRegole reopens it. The flag keeps those moves from filling the
    // editor with rules that are current only for a moment.
    connect(&m_dtRegCli, &db::DataSource::positionChanged, this, [this] {
        if (!m_caricandoRegole) mostraRegolaCliente();
    });
    l->addWidget(m_dbgRegCli, 1);
    auto* destra = new QVBoxLayout;
    m_frmRegCli = new QGroupBox(w);
    m_frmRegCli->setObjectName(QStringLiteral("FrmRegCli"));
    auto* g = new QGridLayout(m_frmRegCli);
    m_cmbRegCli = new QComboBox(m_frmRegCli);
    m_cmbRegCli->setObjectName(QStringLiteral("cmbRegCli"));
    m_dbCmbDettReg = new QComboBox(m_frmRegCli);
    m_dbCmbDettReg->setObjectName(QStringLiteral("DbCmbDettReg"));
    m_dbCmbDestCli = new QComboBox(m_frmRegCli);
    m_dbCmbDestCli->setObjectName(QStringLiteral("DbCmbDestCli"));
    m_valDettReg = std::make_unique<ElencoValori>(m_dbCmbDettReg);
    m_valDestCli = std::make_unique<ElencoValori>(m_dbCmbDestCli);
    m_lDestCli = new QLabel(QStringLiteral("Destinazione"), m_frmRegCli);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), m_frmRegCli), 0, 0);
    g->addWidget(m_cmbRegCli, 0, 1);
    g->addWidget(m_dbCmbDettReg, 0, 2);
    g->addWidget(m_lDestCli, 1, 0);
    g->addWidget(m_dbCmbDestCli, 1, 1, 1, 2);
    connect(m_cmbRegCli, &QComboBox::currentIndexChanged, this, [this](int i) { cmbRegCli_Click(i); });
    // A different client makes the loaded destinations wrong. caricaDestinazioni itself ignores
    // the change for kinds other than 5.
    connect(m_dbCmbDettReg, &QComboBox::currentIndexChanged, this, [this] { caricaDestinazioni(); });
    destra->addWidget(m_frmRegCli);
    const char* tasti[2] = {"Importa da ricerca avanzata", "Crea una regola per ogni destinazione"};
    for (int i = 0; i < 2; ++i) {
        m_pulsRegCli[i] = new QPushButton(QLatin1String(tasti[i]), w);
        m_pulsRegCli[i]->setObjectName(QStringLiteral("PulsRegCli%1").arg(i));
        connect(m_pulsRegCli[i], &QPushButton::clicked, this, [this, i] { PulsRegCli_Click(i); });
        destra->addWidget(m_pulsRegCli[i]);
    }
    destra->addStretch(1);
    l->addLayout(destra, 1);
    return w;
}

// Fills the editor by hand after the reload, because the position signal is muted meanwhile.
// Without posiziona, or when that rule is no longer listed, the first rule is shown.
void FNewPromo::CaricaRegoleClienti(std::optional<qint32> posiziona)
{
    caricaRegole(m_dtRegCli, QueryRegoleClienti(codiceCorrente()), posiziona);
    mostraRegolaCliente();
}

// Fills the editor in a fixed order: the kind, the value list of that kind, COD1 in it, the
// destinations of that client, then COD2 among them. Each list depends on the choice before it, so
// a code can be found only once the earlier steps are done.
void FNewPromo::mostraRegolaCliente()
{
    const QVariantMap regola = RecordCorrente(m_dtRegCli);
    m_frmRegCli->setVisible(!regola.isEmpty());
    if (regola.isEmpty()) return;
    const int tipo = IndiceTipo(kTipiRegolaCliente, regola.value("TIPO_REGOLA").toString());
    m_cmbRegCli->setCurrentIndex(tipo);
    // setCurrentIndex signals only a change, so moving between two rules of the same kind would
    // not refresh the list and the buttons without this call.
    cmbRegCli_Click(tipo);
    if (tipo > 0) m_valDettReg->posiziona(regola.value("COD1").toString());
    if (tipo == 5) {
        // COD2 is looked up among the destinations of the client just placed, so that list has to
        // be loaded first.
        caricaDestinazioni();
        // The number is parsed and written out again to match the listed codes; a COD2 that is no
        // number is looked for as "-1".
        m_valDestCli->posiziona(QString::number(
            vb::parseNumber(regola.value("COD2").toString()).value_or(-1)));
    }
}

// Adapts the editor to a kind, both when the user picks one and when mostraRegolaCliente shows a
// stored rule. Index -1, no choice, is treated like "Tutti": no value list and no destination.
void FNewPromo::cmbRegCli_Click(int tipo)
{
    // Only a rule on a client as a whole, kind 4, can be split by destination. PulsRegCli_Click
    // checks the stored kind again before it acts.
    m_pulsRegCli[1]->setEnabled(tipo == 4);
    m_dbCmbDettReg->setVisible(tipo >= 1);
    m_dbCmbDestCli->setVisible(tipo == 5);
    m_lDestCli->setVisible(tipo == 5);
    if (tipo < 1) {
        m_valDettReg->svuota();
        return;
    }
    // The last argument is the column shown. Kinds 1 to 3 show the stored code itself, column 0;
    // kinds 4 and 5 list clients and show column 1, while the code in column 0 is still what gets
    // stored.
    m_valDettReg->carica(db(), QueryValoriCliente(tipo), {}, tipo >= 4 ? 1 : 0);
    caricaDestinazioni();
}

// Called after a change of kind as well as of client, so it has to check both: destinations are
// read only for kind 5 and only when a client is selected to supply the query's parameter.
void FNewPromo::caricaDestinazioni()
{
    if (m_cmbRegCli->currentIndex() != 5 || m_dbCmbDettReg->currentIndex() < 0) return;
    m_valDestCli->carica(db(), QueryDestinazioniCliente(), {m_valDettReg->codice()}, 1);
}

// Serves two buttons in two modes. Outside an edit, aggiungi stores a provisional rule and opens
// it, while false opens the current rule; during an edit, aggiungi confirms and false cancels.
// IdRegolaCliente and NuovaRegola carry the rule from the first click to the second.
void FNewPromo::comandoRegolaCliente(bool aggiungi)
{
    if (!InModifica) {
        if (aggiungi) {
            if (!haPromozione()) return;
            // The rule is in the table before the user has chosen anything, so cancelling has to
            // delete it. NuovaRegola records that.
            IdRegolaCliente = AggiungiRegolaCliente(db(), codiceCorrente());
            NuovaRegola = true;
            // Brings the new rule into the editor before the boxes unlock, so the edit starts from
            // its kind "Tutti" and not from the rule shown earlier.
            CaricaRegoleClienti(IdRegolaCliente);
        } else {
            const QVariantMap regola = RecordCorrente(m_dtRegCli);
            if (regola.isEmpty()) return;
            IdRegolaCliente = regola.value("IDREC").toInt();
            NuovaRegola = false;
        }
        ImpostaModalitaModifica(true);
        return;
    }
    if (aggiungi) {
        const int tipo = m_cmbRegCli->currentIndex();
        // Kind 0 leaves both codes absent, kinds 1 to 4 give only cod1, and kind 5 gives the
        // client in cod1 and the destination in cod2.
        std::optional<QString> cod1, cod2;
        if (tipo >= 1) {
            // An empty value list leaves nothing to store.
            if (m_dbCmbDettReg->currentIndex() < 0 ||
                (tipo == 5 && m_dbCmbDestCli->currentIndex() < 0)) {
                ui::prompter().msgBox(QStringLiteral("Selezione non valida"), ui::vbInformation);
                return;
            }
            cod1 = m_valDettReg->codice();
            if (tipo == 5) cod2 = m_valDestCli->codice();
        }
        // On false the rule was not found, and the method returns with the edit still open.
        if (!ScriviRegolaCliente(db(), IdRegolaCliente, CodiceTipo(kTipiRegolaCliente, tipo), cod1,
                                 cod2))
            return;
        ImpostaModalitaModifica(false);
        CaricaRegoleClienti(IdRegolaCliente);
        return;
    }
    // The deletion comes before the reload below, or the cancelled rule would still be listed.
    if (NuovaRegola) EliminaRegole(db(), QStringLiteral("PROMO_CLIENTI"), {IdRegolaCliente});
    ImpostaModalitaModifica(false);
    // A deleted provisional rule cannot be found again, so the list opens on its first rule; a
    // cancelled change returns to its own rule, read afresh from the table. NuovaRegola is needed
    // here and is reset only afterwards.
    CaricaRegoleClienti(NuovaRegola ? std::nullopt : std::optional<qint32>(IdRegolaCliente));
    NuovaRegola = false;
}

void FNewPromo::PulsRegCli_Click(int indice)
{
    if (!haPromozione()) return;
    if (indice == 0) {
        QString descr;
        const QStringList scelti = masterdata::FRicercaCli::instance().RichiestaCodice(descr);
        // The first element is the outcome and only "S" goes on; the client codes start at element
        // 1, hence mid(1) below.
        if (scelti.isEmpty() || scelti.first() != u"S") return;
        const ui::WaitCursor clessidra;
        ImportaClienti(db(), codiceCorrente(), scelti.mid(1));
        CaricaRegoleClienti();
        return;
    }
    const QVariantMap regola = RecordCorrente(m_dtRegCli);
    if (regola.isEmpty()) return;
    // Other kinds do not hold a single client in COD1 to be split; a "D" rule already names one
    // destination.
    if (regola.value("TIPO_REGOLA").toString() != u"-") return;
    const QString cliente = regola.value("COD1").toString();
    const qint16 n = ContaDestinazioni(db(), cliente);
    if (n == 0) {
        ui::prompter().msgBox(QStringLiteral("Il cliente selezionato non ha nessuna destinazione."),
                              ui::vbInformation);
        return;
    }
    // With three destinations the question announces three rules. Yes creates them and drops the
    // client rule, No creates them and keeps it, Cancel does neither. The second button, No, is
    // the default, so pressing Enter keeps the client rule.
    const int risposta = ui::prompter().msgBox(
        "Verranno create " + QString::number(n) +
            " regole impostate sulle destinazioni.\rEliminare la regola sul cliente ?",
        ui::vbYesNoCancel | ui::vbInformation | ui::vbDefaultButton2);
    if (risposta == ui::vbCancel) return;
    const ui::WaitCursor clessidra;
    RegolePerDestinazione(db(), codiceCorrente(), cliente,
                          risposta == ui::vbYes ? std::optional<qint32>(regola.value("IDREC").toInt())
                                                : std::nullopt);
    CaricaRegoleClienti();
}

// Builds the product tab like the client one, with fourteen value boxes and five options added to
// the editor. Combo 0 holds the firm, line or type, and combo 1 the article, which is used for
// kind 4 only.
QWidget* FNewPromo::creaProdotti()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    m_dbgRegProd = grigliaRegole(w, m_dtRegProd, "DbgRegProd", "Regole selezione prodotti");
    connect(&m_dtRegProd, &db::DataSource::positionChanged, this, [this] {
        if (!m_caricandoRegole) mostraRegolaProdotto();
    });
    l->addWidget(m_dbgRegProd, 1);
    auto* destra = new QVBoxLayout;
    m_frmRegProd = new QGroupBox(w);
    m_frmRegProd->setObjectName(QStringLiteral("FrmRegProd"));
    auto* g = new QGridLayout(m_frmRegProd);
    m_cmbRegProd = new QComboBox(m_frmRegProd);
    m_cmbRegProd->setObjectName(QStringLiteral("cmbRegProd"));
    for (int i = 0; i < 2; ++i) {
        m_dbCmbRegProd[i] = new QComboBox(m_frmRegProd);
        m_dbCmbRegProd[i]->setObjectName(QStringLiteral("DbCmbRegProd%1").arg(i));
        m_valRegProd[i] = std::make_unique<ElencoValori>(m_dbCmbRegProd[i]);
    }
    m_lArticolo = new QLabel(QStringLiteral("Articolo"), m_frmRegProd);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), m_frmRegProd), 0, 0);
    g->addWidget(m_cmbRegProd, 0, 1);
    g->addWidget(m_dbCmbRegProd[0], 0, 2, 1, 4);
    g->addWidget(m_lArticolo, 1, 0);
    g->addWidget(m_dbCmbRegProd[1], 1, 1, 1, 5);
    connect(m_cmbRegProd, &QComboBox::currentIndexChanged, this, [this](int i) { cmbRegProd_Click(i); });
    connect(m_dbCmbRegProd[0], &QComboBox::currentIndexChanged, this, [this] { caricaArticoli(); });
    // The box number is the key shared by the whole tab: it picks the column in kCampiValore, and
    // kBoxOpzione lists boxes by the same number. Changing the order here would store values in
    // the wrong fields. Boxes stay disabled until their option is ticked.
    for (int i = 0; i < 14; ++i) {
        m_txtDatoProd[i] = new QLineEdit(QStringLiteral("0"), m_frmRegProd);
        m_txtDatoProd[i]->setObjectName(QStringLiteral("TxtDatoProd%1").arg(i));
        m_txtDatoProd[i]->setProperty("DataField", QLatin1String(kCampiValore[i]));
        m_txtDatoProd[i]->setEnabled(false);
    }
    const char* opzioni[5] = {"Sconti %", "Prezzo Netto", "Sconto merce :", "Sconto %:",
                              "Sconto [Valuta]:"};
    for (int i = 0; i < 5; ++i) {
        m_chkProd[i] = new QCheckBox(QLatin1String(opzioni[i]), m_frmRegProd);
        m_chkProd[i]->setObjectName(QStringLiteral("ChkProd%1").arg(i));
        connect(m_chkProd[i], &QCheckBox::toggled, this, [this, i] { ChkProd_Click(i); });
    }
    // Lays out one option line: the tick box in column 0, the two values in columns 2 and 4, the
    // labels in 1, 3 and 5. A null pointer leaves its cell free.
    auto riga = [&](int r, QCheckBox* chk, const char* etichetta, int a, const char* mezzo, int b,
                    const char* fine) {
        if (chk) g->addWidget(chk, r, 0);
        if (etichetta) g->addWidget(new QLabel(QString::fromUtf8(etichetta), m_frmRegProd), r, 1);
        g->addWidget(m_txtDatoProd[a], r, 2);
        if (mezzo) g->addWidget(new QLabel(QString::fromUtf8(mezzo), m_frmRegProd), r, 3);
        g->addWidget(m_txtDatoProd[b], r, 4);
        if (fine) g->addWidget(new QLabel(QString::fromUtf8(fine), m_frmRegProd), r, 5);
    };
    riga(2, m_chkProd[0], "Su Sell In", 0, nullptr, 1, nullptr);
    // The discount line has a third value, which takes column 5, left free by the null closing
    // label.
    g->addWidget(m_txtDatoProd[2], 2, 5);
    auto* lExtra = new QLabel(QStringLiteral("Su Sell In Extra"), m_frmRegProd);
    g->addWidget(lExtra, 3, 1);
    g->addWidget(m_txtDatoProd[3], 3, 2);
    g->addWidget(m_txtDatoProd[4], 3, 4);
    g->addWidget(m_txtDatoProd[5], 3, 5);
    m_rigaExtra[0] = lExtra;
    // Entry 0 is the label and entries 1 to 3 are boxes 3 to 5, so the array covers the visible
    // content of the extra line.
    for (int i = 0; i < 3; ++i) m_rigaExtra[i + 1] = m_txtDatoProd[3 + i];
    riga(4, m_chkProd[2], nullptr, 7, "unità in omaggio ogni", 8, "acquistate");
    riga(5, m_chkProd[3], nullptr, 9, "per almeno", 10, "acquistate");
    riga(6, m_chkProd[4], nullptr, 12, "per almeno", 13, "acquistate");
    // Grid rows do not follow option numbers: net price is option 1 but comes last, with the price
    // in box 6 and its minimum quantity in box 11.
    riga(7, m_chkProd[1], nullptr, 6, "per almeno", 11, "acquistate");
    destra->addWidget(m_frmRegProd);
    const char* tasti[2] = {"Importa da listino", "Crea una regola per ogni articolo"};
    for (int i = 0; i < 2; ++i) {
        m_pulsRegProd[i] = new QPushButton(QLatin1String(tasti[i]), w);
        m_pulsRegProd[i]->setObjectName(QStringLiteral("PulsRegProd%1").arg(i));
        connect(m_pulsRegProd[i], &QPushButton::clicked, this, [this, i] { PulsRegProd_Click(i); });
        destra->addWidget(m_pulsRegProd[i]);
    }
    destra->addStretch(1);
    l->addLayout(destra, 2);
    return w;
}

void FNewPromo::CaricaRegoleProdotti(std::optional<qint32> posiziona)
{
    caricaRegole(m_dtRegProd, QueryRegoleProdotti(codiceCorrente()), posiziona);
    mostraRegolaProdotto();
}

// A rule list reopened on the current promotion, on the rule asked for or its first one; the
// caller shows the current rule once.
void FNewPromo::caricaRegole(db::DataSource& lista, const QueryPromo& q,
                             std::optional<qint32> posiziona)
{
    // Raised before setRecordset, since both opening and positioning can move the list, and
    // lowered only when it stands on its final rule.
    m_caricandoRegole = true;
    lista.setRecordset(db().openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri));
    // PosizionaSu runs only when a rule was asked for; if it is not found the first one is taken.
    // The count test keeps moveFirst away from an empty list.
    if ((!posiziona || !PosizionaSu(lista, QStringLiteral("IDREC"), *posiziona)) &&
        lista.recordset().recordCount() > 0)
        lista.moveFirst();
    m_caricandoRegole = false;
}

// Gives no value on an empty list, which each caller handles in its own way: a new rule then
// starts from zeros, while a change or a split by article stops.
std::optional<qint32> FNewPromo::regolaProdottoCorrente()
{
    const QVariantMap regola = RecordCorrente(m_dtRegProd);
    if (regola.isEmpty()) return std::nullopt;
    return regola.value("IDREC").toInt();
}

// Works like mostraRegolaCliente, then fills the values. In "*DLT-" the kinds are D 1, L 2, T 3
// and "-" 4, with "*" and unknown codes at 0.
void FNewPromo::mostraRegolaProdotto()
{
    const QVariantMap regola = RecordCorrente(m_dtRegProd);
    m_frmRegProd->setVisible(!regola.isEmpty());
    if (regola.isEmpty()) return;
    const int tipo = IndiceTipo(kTipiRegolaProdotto, regola.value("TIPO_REGOLA").toString());
    m_cmbRegProd->setCurrentIndex(tipo);
    // Needed when the kind is the same as that of the rule shown before, as the combo then sends
    // no signal.
    cmbRegProd_Click(tipo);
    if (tipo > 0) m_valRegProd[0]->posiziona(regola.value("COD1").toString());
    // For an article, COD1 is the firm and COD2 the article code. The firm has to be placed first,
    // because the article list is read for that firm.
    if (tipo == 4) {
        caricaArticoli();
        m_valRegProd[1]->posiziona(regola.value("COD2").toString());
    }
    ValoriRegolaPromo v;
    for (int k = 0; k < 14; ++k) {
        const QVariant x = regola.value(QLatin1String(kCampiValore[k]));
        v.v[size_t(k)] = x.isNull() ? 0 : x.toDouble();
    }
    const std::array<bool, 5> opz = OpzioniRegola(v);
    for (int k = 0; k < 5; ++k) {
        // toggled fires only on a change, so ChkProd_Click is called as well to bring the boxes in
        // line. It empties those of an unticked option, so values of the rule shown before do not
        // remain; the texts are written after it, for ticked options only.
        m_chkProd[k]->setChecked(opz[size_t(k)]);
        ChkProd_Click(k);
        if (opz[size_t(k)])
            for (const int box : kBoxOpzione[k]) m_txtDatoProd[box]->setText(TestoValorePromo(v.v[size_t(box)]));
    }
}

void FNewPromo::cmbRegProd_Click(int tipo)
{
    m_dbCmbRegProd[0]->setVisible(tipo > 0);
    m_dbCmbRegProd[1]->setVisible(tipo == 4);
    m_lArticolo->setVisible(tipo == 4);
    // An article rule already stands for a single product, so there is nothing to split; the other
    // kinds, "Tutti" included, can be split.
    m_pulsRegProd[1]->setEnabled(tipo != 4);
    if (tipo < 1) {
        m_valRegProd[0]->svuota();
        return;
    }
    // Unlike the client tab, every kind here shows column 1 as its text.
    m_valRegProd[0]->carica(db(), QueryValoriProdotto(tipo), {}, 1);
    caricaArticoli();
}

// Reads articles only for kind 4 with a firm selected, as the firm's code is the query's
// parameter. Both the kind and the firm combo lead here.
void FNewPromo::caricaArticoli()
{
    if (m_cmbRegProd->currentIndex() != 4 || m_dbCmbRegProd[0]->currentIndex() < 0) return;
    m_valRegProd[1]->carica(db(), QueryArticoliDitta(), {m_valRegProd[0]->codice()}, 1);
}

// Unticking an option empties its boxes at once, and ValoriDaTesti reads empty boxes as 0, so the
// confirmed rule loses those values. Ticking it again only enables the boxes; it does not bring
// the old texts back.
void FNewPromo::ChkProd_Click(int indice)
{
    const bool si = m_chkProd[indice]->isChecked();
    for (const int box : kBoxOpzione[indice]) {
        m_txtDatoProd[box]->setEnabled(si);
        if (!si) m_txtDatoProd[box]->clear();
    }
}

// Refuses a kind that needs a subject when its list is empty. Otherwise it corrects the boxes
// rather than refusing them: a text such as "abc" is emptied and written back, so the user sees
// what will be stored as 0.
bool FNewPromo::ValidaRegolaProdotto()
{
    if (m_cmbRegProd->currentIndex() > 0 && m_valRegProd[0]->vuoto()) {
        ui::prompter().msgBox(QStringLiteral("Selezione non valida"), ui::vbInformation);
        return false;
    }
    std::array<QString, 14> testi;
    for (size_t i = 0; i < 14; ++i) testi[i] = m_txtDatoProd[i]->text();
    ValidaValori(testi);
    for (size_t i = 0; i < 14; ++i) m_txtDatoProd[i]->setText(testi[i]);
    return true;
}

// Follows the same two modes as comandoRegolaCliente, with IdRegolaProdotto as the rule under
// edit. NuovaRegola is shared by both tabs, which works because each entry into an edit sets it
// and the grids are locked until the edit ends.
void FNewPromo::comandoRegolaProdotto(bool aggiungi)
{
    if (!InModifica) {
        if (aggiungi) {
            if (!haPromozione()) return;
            // A new rule starts with the values of the rule now selected, or zeros when the list
            // is empty. They must be read before the reload below moves the list to the new rule.
            const ValoriRegolaPromo v = CopiaValoriRegolaProdotto(db(), regolaProdottoCorrente());
            IdRegolaProdotto = AggiungiRegolaProdotto(db(), codiceCorrente(), QStringLiteral("*"), {}, {}, v);
            NuovaRegola = true;
            CaricaRegoleProdotti(IdRegolaProdotto);
        } else {
            const std::optional<qint32> id = regolaProdottoCorrente();
            if (!id) return;
            IdRegolaProdotto = *id;
            NuovaRegola = false;
        }
        ImpostaModalitaModifica(true);
        return;
    }
    if (aggiungi) {
        if (!ValidaRegolaProdotto()) return;
        const int tipo = m_cmbRegProd->currentIndex();
        std::array<QString, 14> testi;
        // Read after ValidaRegolaProdotto has written its corrections back, so the texts here are
        // the corrected ones.
        for (size_t i = 0; i < 14; ++i) testi[i] = m_txtDatoProd[i]->text();
        std::optional<QString> cod1, cod2;
        // A combo without a selection leaves its code absent, which keeps the stored one. cod2 is
        // given for articles only.
        if (tipo >= 1 && m_dbCmbRegProd[0]->currentIndex() >= 0)
            cod1 = m_valRegProd[0]->codice();
        if (tipo == 4 && m_dbCmbRegProd[1]->currentIndex() >= 0)
            cod2 = m_valRegProd[1]->codice();
        if (!ScriviRegolaProdotto(db(), IdRegolaProdotto, CodiceTipo(kTipiRegolaProdotto, tipo),
                                  cod1, cod2, ValoriDaTesti(testi)))
            return;
        ImpostaModalitaModifica(false);
        CaricaRegoleProdotti(IdRegolaProdotto);
        return;
    }
    // Cancelling removes the provisional rule stored by the first click. A rule that existed
    // before is left as it was, since nothing is written until confirmation.
    if (NuovaRegola) EliminaRegole(db(), QStringLiteral("PROMO_PRODOTTI"), {IdRegolaProdotto});
    ImpostaModalitaModifica(false);
    CaricaRegoleProdotti(NuovaRegola ? std::nullopt : std::optional<qint32>(IdRegolaProdotto));
    NuovaRegola = false;
}

// Button 0 adds one rule for each article picked from the price list; button 1 adds one for each
// product covered by the current rule. Both take their values from the rule now selected, the
// first from the table and the second from the boxes.
void FNewPromo::PulsRegProd_Click(int indice)
{
    if (!haPromozione()) return;
    if (indice == 0) {
        documents::picker::PickerContext ctx;
        ctx.idList = QLatin1String(documents::picker::kListinoPrincipale);
        const documents::picker::Risultato scelti =
            documents::FSELPROD::instance().RichiestaArticoli(ctx);
        std::vector<ArticoloScelto> articoli;
        // Element 0 is not an article, so the loop starts at 1; an empty result or one with a
        // single element adds nothing.
        for (int i = 1; i < scelti.size(); ++i) {
            const QStringList& s = scelti[i];
            if (s.size() < 4) continue;
            // The picker gives the code first and the firm second, while ArticoloScelto wants the
            // firm first, so the two are swapped. A row {"A10", "F1", "x", "12"} becomes firm F1,
            // code A10, price 12; a price that is no number becomes 0.
            articoli.push_back({s[1], s[0], vb::parseNumber(s[3]).value_or(0)});
        }
        if (articoli.empty()) return;
        const qint32 ultimo = ImportaArticoli(
            db(), codiceCorrente(), articoli, CopiaValoriRegolaProdotto(db(), regolaProdottoCorrente()));
        // Shows the last rule created, so the user lands on the new ones at once.
        CaricaRegoleProdotti(ultimo);
        return;
    }
    // Without a current rule there is no subject to read.
    const std::optional<qint32> id = regolaProdottoCorrente();
    if (!id) return;
    // Outside an edit the editor is locked, so the combo still shows the kind of the current rule.
    const int tipo = m_cmbRegProd->currentIndex();
    const QString cod1 = RecordCorrente(m_dtRegProd).value("COD1").toString();
    const std::optional<int> n = ContaArticoliRegola(db(), tipo, cod1);
    // No value means the kind cannot be split, as for an article; 0 means it can, but no product
    // matches, and only that case gets a message.
    if (!n) return;
    if (*n == 0) {
        ui::prompter().msgBox(QStringLiteral("Nessun articolo soddisfa le condizioni impostate."),
                              ui::vbInformation);
        return;
    }
    if (ui::prompter().msgBox("Verranno generate " + QString::number(*n) +
                                  " nuove regole.\rProseguire ?",
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    // Unlike the question before it, a No here does not stop the work: the rules are created with
    // the net price from the boxes.
    const bool listino = ui::prompter().msgBox(QStringLiteral("Impostare i prezzi netti dal listino ?"),
                                               ui::vbYesNo | ui::vbInformation) == ui::vbYes;
    const ui::WaitCursor clessidra;
    std::array<QString, 14> testi;
    // Boxes of unticked options are empty and count as 0, so only the values of ticked options
    // pass to the new rules.
    for (size_t i = 0; i < 14; ++i) testi[i] = m_txtDatoProd[i]->text();
    CreaRegolePerArticolo(db(), codiceCorrente(), tipo, cod1, ValoriDaTesti(testi), listino);
    CaricaRegoleProdotti();
}

}  // namespace ordivo::pricing
