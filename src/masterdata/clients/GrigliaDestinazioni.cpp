// The destinations grid: its columns and the rules around each write.
#include "masterdata/clients/GrigliaDestinazioni.h"

#include "masterdata/clients/FClientiLogicDestinazioni.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

QList<ui::GridColumn> colonne(bool conAltro) {
    QList<ui::GridColumn> c = {
        {"Default", "DEFAULT", "\\ ;\\X "}, {"Num.", "NUM", "General Number"},
        {"Denominazione", "RAG"},           {"Indirizzo", "IND"},
        {"Località", "LOC"},                {"CAP", "CAP"},
        {"Prov.", "PROV"},                  {"Telefono", "TEL"},
        {"Responsabile", "RESP"},           {"Codice Assegnato", "CODICE_ASSEGNATO"}};
    if (conAltro) c << ui::GridColumn{"Altre info", "ALTRO"};
    return c;
}

}  // namespace

GrigliaDestinazioni::GrigliaDestinazioni(db::Database& db, bool conAltro, QWidget* parent)
    : QWidget(parent), m_db(db) {
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(conAltro ? QStringLiteral("DBGrid2") : QStringLiteral("DBGrid1"));
    m_griglia->setDataSource(&m_fonte);
    m_griglia->setColumns(colonne(conAltro));
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    collegaRegole();
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_fonte.position() < 0) return;
        // A double click turns the flag over and writes it at once.
        const QVariant num = m_fonte.recordset().value(QStringLiteral("NUM"));
        ImpostaDestinazionePredefinita(m_db, m_fonte.recordset(),
                                       !m_fonte.recordset().value(QStringLiteral("DEFAULT")).toBool(),
                                       ui::prompter(), vb::Clock::instance().now());
        mostraRiga(num);
    });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_griglia);
}

void GrigliaDestinazioni::collegaRegole() {
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& cella) {
        db::Recordset& rs = m_fonte.recordset();
        if (cella.column == 0) {
            const bool valore = NuovoValorePredefinito(cella.newValue.toString(), cella.oldValue.toBool());
            if (valore && AltraDestinazionePredefinita(m_db, m_codCli, rs.value(QStringLiteral("NUM")))) {
                cella.cancel = true;
                const QVariant num = rs.value(QStringLiteral("NUM"));
                ImpostaDestinazionePredefinita(m_db, rs, true, ui::prompter(), vb::Clock::instance().now());
                QMetaObject::invokeMethod(this, [this, num] { mostraRiga(num); }, Qt::QueuedConnection);
                return;
            }
            cella.newValue = valore;
        } else if (cella.column == 2 && cella.newValue.toString().trimmed().isEmpty()) {
            ui::prompter().msgBox(QString::fromUtf8(kDestinazioneVuota), ui::vbInformation);
            cella.cancel = true;
        } else if (cella.column >= 3) {
            const QString campo = m_griglia->columns()[cella.column].field;
            const int size = rs.field(campo).size;
            if (size > 0) cella.newValue = cella.newValue.toString().left(size);
        }
    };
    h.beforeUpdate = [this](db::Recordset& rs) {
        if (rs.value(QStringLiteral("RAG")).toString().trimmed().isEmpty()) {
            ui::prompter().msgBox(QString::fromUtf8(kDenominazioneMancante));
            m_rifiutoMostrato = true;
            throw db::Error(db::err::InvalidOperation, QString::fromUtf8(kDenominazioneMancante));
        }
        rs.setValue(QStringLiteral("LASTUPDATE"), vb::Clock::instance().now());
    };
    h.error = [this](int, const QString&) {
        if (!m_rifiutoMostrato) ui::prompter().msgBox(QString::fromUtf8(kInserimentoNonValido), ui::vbInformation);
        m_rifiutoMostrato = false;
        return true;
    };
    h.headClick = [this](int colonna) { Ordina(colonna); };
}

void GrigliaDestinazioni::apri() {
    if (m_codCli.isEmpty()) {
        m_fonte.setRecordset({});
        return;
    }
    m_fonte.setRecordset(ApriDestinazioni(m_db, m_codCli, m_campoOrdDest));
}

void GrigliaDestinazioni::Carica(const QString& codCli) {
    m_codCli = codCli;
    m_campoOrdDest = QStringLiteral("NUM");
    m_colOrd = 0;
    apri();
}

void GrigliaDestinazioni::Ordina(int colonna) {
    if (colonna == m_colOrd || m_codCli.isEmpty()) return;
    m_colOrd = colonna;
    m_campoOrdDest = m_griglia->columns()[colonna].field;
    apri();
}

// Reads the list again and stands on destination num.
void GrigliaDestinazioni::mostraRiga(const QVariant& num) {
    apri();
    db::Recordset& rs = m_fonte.recordset();
    if (!rs.isOpen() || rs.recordCount() == 0) return;
    if (rs.findFirst(QStringLiteral("NUM = ") + db::jetLiteral(num))) m_fonte.setPosition(rs.absolutePosition());
}

void GrigliaDestinazioni::Aggiungi() {
    if (m_codCli.isEmpty() || !m_fonte.isOpen()) return;
    AggiungiDestinazione(m_db, m_fonte.recordset(), m_codCli, vb::Clock::instance().now());
    mostraRiga(m_fonte.recordset().value(QStringLiteral("NUM")));
}

void GrigliaDestinazioni::Elimina() {
    if (!m_fonte.isOpen() || m_fonte.position() < 0) return;
    if (!EliminaDestinazione(m_fonte.recordset(), ui::prompter())) return;
    const int posizione = m_fonte.recordset().recordCount() > 0 ? m_fonte.position() : -1;
    apri();
    if (posizione >= 0) m_fonte.setPosition(posizione);
}

bool GrigliaDestinazioni::Cerca(const QString& testo, bool localita) {
    if (!CercaDestinazione(m_fonte.recordset(), testo, localita)) return false;
    m_fonte.setPosition(m_fonte.recordset().absolutePosition());
    return true;
}

}  // namespace ordivo::masterdata
