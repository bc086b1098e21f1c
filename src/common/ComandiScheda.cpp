/*
 * Builds the widgets that cards have in common and switches them between browsing and editing.
 * Toolbar actions and tree nodes carry a string key, letter buttons an index and navigator buttons
 * a NavigatorStep, and the caller's function receives that value on a click. Actions are named by
 * their key, which is how showEditKeys finds them again to change their captions. The layout
 * helpers share a running index or a common body row, so that a card can be put together from
 * several calls.
 */
#include "common/ComandiScheda.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/vb/Clock.h"

namespace ordivo::common {

const QList<TastoScheda> kToolbarStampa = {
    {"Stampa", "Stampa", "Anteprima di stampa"},
    {"Help", "Help", ""},
    {"Exit", "Exit", ""},
};

QToolBar* CreaToolbarScheda(QWidget* parent, const QList<TastoScheda>& tasti,
                            const QStringList& inAttesa,
                            const std::function<void(const QString& chiave)>& premuto) {
    // Capturing inAttesa by reference is enough: createKeyedToolbar calls isEnabled only while it
    // builds the actions and does not keep it.
    return createKeyedToolbar(
        parent, tasti, [&inAttesa](const QString& chiave) { return !inAttesa.contains(chiave); },
        premuto);
}

QToolBar* createKeyedToolbar(QWidget* parent, const QList<TastoScheda>& tasti,
                             const std::function<bool(const QString& chiave)>& isEnabled,
                             const std::function<void(const QString& chiave)>& pressed,
                             std::optional<Qt::ToolButtonStyle> style) {
    auto* toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    if (style) toolbar->setToolButtonStyle(*style);
    for (const TastoScheda& t : tasti) {
        const QString chiave = QString::fromUtf8(t.chiave);
        QAction* a = toolbar->addAction(QString::fromUtf8(t.didascalia));
        a->setObjectName(chiave);
        // With an empty tooltip, QAction shows its own text instead.
        a->setToolTip(QString::fromUtf8(t.suggerimento));
        a->setEnabled(isEnabled(chiave));
        // The key and the function are copied into the connection, so they outlive this call, and
        // a later caption change does not alter what is sent.
        QObject::connect(a, &QAction::triggered, toolbar, [pressed, chiave] { pressed(chiave); });
    }
    return toolbar;
}

QTreeWidget* CreaAlberoScheda(QWidget* parent, const QList<std::pair<QString, QString>>& nodi,
                              const std::function<void(const QString& chiave)>& cliccato) {
    auto* albero = new QTreeWidget(parent);
    albero->setObjectName(QStringLiteral("Trv"));
    albero->setHeaderHidden(true);
    auto* radice = new QTreeWidgetItem(albero, {QStringLiteral("Tabelle e utilità")});
    // The root can be clicked like its children, so cliccato must expect "R" as well.
    radice->setData(0, Qt::UserRole, QStringLiteral("R"));
    for (const auto& [chiave, testo] : nodi)
        (new QTreeWidgetItem(radice, {testo}))->setData(0, Qt::UserRole, chiave);
    radice->setExpanded(true);
    QObject::connect(albero, &QTreeWidget::itemClicked, albero, [cliccato](QTreeWidgetItem* nodo) {
        if (nodo) cliccato(nodo->data(0, Qt::UserRole).toString());
    });
    return albero;
}

// The typed text is compared rather than the key code, so the keyboard layout does not matter.
// QLineEdit::insert replaces a selection and keeps to the maximum length, as typing would.
bool typeQuoteAsAccent(QObject* watched, const QKeyEvent& key) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (key.text() != u"'" && key.text() != u"\"")) return false;
    box->insert(QString(QChar(180)));
    return true;
}

void beepAtListEnd() { QApplication::beep(); }

bool popupOpen() { return QApplication::activePopupWidget() != nullptr; }

std::optional<NavigatorStep> pageKeyStep(int key, bool shift) {
    if (key == Qt::Key_PageUp) return shift ? NavigatorStep::First : NavigatorStep::Previous;
    if (key == Qt::Key_PageDown) return shift ? NavigatorStep::Last : NavigatorStep::Next;
    return std::nullopt;
}

void addNavigatorButtons(QBoxLayout* row, QWidget* parent, QLabel* caption,
                         const QStringList& names,
                         const std::function<void(NavigatorStep step)>& pressed) {
    // names is read by position, so it must hold exactly four entries.
    Q_ASSERT(names.size() == 4);
    const char* const testi[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        // The caption goes in before the third button, which leaves two buttons on either side of
        // it.
        if (i == 2) row->addWidget(caption, 1, Qt::AlignCenter);
        auto* b = new QToolButton(parent);
        b->setText(QString::fromLatin1(testi[i]));
        b->setObjectName(names.at(i));
        // The cast relies on NavigatorStep listing its moves in button order: i = 2 is Next, under
        // ">".
        const auto step = static_cast<NavigatorStep>(i);
        QObject::connect(b, &QToolButton::clicked, b, [pressed, step] { pressed(step); });
        row->addWidget(b);
    }
}

