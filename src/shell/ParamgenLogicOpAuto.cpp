// The automatic-operations editor: ticks and schedules of the operations in opauto.ini.
#include "shell/ParamgenLogicOpAuto.h"

#include "statistics/orderreports/OpAutoFile.h"

namespace ordivo::shell {

namespace {

const QString kConfig = QStringLiteral("Config");

QString configVuota(const QString& chiave)
{
    return chiave.startsWith(u'R') ? QStringLiteral("0") : QStringLiteral("0000");
}

}  // namespace

const std::array<QStringList, 3> kRigheElenchiOperazioni = {{
    {QStringLiteral("Ad ogni avvio"), QStringLiteral("Quotidianamente"),
     QStringLiteral("Inizio settimana"), QStringLiteral("Inizio mese")},
    {QStringLiteral("Giorno"), QStringLiteral("Settimana"), QStringLiteral("Mese")},
    {QStringLiteral("Precedente"), QStringLiteral("Corrente"), QStringLiteral("Successiva")},
}};

EditorOperazioni EditorOperazioni::Carica()
{
    using statistics::OpAutoFile;
    EditorOperazioni e;
    e.attivo = OpAutoFile::attivo();
    e.nodi.push_back(
        {QString::fromLatin1(kRadiceOperazioni), QStringLiteral("Stampe"), false, {}});
    for (const statistics::GruppoOperazione& g : statistics::kGruppiOperazioni)
        e.nodi.push_back(
            {QString::fromLatin1(g.codice), QString::fromUtf8(g.voceAlbero), false, {}});
    for (NodoOperazione& n : e.nodi) {
        QString config = OpAutoFile::read(n.chiave, kConfig);
        if (config.isEmpty())
            config = configVuota(n.chiave);
        n.spuntato = config.startsWith(u'1');
        n.impostazioni = n.radice() ? QString() : config.mid(1);
    }
    e.Spunta(0, e.nodi.front().spuntato);
    return e;
}

void EditorOperazioni::Spunta(int nodo, bool spuntato)
{
    NodoOperazione& n = nodi.at(nodo);
    n.spuntato = spuntato;
    if (!n.radice() && spuntato)
        nodi.front().spuntato = true;
    if (n.radice() && !spuntato) {
        for (NodoOperazione& figlio : nodi)
            figlio.spuntato = false;
    }
}

std::array<int, 3> EditorOperazioni::Posizioni(int nodo) const
{
    const QString& testo = nodi.at(nodo).impostazioni;
    std::array<int, 3> pos{};
    for (int i = 0; i < 3; ++i) {
        const QChar c = i < testo.size() ? testo.at(i) : QChar();
        if (!c.isDigit() || c.unicode() > u'9')
            continue;
        const int valore = c.unicode() - u'0';
        pos[i] = valore < kRigheElenchiOperazioni[i].size() ? valore : -1;
    }
    return pos;
}

void EditorOperazioni::ImpostaPosizioni(int nodo, const std::array<int, 3>& posizioni)
{
    NodoOperazione& n = nodi.at(nodo);
    if (n.radice())
        return;
    QString testo;
    for (int i = 0; i < 3; ++i) {
        if (posizioni[i] >= 0)
            testo += QString::number(posizioni[i]);
        else
            testo += i < n.impostazioni.size() ? n.impostazioni.at(i) : QChar(u'0');
    }
    n.impostazioni = testo;
}

void EditorOperazioni::Scrivi() const
{
    using statistics::OpAutoFile;
    OpAutoFile::write(QStringLiteral("Attivo"), QStringLiteral("Valore"),
                      attivo ? QStringLiteral("1") : QStringLiteral("0"));
    for (const NodoOperazione& n : nodi) {
        const QString spunta = n.spuntato ? QStringLiteral("1") : QStringLiteral("0");
        OpAutoFile::write(n.chiave, kConfig, spunta + n.impostazioni);
    }
}

}  // namespace ordivo::shell
