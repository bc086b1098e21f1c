// The product's colour rows are written by the grid; DefColorLogic keeps the general table in
// step with them.
#include "masterdata/products/DefColor.h"

#include "masterdata/products/DefColorLogic.h"
#include "masterdata/products/PickGrid.h"
#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

constexpr int kColonnaCodice = 1;
constexpr int kColonnaDescrizione = 2;

}  // namespace

DefColor& DefColor::instance() { return ui::SharedInstance<DefColor>::get(); }

DefColor::DefColor(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    resize(620, 420);
    auto* titolo = new QLabel(QStringLiteral("Menu gestione colori"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    QToolBar* barra = common::createKeyedToolbar(
        this,
        {
            {"Aggiungi", "Aggiungi", "Aggiungi un nuovo colore"},
            {"Elimina", "Elimina", "Elimina il colore"},
            {"AggiungiAll", "Agg. tutti", "Aggiungi tutti i colori"},
            {"Help", "Help", "Help"},
            {"Exit", "Exit", "Exit"},
        },
        [](const QString&) { return true; }, [this](const QString& chiave) { comando(chiave); },
        std::nullopt);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    QList<ui::GridColumn> colonne(3);
    colonne[0].caption = QStringLiteral("Prodotto");
    colonne[0].field = QStringLiteral("IDPROD");
    colonne[0].visible = false;
    colonne[1].caption = QStringLiteral("Cod. colore");
    colonne[1].field = QStringLiteral("IDCOLORE");
    colonne[2].caption = QStringLiteral("Descrizione colore");
    colonne[2].field = QStringLiteral("DESCOLORE");
    m_griglia->setColumns(colonne);
    m_griglia->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    collegaGriglia();
    auto* etichetta =
        new QLabel(QStringLiteral("Modificare il colore selezionato col seguente:"), this);
    etichetta->setObjectName(QStringLiteral("Label2"));
    m_colori = new QComboBox(this);
    m_colori->setObjectName(QStringLiteral("DBCombo1"));
    connect(m_colori, &QComboBox::activated, this, [this](int i) { sceltaDallaLista(i); });
    auto* riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(m_colori, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(barra);
    layout->addWidget(m_griglia, 1);
    layout->addLayout(riga);
    common::CentraForm(*this);
}

db::Database& DefColor::db() { return m_db ? *m_db : common::DbPrincipale; }

void DefColor::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& cella) { controllaCella(cella); };
    h.beforeUpdate = [this](db::Recordset& rs) {
        if (m_descrizioneDaCodice) rs.setValue("DESCOLORE", *m_descrizioneDaCodice);
        m_descrizioneDaCodice.reset();
    };
    h.afterColUpdate = [this](int colonna) {
        if (colonna == kColonnaDescrizione) descrizioneCambiata();
    };
}

// The row's stored value of a field, at the grid's current row.
QString DefColor::valoreRiga(const QString& campo) {
    if (!m_dati.isOpen() || m_griglia->row() < 0) return {};
    db::Recordset& rs = m_dati.recordset();
    rs.setAbsolutePosition(m_griglia->row());
    return rs.value(campo).toString();
}

void DefColor::controllaCella(ui::CellUpdate& cella) {
    m_descrizioneDaCodice.reset();
    const QString codice = cella.column == kColonnaCodice ? cella.newValue.toString()
                                                          : valoreRiga("IDCOLORE");
    if (codice.isEmpty()) return;
    const auto generale = DescrizioneColore(db(), codice);
    if (!generale) {
        if (ui::prompter().msgBox(QString::fromUtf8(kColoreNonDefinito), ui::vbYesNo,
                                  QStringLiteral("Attenzione")) != ui::vbYes) {
            cella.cancel = true;
            return;
        }
        const QString descrizione = cella.column == kColonnaDescrizione
                                        ? cella.newValue.toString()
                                        : valoreRiga("DESCOLORE");
        AggiungiColoreGenerale(db(), codice, descrizione);
    } else if (cella.column == kColonnaCodice) {
        m_descrizioneDaCodice = *generale;
    }
}

void DefColor::descrizioneCambiata() {
    const QString codice = valoreRiga("IDCOLORE");
    if (codice.isEmpty()) return;
    const QString descrizione = valoreRiga("DESCOLORE");
    switch (ConfrontaDescrizione(db(), codice, descrizione)) {
    case RitornoDescrizione::Nulla: return;
    case RitornoDescrizione::Chiedi:
        if (ui::prompter().msgBox(QString::fromUtf8(kDescrizioneVariata), ui::vbYesNo,
                                  QStringLiteral("Attenzione")) != ui::vbYes)
            return;
        [[fallthrough]];
    case RitornoDescrizione::Scrivi: ScriviDescrizioneGenerale(db(), codice, descrizione);
    }
}

void DefColor::Apri(const QString& pcodpro, const QString& pCodDitta) {
    m_codiceProdotto = pcodpro;
    m_codiceDitta = pCodDitta;
    setWindowTitle(QStringLiteral("Varianti colore del prodotto: ") + pcodpro);
    carica();
    exec();
}

void DefColor::carica() {
    const int riga = m_griglia->row();
    m_colori->clear();
    db::Recordset colori = db().openRecordset("SELECT IDCOLORE, DESCR FROM COLORI ORDER BY IDCOLORE",
                                              db::RecordsetType::Snapshot);
    for (; !colori.eof(); colori.moveNext())
        m_colori->addItem(colori.value(1).toString(), colori.value(0));
    m_colori->setCurrentIndex(-1);
    m_dati.setRecordset(db().openRecordset(QueryColoriProdotto(), db::RecordsetType::Dynaset,
                                           {m_codiceProdotto}));
    m_griglia->setDataSource(&m_dati);
    db::Recordset& rs = m_dati.recordset();
    if (rs.recordCount() > 0) {
        rs.setAbsolutePosition(std::clamp(riga, 0, rs.recordCount() - 1));
        m_griglia->setBookmark(rs.bookmark());
    }
}

void DefColor::comando(const QString& chiave) {
    if (chiave == u"Exit") {
        accept();
        return;
    }
    if (chiave == u"Elimina") {
        elimina();
        return;
    }
    if (!m_griglia->commitRow()) return;
    try {
        if (chiave == u"Aggiungi") FScegliColori::instance().Apri(m_codiceProdotto);
        else if (chiave == u"AggiungiAll") AggiungiTuttiColori(db(), m_codiceProdotto);
        else if (chiave == u"Help") common::ApriGuida(QStringLiteral("tabelle.htm"));
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
    carica();
}

// A change still being typed is dropped, and nothing is deleted.
void DefColor::elimina() {
    if (m_griglia->isEditing()) {
        m_griglia->cancelRow();
        return;
    }
    if (!m_dati.isOpen() || m_dati.recordset().recordCount() == 0 || m_griglia->row() < 0) return;
    if (ui::prompter().msgBox(QStringLiteral("Conferma cancellazione colore"),
                              ui::vbOKCancel, QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    db::Recordset& rs = m_dati.recordset();
    rs.setAbsolutePosition(m_griglia->row());
    rs.deleteRecord();
    carica();
}

void DefColor::sceltaDallaLista(int indice) {
    if (indice < 0 || m_griglia->row() < 0 || !m_griglia->commitRow()) return;
    db::Recordset& rs = m_dati.recordset();
    rs.setAbsolutePosition(m_griglia->row());
    rs.edit();
    rs.setValue("IDCOLORE", m_colori->itemData(indice));
    rs.setValue("DESCOLORE", m_colori->itemText(indice));
    rs.update();
    carica();
}

void DefColor::done(int result) {
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

FScegliColori& FScegliColori::instance() { return ui::SharedInstance<FScegliColori>::get(); }

FScegliColori::FScegliColori(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Selezione colori da associare al prodotto"));
    resize(560, 400);
    auto* etichetta = new QLabel(QStringLiteral("Cerca per descrizione: "), this);
    etichetta->setObjectName(QStringLiteral("Label1"));
    m_ricerca = new QLineEdit(this);
    m_ricerca->setObjectName(QStringLiteral("TxtRicerca"));
    auto* cerca = new QPushButton(QStringLiteral("Cerca"), this);
    cerca->setObjectName(QStringLiteral("ButtonPlus1"));
    cerca->setAutoDefault(false);
    connect(cerca, &QPushButton::clicked, this, [this] { this->cerca(); });
    auto* riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(m_ricerca, 1);
    riga->addWidget(cerca);
    m_griglia = new PickGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->onPick = [this](int r) {
        InvertiScelta(m_elenco, r);
        m_griglia->mostra(m_elenco);
    };
    m_griglia->onHeading = [this](int colonna) {
        if (colonna == m_colonna) m_discendente = !m_discendente;
        else m_colonna = colonna;
        carica();
    };
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        AggiungiColoriScelti(db(), m_codiceProdotto, m_elenco);
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(riga);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    common::CentraForm(*this);
}

db::Database& FScegliColori::db() { return m_db ? *m_db : common::DbPrincipale; }

void FScegliColori::Apri(const QString& pcodpro) {
    m_codiceProdotto = pcodpro;
    m_discendente = false;
    m_elenco.clear();
    carica();
    exec();
    m_elenco.clear();
}

// A new order keeps the picks made so far.
void FScegliColori::carica() {
    QSet<QString> scelti;
    for (const VoceScelta& v : m_elenco)
        if (v.scelta) scelti.insert(v.codice);
    m_elenco = CaricaColori(db(), m_colonna == 1 ? 1 : 0, m_colonna != 2 && m_discendente);
    for (VoceScelta& v : m_elenco) v.scelta = scelti.contains(v.codice);
    if (m_colonna == 2) OrdinaPerScelta(m_elenco, m_discendente);
    m_griglia->mostra(m_elenco);
}

void FScegliColori::cerca() {
    const QString testo = m_ricerca->text();
    for (int r = 0; r < m_elenco.size(); ++r) {
        if (m_elenco[r].descrizione.startsWith(testo, Qt::CaseInsensitive)) {
            m_griglia->setCurrentCell(r, 2);
            return;
        }
    }
    ui::prompter().msgBox(QStringLiteral("Nessun prodotto trovato."), ui::vbInformation);
}

}  // namespace ordivo::masterdata
