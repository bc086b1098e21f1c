// Only the left double click and the context request act on the icon; every other mouse
// event over it is left alone.
#include "tools/vozivur/FMain.h"

#include "tools/vozivur/AvvioVozivur.h"
#include "tools/vozivur/FrmVozivur.h"

#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

namespace ordivo::vozivur {

FMain::FMain(db::Database archivio, bool trayDisponibile, QObject* parent)
    : QObject(parent), m_archivio(std::move(archivio)), m_tray(trayDisponibile),
      m_menu(std::make_unique<QMenu>())
{
    setObjectName(QStringLiteral("FMain"));
    m_menu->setObjectName(QStringLiteral("MnPu"));
    const char* const voci[4] = {"Apri", "Nascondi", "-", "Chiudi"};
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            m_voci[i] = m_menu->addSeparator();
            continue;
        }
        m_voci[i] = m_menu->addAction(QLatin1String(voci[i]));
        m_voci[i]->setObjectName(QStringLiteral("MnOpz%1").arg(i));
        connect(m_voci[i], &QAction::triggered, this, [this, i] { MnOpz(i); });
    }
    if (m_tray) {
        m_icona = new QSystemTrayIcon(
            QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
        m_icona->setObjectName(QStringLiteral("Icona"));
        m_icona->setToolTip(QLatin1String(kTitolo));
        m_icona->setContextMenu(m_menu.get());
        connect(m_icona, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason motivo) {
                    if (motivo == QSystemTrayIcon::DoubleClick)
                        MnOpz(0);
                });
    }
}

FMain::~FMain()
{
    if (m_icona)
        m_icona->hide();
}

void FMain::Mostra()
{
    if (m_icona)
        m_icona->show();
    else
        apri();
}

void FMain::MnOpz(int indice)
{
    switch (indice) {
    case 0: apri(); break;
    case 1: nascondi(); break;
    case 3: chiudi(); break;
    default: break;
    }
}

void FMain::apri()
{
    if (!m_finestra) {
        m_finestra = std::make_unique<FrmVozivur>(m_archivio);
        if (!m_icona)
            m_finestra->ChiusuraSenzaIcona([this] { chiudi(); });
    }
    m_finestra->Apri();
}

void FMain::nascondi()
{
    if (m_finestra && m_finestra->isVisible())
        m_finestra->hide();
}

void FMain::chiudi()
{
    const int risposta = ui::prompter().msgBox(
        QStringLiteral("Chiudere la gestione ricerche vozivuriche ?"),
        ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
        QStringLiteral("Gestione Vozivuriche OrdivoWin 2001"));
    if (risposta != ui::vbYes)
        return;
    if (m_finestra) {
        m_finestra->Scarica();
        // It may be this window's own key or close that asked: it goes once that is done.
        m_finestra.release()->deleteLater();
    }
    if (m_icona)
        m_icona->hide();
    emit chiuso();
}

}  // namespace ordivo::vozivur
