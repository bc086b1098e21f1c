// Shared steps of the e-invoice panels.
#include "PannelloFattElComune.h"

#include "EInvoiceCommon.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>

namespace ordivo::einvoice {

QString testo(const db::Recordset& rs, const char* field)
{
    // Without a current row the result is an empty string, so a caller can read fields of a record
    // that was not found without testing first.
    if (rs.eof() || rs.bof())
        return {};
    return rs.value(QLatin1String(field)).toString();
}

double numero(const db::Recordset& rs, const char* field)
{
    if (rs.eof() || rs.bof())
        return 0;
    return rs.value(QLatin1String(field)).toDouble();
}

QString CartellaSalvata(const QString& datiIni, const QString& section)
{
    // Older workstations store the folder with "\".
    const QString cartella = settings::ProfileFile(datiIni)
                                 .readString(section, QStringLiteral("Path"), {}, 99)
                                 .trimmed()
                                 .replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A remembered folder that no longer exists comes back as empty, so it is not proposed.
    return !cartella.isEmpty() && QFileInfo(cartella).isDir() ? cartella : QString();
}

void SalvaCartella(const QString& datiIni, const QString& section, const QString& cartella)
{
    settings::ProfileFile(datiIni).writeString(section, QStringLiteral("Path"), cartella);
}

bool ControllaProgressivo(QString& progressivo, QString& proposto, const QString& contatore,
                          ui::Prompter& prompter)
{
    if (!ProgressivoValido(progressivo.trimmed())) {
        prompter.msgBox(QStringLiteral("Il numero progressivo deve essere composto da 1 a 5 cifre"));
        return false;
    }
    // Only the proposal is tested against the counter; a different number typed by the user goes
    // through. The comparison is numeric, so 7 typed over a proposed 00007 still counts as the
    // proposal. The digits check above keeps the conversion within range.
    const bool propostoUsato = !proposto.isEmpty()
                               && progressivo.trimmed().toLongLong() == proposto.toLongLong()
                               && !ProgressivoAvanza(contatore, progressivo);
    if (propostoUsato) {
        const QString prossimo = ProssimoProgressivo(contatore);
        prompter.msgBox(QStringLiteral("Il progressivo ") + ProgressivoCinqueCifre(progressivo)
                        + QStringLiteral(" è stato appena usato da un'altra postazione. Si propone il ")
                        + prossimo + QLatin1Char('.'));
        // Both values move together, so on the next attempt the new number is again recognised as
        // the proposal and tested against the counter. Returning false lets the user see it before
        // anything is generated.
        progressivo = prossimo;
        proposto = prossimo;
        return false;
    }
    progressivo = ProgressivoCinqueCifre(progressivo);
    return true;
}

bool FileScritto(const EsitoXml& esito, QString& focus, ui::Prompter& prompter)
{
    if (esito.ok)
        return true;
    if (!esito.messaggio.isEmpty()) {  // empty: the user kept the existing file
        prompter.msgBox(esito.messaggio);
        // The cause is recognised by a word in the message itself, so rewording the folder
        // messages changes whether the focus moves.
        if (esito.messaggio.contains(QLatin1String("cartella")))
            focus = QStringLiteral("txtPath");
    }
    return false;
}

void ConcludiGenerazione(const EsitoXml& esito, const QString& datiIni, const QString& section,
                         QString& proposto, QString& cartella, ui::Prompter& prompter)
{
    proposto.clear();  // our own proposal is now taken by us, not by another workstation
    // The folder comes from the result rather than from the box, so the one remembered, shown and
    // announced is the same.
    cartella = esito.cartella;
    SalvaCartella(datiIni, section, cartella);
    prompter.msgBox(QStringLiteral("Fattura generata nella cartella ") + cartella);
}

}  // namespace ordivo::einvoice
