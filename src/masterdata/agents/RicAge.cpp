#include "masterdata/agents/RicAge.h"

#include "masterdata/agents/AGENTI.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

RicAge::RicAge(AGENTI& scheda) : QDialog(&scheda), m_scheda(scheda) {
    setObjectName(QStringLiteral("RicAge"));
    setWindowTitle(QStringLiteral("Indice di ordinamento"));
    auto* cornice = new QGroupBox(QStringLiteral("Ricerca per:"), this);
    cornice->setObjectName(QStringLiteral("Frame3D1"));
    auto* opzioni = new QVBoxLayout(cornice);
    const char* const scelte[][3] = {{"Ccod", "Codice", "CODAGE"},
                                     {"CRag", "Ragione sociale", "RAGSOC"}};
    for (const auto& s : scelte) {
        auto* b = new QRadioButton(QString::fromUtf8(s[1]), cornice);
        b->setObjectName(QString::fromLatin1(s[0]));
        connect(b, &QRadioButton::clicked, this,
                [this, campo = QString::fromLatin1(s[2])] { ordina(campo); });
        opzioni->addWidget(b);
    }
    m_cerca = new QLineEdit(this);
    m_cerca->setObjectName(QStringLiteral("Text1"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    connect(ok, &QPushButton::clicked, this, &RicAge::ok);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Cerca:"), this));
    riga->addWidget(m_cerca, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cornice);
    l->addLayout(riga);
    l->addWidget(ok, 0, Qt::AlignRight);
    common::CentraForm(*this);
}

void RicAge::ordina(const QString& campo) {
    if (common::CampoRicercaAgenti != campo) {
        ui::WaitCursor clessidra;
        if (m_scheda.Ordina(campo)) common::CampoRicercaAgenti = campo;
    }
    m_cerca->setFocus();
}

void RicAge::ok() {
    if (!m_cerca->text().trimmed().isEmpty()) m_scheda.Cerca(m_cerca->text().toUpper());
    accept();
}

}  // namespace ordivo::masterdata
