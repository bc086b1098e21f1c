/*
 * Runs the modal window that turns a staged order or invoice into a delivery note, or reopens the
 * note the document already has. GeneraBolla points the window at the caller's recordsets, has
 * PreparaBolla fill the boxes, and shows the window only if that succeeds. From there dati() reads
 * the boxes back into a DatiBolla for either genera, which has the note written and then opens it,
 * or stampa, which looks up the stored note. The rules and the writing belong to the stock
 * functions called here; this class keeps the boxes, the messages and the choice of database.
 */
#include "stock/FAutoGenBolla.h"

#include "stock/MOVMAGD.h"

#include "common/ProgramState.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ordivo::stock {

namespace {

// Puts a label in column 0 and its box in column 1 of the same grid row. Both widgets belong to
// parent, so the returned pointer is for access only and must not be deleted.
QLineEdit* casella(QWidget* parent, QGridLayout* g, int riga, const char* nome, const char* etichetta) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    g->addWidget(new QLabel(QString::fromUtf8(etichetta), parent), riga, 0);
    g->addWidget(e, riga, 1);
    return e;
}

}  // namespace

// Builds the widgets only. The causal list and the boxes stay empty until PreparaBolla runs,
// because they depend on m_origine, which is set after construction.
FAutoGenBolla::FAutoGenBolla(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FAutoGenBolla"));
    setWindowTitle(QStringLiteral("Generazione bolla"));
    auto* titolo = new QLabel(
        QStringLiteral("Generazione automatica della bolla nella gestione del magazzino "), this);
    auto* g = new QGridLayout;
    m_bolnum = casella(this, g, 0, "Bolnum", "Numero:");
    m_boldate = casella(this, g, 1, "Boldate", "In data:");
    m_causale = new QComboBox(this);
    m_causale->setObjectName(QStringLiteral("DBComboCaus"));
    g->addWidget(new QLabel(QStringLiteral("Causale:"), this), 2, 0);
    g->addWidget(m_causale, 2, 1);
    m_ecaustrasp = casella(this, g, 3, "Ecaustrasp", "Causale trasporto:");
    m_easpetto = casella(this, g, 4, "Easpetto", "Aspetto est:");
    m_encolli = casella(this, g, 5, "ENcolli", "N. colli:");
    m_evettore = casella(this, g, 6, "Evettore", "Dati vettore:");
    m_edataini = casella(this, g, 7, "Edataini", "Data inizio:");
    m_eoraini = casella(this, g, 8, "Eoraini", "Ora inizio:");
    auto* mezzo = new QGroupBox(QStringLiteral("Trasporto a mezzo"), this);
    auto* hm = new QHBoxLayout(mezzo);
    auto* gruppo = new QButtonGroup(this);
    const char* mezzi[] = {"Cedente", "Cessionario", "Vettore"};
    // The button's index is the value DatiBolla::mezzo carries, so the order of these captions
    // must stay in step with the letters the logic stores for 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        m_mezzo[i] = new QRadioButton(QString::fromUtf8(mezzi[i]), mezzo);
        m_mezzo[i]->setObjectName(QStringLiteral("Mezzo_%1").arg(i));
        gruppo->addButton(m_mezzo[i]);
        hm->addWidget(m_mezzo[i]);
    }
    g->addWidget(mezzo, 9, 0, 1, 2);
    m_option[0] = new QRadioButton(QStringLiteral("Solo consegnati"), this);
    m_option[0]->setObjectName(QStringLiteral("Option1"));
    m_option[1] = new QRadioButton(QStringLiteral("Tutti i prodotti"), this);
    m_option[1]->setObjectName(QStringLiteral("Option2"));
    m_option[1]->setChecked(true);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(m_option[0]);
    opzioni->addWidget(m_option[1]);
    m_okBol = new QPushButton(QStringLiteral("Genera bolla"), this);
    m_okBol->setObjectName(QStringLiteral("OkBol"));
    m_stabol = new QPushButton(QStringLiteral("Stampa bolla"), this);
    m_stabol->setObjectName(QStringLiteral("Stabol"));
    auto* noBol = new QPushButton(QStringLiteral("Chiudi"), this);
    noBol->setObjectName(QStringLiteral("NoBol"));
    connect(m_okBol, &QPushButton::clicked, this, [this] { genera(); });
    connect(m_stabol, &QPushButton::clicked, this, [this] { stampa(); });
    connect(noBol, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_okBol);
    pulsanti->addWidget(m_stabol);
    pulsanti->addWidget(noBol);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addLayout(g);
    layout->addLayout(opzioni);
    layout->addLayout(pulsanti);
}

