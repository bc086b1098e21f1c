// The editor control's window side: toolbar, context menu and commands over its text box.
#include "common/SuperRTF.h"

#include "common/StampaRtf.h"
#include "common/SuperRTFLogic.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace ordivo::common {

namespace {

// The text box sits 30 twips from the left, below the toolbar, and leaves 65 twips spare.
constexpr int kRtbLeft = 30;
constexpr int kRtbSpare = 65;

// The rich-text box also takes pictures from the clipboard, as the legacy box did.
class RichTextBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasImage()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (image.isNull())
            return;
        const QString name = QStringLiteral("pasted-image-%1").arg(++m_pasted);
        document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(image.width());
        format.setHeight(image.height());
        textCursor().insertImage(format);
    }

private:
    int m_pasted = 0;
};

}  // namespace

SuperRTF::SuperRTF(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    const int side = ui::twipsToPixels(kRtbLeft);
    layout->setContentsMargins(side, 0, side + ui::twipsToPixels(kRtbSpare),
                               ui::twipsToPixels(kRtbSpare, ui::Axis::Y));
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar");
    m_rtb = new RichTextBox(this);
    m_rtb->setObjectName("RTB");
    m_rtb->setAcceptRichText(true);
    m_rtb->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_rtb);
    setMinimumHeight(ui::twipsToPixels(kSuperRtfAltezzaMinima, ui::Axis::Y));
    buildToolbar();
    buildMenu();
    connect(m_rtb, &QTextEdit::customContextMenuRequested, this,
            [this](const QPoint& pos) { showContextMenu(pos); });
    connect(m_rtb, &QTextEdit::cursorPositionChanged, this, [this] { syncWithSelection(); });
    connect(m_rtb, &QTextEdit::selectionChanged, this, [this] { syncWithSelection(); });
    setStato(1);
    syncWithSelection();
}

SuperRTF::~SuperRTF() = default;

QAction* SuperRTF::addKey(const QString& key, const QString& tip, const QString& icon,
                          bool checkable, void (SuperRTF::*command)())
{
    auto* action = new QAction(QIcon::fromTheme(icon), tip, this);
    action->setObjectName(key);
    action->setToolTip(tip);
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    m_toolbar->addAction(action);
    m_keys.insert(key, action);
    return action;
}

void SuperRTF::buildToolbar()
{
    m_toolbar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    addKey("APRI", "Apri file", "document-open", false, &SuperRTF::apri);
    addKey("SALVA", "Salva su file", "document-save", false, &SuperRTF::salva);
    addKey("STAMPA", "Stampa", "document-print", false, &SuperRTF::stampa);
    m_toolbar->addSeparator();
    addKey("COPIA", "Copia", "edit-copy", false, &SuperRTF::copia);
    addKey("TAGLIA", "Taglia", "edit-cut", false, &SuperRTF::taglia);
    addKey("INCOLLA", "Incolla", "edit-paste", false, &SuperRTF::incolla);
    addKey("IMAGE", "Inserisci immagine da file", "insert-image", false,
           &SuperRTF::inserisciImmagine);
    m_toolbar->addSeparator();
    addKey("FONT", "Seleziona Fonts", "preferences-desktop-font", false, &SuperRTF::font);
    addKey("COLORE", "Seleziona Colore", "format-text-color", false, &SuperRTF::colore);
    m_toolbar->addSeparator();
    addKey("GRASSETTO", "Grassetto", "format-text-bold", true, &SuperRTF::grassetto);
    addKey("CORSIVO", "Corsivo", "format-text-italic", true, &SuperRTF::corsivo);
    addKey("SOTTOLINEATO", "Sottolineato", "format-text-underline", true, &SuperRTF::sottolineato);
    m_toolbar->addSeparator();
    m_alignKeys = new QActionGroup(this);
    m_alignKeys->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_alignKeys->addAction(addKey("GSINISTRA", "Giustificato a sinistra", "format-justify-left",
                                  true, &SuperRTF::allineaSinistra));
    m_alignKeys->addAction(addKey("GCENTRO", "Giustificato al centro", "format-justify-center",
                                  true, &SuperRTF::allineaCentro));
    m_alignKeys->addAction(addKey("GDESTRA", "Giustificato a destra", "format-justify-right",
                                  true, &SuperRTF::allineaDestra));
    m_toolbar->addSeparator();
    addKey("BOK", "Conferma", "dialog-ok", false, &SuperRTF::conferma);
    addKey("BEDIT", "Modifica", "document-edit", false, &SuperRTF::modifica);
    for (QAction* key : std::as_const(m_keys)) {
        if (key->icon().isNull())
            key->setText(key->toolTip());  // no themed picture: the key shows its tip
    }
}

