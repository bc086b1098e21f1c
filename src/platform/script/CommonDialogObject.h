// Dlg, the common dialog of scripts: ShowOpen, ShowSave, ShowColor, ShowFont via the prompter.
#pragma once

#include "platform/script/ScriptObject.h"
#include "platform/script/StoredProperties.h"

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::script {

class CommonDialogObject : public ScriptObject {
public:
    // Without a prompter, the current one (ui::prompter()).
    explicit CommonDialogObject(ui::Prompter* prompter = nullptr) : m_prompter(prompter) {}

    QString typeName() const override { return QStringLiteral("CommonDialog"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;

    // Flags the dialogs read, as the legacy control numbered them.
    static constexpr int cdlOFNOverwritePrompt = 0x2;
    static constexpr int cdlOFNFileMustExist = 0x1000;

private:
    ui::Prompter& prompter() const;
    StoredProperties storedProperties();
    void showFile(bool save);
    void showColor();
    void showFont();
    void cancelled() const;  // error 32755 when CancelError is set

    QString m_fileName;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_dialogTitle;
    QString m_initDir;
    QString m_defaultExt;
    int m_flags = 0;
    bool m_cancelError = false;
    int m_color = 0;  // 0x00BBGGRR
    QString m_fontName;
    double m_fontSize = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    ui::Prompter* m_prompter;
};

}  // namespace ordivo::script