QWidget* createNavigatorBar(QWidget* parent, const QString& name, const QStringList& names,
                            const std::function<void(NavigatorStep step)>& pressed,
                            QLabel** caption) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    // Without this the bar would not paint the Window colour that showBrowsingControls gives it.
    bar->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(2, 2, 2, 2);
    *caption = new QLabel(bar);
    (*caption)->setObjectName(name + QStringLiteral("Caption"));
    addNavigatorButtons(l, bar, *caption, names, pressed);
    return bar;
}

// The grid is returned without a parent, so the caller must add it to a layout. Buttons are
// appended to the list, which is not cleared first.
QGridLayout* createLetterButtons(QWidget* parent, bool withAccelerators,
                                 const std::function<void(int letter)>& pressed,
                                 QList<QToolButton*>* buttons) {
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 26; ++i) {
        auto* b = new QToolButton(parent);
        b->setText((withAccelerators ? QStringLiteral("&") : QString()) + QChar(u'A' + i));
        b->setObjectName(QStringLiteral("BT_%1").arg(i));
        QObject::connect(b, &QToolButton::clicked, b, [pressed, i] { pressed(i); });
        // Four to a row: Z has i = 25 and lands in row 6, column 1, counting from zero.
        griglia->addWidget(b, i / 4, i % 4);
        if (buttons) *buttons << b;
    }
    return griglia;
}

namespace {

// Builds the frame up to the column and returns the inner row, so each layOutCard overload only
// adds its body, as a widget or as a layout. The column gets no stretch, so extra width goes to
// the body.
QHBoxLayout* cardBody(QWidget* card, QToolBar* toolbar, QWidget* column) {
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(column);
    auto* layout = new QVBoxLayout(card);
    layout->setMenuBar(toolbar);
    layout->addLayout(corpo, 1);
    return corpo;
}

}  // namespace

void layOutCard(QWidget* card, QToolBar* toolbar, QWidget* column, QWidget* body) {
    cardBody(card, toolbar, column)->addWidget(body, 1);
}

void layOutCard(QWidget* card, QToolBar* toolbar, QWidget* column, QLayout* body) {
    cardBody(card, toolbar, column)->addLayout(body, 1);
}

// Only the captions change; the object names stay, so the next call finds both actions again. Both
// must exist in the toolbar.
void showEditKeys(QToolBar* toolbar, bool editing) {
    toolbar->findChild<QAction*>(QStringLiteral("Aggiungi"))
        ->setText(editing ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    toolbar->findChild<QAction*>(QStringLiteral("Modifica"))
        ->setText(editing ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
}

void showBrowsingControls(QWidget* navigator, const QList<QToolButton*>& letters, bool editing) {
    navigator->setEnabled(!editing);
    QPalette colore = navigator->palette();
    // Setting the colour without a group covers the disabled state too, so the green shows
    // although the bar is off during an edit.
    colore.setColor(QPalette::Window, editing ? QColor(192, 255, 192) : QColor(255, 255, 192));
    navigator->setPalette(colore);
    for (QToolButton* b : letters) b->setEnabled(!editing);
}

// Each pair takes two columns, label then widget: index 3 goes to row 1, columns 2 and 3. The
// label takes the parent of w, so w should already have one.
void placeCardPair(QGridLayout* grid, int& index, const QString& caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, w->parentWidget()), index / 2, (index % 2) * 2);
    grid->addWidget(w, index / 2, (index % 2) * 2 + 1);
    ++index;
}

// index is the caller's, so a further call goes on where this one stopped. If a field name comes
// twice, both boxes are placed but the map keeps the later one.
void addCardBoxes(QGridLayout* grid, QWidget* parent, const QList<CasellaScheda>& caselle,
                  QMap<QString, QLineEdit*>& boxes, int& index) {
    for (const CasellaScheda& c : caselle) {
        const QString campo = QString::fromLatin1(c.campo);
        auto* box = new QLineEdit(parent);
        box->setObjectName(campo);
        if (c.massimo > 0) box->setMaxLength(c.massimo);
        boxes.insert(campo, box);
        placeCardPair(grid, index, QString::fromUtf8(c.didascalia), box);
    }
}

QWidget* createMenuColumn(QWidget* parent, const QString& title,
                          const QList<std::pair<QString, QString>>& nodes,
                          const std::function<void(const QString& key)>& clicked) {
    auto* colonna = new QWidget(parent);
    auto* l = new QVBoxLayout(colonna);
    l->addWidget(new QLabel(title, colonna));
    // The date is written in Italian whatever the system language, and is read once, when the
    // column is built.
    l->addWidget(
        new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat), colonna));
    l->addWidget(new QLabel(QStringLiteral("Utilità"), colonna));
    l->addWidget(CreaAlberoScheda(colonna, nodes, clicked), 1);
    return colonna;
}

}  // namespace ordivo::common
