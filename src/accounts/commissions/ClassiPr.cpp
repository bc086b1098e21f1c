// Commission classes window: the switch, the kind and its selector, the band grid, class files
// and the firm's setting written at closing.
#include "accounts/commissions/ClassiPr.h"

#include "accounts/commissions/ClassiPrGriglia.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Runs a modal editor for one firm's commission classes, one stored row of cells at a time. Apri
// takes the firm's recordset, and the first show event starts the load: ImpostaSelezione fills the
// selector and CaricaClassi reads the row for the chosen key. What is on screen is remembered in
// m_mostrata, m_tipoMostrato and m_indiceMostrato, so salvaPendente can still write the edited row
// after the user has moved the controls. A change of selection must call salvaPendente before
// CaricaClassi, because loading drops the edited flag. Closing goes through done, which saves and
// then updates the firm's CLASSIPROV.
QPushButton* pulsante(const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// Shared by saving and opening, so both dialogs offer the same filter and extension; salvaFile
// adds the overwrite question on its own copy.
ui::FileDialogRequest richiestaFile()
{
    ui::FileDialogRequest r;
    r.title = kTitoloFileClassi;
    r.filter = kFiltroFileClassi;
    r.defaultExt = QStringLiteral("clx");
    return r;
}

}  // namespace

ClassiPr& ClassiPr::instance() { return ui::SharedInstance<ClassiPr>::get(); }

ClassiPr::ClassiPr(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("ClassiPr"));
    setWindowTitle(QStringLiteral("Gestione provvigioni per classi di sconto / prezzo"));
    creaControlli();
}

// A window built without a database works on the shared common::DbPrincipale, looked up again at
// each call.
db::Database& ClassiPr::db() { return m_db ? *m_db : common::DbPrincipale; }

void ClassiPr::creaControlli()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(creaImpostazioni());
    m_frameGriglia = new QGroupBox(QStringLiteral("Dettaglio suddivisione per classi"));
    m_frameGriglia->setObjectName(QStringLiteral("FrameGriglia"));
    auto* frame = new QVBoxLayout(m_frameGriglia);
    m_griglia = new ClassiPrGriglia;
    frame->addWidget(m_griglia);
    auto* tasti = new QHBoxLayout;
    m_copiaPuls = pulsante("Copia", QStringLiteral("Copia"));
    m_incollaPuls = pulsante("Incolla", QStringLiteral("Incolla"));
    m_azzeraPuls = pulsante("Azzera", QStringLiteral("Azzera"));
    for (QPushButton* b : {m_copiaPuls, m_incollaPuls, m_azzeraPuls})
        tasti->addWidget(b);
    tasti->addStretch();
    frame->addLayout(tasti);
    layout->addWidget(m_frameGriglia, 1);
    layout->addWidget(creaPulsanti());

    // An edit counts as pending only when a stored row is behind the grid; without one there is
    // nothing to update.
    m_griglia->modificata = [this] { m_modificata = m_rigaPresente; };
    m_griglia->lasciataNonNumerica = [this](QLineEdit* box) {
        ui::prompter().msgBox(kMsgNonNumerico);
        box->setFocus();
    };
    connect(m_copiaPuls, &QPushButton::clicked, this, [this] { esegui([this] { copia(); }); });
    connect(m_incollaPuls, &QPushButton::clicked, this, [this] { esegui([this] { incolla(); }); });
    connect(m_azzeraPuls, &QPushButton::clicked, this, [this] { esegui([this] { azzera(); }); });
}

