/*
 * Builds the shared parts of small dialogs around a bound grid or a choice of sort order. For a
 * grid list, the layout places the data source on the wanted row and keeps the position label in
 * step with it, and the code of the chosen row is read back from the same source. Row checks are
 * hung on the grid's hooks separately. The search box only reports choices through callbacks; the
 * caller does the sorting and searching.
 */
#include "common/CardDialogs.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::common {

namespace {

// The number a refused row carries from the check to the grid's error hook.
constexpr int kRigaRifiutata = 3316;

// Positions count from 0 and the label from 1, so position -1 shows as 0.
void mostraPosizione(QLabel* label, db::DataSource& source) {
    label->setText(QStringLiteral("%1/%2")
                       .arg(source.position() + 1)
                       .arg(source.recordset().recordCount()));
}

}  // namespace

void refuseRowsBy(ui::BoundGrid& grid, std::function<QString(db::Recordset& riga)> check) {
    auto& hooks = grid.hooks();
    // These assignments replace any beforeUpdate and error hooks the grid already had.
    hooks.beforeUpdate = [check = std::move(check)](db::Recordset& riga) {
        const QString messaggio = check(riga);
        if (messaggio.isEmpty()) return;
        ui::prompter().msgBox(messaggio);
        // The message has been shown by now; the throw is what stops the row from being written.
        // The error hook answers true for this number alone, so other errors keep the grid's usual
        // handling.
        throw db::Error(kRigaRifiutata, messaggio);
    };
    hooks.error = [](int numero, const QString&) { return numero == kRigaRifiutata; };
}

QLabel* layOutGridList(QDialog& dialog, ui::BoundGrid* grid, db::DataSource& source,
                       const QString& codeField, const QString& code) {
    auto* posizione = new QLabel(&dialog);
    posizione->setObjectName(QStringLiteral("DataL"));
    // The label is the connection's context, so the connection ends with it, and the captured
    // source is the sender itself, alive whenever the signal arrives.
    QObject::connect(&source, &db::DataSource::positionChanged, posizione,
                     [posizione, &source] { mostraPosizione(posizione, source); });
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &dialog);
    chiudi->setObjectName(QStringLiteral("Command1"));
    QObject::connect(chiudi, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* pannello = new QHBoxLayout;
    pannello->addWidget(posizione, 1);
    pannello->addWidget(chiudi);
    auto* l = new QVBoxLayout(&dialog);
    l->addWidget(grid, 1);
    l->addLayout(pannello);
    db::Recordset& rs = source.recordset();
    // findFirst moves only the recordset; setPosition then brings the data source to that row. A
    // code not found falls through to the first row.
    if (!code.isEmpty() && rs.recordCount() > 0 &&
        rs.findFirst(QStringLiteral("[%1] = ").arg(codeField) + db::jetText(code)))
        source.setPosition(rs.absolutePosition());
    else if (rs.recordCount() > 0)
        source.setPosition(0);
    // Writes the first text directly, since an empty list never reaches setPosition and would
    // leave the label blank.
    mostraPosizione(posizione, source);
    return posizione;
}

QString currentListCode(db::DataSource& source, const ui::BoundGrid& grid,
                        const QString& codeField) {
    // The grid's new-row line lies just past the last record: with 5 records it is row 5. The
    // source's current row would be the wrong answer there.
    if (source.position() < 0 || grid.currentIndex().row() >= source.recordset().recordCount())
        return {};
    return source.recordset().value(codeField).toString();
}

QLineEdit* layOutOrderSearch(QDialog& dialog, const QString& title,
                             const QList<OrderChoice>& choices, const QString& checkedField,
                             const std::function<void(const QString& field)>& chosen,
                             const std::function<void()>& ok) {
    auto* cornice = new QGroupBox(title, &dialog);
    cornice->setObjectName(QStringLiteral("Frame3D1"));
    auto* opzioni = new QVBoxLayout(cornice);
    for (const OrderChoice& s : choices) {
        auto* b = new QRadioButton(QString::fromUtf8(s.caption), cornice);
        b->setObjectName(QString::fromLatin1(s.name));
        const QString campo = QString::fromLatin1(s.field);
        if (!checkedField.isEmpty()) b->setChecked(campo == checkedField);
        // clicked comes from the user's action and not from setChecked, so checking the starting
        // option does not call chosen. The callbacks are copied into the connections, but whatever
        // they capture by reference must live as long as the dialog.
        QObject::connect(b, &QRadioButton::clicked, &dialog, [chosen, campo] { chosen(campo); });
        opzioni->addWidget(b);
    }
    auto* cerca = new QLineEdit(&dialog);
    cerca->setObjectName(QStringLiteral("Text1"));
    auto* bottone = new QPushButton(QStringLiteral("Ok"), &dialog);
    bottone->setObjectName(QStringLiteral("Ok"));
    QObject::connect(bottone, &QPushButton::clicked, &dialog, [ok] { ok(); });
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Cerca:"), &dialog));
    riga->addWidget(cerca, 1);
    auto* l = new QVBoxLayout(&dialog);
    l->addWidget(cornice);
    l->addLayout(riga);
    l->addWidget(bottone, 0, Qt::AlignRight);
    return cerca;
}

}  // namespace ordivo::common
