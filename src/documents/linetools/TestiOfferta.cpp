/*
 * Loads and saves the default opening and closing texts of offers, two Windows-1252 files in the
 * program folder. Loading asks before replacing texts already present, reads the opening and then
 * the closing file, and returns a new pair for the caller to use. Saving asks too, then writes the
 * files in the same order, keeping the old opening bytes at hand in case the second write fails.
 * Every outcome the user must know of goes through the Prompter; no exception or status is
 * returned.
 */
#include "documents/linetools/TestiOfferta.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace ordivo::documents {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString percorso(const QString& nome) { return settings::fileInFolder(settings::PathProgramma, nome); }

// Every line read, the last one included, followed by CR LF; a line ends at CR LF, CR or LF.
std::optional<QString> leggiRighe(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this test a partly read file would
    // pass for a whole text.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QString testo = vb::fromWindows1252(bytes);
    // CR LF must be folded first: replacing CR alone beforehand would turn each pair into two line
    // ends.
    testo.replace(kCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    // An empty file gives an empty text, not a lone line end.
    if (testo.isEmpty()) return QString();
    // One final line end is dropped because the return adds it back, so "a\rb" and "a\rb\n" both
    // give "a\r\nb\r\n", while a blank last line is kept.
    if (testo.endsWith(u'\n')) testo.chop(1);
    return testo.replace(u'\n', kCrLf) + kCrLf;
}

void messaggioLettura(ui::Prompter& prompter, const QString& path) {
    prompter.msgBox(QStringLiteral("Impossibile leggere il file ") + path + QStringLiteral("."),
                    ui::vbInformation);
}

}  // namespace

TestiOfferta CaricaTestiPredefiniti(const TestiOfferta& attuali, ui::Prompter& prompter) {
    // The question is asked only when there is text to lose; boxes holding nothing but spaces
    // count as empty.
    if ((!attuali.inizio.trimmed().isEmpty() || !attuali.fine.trimmed().isEmpty()) &&
        prompter.msgBox(QStringLiteral("Caricare i testi predefiniti ?"), ui::vbInformation + ui::vbYesNo) != ui::vbYes)
        return attuali;
    const QString apertura = percorso(kFileTestoApertura);
    if (!QFileInfo(apertura).isFile()) {
        prompter.msgBox(QStringLiteral("Impossibile trovare il file del testo di apertura."), ui::vbInformation);
        return attuali;
    }
    TestiOfferta nuovi = attuali;
    const std::optional<QString> inizio = leggiRighe(apertura);
    if (!inizio) {
        messaggioLettura(prompter, apertura);
        return attuali;
    }
    nuovi.inizio = *inizio;
    const QString chiusura = percorso(kFileTestoChiusura);
    if (!QFileInfo(chiusura).isFile()) {
        prompter.msgBox(QStringLiteral("Impossibile trovare il file del testo di chiusura."), ui::vbInformation);
        // A missing closing file still lets the new opening text through, with the old closing one
        // beside it; an unreadable one restores both.
        return nuovi;
    }
    const std::optional<QString> fine = leggiRighe(chiusura);
    if (!fine) {
        // Both texts stay as they were rather than half of them changing.
        messaggioLettura(prompter, chiusura);
        return attuali;
    }
    nuovi.fine = *fine;
    return nuovi;
}

void SalvaTestiPredefiniti(const TestiOfferta& testi, ui::Prompter& prompter) {
    if (testi.inizio.trimmed().isEmpty() && testi.fine.trimmed().isEmpty()) return;
    if (prompter.msgBox(QStringLiteral("Salvare i testi predefiniti ?"), ui::vbInformation + ui::vbYesNo) != ui::vbYes)
        return;
    const QString apertura = percorso(kFileTestoApertura);
    const QString chiusura = percorso(kFileTestoChiusura);
    // The old opening text comes back when the closing one cannot be written after it.
    std::optional<QByteArray> vecchiaApertura;
    if (QFile old(apertura); old.open(QIODevice::ReadOnly)) vecchiaApertura = old.readAll();

    auto scrivi = [&](const QString& path, const QByteArray& bytes) {
        QSaveFile file(path);
        // With the fallback off, QSaveFile writes to a temporary file and replaces the target at
        // commit, so a failed write leaves the existing file as it was.
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            prompter.msgBox(QStringLiteral("Impossibile scrivere il file ") + path + QStringLiteral("."),
                            ui::vbInformation);
            return false;
        }
        return true;
    };
    if (!scrivi(apertura, vb::toWindows1252(testi.inizio + kCrLf))) return;
    if (!scrivi(chiusura, vb::toWindows1252(testi.fine + kCrLf))) {
        QSaveFile ripristino(apertura);
        if (vecchiaApertura && ripristino.open(QIODevice::WriteOnly)) {
            ripristino.write(*vecchiaApertura);
            ripristino.commit();
        } else if (!vecchiaApertura) {
            QFile::remove(apertura);
        }
        return;
    }
    prompter.msgBox(QStringLiteral("Salvataggio Effettuato"), ui::vbInformation);
}

}  // namespace ordivo::documents
