// Finding and closing the windows of outside programs this program started.
#include "ChiudiFinestraPerTitolo.h"

#include <QPointer>
#include <QProcess>

#include <vector>

namespace ordivo::common {
namespace {

struct FinestraProgramma {
    QPointer<QProcess> processo;
    HandleFinestra handle;
    QString titolo;
};

constexpr int kAttesaChiusuraMs = 10000;

// Oldest first; searched from the back, so the latest started wins.
std::vector<FinestraProgramma>& finestre()
{
    static std::vector<FinestraProgramma> elenco;
    return elenco;
}

void dimentica(HandleFinestra handle)
{
    auto& elenco = finestre();
    std::erase_if(elenco, [handle](const FinestraProgramma& f) { return f.handle == handle; });
}

const FinestraProgramma* cercaPerTitolo(const QString& prefisso)
{
    const auto& elenco = finestre();
    for (auto it = elenco.rbegin(); it != elenco.rend(); ++it) {
        if (it->processo && it->processo->state() != QProcess::NotRunning
            && ConfrontaTitoloFinestra(it->titolo, prefisso))
            return &*it;
    }
    return nullptr;
}

}  // namespace

HandleFinestra RegistraFinestraProgramma(QProcess* processo, const QString& titolo)
{
    if (processo == nullptr || processo->processId() <= 0)
        return kNessunaFinestra;
    const HandleFinestra handle = processo->processId();
    dimentica(handle);
    finestre().push_back({processo, handle, titolo});
    QObject::connect(processo, &QProcess::finished, processo, [handle] { dimentica(handle); });
    return handle;
}

void ChiudiFinestraPerTitolo(const QString& titolo)
{
    const FinestraProgramma* trovata = cercaPerTitolo(titolo);
    if (trovata == nullptr)
        return;
    // The polite close a window gets from its close box; the caller goes on once it is gone.
    QPointer<QProcess> processo = trovata->processo;
    const HandleFinestra handle = trovata->handle;
    // A program that is still asking its user something stays open, as its window would.
    processo->terminate();
    if (processo->waitForFinished(kAttesaChiusuraMs))
        dimentica(handle);
}

HandleFinestra TrovaFinestraPerFile(QString& nome)
{
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    if (nome.indexOf(QLatin1Char('.'), 1) > 0 && punto > 0)
        nome.truncate(punto);
    const FinestraProgramma* trovata = cercaPerTitolo(nome);
    return trovata == nullptr ? kNessunaFinestra : trovata->handle;
}

bool ConfrontaTitoloFinestra(const QString& titolo, const QString& prefisso)
{
    const QString visibile = titolo.startsWith(QLatin1Char('*')) ? titolo.mid(1) : titolo;
    return visibile.left(prefisso.size()).compare(prefisso, Qt::CaseInsensitive) == 0;
}

}  // namespace ordivo::common
