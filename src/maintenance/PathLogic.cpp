// Folders compared and stored as typed, with this platform's separator: a Windows drive form
// is refused rather than translated, since no such folder can exist here.
#include "maintenance/PathLogic.h"

#include "maintenance/ProfileValue.h"

#include "common/PasswordHash.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ordivo::maintenance {

namespace {

// Decides what a typed archive folder leads to and performs the switch. ConfermaPercorso validates
// the text, stores the folder in the settings file and returns an action; for Cambia the caller
// then runs CambiaCartellaArchivi, which relies on that earlier write and reverses it when the
// switch fails. Both work with settings::PathArchivi, the folder of the running session, while the
// settings file holds the choice for the next start. The SQL editor's access code is kept in the
// same file.
const QString kSezionePath = QStringLiteral("Path");
const QString kChiaveArchivi = QStringLiteral("Archivi");
const QString kSezioneRecenti = QStringLiteral("PATH_DATI");
const QString kSezioneParametri = QStringLiteral("Parametri");
const QString kChiaveCodice = QStringLiteral("CodiceEditorSQL");
constexpr int kMaxValore = 254;  // the legacy 255-character buffer less its NUL

// Slots count from 0 in the code and from 1 in the file: slot 0 is PATH_1 and slot 9 is PATH_10.
QString chiaveRecente(int slot) { return QStringLiteral("PATH_") + QString::number(slot + 1); }

QString valore(const settings::ProfileFile& ini, const QString& sezione, const QString& chiave)
{
    return readTrimmedValue(ini, sezione, chiave, kMaxValore);
}

QString attenzione(const char* messaggio)
{
    return QStringLiteral("Attenzione : \r\r") + QString::fromUtf8(messaggio)
           + QStringLiteral("!!!");
}

// Used both to store a new choice and to put the previous folder back. A failed write does not
// stop the caller, so the switch still takes place in the running session.
void scriviArchivi(settings::ProfileFile& ini, const QString& cartella)
{
    try {
        ini.writeString(kSezionePath, kChiaveArchivi, cartella);
    } catch (const ordivo::Error&) {
        // A settings file that cannot be written only loses the choice for the next start.
    }
}

}  // namespace

// Recent folders are compared as plain strings, so one spelling per folder avoids double entries:
// " /dati/ordivo " and "/dati/ordivo/" both become "/dati/ordivo/". Empty text would become the
// bare separator, which is why VerificaPercorso has to refuse it first.
QString CartellaNormalizzata(const QString& testo)
{
    QString cartella = testo.trimmed();
    if (!cartella.endsWith(QDir::separator()))
        cartella += QDir::separator();
    return cartella;
}

// The first failed check decides the message. "C:\Dati" stops at the drive test, "dati/ordivo" at
// the absolute test, and text made only of blanks gets past the empty test but is stopped as not
// absolute.
QString VerificaPercorso(const QString& testo)
{
    static const QRegularExpression unita(QStringLiteral("^[A-Za-z]:"));
    if (testo.isEmpty())
        return attenzione("Inserire un percorso valido");
    if (unita.match(testo).hasMatch())
        return attenzione("Unità disco non valida");
    if (!QDir::isAbsolutePath(testo.trimmed()))
        return attenzione("Sintassi non corretta");
    // An old archive counts: the switch imports it.
    const QString cartella = CartellaNormalizzata(testo);
    const auto presente = [&cartella](const char* nome) {
        return QFileInfo(settings::fileInFolder(cartella, QLatin1String(nome))).isFile();
    };
    if (!presente(schema::kMainArchiveName) && !presente(schema::kArchivioJet))
        return attenzione("Percorso archivi non valido");
    return {};
}

// The list has kSlotRecenti elements whatever the file holds, and AggiornaPercorsiRecenti counts
// on that when it indexes up to the last slot.
QStringList LeggiPercorsiRecenti(const settings::ProfileFile& ini)
{
    QStringList slot;
    for (int i = 0; i < kSlotRecenti; ++i)
        slot << valore(ini, kSezioneRecenti, chiaveRecente(i));
    return slot;
}

void AggiornaPercorsiRecenti(settings::ProfileFile& ini, const QString& cartella)
{
    QStringList slot = LeggiPercorsiRecenti(ini);
    if (slot.contains(cartella))
        return;
    // Adding one and dropping one keeps the length. With A and B in the first two slots, a new C
    // gives C, A, B, and the last slot, filled or empty, falls away.
    slot.prepend(cartella);
    slot.removeLast();
    try {
        for (int i = 0; i < kSlotRecenti; ++i)
            ini.writeString(kSezioneRecenti, chiaveRecente(i), slot.at(i));
    } catch (const ordivo::Error&) {
        // The list is a convenience: an unwritable file leaves it as it was.
    }
}

