// The band boxes: layout, states and the numeric check on leaving a box.
#include "accounts/commissions/ClassiPrGriglia.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::accounts {

namespace {

// Builds the 150 edit boxes of the commission bands and switches them between editable, locked and
// hidden. Texts go in and out as whole CaselleClassi arrays indexed by IndiceCasella, while user
// edits and boxes left with a non-numeric text are reported through the two callbacks. The
// m_impostando flag is shared by setCaselle and eventFilter, so the numeric check stays silent
// while boxes are being filled or a report is already running.
const QColor kModificabile(255, 255, 192);
const QColor kBloccata(224, 224, 224);

}  // namespace

ClassiPrGriglia::ClassiPrGriglia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GrigliaClassi"));
    auto* gruppi = new QHBoxLayout(this);
    const char* const intestazioni[kColonneClassi] = {"Sc.Min", "Sc.Max", "Prezzo netto",
                                                      "Provv. Agenzia(%)", "Provv. Agente (%)"};
    for (int g = 0; g < 2; ++g) {
        auto* griglia = new QGridLayout;
        for (int c = 0; c < kColonneClassi; ++c)
            griglia->addWidget(new QLabel(QLatin1String(intestazioni[c])), 0, c + 1);
        for (int r = 1; r <= 15; ++r) {
            // Row 3 holds band 5 on the left (g = 0) and band 6 on the right; the net price of
            // band 6 has index 27 and its box is named Text128.
            const int banda = 2 * r - 1 + g;  // odd bands on the left, even on the right
            griglia->addWidget(new QLabel(QStringLiteral("%1)").arg(banda)), r, 0);
            for (int c = 0; c < kColonneClassi; ++c) {
                const int i = IndiceCasella(banda, c);
                auto* box = new QLineEdit;
                box->setObjectName(QStringLiteral("Text%1").arg(101 + i));
                box->setMaximumWidth(80);
                box->setAutoFillBackground(true);
                box->installEventFilter(this);
                // textEdited fires for typing but not for setText, so filling the grid from code
                // does not count as a user change.
                connect(box, &QLineEdit::textEdited, this, [this] {
                    if (modificata) modificata();
                });
                m_caselle[i] = box;
                griglia->addWidget(box, r, c + 1);
            }
        }
        gruppi->addLayout(griglia);
    }
    // Runs after the loops because it touches every entry of m_caselle.
    nascondi();
}

bool ClassiPrGriglia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_impostando) {
        // The message box itself takes the focus away: that is not the user leaving the box.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
            CasellaNonNumerica(box->text()) && lasciataNonNumerica) {
            m_impostando = true;
            lasciataNonNumerica(box);
            m_impostando = false;
        }
    }
    // The event is only observed here; the box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

CaselleClassi ClassiPrGriglia::caselle() const
{
    CaselleClassi c;
    for (int i = 0; i < kCaselleClassi; ++i)
        c[i] = m_caselle[i]->text();
    return c;
}

void ClassiPrGriglia::setCaselle(const CaselleClassi& c)
{
    m_impostando = true;
    for (int i = 0; i < kCaselleClassi; ++i)
        m_caselle[i]->setText(c[i]);
    m_impostando = false;
}

QString ClassiPrGriglia::testo(int i) const { return m_caselle[i]->text(); }

void ClassiPrGriglia::stato(QLineEdit* box, bool visibile, bool modificabile)
{
    box->setVisible(visibile);
    box->setEnabled(modificabile);
    QPalette p = box->palette();
    // Without a colour group, setColor covers the disabled state too, so a locked box really turns
    // grey.
    p.setColor(QPalette::Base, modificabile ? kModificabile : kBloccata);
    box->setPalette(p);
}

void ClassiPrGriglia::nascondi()
{
    for (QLineEdit* box : m_caselle)
        stato(box, false, false);
}

void ClassiPrGriglia::AbilitaColonne(bool prezzi)
{
    for (int i = 0; i < kCaselleClassi; ++i) {
        const int colonna = i % kColonneClassi;
        // With net prices the two discount limits are locked, otherwise the net price is; the two
        // commission columns stay editable in both modes.
        const bool bloccata = prezzi ? (colonna == kScMin || colonna == kScMax) : colonna == kPrezzo;
        stato(m_caselle[i], true, !bloccata);
    }
}

}  // namespace ordivo::accounts
