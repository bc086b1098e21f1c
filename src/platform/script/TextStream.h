// TextStream: a text file read or written by a script, in the legacy code page or UTF-16.
#pragma once

#include "platform/script/ScriptObject.h"

#include <QFile>

namespace ordivo::script {

class TextStream : public ScriptObject {
public:
    enum class Mode { Read = 1, Write = 2, Append = 8 };

    // Opens or fails with the run time's file errors (53, 70, 76).
    TextStream(const QString& path, Mode mode, bool unicode);
    ~TextStream() override;

    QString typeName() const override { return QStringLiteral("TextStream"); }
    Value get(const QString& name, const std::vector<Value>& args) override;

private:
    QString readLine();
    void write(const QString& text);
    void close();
    void needReading() const;
    void needWriting() const;

    Mode m_mode;
    bool m_unicode;
    QFile m_file;
    QString m_text;  // the whole file when reading
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_closed = false;
};

}  // namespace ordivo::script
