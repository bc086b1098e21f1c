// The field palette's fields and the blank template a new RTF letter is copied from.
#include "correspondence/FInsCampiLogic.h"

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::correspondence {

namespace {
constexpr int kNomeFileErrato = 52;
constexpr int kFileNonTrovato = 53;
constexpr int kPercorsoNonTrovato = 76;
constexpr int kAccessoFile = 75;
}  // namespace

const QList<CampoPalette>& CampiPalette() {
    static const QList<CampoPalette> campi = {
        {QStringLiteral("Codice"), QStringLiteral("CODICE")},
        {QStringLiteral("Ragione Sociale"), QStringLiteral("RAGIONE_SOCIALE")},
        {QStringLiteral("Denominazione"), QStringLiteral("DENOMINAZIONE")},
        {QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO")},
        {QStringLiteral("Località"), QStringLiteral("LOCALITA")},
        {QStringLiteral("Provincia"), QStringLiteral("PROVINCIA")},
        {QStringLiteral("CAP"), QStringLiteral("CAP")},
        {QStringLiteral("Stato"), QStringLiteral("STATO")},
        {QStringLiteral("Telefono"), QStringLiteral("TELEFONO")},
        {QStringLiteral("Telefono 2"), QStringLiteral("TELEFONO2")},
        {QStringLiteral("Fax"), QStringLiteral("FAX")},
        {QStringLiteral("E-Mail"), QStringLiteral("EMAIL")},
        {QStringLiteral("Codice assegnato"), QStringLiteral("COD_ASSEGNATO")},
        {QStringLiteral("Contatto predefinito"), QStringLiteral("CONTATTO")},
    };
    return campi;
}

QString SegnapostoCampo(const QString& campo) {
    return QStringLiteral("@(") + campo + u')';
}

void PreparaModello(const QString& cartella, const QString& nome, const QString& tipo) {
    if (tipo != u"R") return;
    // The name comes from the user: it must not reach outside the template folder.
    if (nome.trimmed().isEmpty() || !NomeNonAmmesso(nome).isEmpty())
        throw vb::Error(kNomeFileErrato);
    const QString destinazione = QDir(cartella).filePath(nome);
    if (QFileInfo::exists(destinazione)) return;
    const QString vuoto = settings::programFile(QStringLiteral("nuovo.rtf"));
    if (!QFileInfo(vuoto).isFile()) throw vb::Error(kFileNonTrovato);
    if (!QFileInfo(cartella).isDir()) throw vb::Error(kPercorsoNonTrovato);
    if (!QFile::copy(vuoto, destinazione)) throw vb::Error(kAccessoFile);
    // The shipped blank is read-only; the copy is the user's to write.
    QFile::setPermissions(destinazione, QFile::permissions(destinazione) | QFile::WriteOwner);
}

}  // namespace ordivo::correspondence