QAction* SuperRTF::addEntry(QMenu* menu, const QString& name, const QString& caption,
                            void (SuperRTF::*command)(), bool checkable)
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    entry->setCheckable(checkable);
    connect(entry, &QAction::triggered, this, [this, command] { (this->*command)(); });
    m_entries.insert(name, entry);
    return entry;
}

void SuperRTF::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName("MnPU");
    addEntry(m_menu, "MnApri", "&Apri", &SuperRTF::apri);
    addEntry(m_menu, "MnSalva", "&Salva", &SuperRTF::salva);
    addEntry(m_menu, "MnStampa", "S&tampa", &SuperRTF::stampa);
    m_menu->addSeparator();
    addEntry(m_menu, "MnCopia", "&Copia", &SuperRTF::copia);
    addEntry(m_menu, "MnTaglia", "&Taglia", &SuperRTF::taglia);
    addEntry(m_menu, "MnIncolla", "&Incolla", &SuperRTF::incolla);
    m_menu->addSeparator();
    addEntry(m_menu, "MnImg", "I&nserisci Immagine", &SuperRTF::inserisciImmagine);
    m_separatorImg = m_menu->addSeparator();
    m_separatorImg->setObjectName("L1");
    QMenu* fonts = m_menu->addMenu("&Fonts");
    fonts->setObjectName("MnFonts");
    addEntry(fonts, "MnSeleziona", "&Seleziona", &SuperRTF::font);
    fonts->addSeparator();
    addEntry(fonts, "MnColore", "&Colore", &SuperRTF::colore);
    fonts->addSeparator();
    addEntry(fonts, "MnGrassetto", "&Grassetto", &SuperRTF::grassetto, true);
    addEntry(fonts, "MnCorsivo", "&Corsivo", &SuperRTF::corsivo, true);
    addEntry(fonts, "MnSottolineato", "&Sottolineato", &SuperRTF::sottolineato, true);
    QMenu* align = m_menu->addMenu("&Allineamento");
    align->setObjectName("MnAllineamento");
    addEntry(align, "MnSinistra", "A &Sinistra", &SuperRTF::allineaSinistra, true);
    addEntry(align, "MnCentrato", "&Centrato", &SuperRTF::allineaCentro, true);
    addEntry(align, "MnDestra", "A &Destra", &SuperRTF::allineaDestra, true);
}

void SuperRTF::setConsentiImg(bool value)
{
    m_keys.value("IMAGE")->setVisible(value);
    m_entries.value("MnImg")->setVisible(value);
    m_separatorImg->setVisible(value);
}

void SuperRTF::setStato(int value)
{
    m_stato = value;
    const SuperRtfVista vista = vistaPerStato(value);
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.key() == "BOK" || it.key() == "BEDIT")
            continue;
        it.value()->setEnabled(vista.altriTastiAttivi);
    }
    m_keys.value("BOK")->setVisible(vista.confermaVisibile);
    m_keys.value("BEDIT")->setVisible(vista.modificaVisibile);
    m_rtb->setReadOnly(!vista.modificabile);
}

void SuperRTF::showContextMenu(const QPoint& pos)
{
    if (!vistaPerStato(m_stato).menuContestuale)
        return;
    m_menu->popup(m_rtb->viewport()->mapToGlobal(pos));
}

