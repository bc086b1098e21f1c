// The folder switch happens only with no other window on the data; the SQL editor opens from
// the hint behind the installation's access code.
#include "maintenance/Path.h"

#include "maintenance/FTabelle.h"
#include "maintenance/PathLogic.h"

#include "common/CentraForm.h"
#include "common/DirSelector.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::maintenance {

namespace {

// Lets the user pick the archive folder and carries out the decision taken in PathLogic. Apri
// stores the hooks and runs the dialog; Ok_Click hands the typed text to ConfermaPercorso and,
// when the answer is Cambia, has CambiaCartellaArchivi swap the shared common::DbPrincipale. A
// refused choice keeps the window open, while the other outcomes end in accept. Closing passes
// through done, which makes a last attempt to have the archive open.
QString senzaSeparatore(QString cartella)
{
    while (cartella.size() > 1 && cartella.endsWith(u'/'))
        cartella.chop(1);
    return cartella;
}

// This window is itself loaded when the test runs, so its own name has to be left out along with
// the main one; otherwise the answer would be true on each call and a switch would always be
// deferred.
bool altreFinestre()
{
    for (const QString& nome : ui::loadedWindowNames())
        if (nome != QLatin1String("AAMain") && nome != QLatin1String("Path"))
            return true;
    return false;
}

// Form_Load puts this text in the combo and Ok_Click passes it again for comparison. Both must use
// the same form, or an untouched window would look like a change of folder.
QString inUso()
{
    return schema::mainArchiveOnServer() ? db::shownLocation(settings::ServerArchive)
                                         : settings::PathArchivi;
}

}  // namespace

Path::Path(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Path"));
    setWindowTitle(QStringLiteral("Directory archivi"));
    auto* programma = new QLineEdit(senzaSeparatore(settings::PathProgramma), this);
    programma->setObjectName(QStringLiteral("Text1"));
    programma->setReadOnly(true);
    cmbPath = new QComboBox(this);
    cmbPath->setObjectName(QStringLiteral("cmbPath"));
    cmbPath->setEditable(true);
    // Without this, pressing Enter in the editable combo would add the typed text to the list,
    // which should show only the recent folders of the settings file.
    cmbPath->setInsertPolicy(QComboBox::NoInsert);
    auto* PulsSfoglia = new QPushButton(QStringLiteral("Sfoglia"), this);
    PulsSfoglia->setObjectName(QStringLiteral("PulsSfoglia"));
    // Buttons in a dialog are auto-default unless told otherwise, and would take the Enter key
    // when focused. Here and on Annulla this is turned off, so Enter stays with Ok.
    PulsSfoglia->setAutoDefault(false);
    Label2 = new QLabel(QStringLiteral(
        "Suggerimento: modificare il percorso archivi solamente nel caso di utilizzo in rete per "
        "indicare la localizzazione dati su un file server. Dopo la modifica è consigliabile "
        "riavviare il programma."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // QLabel has no double-click signal, so the hidden way to the SQL editor is caught in
    // eventFilter.
    Label2->installEventFilter(this);
    auto* Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    auto* Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Annulla->setObjectName(QStringLiteral("Annulla"));
    Annulla->setAutoDefault(false);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel(QStringLiteral("Il programma è installato nella cartella:"),
                                  this), 0, 0, 1, 2);
    griglia->addWidget(programma, 1, 0, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Gli archivi in uso sono nella cartella:"),
                                  this), 2, 0, 1, 2);
    griglia->addWidget(cmbPath, 3, 0);
    griglia->addWidget(PulsSfoglia, 3, 1);
    griglia->addWidget(Label2, 4, 0, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Ok);
    pulsanti->addWidget(Annulla);
    griglia->addLayout(pulsanti, 5, 0, 1, 2);
    setMinimumWidth(520);

    connect(PulsSfoglia, &QPushButton::clicked, this, [this] { PulsSfoglia_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Annulla, &QPushButton::clicked, this, &Path::reject);
    // Comes last because it fills cmbPath, which must exist by then.
    Form_Load();
}

// The hooks are set before exec because Ok_Click reads them while the dialog runs. caricadati is
// called after any closing, Annulla included, not just after a switch.
void Path::Apri(const schema::UpgradeHooks& hooks, std::function<void()> caricadati,
                const schema::ImportaJetHooks& importaJet)
{
    Path& window = ui::SharedInstance<Path>::get();
    window.m_hooks = hooks;
    window.m_importaJet = importaJet;
    window.exec();
    if (caricadati)
        caricadati();
}

void Path::Form_Load()
{
    const settings::ProfileFile ini(settings::FileIni);
    for (const QString& cartella : LeggiPercorsiRecenti(ini))
        if (!cartella.isEmpty())
            cmbPath->addItem(cartella);
    // Set after the items: adding the first one to an empty combo makes it current and puts its
    // text in the edit field, which would hide the folder really in use.
    cmbPath->setEditText(inUso());
}

void Path::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
}