QWidget* ClassiPr::creaImpostazioni()
{
    auto* box = new QGroupBox(QStringLiteral("Impostazioni generali"));
    auto* l = new QVBoxLayout(box);
    auto* ditta = new QHBoxLayout;
    ditta->addWidget(new QLabel(QStringLiteral("Ditta:")));
    m_ragSoc = new QLabel;
    m_ragSoc->setObjectName(QStringLiteral("LblRagSoc"));
    ditta->addWidget(m_ragSoc, 1);
    l->addLayout(ditta);
    Check1 = new QCheckBox(QStringLiteral("Gestione provvigioni per classi di sconto"));
    Check1->setObjectName(QStringLiteral("Check1"));
    l->addWidget(Check1);
    auto* tipi = new QHBoxLayout;
    OptDitta = new QRadioButton(QStringLiteral("Per Ditta"));
    OptDitta->setObjectName(QStringLiteral("OptDitta"));
    Optlinea = new QRadioButton(QStringLiteral("Per Linea"));
    Optlinea->setObjectName(QStringLiteral("Optlinea"));
    Optprodot = new QRadioButton(QStringLiteral("Per Prodotto"));
    Optprodot->setObjectName(QStringLiteral("Optprodot"));
    for (QRadioButton* r : {OptDitta, Optlinea, Optprodot}) {
        tipi->addWidget(r);
        // The clicked signal comes from the user and not from setChecked, so impostaTipo can move
        // the buttons without starting another selection.
        connect(r, &QRadioButton::clicked, this, [this] { esegui([this] { ImpostaSelezione(); }); });
    }
    OptPrezzi = new QCheckBox(QStringLiteral("Lavora con prezzi netti e non con sconti"));
    OptPrezzi->setObjectName(QStringLiteral("OptPrezzi"));
    tipi->addWidget(OptPrezzi);
    l->addLayout(tipi);
    auto* selettore = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Linea/Prodotto"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    PulsAzzera = pulsante("PulsAzzera", QStringLiteral("Azzera Tutto"));
    selettore->addWidget(Label3);
    selettore->addWidget(Combo1, 1);
    selettore->addWidget(PulsAzzera);
    l->addLayout(selettore);
    connect(Check1, &QCheckBox::clicked, this, [this] { esegui([this] { Check1_Click(); }); });
    connect(OptPrezzi, &QCheckBox::clicked, this, [this] { esegui([this] { OptPrezzi_Click(); }); });
    // The activated signal is sent after the index has changed and not for setCurrentIndex. The
    // save therefore has to use the remembered key, and putting the old index back does not come
    // round to this slot again.
    connect(Combo1, &QComboBox::activated, this, [this] {
        esegui([this] {
            if (!salvaPendente())
                ripristinaSelezione();
            else
                CaricaClassi();
        });
    });
    connect(PulsAzzera, &QPushButton::clicked, this,
            [this] { esegui([this] { PulsAzzera_Click(); }); });
    return box;
}

QWidget* ClassiPr::creaPulsanti()
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    btSave = pulsante("btSave", QStringLiteral("Salva suddivisione a video classi con nome"));
    btRecupera = pulsante("btRecupera", QStringLiteral("Preleva suddivisione precdentemente salvata"));
    btImposta = pulsante("btImposta", QStringLiteral("Crea classi"));
    btAnnulla = pulsante("btAnnulla", QStringLiteral("Annulla classi"));
    Command12 = pulsante("Command12", QStringLiteral("Chiudi"));
    for (QPushButton* b : {btSave, btRecupera, btImposta, btAnnulla, Command12})
        l->addWidget(b);
    connect(btSave, &QPushButton::clicked, this, [this] { esegui([this] { salvaFile(); }); });
    connect(btRecupera, &QPushButton::clicked, this, [this] { esegui([this] { recuperaFile(); }); });
    connect(btImposta, &QPushButton::clicked, this, [this] { esegui([this] { btImposta_Click(); }); });
    connect(btAnnulla, &QPushButton::clicked, this, [this] { esegui([this] { btAnnulla_Click(); }); });
    // Not wrapped in esegui, because accept ends in done, which guards its own database work.
    connect(Command12, &QPushButton::clicked, this, [this] { accept(); });
    return w;
}

// Qt does not support exceptions leaving a slot, so the button actions run through here. The wait
// cursor is switched off before the report, in case the action failed while it was on.
void ClassiPr::esegui(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const std::exception&) {
        ui::ImpostaClessidra(false);
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

// The recordset is kept by pointer until done writes to it, so it must stay alive and on the same
// firm for as long as exec runs.
void ClassiPr::Apri(db::Recordset& pRsForn)
{
    ui::ImpostaClessidra(true);
    // Must be set before Check1_Click below: it keeps that call from saving or loading until the
    // window is shown.
    m_inCaricamento = true;
    m_rsForn = &pRsForn;
    m_ditta = pRsForn.value(QStringLiteral("COD")).toString();
    m_ragSoc->setText(pRsForn.value(QStringLiteral("RAGSOC")).toString());
    // The same instance can be opened again for another firm, so the copied cells, the shown key
    // and the edit flags of the previous run are cleared here.
    m_copia.reset();
    m_incollaPuls->setEnabled(false);
    m_mostrata.reset();
    m_rigaPresente = m_modificata = false;
    m_selettore.clear();
    Combo1->clear();
    m_griglia->nascondi();
    const QString classi = pRsForn.value(QStringLiteral("CLASSIPROV")).toString();
    // A blank field, such as two spaces, reaches ClassiAttive as a null string, while the kind is
    // worked out from the text as read.
    Check1->setChecked(ClassiAttive(classi.trimmed().isEmpty() ? QString() : classi));
    impostaTipo(TipoDaClassiProv(classi));
    Check1_Click();  // the dependent controls only: the loading flag holds the selection back
    ui::ImpostaClessidra(false);
    common::CentraForm(*this);
    exec();
}

void ClassiPr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_inCaricamento)
        return;
    // Only at the first showing: later activations (after a message box) must not reload.
    m_inCaricamento = false;
    // The loading flag has to be down by now, since ImpostaSelezione returns at once while it is
    // set. With the switch off nothing is read.
    if (Check1->isChecked())
        esegui([this] { ImpostaSelezione(); });
}