void SuperRTF::syncWithSelection()
{
    const StatoSelezione s = statoSelezione(m_rtb->textCursor());
    const auto show = [this](const char* key, const char* entry, std::optional<bool> on) {
        m_keys.value(key)->setChecked(on.value_or(false));
        if (on)
            m_entries.value(entry)->setChecked(*on);  // a mixed selection leaves the mark
    };
    show("GRASSETTO", "MnGrassetto", s.grassetto);
    show("CORSIVO", "MnCorsivo", s.corsivo);
    show("SOTTOLINEATO", "MnSottolineato", s.sottolineato);
    const auto isAlign = [&s](int code) -> std::optional<bool> {
        if (!s.allineamento)
            return std::nullopt;
        return *s.allineamento == code;
    };
    show("GSINISTRA", "MnSinistra", isAlign(kAllineaSinistra));
    show("GCENTRO", "MnCentrato", isAlign(kAllineaCentro));
    show("GDESTRA", "MnDestra", isAlign(kAllineaDestra));
}

int SuperRTF::Find(const QString& stringa, const QVariant& vstart, const QVariant&,
                   const QVariant&)
{
    const int start = std::max(0, vstart.toInt());
    const QTextCursor found = m_rtb->document()->find(stringa, start);
    if (stringa.isEmpty() || found.isNull())
        return -1;
    m_rtb->setTextCursor(found);
    return found.selectionStart();
}

