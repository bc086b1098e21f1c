// The reprint window of cheque dispatch lists.
#include "accounts/collections/RDistInc.h"

#include "accounts/collections/DistintaAssegniStampa.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Lets the user pick a firm, one of its sent lists and an agency heading, and prints that list
// again. The constructor loads the firms and agencies and selects the first firm; from then on a
// pick in the firm box runs scegliDitta, which refills the list box through mostraDistinta. The
// combo boxes hold only texts, so their row numbers serve as indexes into m_ditte and m_distinte,
// and box and list must always be filled in the same order. Database errors are shown in a message
// and do not leave the window's methods as ordivo::Error from the firm and list queries.
const QList<common::TastoScheda> kTasti = {
    {"Stampa", "Stampa", "Anteprima di stampa"},
    {"Annulla", "Annulla", "Annulla ristampa distinte"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

}  // namespace

void RDistInc::Apri(QWidget* parent) {
    // The window is built before the check because its constructor is what reads the firms. If
    // that reading fails, m_ditte is empty too, and this message follows the one with the error.
    RDistInc finestra(common::DbPrincipale, parent);
    if (finestra.m_ditte.isEmpty()) {
        ui::prompter().msgBox(QString::fromUtf8(kNessunaAzienda), ui::vbOKOnly);
        return;
    }
    finestra.exec();
}

RDistInc::RDistInc(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("RDistInc"));
    setWindowTitle(QStringLiteral("Ristampa distinte incassi "));
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Menu ristampa distinte incassi"), this);
    titolo->setObjectName(QStringLiteral("PanelTop"));
    l->addWidget(titolo);
    l->addWidget(common::createKeyedToolbar(
        this, kTasti, [](const QString&) { return true; },
        [this](const QString& chiave) {
            // Annulla and Exit have no branch of their own and both end in close.
            if (chiave == u"Stampa") Stampa();
            else if (chiave == u"Help") common::ApriGuida(QStringLiteral("mandanti.htm"));
            else close();
        }));
    l->addWidget(new QLabel(QStringLiteral("Intestazione Agenzia"), this));
    TxtAgenz = new QPlainTextEdit(this);
    TxtAgenz->setObjectName(QStringLiteral("TxtAgenz"));
    l->addWidget(TxtAgenz);
    auto* navigatore = new QHBoxLayout;
    common::addNavigatorButtons(
        navigatore, this, new QLabel(this),
        {QStringLiteral("DtAgenzMove0"), QStringLiteral("DtAgenzMove1"),
         QStringLiteral("DtAgenzMove2"), QStringLiteral("DtAgenzMove3")},
        [this](common::NavigatorStep passo) { muoviAgenzia(int(passo)); });
    l->addLayout(navigatore);
    auto* ditta = new QHBoxLayout;
    ditta->addWidget(new QLabel(QStringLiteral("Ditta:"), this));
    DBCombo1 = new QComboBox(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    ditta->addWidget(DBCombo1, 1);
    l->addLayout(ditta);
    auto* distinta = new QHBoxLayout;
    distinta->addWidget(new QLabel(QStringLiteral("Numero della distinta:"), this));
    DbCmbDist = new QComboBox(this);
    DbCmbDist->setObjectName(QStringLiteral("DbCmbDist"));
    distinta->addWidget(DbCmbDist, 1);
    l->addLayout(distinta);
    ChkNote = new QCheckBox(QStringLiteral("Visualizza note dettagliate incassi"), this);
    ChkNote->setObjectName(QStringLiteral("ChkNote"));
    l->addWidget(ChkNote);
    resize(560, 420);
    common::CentraForm(*this);

    // Every pick in the firm box, even of the same firm, goes back to its newest list.
    connect(DBCombo1, &QComboBox::activated, this, [this] { scegliDitta(); });
    // The widgets all exist by now, as the calls below fill them. If the agencies cannot be read
    // after the firms were, the window still opens: m_agenzie stays closed, which muoviAgenzia
    // checks, and the list box is filled at the next pick of a firm.
    try {
        m_ditte = DitteAttive(m_db);
        for (const DittaElenco& d : std::as_const(m_ditte)) DBCombo1->addItem(d.ragSoc);
        // Leaves early with nothing loaded; Apri then tells the user instead of showing the
        // window.
        if (m_ditte.isEmpty()) return;
        DBCombo1->setCurrentIndex(0);
        m_agenzie = m_db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA ORDER BY RAG"),
                                       db::RecordsetType::Snapshot);
        // The edit box breaks lines with a bare line feed, while the heading comes with CR LF;
        // Stampa turns them back.
        TxtAgenz->setPlainText(
            IntestazioneAgenzia(m_agenzie).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Setting the index from code does not emit activated, so the first firm's lists have to
        // be asked for here.
        scegliDitta();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void RDistInc::scegliDitta() {
    const int i = DBCombo1->currentIndex();
    // Both are emptied before the query, so when it fails the previous firm's lists are not left
    // on offer.
    DbCmbDist->clear();
    m_distinte.clear();
    if (i >= 0 && i < m_ditte.size()) {
        try {
            m_distinte = DistinteInviate(m_db, m_ditte[i].cod);
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
    }
    for (const DistintaElencata& d : std::as_const(m_distinte)) DbCmbDist->addItem(d.descrizione);
    mostraDistinta();
}

void RDistInc::mostraDistinta() {
    // Index 0 is the newest list, by the order of DistinteInviate; -1 leaves the box without a
    // choice, and it is disabled as well.
    DbCmbDist->setCurrentIndex(m_distinte.isEmpty() ? -1 : 0);
    DbCmbDist->setEnabled(!m_distinte.isEmpty());
}

void RDistInc::muoviAgenzia(int passo) {
    // Covers both agencies that could not be read and an empty table, where no move would find a
    // row.
    if (!m_agenzie.isOpen() || m_agenzie.recordCount() == 0) return;
    switch (common::NavigatorStep(passo)) {
    case common::NavigatorStep::First: m_agenzie.moveFirst(); break;
    case common::NavigatorStep::Previous:
        m_agenzie.movePrevious();
        // Stepping past either end leaves no current row to read the heading from, so the cursor
        // is put back on the first or last agency and the buttons simply stop there.
        if (m_agenzie.bof()) m_agenzie.moveFirst();
        break;
    case common::NavigatorStep::Next:
        m_agenzie.moveNext();
        if (m_agenzie.eof()) m_agenzie.moveLast();
        break;
    case common::NavigatorStep::Last: m_agenzie.moveLast(); break;
    }
    // Replaces the whole text, including anything the user has typed into the heading.
    TxtAgenz->setPlainText(
        IntestazioneAgenzia(m_agenzie).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void RDistInc::Stampa() {
    const int i = DbCmbDist->currentIndex();
    // The index is checked as well as the text, since it is used on m_distinte below; an empty box
    // gives -1.
    if (DbCmbDist->currentText().trimmed().isEmpty() || i < 0 || i >= m_distinte.size()) {
        ui::prompter().msgBox(QStringLiteral("Numero distinta non specificato"), ui::vbOKOnly);
        return;
    }
    // Blocks further clicks while the list is being printed. The catch lets the code reach the
    // line that enables the window again after a printing error.
    setEnabled(false);
    try {
        RistampaDistintaAssegni(m_distinte[i].distinta,
                                TxtAgenz->toPlainText().replace(u'\n', QStringLiteral("\r\n")),
                                ChkNote->isChecked());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Errore durante la stampa\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
    setEnabled(true);
}

}  // namespace ordivo::accounts
