// States, selection attributes and file handling of the rich-text editor control.
#include "common/SuperRTFLogic.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ordivo::common {

namespace {

// The legacy run time's file errors.
constexpr int kFileNotFound = 53;
constexpr int kPathFileAccessError = 75;

// The first value is taken; any later different one makes the attribute mixed.
template <typename T>
void merge(std::optional<T>& into, bool first, const T& value)
{
    if (first)
        into = value;
    else if (into && *into != value)
        into.reset();
}

int alignmentCode(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (h == Qt::AlignHCenter)
        return kAllineaCentro;
    if (h == Qt::AlignRight)
        return kAllineaDestra;
    if (h == Qt::AlignJustify)
        return -1;
    return kAllineaSinistra;
}

}  // namespace

QString domandaSovrascrivi(const QString& fileName)
{
    return "Il file << " + fileName + " >> gia' esiste.Sovrascriverlo ?";
}

SuperRtfVista vistaPerStato(int stato)
{
    switch (stato) {
    case 0: return {true, false, true, true, true};
    case 1: return {false, true, false, false, false};
    default: return {false, false, true, true, true};
    }
}

StatoSelezione statoSelezione(const QTextCursor& selection)
{
    StatoSelezione s;
    const QTextDocument* document = selection.document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    if (!selection.hasSelection()) {
        const QTextCharFormat f = selection.charFormat();
        s.grassetto = f.fontWeight() >= QFont::Bold;
        s.corsivo = f.fontItalic();
        s.sottolineato = f.fontUnderline();
    }
    bool firstChar = true;
    bool firstBlock = true;
    // Run by run, so a selection of a whole long letter costs little on every caret move.
    for (QTextBlock block = document->findBlock(start); block.isValid(); block = block.next()) {
        merge(s.allineamento, firstBlock, alignmentCode(block.blockFormat().alignment()));
        firstBlock = false;
        for (auto it = block.begin(); selection.hasSelection() && !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.position() >= end || run.position() + run.length() <= start)
                continue;
            const QTextCharFormat f = run.charFormat();
            merge(s.grassetto, firstChar, f.fontWeight() >= QFont::Bold);
            merge(s.corsivo, firstChar, static_cast<bool>(f.fontItalic()));
            merge(s.sottolineato, firstChar, static_cast<bool>(f.fontUnderline()));
            firstChar = false;
        }
        if (block.contains(end))
            break;
    }
    if (s.allineamento == -1)
        s.allineamento.reset();
    return s;
}

void caricaFileRtf(const QString& path, QTextDocument& document)
{
    QFile file(path);
    if (!file.exists())
        throw ordivo::Error(kFileNotFound, "File non trovato: " + path.toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw ordivo::Error(kPathFileAccessError, "Impossibile leggere " + path.toStdString());
    const QByteArray bytes = file.readAll();
    if (rtf::isRtf(bytes))
        rtf::readRtf(bytes, document);
    else
        document.setPlainText(vb::fromWindows1252(bytes));
}

void salvaFileRtf(const QString& path, const QTextDocument& document)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf::writeRtf(document)) < 0
        || !file.commit())
        throw ordivo::Error(kPathFileAccessError, "Impossibile scrivere " + path.toStdString());
}

}  // namespace ordivo::common