int SuperRTF::SelLength() const
{
    const QTextCursor c = m_rtb->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void SuperRTF::setSelLength(int value)
{
    QTextCursor c = m_rtb->textCursor();
    const int start = c.selectionStart();
    const int end = std::clamp(start + std::max(0, value), start,
                               m_rtb->document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    m_rtb->setTextCursor(c);
}

int SuperRTF::SelStart() const { return m_rtb->textCursor().selectionStart(); }

void SuperRTF::setSelStart(int value)
{
    QTextCursor c = m_rtb->textCursor();
    c.setPosition(std::clamp(value, 0, m_rtb->document()->characterCount() - 1));
    m_rtb->setTextCursor(c);
}

QString SuperRTF::SelText() const
{
    return m_rtb->textCursor().selection().toPlainText();
}

void SuperRTF::setSelText(const QString& value)
{
    QTextCursor c = m_rtb->textCursor();
    c.insertText(value);
    m_rtb->setTextCursor(c);
}

QString SuperRTF::Text() const { return m_rtb->toPlainText(); }

void SuperRTF::setText(const QString& value) { m_rtb->setPlainText(value); }

QString SuperRTF::RTFText() const { return rtf::writeRtfText(*m_rtb->document()); }

void SuperRTF::setRTFText(const QString& value)
{
    if (!rtf::isRtf(value.toLatin1())) {
        m_rtb->setPlainText(value);
        return;
    }
    rtf::readRtfText(value, *m_rtb->document());
    syncWithSelection();
}

void SuperRTF::mostraProblemi()
{
    ui::prompter().msgBox(kSuperRtfProblemiFile, ui::vbCritical, kSuperRtfTitoloAttenzione);
}

void SuperRTF::apri()
{
    ui::FileDialogRequest request;
    request.filter = kSuperRtfFiltroApri;
    const std::optional<QString> path = ui::prompter().openFile(request);
    if (!path)
        return;
    try {
        QTextDocument loaded;
        caricaFileRtf(*path, loaded);
        m_rtb->setDocument(loaded.clone(m_rtb));  // the box deletes its previous own document
    } catch (const std::exception&) {
        mostraProblemi();
    }
    syncWithSelection();
}

void SuperRTF::salva()
{
    ui::FileDialogRequest request;
    request.filter = kSuperRtfFiltroSalva;
    const std::optional<QString> path = ui::prompter().saveFile(request);
    if (!path || path->isEmpty())
        return;
    if (QFileInfo::exists(*path)
        && ui::prompter().msgBox(domandaSovrascrivi(*path), ui::vbYesNo + ui::vbInformation)
               == ui::vbNo)
        return;
    try {
        salvaFileRtf(*path, *m_rtb->document());
    } catch (const std::exception&) {
        mostraProblemi();
    }
}

void SuperRTF::stampa()
{
    if (m_stampaEsterna) {
        emit RichiestaStampa();
        return;
    }
    const QTextCursor selection = m_rtb->textCursor();
    ui::PrinterDialogRequest request;
    request.allowPageRange = false;
    request.allowSelection = true;
    request.selectionChosen = selection.hasSelection();
    if (!ui::prompter().choosePrinter(m_stampante, request))
        return;
    // The selection prints when there is one, whatever range the dialog was left on.
    std::unique_ptr<QTextDocument> selected;
    if (selection.hasSelection()) {
        selected = std::make_unique<QTextDocument>();
        QTextCursor(selected.get()).insertFragment(selection.selection());
    }
    const QRectF area = m_stampante.pageLayout().paintRectPoints();
    printRtfDocument(selected ? *selected : *m_rtb->document(), m_stampante,
                     QRectF(area.topLeft() * 20, area.size() * 20).toRect());
}

void SuperRTF::copia() { m_rtb->copy(); }
void SuperRTF::taglia() { m_rtb->cut(); }
void SuperRTF::incolla() { m_rtb->paste(); }

void SuperRTF::inserisciImmagine()
{
    ui::FileDialogRequest request;
    request.filter = kSuperRtfFiltroImmagine;
    const std::optional<QString> path = ui::prompter().openFile(request);
    if (!path)
        return;
    const QImage image(*path);
    if (image.isNull()) {
        mostraProblemi();
        return;
    }
    // As the legacy control did: through the clipboard, whose earlier content is lost.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
    const int before = m_rtb->document()->characterCount();
    m_rtb->paste();
    if (m_rtb->document()->characterCount() == before)
        mostraProblemi();
}

void SuperRTF::font()
{
    const QTextCharFormat current = m_rtb->textCursor().charFormat();
    QFont font = current.font();
    const StatoSelezione s = statoSelezione(m_rtb->textCursor());
    font.setBold(s.grassetto.value_or(false));
    font.setItalic(s.corsivo.value_or(false));
    font.setUnderline(s.sottolineato.value_or(false));
    if (!ui::prompter().chooseFont(font))
        return;
    QTextCharFormat chosen;
    chosen.setFontFamilies(QStringList{font.family()});
    chosen.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    chosen.setFontItalic(font.italic());
    if (font.pointSizeF() > 0)
        chosen.setFontPointSize(font.pointSizeF());
    chosen.setFontUnderline(font.underline());
    m_rtb->mergeCurrentCharFormat(chosen);
    syncWithSelection();
}

void SuperRTF::colore()
{
    const QTextCharFormat current = m_rtb->textCursor().charFormat();
    const QColor initial = current.foreground().style() != Qt::NoBrush
                               ? current.foreground().color() : QColor(Qt::black);
    const std::optional<QColor> chosen = ui::prompter().chooseColor(initial);
    if (!chosen)
        return;
    QTextCharFormat f;
    f.setForeground(*chosen);
    m_rtb->mergeCurrentCharFormat(f);
}

// A mixed selection counts as not having the attribute, so the command applies it to all.
void SuperRTF::grassetto()
{
    QTextCharFormat f;
    f.setFontWeight(statoSelezione(m_rtb->textCursor()).grassetto.value_or(false) ? QFont::Normal
                                                                                   : QFont::Bold);
    m_rtb->mergeCurrentCharFormat(f);
    syncWithSelection();
}

void SuperRTF::corsivo()
{
    QTextCharFormat f;
    f.setFontItalic(!statoSelezione(m_rtb->textCursor()).corsivo.value_or(false));
    m_rtb->mergeCurrentCharFormat(f);
    syncWithSelection();
}

void SuperRTF::sottolineato()
{
    QTextCharFormat f;
    f.setFontUnderline(!statoSelezione(m_rtb->textCursor()).sottolineato.value_or(false));
    m_rtb->mergeCurrentCharFormat(f);
    syncWithSelection();
}

void SuperRTF::allinea(Qt::Alignment alignment)
{
    m_rtb->setAlignment(alignment);
    syncWithSelection();
}

void SuperRTF::allineaSinistra() { allinea(Qt::AlignLeft); }
void SuperRTF::allineaCentro() { allinea(Qt::AlignHCenter); }
void SuperRTF::allineaDestra() { allinea(Qt::AlignRight); }

void SuperRTF::conferma()
{
    setStato(1);
    emit ModificaEffettuata();
}

void SuperRTF::modifica()
{
    setStato(0);
    emit RichiestaModifica();
}

}  // namespace ordivo::common
