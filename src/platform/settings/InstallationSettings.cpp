// Access routines of ordivo.ini and the loading of the installation options.
#include "platform/settings/InstallationSettings.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ErrorNumbers.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/SecretCodec.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <array>

namespace ordivo::settings {

namespace {

// Reads and writes text values in the settings file named by FileIni, and loads the installation
// options into ParametriIni, PathArchivi and ServerArchive. Writing escapes control characters and
// then seals password keys; reading undoes the two in reverse. Each access opens its own
// ProfileFile on the current FileIni, so that name must be set before any call. CaricaParametri
// drives the loading, with yesNo turning stored letters into flags.
struct Escape { const char16_t* stored; char16_t character; };
// In the order the legacy routines replaced them.
constexpr std::array<Escape, 3> kEscapes = {{{u"#|013", u'\r'}, {u"#|010", u'\n'},
                                             {u"#|009", u'\t'}}};

QString decodeEscapes(QString text) {
    for (const Escape& e : kEscapes)
        text.replace(QString::fromUtf16(e.stored), QChar(e.character));
    return text;
}

QString encodeEscapes(QString text) {
    for (const Escape& e : kEscapes)
        text.replace(QChar(e.character), QString::fromUtf16(e.stored));
    return text;
}

// The program's password, the archive server's and the exchange server's are kept protected.
bool isPassword(const QString& section, const QString& key) {
    // Section and key match in any letter case. A new secret key must be listed here, otherwise
    // ScriviParametro stores it in clear and the assertion in readPassword fails.
    const auto is = [](const QString& a, const char16_t* b) {
        return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
    };
    return (is(section, u"Parametri") && is(key, u"PW"))
           || (is(section, u"Path") && is(key, u"Password"))
           || (is(section, u"ServerScambio") && is(key, u"Password"));
}

// The default serves only for a missing or empty value. Text that yesNo does not recognise gives
// false even where the default is "S", so Monomand=1 reads as false.
bool flag(const QString& key, const char* defaultValue) {
    return yesNo(LeggiParametro(QStringLiteral("Parametri"), key,
                                QString::fromLatin1(defaultValue)))
        .value_or(false);
}

QString text(const QString& key, const char* defaultValue) {
    return LeggiParametro(QStringLiteral("Parametri"), key, QString::fromLatin1(defaultValue));
}

// A value that is not a number, or beyond 16 bits, reads as 0 instead of stopping the load.
std::int16_t smallInteger(const QString& value) {
    try {
        return vb::CInt(vb::Variant(value));
    } catch (const vb::Error& e) {
        // Other error numbers travel on and stop CaricaParametri; "abc" and "40000" end here as 0.
        if (e.number() != vb::err::TypeMismatch && e.number() != vb::err::Overflow)
            throw;
        return 0;
    }
}

void writeDefaultKeys() {
    // Monomand is written as "N" here, while CaricaParametri falls back to "S". A newly created
    // file therefore gives false, and an existing file without the key gives true.
    static const std::array<std::pair<const char*, const char*>, 7> kDefaults = {{
        {"Monomand", "N"}, {"MultiDitta", "N"}, {"TaglieColori", "NO"}, {"DisVar", "N"},
        {"Email_oggetto", ""}, {"Email_testo", ""}, {"Redim_Finestre", "S"}}};
    for (const auto& [key, value] : kDefaults)
        ScriviParametro(QStringLiteral("Parametri"), QString::fromLatin1(key),
                        QString::fromLatin1(value));
}

}  // namespace

// Only the first letter counts, and it must be upper case: "NO" is false, while "s" and an empty
// text give no answer and leave the choice to the caller.
std::optional<bool> yesNo(const QString& value) {
    if (value.startsWith(u'S'))
        return true;
    if (value.startsWith(u'N'))
        return false;
    return std::nullopt;
}

QString LeggiParametro(const QString& section, const QString& key, const QString& defaultValue) {
    const QString buffer = ProfileFile(FileIni).readString(section, key, defaultValue);
    // An empty result returns the default untouched, whereas a default handed back by readString
    // goes through the decoding and trimming below.
    if (buffer.isEmpty())
        return defaultValue;
    QString value = decodeEscapes(buffer);
    // The cut comes before the trim, so blanks standing just before the NUL go as well.
    if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
        value.truncate(nul);
    value = vb::Trim(value);
    // The password was escaped before it was sealed, so its escapes open after it.
    if (isPassword(section, key) && SecretCodec::isProtected(value))
        value = decodeEscapes(SecretCodec::forCurrentUser().unprotect(value));
    return value;
}

QString ScriviParametro(const QString& section, const QString& key, const QString& value) {
    // Escaping must precede sealing, because LeggiParametro unseals first and decodes the escapes
    // afterwards.
    QString stored = encodeEscapes(value);
    if (isPassword(section, key))
        stored = SecretCodec::forCurrentUser().protect(stored);
    ProfileFile(FileIni).writeString(section, key, stored);
    // The result is an empty string on every normal return; failures arrive as exceptions.
    return QString();
}

QString readPassword(const QString& section, const QString& key) {
    Q_ASSERT(isPassword(section, key));
    const QString plain = LeggiParametro(section, key, QString());
    // LeggiParametro returns the opened password either way, so the raw text is read again to
    // learn whether it was already sealed.
    const QString stored = ProfileFile(FileIni).readString(section, key, QString()).trimmed();
    // A password the administrator typed into the file is sealed the first time it is read.
    if (!plain.isEmpty() && !SecretCodec::isProtected(stored)) {
        try {
            ScriviParametro(section, key, plain);
        } catch (const ordivo::Error& e) {
            if (e.number() != err::FileAccess && e.number() != err::FileLocked)
                throw;  // a read-only settings file keeps it as it is; the password still serves
        }
    }
    return plain;
}

void CaricaParametri() {
    // Must run before the first read, so that a new installation loads the values just written.
    if (!ProfileFile(FileIni).exists())
        writeDefaultKeys();
    PathArchivi = LeggiParametro(QStringLiteral("Path"), QStringLiteral("Archivi"),
                                 QStringLiteral(" "));
    // Assigned on every load, so removing the "Server" key empties it at the next one.
    ServerArchive = configuredServerArchive();
    InstallationSettings& p = ParametriIni;
    p.FattureATotale = flag(QStringLiteral("Fatture a totale"), "N");
    p.ModoEmailOffice = smallInteger(text(QStringLiteral("ModoEmailOffice"), "0"));
    p.Monomand = flag(QStringLiteral("Monomand"), "S");
    p.MultiDitta = flag(QStringLiteral("MultiDitta"), "N");
    p.TaglieColori = flag(QStringLiteral("TaglieColori"), "N");
    p.DisVar = flag(QStringLiteral("DisVar"), "N");
    p.IncrAutProd = flag(QStringLiteral("IncrAutProd"), "N");
    p.CUMULA_SC_TRASP = flag(QStringLiteral("CUMULA_SC_TRASP"), "N");
    p.APPLICA_SEMPRE_PROMO = flag(QStringLiteral("APPLICA_SEMPRE_PROMO"), "N");
    p.Redim_Finestre = flag(QStringLiteral("Redim_Finestre"), "S");
    p.EMAIL_OGGETTO = text(QStringLiteral("EMAIL_OGGETTO"), "");
    p.EMAIL_TESTO = text(QStringLiteral("EMAIL_TESTO"), "");
    // Kept as text rather than a flag, so values other than yes or no reach its readers.
    p.CopieAutomatiche = text(QStringLiteral("CopieAutomatiche"), "N");
    p.Cloud = flag(QStringLiteral("Cloud"), "N");
    p.CloudPath = text(QStringLiteral("CloudPath"), "");
    p.OrdiniFido = flag(QStringLiteral("OrdiniFido"), "N");
    p.SettoreTessile = flag(QStringLiteral("SettoreTessile"), "N");
}

}  // namespace ordivo::settings
