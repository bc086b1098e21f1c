// File, settings and text routines used by the report, sending and start-up code.
#include "LeggiParametroComando.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace ordivo::common {
namespace {

// Looks things up around the running program: profile values, text files, command-line options,
// the system version and the report layout to use. LeggiFileTesto signals failure by throwing
// vb::Error with one of these two codes, while the other lookups end in a default, a fixed
// message, an empty text or a fallback path. The command line is first flattened into one text by
// rigaComandoProgramma and then searched.
constexpr int kFileAccess = 75;
constexpr int kPathNotFound = 76;

QString programFolder()
{
    QString folder = settings::PathProgramma;
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    // Trailing slashes are dropped, so "/opt/app//" becomes "/opt/app"; the length test keeps a
    // lone "/" as the root.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return folder;
}

}  // namespace

QString EstraiNomeFile(const QString& percorso)
{
    // A missing separator counts as -1, so the later of the two kinds wins in mixed paths:
    // "dati\2024/a.txt" gives "a.txt". A path ending in a separator gives an empty name.
    const qsizetype pos =
        std::max(percorso.lastIndexOf(QLatin1Char('\\')), percorso.lastIndexOf(QLatin1Char('/')));
    return pos < 0 ? percorso : percorso.mid(pos + 1);
}

QString LeggiChiaveIni(const QString& file, const QString& sezione, const QString& chiave,
                       const QString& predefinito, int dimensione)
{
    // Negative sizes are treated like 0; otherwise the reader would be asked for a negative
    // length.
    if (dimensione <= 0)
        dimensione = 1024;
    const QString valore = settings::ProfileFile(file).readString(sezione, chiave, predefinito,
                                                                  dimensione - 1);
    if (valore.isEmpty())
        return predefinito;
    // A value ends at its first NUL character, as a C string would.
    const qsizetype nul = valore.indexOf(QChar(0));
    return nul < 0 ? valore : valore.left(nul);
}

QString LeggiFileTesto(const QString& percorso)
{
    QFile file(percorso);
    if (!file.exists()) {
        // Checked before opening, so that a missing folder raises 76 and not the general 75. The
        // open below then creates the file, which means that reading an absent file needs write
        // access to its folder.
        if (!QFileInfo(percorso).absoluteDir().exists())
            throw vb::Error(kPathNotFound);
        if (!file.open(QIODevice::WriteOnly))
            throw vb::Error(kFileAccess);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(kFileAccess);
    return vb::fromWindows1252(file.readAll());
}

QString LeggiParametroComando(const QString& nome)
{
    return LeggiParametroComando(nome, rigaComandoProgramma(QCoreApplication::arguments()));
}

QString LeggiParametroComando(const QString& nome, const QString& rigaComando)
{
    // Only the search ignores case: PATHDB=/home/Dati; must keep its capital.
    const qsizetype uguale =
        rigaComando.indexOf(nome + QLatin1Char('='), 0, Qt::CaseInsensitive);
    if (uguale < 0)
        return {};
    // For "PATHDB=/home/Dati;" the match is at 0, the value starts at 7 and the semicolon is at
    // 17, giving ten characters.
    const qsizetype inizio = uguale + nome.size() + 1;
    if (inizio >= rigaComando.size())
        return {};
    // Blanks do not end a value, so a path split over two arguments comes back with one blank
    // between its parts.
    const qsizetype fine = rigaComando.indexOf(QLatin1Char(';'), inizio);
    if (fine < 0)
        return {};
    return rigaComando.mid(inizio, fine - inizio);
}

QString rigaComandoProgramma(const QStringList& argomenti)
{
    return argomenti.mid(1).join(QLatin1Char(' '));
}

QString LeggiVersioneWindows()
{
    const QString versione = QSysInfo::kernelVersion();
    if (versione.isEmpty())
        return QStringLiteral("Versione Windows non rilevata");
    // major.minor as the old record gave it, then the rest of the release text in place of the
    // service pack ("6.1-2-amd64").
    const QStringList parti = versione.split(QLatin1Char('.'));
    if (parti.size() < 2)
        return QStringLiteral("Versione Windows non rilevata");
    // "10.0.19045" gives "10.0-19045"; with nothing after the minor number the result ends in a
    // blank, "10.0- ".
    const QString resto = versione.section(QLatin1Char('.'), 2);
    return parti[0] + QLatin1Char('.') + parti[1] + QLatin1Char('-')
           + (resto.isEmpty() ? QStringLiteral(" ") : resto);
}

bool EmailValida(const QString& testo)
{
    const QString t = vb::Trim(testo);
    if (t.isEmpty())
        return false;
    const qsizetype at = t.indexOf(QLatin1Char('@'));
    // The first test covers both a missing "@" (-1) and one with nothing before it (0). Later "@"
    // characters are not examined.
    return at > 0 && at < t.size() - 1;
}

QString RicavaPercorsoStampa(const QString& file, const QString& ditta)
{
    const QString cartella = programFolder();
    const QString personalizzate = QStringLiteral("Stampe_Personalizzate");
    const QString codice = vb::Trim(ditta);
    // A firm code names one folder below the layouts folder; anything that could climb out of
    // it ("..", separators) gets no per-firm layout.
    const bool codiceSicuro = !codice.contains(QLatin1Char('/')) &&
                              !codice.contains(QLatin1Char('\\')) && codice != QLatin1String("..") &&
                              codice != QLatin1String(".");
    // An empty or refused code is no error; the search goes on with the layout shared by all
    // firms.
    if (!codice.isEmpty() && codiceSicuro) {
        const QString candidato = settings::pathInFolder(cartella, {personalizzate, codice, file});
        if (QFileInfo(candidato).isFile())
            return candidato;
    }
    const QString candidato = settings::pathInFolder(cartella, {personalizzate, file});
    if (QFileInfo(candidato).isFile())
        return candidato;
    // The last resort is returned without an isFile test here, so a caller cannot take the result
    // as proof that the report exists.
    return settings::PathProgramma.isEmpty() ? settings::pathInFolder(cartella, {file})
                                             : settings::programFile(file);
}

}  // namespace ordivo::common
