// Commission-invoice picker shared by the document windows.
#include "MostraFattureProvvigione.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Convert.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace ordivo::common {
namespace {

// An invalid tag leaves column 0 without user data, and FatturaProvvigioneDellaVoce relies on that
// to tell an invoice row from the two fixed entries.
void aggiungiVoce(QTreeWidget* lista, const QString& testo, const QString& sotto,
                  const QVariant& tag)
{
    auto* voce = new QTreeWidgetItem(lista, {testo, sotto});
    if (tag.isValid())
        voce->setData(0, Qt::UserRole, tag);
}

}  // namespace

void MostraFattureProvvigione(db::Database& db, QTreeWidget* lista, const QString& chiave,
                              const QString& ditta)
{
    // With any other key the items, columns and "Tag" stay as they were, and only the showing and
    // raising below take place.
    if (chiave.startsWith(QLatin1String("FP"))) {
        // Worked out in twips, with 300 held back from the columns. At 15 twips to the pixel, a
        // list 420 pixels wide gives 6300 - 300 = 6000, split into 2400 and 3600 twips, or 160 and
        // 240 pixels.
        const int larghezza = ui::pixelsToTwips(lista->width()) - 300;
        lista->clear();
        lista->setColumnCount(2);
        lista->setHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Data")});
        // The widths are the list's own: Qt would stretch the last one to the edge.
        lista->header()->setStretchLastSection(false);
        lista->setColumnWidth(0, ui::twipsToPixels(int(larghezza * 0.4)));
        lista->setColumnWidth(1, ui::twipsToPixels(int(larghezza * 0.6)));
        lista->setProperty("Tag", chiave);
        aggiungiVoce(lista, QStringLiteral("Nessuna"), QString(),
                     QString::fromLatin1(kTagNessuna));
        aggiungiVoce(lista, QStringLiteral("Associa"), QStringLiteral("?"),
                     QString::fromLatin1(kTagAssocia));
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT NUMERO, DATAEMISS FROM FATTPROV WHERE DITTA = ? "
                           "ORDER BY DATAEMISS DESC, NUMERO"),
            db::RecordsetType::Snapshot, {ditta});
        // A Null date becomes an empty second column, which reads back as an invalid QDate.
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant data = rs.value(1);
            aggiungiVoce(lista, rs.value(0).toString(),
                         data.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(data)),
                         QVariant());
        }
    }
    lista->setVisible(true);
    lista->raise();
}

FatturaProvvigioneScelta FatturaProvvigioneDellaVoce(const QTreeWidgetItem& voce)
{
    // An invoice row carries no tag, so this is an empty string that equals neither constant. Its
    // date is parsed back from the displayed text, so column 1 must hold the dd/MM/yyyy form or
    // the date comes back invalid.
    const QString tag = voce.data(0, Qt::UserRole).toString();
    if (tag == QLatin1String(kTagAssocia)) return {QStringLiteral("?"), {}};
    if (tag == QLatin1String(kTagNessuna)) return {};
    return {voce.text(0), QDate::fromString(voce.text(1), QStringLiteral("dd/MM/yyyy"))};
}

}  // namespace ordivo::common