TipoClassi ClassiPr::tipoScelto() const
{
    if (Optlinea->isChecked())
        return TipoClassi::Linea;
    if (Optprodot->isChecked())
        return TipoClassi::Prodotto;
    // Also the answer when none of the three buttons is checked.
    return TipoClassi::Ditta;
}

void ClassiPr::impostaTipo(TipoClassi t)
{
    (t == TipoClassi::Linea ? Optlinea : t == TipoClassi::Prodotto ? Optprodot : OptDitta)
        ->setChecked(true);
}

// Net prices exist for products alone: with OptPrezzi ticked but Linea chosen this is false.
bool ClassiPr::modoPrezzi() const
{
    return tipoScelto() == TipoClassi::Prodotto && OptPrezzi->isChecked();
}

// Reads the controls as they stand now, which during a change of selection is already the new key
// and not the one on screen.
std::optional<ChiaveClassi> ClassiPr::chiaveSelezione() const
{
    const TipoClassi t = tipoScelto();
    // At firm level there is no selector, so the firm's code fills both the firm and the item part
    // of the key.
    if (t == TipoClassi::Ditta)
        return ChiaveClassi{m_ditta, t, m_ditta};
    // Combo1 shows descriptions and m_selettore holds the codes at the same positions, so the two
    // must be filled together and in the same order. An empty selector has index -1 and gives no
    // key.
    const int i = Combo1->currentIndex();
    if (i < 0 || i >= m_selettore.size())
        return std::nullopt;
    return ChiaveClassi{m_ditta, t, m_selettore[i].codice};
}

void ClassiPr::Check1_Click()
{
    const bool attivo = Check1->isChecked();
    // Switching off hides the grid, so pending edits are saved first; if the save is refused the
    // box is ticked again and nothing else changes.
    if (!attivo && !m_inCaricamento && !salvaPendente()) {
        Check1->setChecked(true);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{OptDitta, Optlinea, Optprodot, Combo1,
                                                      Label3, btImposta, btAnnulla})
        w->setEnabled(attivo);
    m_frameGriglia->setVisible(attivo);
    // Forgetting the shown row means a later done finds nothing to save; the stored classes
    // themselves are not deleted here.
    if (!attivo) {
        m_rigaPresente = m_modificata = false;
        m_mostrata.reset();
        return;
    }
    // Comes after the enabling above because it narrows it again: for Ditta it disables Combo1 and
    // Label3.
    ImpostaSelezione();
}

void ClassiPr::ImpostaSelezione()
{
    if (m_inCaricamento)
        return;
    // Must come before Combo1 is cleared: going back to the shown row needs the old items and
    // their indexes still in place.
    if (!salvaPendente()) {
        ripristinaSelezione();
        return;
    }
    const TipoClassi t = tipoScelto();
    OptPrezzi->setEnabled(t == TipoClassi::Prodotto);
    Combo1->clear();
    m_selettore.clear();
    if (t == TipoClassi::Prodotto) {
        m_selettore = ElencoProdottiDitta(db(), m_ditta);
        // A firm without products falls back to Ditta and starts over. The second call cannot
        // reach this branch again, and its save has nothing to do because the first one has
        // already passed.
        if (m_selettore.isEmpty()) {
            ui::prompter().msgBox(kMsgNessunProdotto);
            impostaTipo(TipoClassi::Ditta);
            ImpostaSelezione();
            return;
        }
    } else if (t == TipoClassi::Linea) {
        m_selettore = ElencoLinee(db());
    }
    for (const VoceSelettore& v : std::as_const(m_selettore))
        Combo1->addItem(v.descr);
    // The index must be set before CaricaClassi, which builds its key from it. With no lines to
    // offer it is -1, and CaricaClassi then shows no row and disables btImposta.
    Combo1->setCurrentIndex(m_selettore.isEmpty() ? -1 : 0);
    Combo1->setEnabled(t != TipoClassi::Ditta);
    Label3->setEnabled(t != TipoClassi::Ditta);
    Label3->setText(t == TipoClassi::Linea     ? QStringLiteral("Linea:")
                    : t == TipoClassi::Prodotto ? QStringLiteral("Prodotto:")
                                                : QStringLiteral("Linea/Prodotto"));
    CaricaClassi();
}

