// The runs of a mailing: recipient after recipient, each with a document of its own.
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include "correspondence/FTesti_ClientiLogicGenera.h"

#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <exception>

namespace ordivo::correspondence {

namespace {

// Asked only once the user pressed the stop button: Yes ends the run, No goes on.
bool continua(ui::Prompter& prompter, const AndamentoInvio& andamento, const QString& domanda) {
    if (!andamento.fermato || !andamento.fermato()) return true;
    return prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) != ui::vbYes;
}

QString campo(const db::Recordset& rs, const char* nome) {
    return rs.value(QLatin1String(nome)).toString();
}

}  // namespace

QString NomeFileDestinatario(const OpzioniFile& opzioni, const QString& codice,
                             const QString& ragioneSociale, int progressivo) {
    const QString base = opzioni.base.trimmed() + u'_';
    QString parte;
    switch (opzioni.nome) {
    case 0: parte = codice; break;
    case 1: parte = ragioneSociale; break;
    default: parte = QStringLiteral("%1").arg(progressivo, 6, 10, QLatin1Char('0')); break;
    }
    QString nome = base + parte;
    nome.replace(u'/', u'_').replace(u'\\', u'_').replace(QStringLiteral(".."), QStringLiteral("_"));
    return nome;
}

bool EseguiCreazioneFile(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                         const ModelloInvio& modello, const QString& cartellaDocumenti,
                         const OpzioniFile& opzioni, const AndamentoInvio& andamento) {
    const QString cartella = QDir::fromNativeSeparators(opzioni.cartella);
    const QString estensione = EstensioneDocumento(modello.file);
    bool completo = true;
    try {
        int k = 0;
        for (destinatari.moveFirst(); !destinatari.eof(); destinatari.moveNext()) {
            ++k;
            if (andamento.avanzamento) andamento.avanzamento(k);
            const QString src = GeneraDocumento(modello.file, modello.tipo, cartellaDocumenti,
                                                QStringLiteral("TmpFax"), destinatari, main);
            const QString dest = QDir(cartella).filePath(
                NomeFileDestinatario(opzioni, campo(destinatari, "CODICE"),
                                     campo(destinatari, "RAGIONE_SOCIALE"), k) + estensione);
            if (QFile::exists(dest) && !QFile::remove(dest))
                throw ordivo::Error(75, ("Impossibile sostituire il file " + dest).toStdString());
            if (!QFile::copy(src, dest))
                throw ordivo::Error(75, ("Impossibile scrivere il file " + dest).toStdString());
            if (!continua(prompter, andamento,
                          QStringLiteral("Interrompere la generazione delle E-Mailfax ?"))) {
                completo = false;
                break;
            }
        }
    } catch (const std::exception& e) {
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    if (prompter.msgBox(QStringLiteral("Generazione Files ") +
                            (completo ? QStringLiteral("terminata.") : QStringLiteral("interrotta.")) +
                            QStringLiteral("\r Si desidera aprire la cartella specificata?"),
                        ui::vbYesNo | ui::vbInformation) == ui::vbYes)
        mail::Desktop::current().openUrl(QUrl::fromLocalFile(cartella));
    return completo;
}

}  // namespace ordivo::correspondence