// Null stands for the main archive. The queries and writes started from this window go through
// here, so they reach the same database.
db::Database& FAutoGenBolla::db() { return m_db ? *m_db : common::DbPrincipale; }

void FAutoGenBolla::GeneraBolla(db::Database& locale, db::Recordset& RecDett,
                                db::Recordset& RecTest, bool, const QString& TipoGen, int x, int y,
                                db::Database* database) {
    FAutoGenBolla finestra(database);
    // The origin holds plain pointers to the caller's objects. They stay valid because the window
    // is a local that ends with this call. It must be set before PreparaBolla, which dereferences
    // the header.
    finestra.m_origine = {&locale, &RecTest, &RecDett, TipoGen};
    try {
        // False means the user has already been told why, so the window is dropped without being
        // shown. A database error while preparing ends the same way after being reported.
        if (!finestra.PreparaBolla()) return;
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    // Both coordinates must be zero or more for the window to be moved. A twip is 1/1440 inch, so
    // at 96 dpi an x of 1440 becomes 96 pixels.
    if (x >= 0 && y >= 0) {
        const double dpi = finestra.logicalDpiX();
        finestra.move(ui::twipsToPixels(x, dpi), ui::twipsToPixels(y, dpi));
    }
    finestra.exec();
}

// Loads the causals, fills the combo with them and shows either the existing note or a proposal.
// It is meant to run once per window, since the combo is added to without being cleared.
bool FAutoGenBolla::PreparaBolla() {
    m_causali = CausaliBolla(db());
    if (m_causali.isEmpty()) {
        ui::prompter().msgBox(
            QStringLiteral("Non sono state definite causali di magazzino che prevedono "
                           "l'emissione di un DDT verso un cliente con movimentazione in uscita.\r"
                           "Impossibile proseguire."),
            ui::vbCritical, QStringLiteral("Attenzione !"));
        return false;
    }
    // The description is what the user sees and the code travels as item data, which mostra and
    // dati use to identify the causal.
    for (const Causale& c : m_causali) m_causale->addItem(c.DESCR, c.COD);
    // The stock:: qualifier is needed because the member function of the same name hides the free
    // one.
    const Preparazione p = stock::PreparaBolla(db(), *m_origine.testata, m_causali, datiIni(),
                                               vb::Clock::instance().now());
    mostra(p.dati);
    // Exactly one of the two action buttons ends up enabled: generate for a new note, print for an
    // existing one. With an existing note the boxes are locked too, so the key that stampa builds
    // from them stays the one loaded. The close button is not in the list and keeps working.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_bolnum, m_boldate, m_causale, m_ecaustrasp, m_easpetto, m_encolli, m_evettore,
             m_edataini, m_eoraini, m_mezzo[0], m_mezzo[1], m_mezzo[2], m_option[0], m_option[1],
             m_okBol})
        w->setEnabled(!p.esistente);
    m_stabol->setEnabled(p.esistente);
    return true;
}

void FAutoGenBolla::mostra(const DatiBolla& d) {
    m_bolnum->setText(d.numero);
    m_boldate->setText(d.data);
    int indice = m_causale->findData(d.causale.COD);
    // An existing note may carry a causal that the filtered list lacks. It is appended so that it
    // can be shown. With no valid causal the index stays -1 and nothing is selected.
    if (indice < 0 && d.causale.valida()) {
        m_causale->addItem(d.causale.DESCR, d.causale.COD);
        indice = m_causale->count() - 1;
    }
    m_causale->setCurrentIndex(indice);
    m_ecaustrasp->setText(d.causTrasp);
    m_easpetto->setText(d.aspetto);
    m_encolli->setText(d.nColli);
    m_evettore->setText(d.vettore);
    m_edataini->setText(d.dataIni);
    m_eoraini->setText(d.oraIni);
    // A value of -1 leaves the transport buttons as they are, which in a fresh window means none
    // is checked.
    if (d.mezzo >= 0 && d.mezzo < 3) m_mezzo[d.mezzo]->setChecked(true);
}

