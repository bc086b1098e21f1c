// The price-list wizard: its field lists, options, analyses and final import on the frame.
#include "exchange/spreadsheet/FImpListExcel.h"

#include "common/ProgramState.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::exchange {

// Reads the price list from the current record and runs the wizard modally. The result is false
// whatever the user did, so it doesn't tell whether anything was imported.
bool FImpListExcel::Apri(db::DataSource& pRsListTag) {
    const db::Recordset& rs = pRsListTag.recordset();
    const auto testo = [&rs](const char* campo) {
        return rs.value(QLatin1String(campo)).toString();
    };
    FImpListExcel w({testo("ID_INTERNO"), testo("CD_DITTA"), testo("CD_LINEA")}, testo("DESCR"),
                    QApplication::activeWindow());
    w.exec();
    return false;
}

// The base class is initialised before m_listino, so the link model reads the firm and line while
// the parameter still holds them. After the move the body must use m_listino.
FImpListExcel::FImpListExcel(ListinoImportato listino, const QString& descrizione,
                             QWidget* parent)
    : ImportWizard(WizardKind::PriceList,
                   LinkModel(WizardKind::PriceList, listino.DittaListino, listino.LineaListino),
                   parent),
      m_listino(std::move(listino)) {
    setObjectName(QStringLiteral("FImpListExcel"));
    creaOpzioni();
    carica(testiWizard(WizardKind::PriceList).caption + descrizione + u']');
}

void FImpListExcel::creaOpzioni() {
    auto* layout = new QVBoxLayout(paginaOpzioni());
    auto* frame = new QGroupBox(paginaOpzioni());
    frame->setObjectName(QStringLiteral("FrmOpz"));
    auto* v = new QVBoxLayout(frame);
    const QString captions[] = {
        QStringLiteral("Importa tutto"),
        QStringLiteral("Importa solo articoli già definiti nel listino principale"),
        QStringLiteral("Importa solo articoli già definiti nel listino corrente")};
    // The index of a button is the option value that opzione() returns and the analyses receive,
    // so reordering the captions changes what each choice does.
    for (int i = 0; i < 3; ++i) {
        m_optSel[size_t(i)] = new QRadioButton(captions[i], frame);
        m_optSel[size_t(i)]->setObjectName(QStringLiteral("OptSel%1").arg(i));
        v->addWidget(m_optSel[size_t(i)]);
    }
    m_optSel[0]->setChecked(true);
    // For the main price list the third choice is disabled, leaving the first two.
    m_optSel[2]->setEnabled(!m_listino.ListinoPrincipale());
    layout->addWidget(frame);
}

int FImpListExcel::opzione() const {
    for (int i = 0; i < 3; ++i)
        if (m_optSel[size_t(i)]->isChecked()) return i;
    return ImportaTutto;
}

void FImpListExcel::PreparaListeCampi() {
    PreparaListeCampiListino(collegamenti(), common::DbPrincipale);
}

void FImpListExcel::Analisi() {
    const DatiAnalisi dati = preparaAnalisi();
    // The fields are kept for the final import, which reads m_campi rather than the lists. An
    // analysis must therefore have run before the transfer.
    m_campi = dati.campi;
    db::Database lavoro = apriDatabaseLavoro();
    ui::WaitCursor busy;
    const AvanzamentoAnalisi avanza = avanzamento();
    // Only a secondary list passes its own IdListino; the main one is analysed without it.
    if (m_listino.ListinoPrincipale())
        AnalisiPrincipale(dati, opzione(), common::DbPrincipale, lavoro, avanza);
    else
        AnalisiListino(dati, m_listino.IdListino, opzione(), common::DbPrincipale, lavoro,
                       avanza);
}

QList<ImportWizard::Trasferimento> FImpListExcel::trasferimenti() {
    // Both steps run, in one transaction, when the first is asked for; the second tells its part.
    Trasferimento prodotti;
    prodotti.etichetta = QStringLiteral("1 ) Trasferimento dati nel listino principale");
    prodotti.problemi = QStringLiteral("Problemi con il trasferimento nel listino principale.");
    // These functions capture the wizard itself, so they may be called only while it exists.
    prodotti.esegui = [this] {
        db::Database lavoro = apriDatabaseLavoro();
        QProgressBar* bar = barraTrasferimenti();
        m_esito = ImportazioneDefinitivaListino(
            common::DbPrincipale, lavoro, m_listino.ListinoPrincipale(), m_campi,
            [bar](int fatte, int totale) {
                // The maximum goes first, because QProgressBar ignores a value outside its range.
                bar->setMaximum(totale);
                bar->setValue(fatte);
            });
        return m_esito->principale;
    };
    // Shared by both steps, as there is one result for the two. It gives an empty text before any
    // run and when no problem was recorded.
    const auto dettaglio = [this] {
        return m_esito && m_esito->problema ? m_esito->problema->testo() : QString();
    };
    prodotti.dettaglio = dettaglio;
    if (m_listino.ListinoPrincipale()) return {prodotti};
    Trasferimento righe;
    righe.etichetta = QStringLiteral("2 ) Trasferimento dati nel listino secondario");
    righe.problemi = QStringLiteral("Problemi con il trasferimento nel listino secondario.");
    // Writes nothing: it only reports the second half of the result stored by the first step, and
    // is false if that step hasn't run.
    righe.esegui = [this] { return m_esito && m_esito->secondario; };
    righe.dettaglio = dettaglio;
    return {prodotti, righe};
}

}  // namespace ordivo::exchange
