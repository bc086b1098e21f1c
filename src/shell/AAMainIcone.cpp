// Simple line pictures for the main toolbar: person, firm, agent, calendar, notepad,
// calculator and key, drawn on a 32-pixel grid.
#include "shell/AAMainIcone.h"

#include "platform/ui/StyleIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <map>

namespace ordivo::shell {

namespace {

const QColor kBlu(30, 80, 160);
const QColor kAzzurro(150, 195, 240);
const QColor kGiallo(250, 220, 120);

// A grid of small squares: windows of a building, days of a month, keys of a calculator.
void griglia(QPainter& p, QPointF origin, int cols, int rows, QSizeF step, QSizeF cell)
{
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const QPointF at(origin.x() + col * step.width(), origin.y() + row * step.height());
            p.drawRect(QRectF(at, cell));
        }
    }
}

void persona(QPainter& p, const QColor& fill)
{
    p.setBrush(fill);
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.moveTo(4, 30);
    body.cubicTo(4, 18, 28, 18, 28, 30);
    body.closeSubpath();
    p.drawPath(body);
}

void clienti(QPainter& p)
{
    persona(p, kAzzurro);
}

void agenti(QPainter& p)
{
    persona(p, kGiallo);
    p.setBrush(kBlu);
    p.drawPolygon(QPolygonF({QPointF(16, 20), QPointF(14, 24), QPointF(16, 30), QPointF(18, 24)}));
}

void ditte(QPainter& p)
{
    p.setBrush(kAzzurro);
    p.drawRect(QRectF(5, 8, 22, 22));
    p.setBrush(Qt::white);
    griglia(p, {8, 11}, 3, 3, {6, 6}, {4, 3});
    p.setBrush(kBlu);
    p.drawRect(QRectF(13, 3, 6, 5));
}

void calendario(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 6, 24, 23));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(4, 6, 24, 6));
    p.setBrush(kBlu);
    griglia(p, {7, 15}, 4, 3, {5.5, 4.5}, {2.5, 2.5});
}

void bloccoNote(QPainter& p)
{
    p.setBrush(kGiallo);
    p.drawRect(QRectF(6, 4, 20, 25));
    for (int y = 10; y <= 24; y += 4)
        p.drawLine(QPointF(9, y), QPointF(23, y));
    p.setBrush(kBlu);
    p.drawRect(QRectF(6, 3, 20, 3));
}

void calcolatrice(QPainter& p)
{
    p.setBrush(QColor(220, 225, 235));
    p.drawRoundedRect(QRectF(6, 3, 20, 27), 2, 2);
    p.setBrush(QColor(190, 230, 190));
    p.drawRect(QRectF(9, 6, 14, 6));
    p.setBrush(kBlu);
    griglia(p, {9, 15}, 3, 3, {5, 4.5}, {3, 3});
}

void chiave(QPainter& p)
{
    p.setBrush(kGiallo);
    p.drawEllipse(QRectF(3, 9, 13, 13));
    p.drawRect(QRectF(15, 14, 14, 3));
    p.drawRect(QRectF(23, 17, 2.5, 5));
    p.drawRect(QRectF(27, 17, 2, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.5, 13, 4, 4));
}

using Disegno = void (*)(QPainter&);

// The picture drawn on a square of that side, scaled from its 32-pixel grid.
QPixmap disegna(Disegno draw, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 32.0, side / 32.0);
    p.setPen(QPen(QColor(40, 40, 60), 1.2));
    draw(p);
    p.end();
    return pixmap;
}

// Draws the picture at each size when first asked for it: the toolbar paints one size and the
// menus another, and a picture drawn large and scaled down costs both and blurs.
class DisegnoEngine : public ui::PixmapIconEngine {
public:
    explicit DisegnoEngine(Disegno draw) : m_draw(draw) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        QIcon& drawn = m_drawn[side];
        if (drawn.isNull())
            drawn = QIcon(disegna(m_draw, side));
        // A one-picture icon makes the disabled and selected looks as the style makes them.
        return drawn.pixmap(QSize(side, side), 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QIconEngine* clone() const override
    {
        auto* copy = new DisegnoEngine(m_draw);
        copy->m_drawn = m_drawn;
        return copy;
    }

    QString key() const override { return QStringLiteral("DisegnoEngine"); }

private:
    Disegno m_draw;
    std::map<int, QIcon> m_drawn;
};

}  // namespace

QIcon iconaDisegnata(const QString& key)
{
    static const std::map<QString, Disegno> kDrawn = {
        {QStringLiteral("Clienti"), clienti},
        {QStringLiteral("Ditte Mandanti"), ditte},
        {QStringLiteral("Agenti"), agenti},
        {QStringLiteral("Agenda_Calendario"), calendario},
        {QStringLiteral("BloccoNote"), bloccoNote},
        {QStringLiteral("Calcolatrice"), calcolatrice},
        {QStringLiteral("Password"), chiave},
    };
    const auto it = kDrawn.find(key);
    return it == kDrawn.end() ? QIcon() : QIcon(new DisegnoEngine(it->second));
}

}  // namespace ordivo::shell