// Does not save: edits still pending when this is called are lost, so callers save them first or
// drop them on purpose.
void ClassiPr::CaricaClassi()
{
    m_griglia->nascondi();
    // These three are taken together as the record of what is on screen; salvaPendente and
    // ripristinaSelezione rely on them matching each other.
    m_mostrata = chiaveSelezione();
    m_tipoMostrato = tipoScelto();
    m_indiceMostrato = Combo1->currentIndex();
    m_modificata = false;
    const std::optional<RigaClassi> riga = m_mostrata ? CercaClassi(db(), *m_mostrata) : std::nullopt;
    m_rigaPresente = riga.has_value();
    btImposta->setEnabled(Check1->isChecked() && m_mostrata.has_value());
    m_copiaPuls->setEnabled(m_rigaPresente);
    m_azzeraPuls->setEnabled(m_rigaPresente);
    if (!riga) {
        btImposta->setText(QStringLiteral("Crea classi"));
        OptPrezzi->setChecked(false);
        return;
    }
    m_griglia->setCaselle(riga->caselle);
    // Type "N" always means net prices; type "P" does only if the first band has a price, so a
    // first price of 12 ticks the box and 0 leaves it clear.
    OptPrezzi->setChecked(riga->tipo == u"N" ||
                          (riga->tipo == u"P" &&
                           ValoreCasella(riga->caselle[IndiceCasella(1, kPrezzo)]) > 0));
    btImposta->setText(QStringLiteral("Modifica classi"));
    // Has to follow the setting of OptPrezzi, because modoPrezzi reads that box to choose the
    // columns.
    m_griglia->AbilitaColonne(modoPrezzi());
}

// Returns true when the caller may go on, either because nothing was pending or because the row
// was written, and false when SalvaClassi refused. The edited flag is cleared only after a
// successful save, so a refused row stays pending.
bool ClassiPr::salvaPendente()
{
    if (!m_rigaPresente || !m_modificata || !m_mostrata)
        return true;
    // Uses the remembered kind, since the buttons may have moved already. If the user edits a
    // product with net prices and then clicks Linea, modoPrezzi would say false, while this still
    // says true.
    const bool prezzi = m_tipoMostrato == TipoClassi::Prodotto && OptPrezzi->isChecked();
    const std::optional<QString> tipo =
        SalvaClassi(db(), *m_mostrata, m_griglia->caselle(), prezzi, ui::prompter());
    if (!tipo)
        return false;
    // The save can settle on net prices by itself, and the box is brought into line with the type
    // it returned.
    if (*tipo == u"N")
        OptPrezzi->setChecked(true);
    m_modificata = false;
    return true;
}

void ClassiPr::ripristinaSelezione()
{
    // A refused save keeps the row on screen: the selection goes back to it.
    impostaTipo(m_tipoMostrato);
    Combo1->setCurrentIndex(m_indiceMostrato);
}

void ClassiPr::btImposta_Click()
{
    const std::optional<ChiaveClassi> k = chiaveSelezione();
    if (!k)
        return;
    m_griglia->AbilitaColonne(modoPrezzi());
    // An existing row is not created again, so pressing the button as "Modifica classi" leaves its
    // stored values alone. After a creation the reload sets m_rigaPresente and enables the copy
    // and reset buttons.
    if (!m_rigaPresente) {
        CreaClassi(db(), *k, modoPrezzi());
        CaricaClassi();
    }
    m_frameGriglia->setEnabled(true);
}

void ClassiPr::btAnnulla_Click()
{
    if (m_rigaPresente && m_mostrata && DittaHaClassi(db(), m_ditta))
        EliminaClassi(db(), *m_mostrata);
    // Cleared before the reload so that edits to the deleted row are discarded and not saved
    // later.
    m_rigaPresente = m_modificata = false;
    CaricaClassi();
}

void ClassiPr::azzera()
{
    CaselleClassi zeri;
    zeri.fill(QStringLiteral("0"));
    m_griglia->setCaselle(zeri);
    m_griglia->AbilitaColonne(modoPrezzi());
    // The reset button is enabled only with a row present, and in that case this call does not
    // reload, so the zeros stay on screen. They reach the database with the next save, thanks to
    // the flag set below.
    btImposta_Click();
    m_modificata = m_rigaPresente;
}