bool Path::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed, then passed on to the base class, so the label still handles it
    // as usual.
    if (watched == Label2 && event->type() == QEvent::MouseButtonDblClick)
        Label2_DblClick();
    return QDialog::eventFilter(watched, event);
}

void Path::PulsSfoglia_Click()
{
    const QString scelta = common::DirSelector().Apri(
        QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    // An empty result leaves the combo text as it was. A chosen folder is only typed in here;
    // nothing is checked or stored until OK.
    if (!scelta.isEmpty())
        cmbPath->setEditText(scelta);
}

// The settings are written inside ConfermaPercorso, so by the time azione is examined a new folder
// is already stored for Differito and Cambia. Only the switch itself is left to do here.
void Path::Ok_Click()
{
    settings::ProfileFile ini(settings::FileIni);
    const EsitoPath esito = ConfermaPercorso(ini, cmbPath->currentText(), inUso(),
                                             altreFinestre(), schema::mainArchiveOnServer());
    switch (esito.azione) {
    case AzionePath::Errore:
    case AzionePath::Rifiutato:
        ui::prompter().msgBox(esito.messaggio, ui::vbOKOnly);
        cmbPath->setFocus();
        // Returning without accept keeps the dialog open with the typed text, ready to be
        // corrected.
        return;
    case AzionePath::Differito:
        ui::prompter().msgBox(esito.messaggio, ui::vbInformation);
        break;
    case AzionePath::Cambia: {
        const schema::UpgradeHooks hooks = m_hooks;
        const EsitoCambio cambio = CambiaCartellaArchivi(
            common::DbPrincipale, ini, esito.cartella, [&hooks](db::Database& db) {
                // Errors must be caught inside the callback: CambiaCartellaArchivi calls it
                // outside its own try block, so one that escaped would leave Ok_Click before
                // accept.
                try {
                    schema::AggiornaArchivi(db, ui::prompter(), hooks);
                } catch (const ordivo::Error& e) {
                    // The archive stays open as it is; the upgrade runs again at the next start.
                    ui::prompter().msgBox(QStringLiteral("Si è verificato l'errore n.")
                                              + QString::number(e.number()) + QStringLiteral(" - ")
                                              + QString::fromUtf8(e.what()),
                                          ui::vbOKOnly);
                }
            }, ui::prompter(), m_importaJet);
        if (cambio.rifiutato) {
            // As for a folder without an archive: the window stays, the folder in use with it.
            cmbPath->setFocus();
            return;
        }
        // A message here means the new archive did not open. The window closes all the same,
        // because the function has already gone back to the previous folder.
        if (!cambio.messaggio.isEmpty())
            ui::prompter().msgBox(cambio.messaggio, ui::vbCritical);
        break;
    }
    case AzionePath::Chiudi:
        break;
    }
    accept();
}

// QDialog's accept and reject both end here, which makes it the one place that covers OK, Annulla
// and the title bar's close button. It matters when CambiaCartellaArchivi could reopen neither the
// new archive nor the previous one: DbPrincipale is then closed, and this is one more try.
void Path::done(int result)
{
    // However the window closes, the archive of the folder in use is open again.
    if (!common::DbPrincipale.isOpen()) {
        try {
            common::DbPrincipale = db::Database::open(schema::mainArchivePath());
        } catch (const ordivo::Error&) {
            // Left closed, as the start-up would find it; the next window reports it.
        }
    }
    QDialog::done(result);
}

void Path::Label2_DblClick()
{
    // The first three double clicks only count: 1, 2 and 3 are below 4. The fourth goes on and
    // resets the counter, so after a wrong or cancelled answer four more are needed.
    if (++m_doppiClic < 4)
        return;
    m_doppiClic = 0;
    const std::optional<QString> risposta = ui::prompter().inputBox(
        QStringLiteral("Password ?"), QStringLiteral("Accesso Editor SQL"), QString());
    // A cancelled box gives no value and a confirmed blank one gives an empty string; both end
    // quietly, as does a wrong code below.
    if (!risposta || risposta->isEmpty())
        return;
    if (!CodiceEditorValido(settings::ProfileFile(settings::FileIni), *risposta))
        return;
    FTabelle editor(this);
    editor.exec();
}

}  // namespace ordivo::maintenance
