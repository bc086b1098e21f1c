// Captions through the profile reader, with the quoting and length rules of the old reader.
#include "exchange/spreadsheet/Traduz_campi.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include <array>

namespace ordivo::exchange {

namespace {
// The old reader filled a 255-character buffer: 254 characters and a NUL at most, of which the
// caption kept all but the last. A longer value keeps its first 253 characters here.
constexpr int kMaxCaption = 253;

QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2).trimmed();
    }
    return value;
}
}  // namespace

QString TraduciCampo(const QString& table, const QString& field) {
    return TraduciCampo(settings::programFile(QStringLiteral("cmptrad.def")), table, field);
}

QString TraduciCampo(const QString& path, const QString& table, const QString& field) {
    const settings::ProfileFile file(path);
    if (!file.exists()) return field;
    QString caption =
        unquoted(file.readString(table, field, {}, settings::ProfileFile::kMaxChars));
    caption = caption.left(kMaxCaption).trimmed();
    return caption.isEmpty() ? field : caption;
}

QString DescrizioneTipoDato(int type) {
    static const std::array<const char*, 12> kNames = {
        "Logico",          "Byte",          "Num.Intero",
        "Num.Int.Lungo",   "Valuta",        "Num.Prec.Singola",
        "Num.Prec.Doppia", "Data",          "Altro",
        "Testo",           "Binario Lungo", "Memo"};
    if (type < 1 || type > int(kNames.size())) return QStringLiteral("Altro");
    return QString::fromLatin1(kNames[size_t(type - 1)]);
}

}  // namespace ordivo::exchange
