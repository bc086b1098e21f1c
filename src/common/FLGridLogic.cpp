// Column views: stored layouts, fixed columns and the rules for adding and removing views.
#include "common/FLGridLogic.h"

#include "platform/settings/UserStore.h"

namespace ordivo::common {

FixedColumn ColonnaFissa(const QString& pFissi, int column)
{
    const QString number = QLatin1Char('*') + QString::number(column);
    if (pFissi.contains(number + QLatin1Char('|')))
        return FixedColumn::Shown;
    if (pFissi.contains(number + QLatin1Char('X')))
        return FixedColumn::Hidden;
    return FixedColumn::None;
}

QString CompletaLayout(const QString& stored, int columns)
{
    if (columns <= 0)
        return {};
    QString layout = stored.left(columns);
    return layout + QString(columns - layout.size(), QLatin1Char('1'));
}

QList<bool> ColonneVisibili(const QString& layout, const QString& pFissi, int columns)
{
    const QString full = CompletaLayout(layout, columns);
    QList<bool> shown;
    for (int i = 0; i < columns; ++i) {
        switch (ColonnaFissa(pFissi, i)) {
        case FixedColumn::Shown: shown << true; break;
        case FixedColumn::Hidden: shown << false; break;
        case FixedColumn::None: shown << (full.at(i) == QLatin1Char('1')); break;
        }
    }
    return shown;
}

QString NomeVisualizzazione(const QString& view)
{
    return view.isEmpty() ? QString::fromUtf8(kVisualizzazionePredefinita) : view;
}

QString LeggiLayout(const settings::UserStore& store, const QString& key, const QString& view)
{
    return store.value(key, NomeVisualizzazione(view));
}

void SalvaLayout(settings::UserStore& store, const QString& key, const QString& view,
                 const QString& layout)
{
    store.save(key, NomeVisualizzazione(view), layout);
}

QStringList ElencoVisualizzazioni(settings::UserStore& store, const QString& key)
{
    const QString predefinita = QString::fromUtf8(kVisualizzazionePredefinita);
    QStringList names;
    for (const auto& [name, layout] : store.values(key))
        names << name;
    if (!names.contains(predefinita, Qt::CaseInsensitive)) {
        store.save(key, predefinita, QString());
        names << predefinita;
    }
    return names;
}

QString VerificaNuovaVisualizzazione(const settings::UserStore& store, const QString& key,
                                     const QString& view)
{
    if (store.value(key, view).isEmpty())
        return {};
    return QStringLiteral("La visualizzazione <<%1>> risulta essere già impostata").arg(view);
}

QString RimuoviVisualizzazione(settings::UserStore& store, const QString& key,
                               const QString& view)
{
    if (view.compare(QString::fromUtf8(kVisualizzazionePredefinita), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(kMsgRimuoviPredefinita);
    store.remove(key, view);
    return {};
}

QString MsgLayoutImpostato(const QString& view)
{
    return QStringLiteral("Impostazione Layout [%1] effettuata.").arg(view);
}

QString LayoutDa(const QList<bool>& shown)
{
    QString layout;
    for (bool column : shown)
        layout += column ? QLatin1Char('1') : QLatin1Char('0');
    return layout;
}

}  // namespace ordivo::common