void ClassiPr::PulsAzzera_Click()
{
    if (ui::prompter().msgBox(kDomandaAzzeraTutto, ui::vbInformation + ui::vbYesNo) == ui::vbNo)
        return;
    EliminaTutteClassi(db(), m_ditta);
    // Must come before Check1_Click, whose switching off would otherwise save the pending edits of
    // a row just deleted.
    m_rigaPresente = m_modificata = false;
    Check1->setChecked(false);
    // Called by hand because setChecked does not emit clicked.
    Check1_Click();
}

void ClassiPr::copia()
{
    // The copy outlives a change of selection, as only Apri clears it, so one item's classes can
    // be pasted into another's.
    m_copia = CopiaCaselle(m_griglia->caselle());
    m_incollaPuls->setEnabled(true);
}

void ClassiPr::incolla()
{
    if (!m_copia)
        return;
    m_griglia->setCaselle(IncollaCaselle(*m_copia));
    // Without a stored row the pasted cells are display only; with one they become a pending edit.
    m_modificata = m_rigaPresente;
}

void ClassiPr::salvaFile()
{
    ui::FileDialogRequest r = richiestaFile();
    r.confirmOverwrite = true;
    const std::optional<QString> percorso = ui::prompter().saveFile(r);
    if (!percorso || percorso->trimmed().isEmpty())
        return;
    // Writes the cells as they are on screen, including edits not yet in the database. The
    // returned value is the error text, empty on success.
    if (const std::optional<QString> errore =
            SalvaFileClassi(NomeFileClassi(*percorso), m_griglia->caselle()))
        ui::prompter().msgBox(QStringLiteral("Impossibile salvare il file ") + *percorso +
                                  QStringLiteral(":\r") + *errore,
                              ui::vbExclamation);
}

void ClassiPr::recuperaFile()
{
    const std::optional<QString> percorso = ui::prompter().openFile(richiestaFile());
    if (!percorso)
        return;
    if (ui::prompter().msgBox(kDomandaRecupera, ui::vbYesNo, QStringLiteral("Attenzione")) ==
            ui::vbNo ||
        percorso->trimmed().isEmpty())
        return;
    QFile file(NomeFileClassi(*percorso));
    std::optional<CaselleClassi> letto;
    // A file that cannot be opened and one that cannot be parsed both leave letto empty and end in
    // the same message. The grid is touched only after the whole file has been read.
    if (file.open(QIODevice::ReadOnly))
        letto = LeggiTestoFileClassi(file.readAll());
    if (!letto) {
        ui::prompter().msgBox(QStringLiteral("Il file ") + *percorso +
                                  QStringLiteral(" non contiene una suddivisione classi valida "
                                                 "(150 righe): i dati a video restano invariati."),
                              ui::vbExclamation);
        return;
    }
    m_griglia->setCaselle(*letto);
    m_modificata = m_rigaPresente;
}

void ClassiPr::OptPrezzi_Click()
{
    // Only a warning when the first band already holds a discount limit above zero; the box keeps
    // its new state.
    if (OptPrezzi->isChecked() && ValoreCasella(m_griglia->testo(IndiceCasella(1, kScMax))) > 0)
        ui::prompter().msgBox(kAvvisoPrezziNetti);
    if (m_rigaPresente)
        m_griglia->AbilitaColonne(modoPrezzi());
}

// QDialog sends accept, reject, Esc and the title bar's close through here, so each of them saves;
// there is no way out that drops the edits silently.
void ClassiPr::done(int result)
{
    // The pending row goes through the save's checks; refused, the window stays open.
    bool salvata = false;
    // The result starts as false, so an exception during the save is reported and also keeps the
    // window open.
    esegui([&] { salvata = salvaPendente(); });
    if (!salvata)
        return;
    // Runs after the row is saved, so a refused save leaves CLASSIPROV untouched. An error in this
    // write is reported, but the window still closes.
    if (m_rsForn) {
        esegui([this] {
            m_rsForn->edit();
            m_rsForn->setValue(QStringLiteral("CLASSIPROV"),
                               ClassiProvDitta(Check1->isChecked(), tipoScelto()));
            m_rsForn->update();
        });
    }
    // The recordset belongs to the caller, so the pointer is dropped as soon as the window is
    // finished with it.
    m_rsForn = nullptr;
    QDialog::done(result);
}

}  // namespace ordivo::accounts