EsitoPath ConfermaPercorso(settings::ProfileFile& ini, const QString& testo, const QString& inUso,
                           bool altreFinestre, bool suServer)
{
    EsitoPath esito;
    if (suServer) {
        // For a server archive the text is a location and not a folder, so it is neither checked
        // nor stored. Unchanged text closes the window, and anything else is refused.
        if (testo == inUso)
            return esito;
        esito.azione = AzionePath::Rifiutato;
        esito.messaggio = QStringLiteral(
            "L'archivio è su un server: la sua posizione è data dalle impostazioni del server "
            "(sezione Path di ordivo.ini) e non da una cartella.\rPer spostare l'archivio usare "
            "il programma ordivo_sposta_archivio.");
        return esito;
    }
    if (testo == inUso) {
        // The folder in use joins the recent list even when nothing changes, so it can be picked
        // again after a later switch.
        AggiornaPercorsiRecenti(ini, testo);
        return esito;
    }
    if (const QString errore = VerificaPercorso(testo); !errore.isEmpty()) {
        esito.azione = AzionePath::Errore;
        esito.messaggio = errore;
        return esito;
    }
    esito.cartella = CartellaNormalizzata(testo);
    // Both writes come after the checks and before the test for other windows. An invalid folder
    // therefore leaves the settings untouched, while a deferred one is already stored for the
    // restart the message speaks of.
    AggiornaPercorsiRecenti(ini, esito.cartella);
    scriviArchivi(ini, esito.cartella);
    if (altreFinestre) {
        esito.azione = AzionePath::Differito;
        esito.messaggio = QStringLiteral("Ci sono altre finestre attive sui dati. Il path sarà "
                                         "reimpostato al prossimo riavvio del programma.");
        return esito;
    }
    esito.azione = AzionePath::Cambia;
    return esito;
}

EsitoCambio CambiaCartellaArchivi(db::Database& db, settings::ProfileFile& ini,
                                  const QString& cartella,
                                  const std::function<void(db::Database&)>& aggiorna,
                                  ui::Prompter& prompter,
                                  const schema::ImportaJetHooks& importaJet)
{
    // Saved before anything changes, because both the refusal and the failed opening need it to
    // restore the settings.
    const QString precedente = settings::PathArchivi;
    // Imported before the archive in use is closed: a refused file changes nothing.
    if (schema::ImportaArchivioJetSeServe(cartella, prompter, importaJet).stato
        == schema::EsitoImportazioneJet::Stato::Rifiutato) {
        // ConfermaPercorso has already stored the new folder, so it must be overwritten or the
        // next start would use the refused one. The recent list is not rolled back.
        scriviArchivi(ini, precedente);
        return {true, {}};
    }
    db.close();
    // Must precede the opening below, since the archive's path follows this setting. The same
    // order is kept on the way back.
    settings::PathArchivi = cartella;
    try {
        db = db::Database::open(schema::mainArchivePath());
    } catch (const ordivo::Error& e) {
        // Nothing may be left without an archive: the folder in use comes back.
        QString messaggio = QStringLiteral("Impossibile aprire l'archivio della cartella ")
                            + cartella + QStringLiteral(": ") + QString::fromUtf8(e.what());
        settings::PathArchivi = precedente;
        scriviArchivi(ini, precedente);
        try {
            db = db::Database::open(schema::mainArchivePath());
            messaggio += QStringLiteral("\rÈ stato riaperto l'archivio della cartella ")
                         + precedente + u'.';
        } catch (const ordivo::Error& again) {
            messaggio += QStringLiteral("\rImpossibile riaprire l'archivio della cartella ")
                         + precedente + QStringLiteral(": ") + QString::fromUtf8(again.what());
        }
        // rifiutato stays false: the refusal flag tells the caller that nothing was touched,
        // whereas here db was closed and may still be closed if the second opening failed too.
        return {false, messaggio};
    }
    // Outside the try block on purpose of order: the new archive is open by now, and an error
    // thrown by aggiorna reaches the caller without bringing the previous folder back.
    if (aggiorna)
        aggiorna(db);
    return {};
}

bool CodiceEditorValido(const settings::ProfileFile& ini, const QString& risposta)
{
    const QString salvato = ini.readString(kSezioneParametri, kChiaveCodice, QString());
    // Only a hash counts: a code written into the file in clear opens nothing.
    if (risposta.isEmpty() || !common::isPasswordHash(salvato))
        return false;
    // The capitals must match those applied in ImpostaCodiceEditor before hashing; changing only
    // one side would make stored codes stop matching.
    return common::passwordMatches(salvato, risposta.toUpper());
}

// "*abcdef*" passes because it is tested in capitals; "*abc1ef*" and "abcdef" do not.
bool FormaCodiceEditor(const QString& codice)
{
    static const QRegularExpression forma(QStringLiteral("^\\*[A-Z]{6}\\*$"));
    return forma.match(codice.toUpper()).hasMatch();
}

// The form is not checked here, so FormaCodiceEditor has to be called beforehand. An empty code is
// stored as an empty value instead of being hashed. Unlike the folder writes, a failed write is
// reported to the caller as an exception.
void ImpostaCodiceEditor(settings::ProfileFile& ini, const QString& codice)
{
    ini.writeString(kSezioneParametri, kChiaveCodice,
                    codice.isEmpty() ? QString() : common::hashPassword(codice.toUpper()));
}

}  // namespace ordivo::maintenance