// The reverse of mostra: the texts are taken as typed, without trimming or checking, because
// ControllaBolla judges them later.
DatiBolla FAutoGenBolla::dati() const {
    DatiBolla d;
    d.numero = m_bolnum->text();
    d.data = m_boldate->text();
    const int i = m_causale->currentIndex();
    if (i >= 0 && !m_causale->currentText().isEmpty()) {
        const QString cod = m_causale->itemData(i).toString();
        for (const Causale& c : m_causali)
            if (c.COD == cod) d.causale = c;
        // A causal that mostra appended is in the combo but not in m_causali, so it is rebuilt
        // from the item's code and caption.
        if (!d.causale.valida()) d.causale = {cod, m_causale->currentText()};
    }
    d.causTrasp = m_ecaustrasp->text();
    d.aspetto = m_easpetto->text();
    d.nColli = m_encolli->text();
    d.vettore = m_evettore->text();
    d.dataIni = m_edataini->text();
    d.oraIni = m_eoraini->text();
    for (int k = 0; k < 3; ++k)
        if (m_mezzo[k]->isChecked()) d.mezzo = k;
    return d;
}

// A refusal or a database error leaves the window open with the boxes as typed, so the user can
// correct them and try again. Only a completed generation closes it.
void FAutoGenBolla::genera() {
    Generazione g;
    try {
        g = GeneraBollaDaDocumento(db(), m_origine, dati(), settings::ParametriIni.MultiDitta,
                                   datiIni());
    } catch (const ordivo::Error&) {
        // Nothing was written: the window stays for another try.
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    if (!g.esito.ok) {
        ui::prompter().msgBox(g.esito.messaggio, g.esito.icona);
        return;
    }
    // The stock warnings arrive after the note is stored, so they inform without offering a way to
    // stop it.
    for (const QString& avviso : g.avvisi) ui::prompter().msgBox(avviso, ui::vbInformation);
    apriBolla(g.chiave);
    accept();
}

// Searches with the key the boxes hold: causal, date, client and number, in the order of the
// condition's placeholders. The client comes from the document's header because no box shows it.
void FAutoGenBolla::stampa() {
    const DatiBolla d = dati();
    const std::optional<QDate> data = dataDaTesto(d.data);
    db::Recordset rs;
    // A date that cannot be read leaves the recordset closed, and the test below then treats it
    // like a note that was not found.
    if (data)
        rs = db().openRecordset(
            "SELECT * FROM MOVMAG WHERE " + condizioneChiave(), db::RecordsetType::Dynaset,
            {d.causale.COD, valoreData(*data), testo(m_origine.testata->value("CODCLI")), d.numero});
    if (!rs.isOpen() || rs.eof()) {
        ui::prompter().msgBox(QStringLiteral("Non è stata ancora generata la bolla da stampare."),
                              ui::vbInformation);
        return;
    }
    apriBolla(chiaveDi(rs));
}

// Reads the note again by its key as an updatable set. If no row has that key, it returns without
// a message.
void FAutoGenBolla::apriBolla(const ChiaveDoc& chiave) {
    db::DataSource bolla;
    bolla.setRecordset(db().openRecordset("SELECT * FROM MOVMAG WHERE " + condizioneChiave(),
                                          db::RecordsetType::Dynaset, valoriChiave(chiave)));
    if (bolla.recordset().eof()) return;
    // With a database of its own, this window opens a separate note window on that database; the
    // shared instance serves only the main archive.
    if (m_db) {
        MOVMAGD finestra(m_db, this);
        finestra.Apri(bolla);
    } else {
        MOVMAGD::instance().Apri(bolla);
    }
}

}  // namespace ordivo::stock
