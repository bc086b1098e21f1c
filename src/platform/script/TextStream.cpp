// Reading and writing script text files; lines are written with CR LF as the legacy tools expect.
#include "platform/script/TextStream.h"

#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace ordivo::script {

namespace {

constexpr int kPermissionDenied = 70;

[[noreturn]] void fail(int number) { throw ScriptError(ScriptError::Kind::Runtime, number); }

QString argText(const std::vector<Value>& args, std::size_t i)
{
    // A missing argument counts as empty text, so WriteLine without arguments writes just the line
    // break.
    return i < args.size() ? vb::CStr(ScriptObject::plain(args[i])) : QString();
}

}  // namespace

TextStream::TextStream(const QString& path, Mode mode, bool unicode)
    : m_mode(mode), m_unicode(unicode), m_file(path)
{
    // Tested before the file itself, so a missing folder is reported as a missing path and not as
    // a missing file.
    if (!QFileInfo(path).absoluteDir().exists())
        fail(err::PathNotFound);
    if (mode == Mode::Read) {
        if (!m_file.exists())
            fail(err::FileNotFound);
        if (!m_file.open(QIODevice::ReadOnly))
            fail(kPermissionDenied);
        // The whole file is decoded into m_text and closed at once; the read methods then only
        // move m_pos through that text.
        const QByteArray bytes = m_file.readAll();
        m_file.close();
        // A leading FF FE mark selects UTF-16 even when the caller did not ask for it, and its two
        // bytes are dropped from the text.
        if (bytes.startsWith("\xFF\xFE") || unicode) {
            QStringDecoder utf16(QStringDecoder::Utf16LE);
            m_text = utf16(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes);
        } else {
            m_text = vb::fromWindows1252(bytes);
        }
        return;
    }
    // A file of zero bytes counts as new, so appending to it still writes the UTF-16 mark below.
    // With content already there the mark is left out, as it would land in the middle of the text.
    const bool existed = m_file.exists() && m_file.size() > 0;
    const auto flags = mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate;
    if (!m_file.open(QIODevice::WriteOnly | flags))
        fail(kPermissionDenied);
    if (unicode && !(mode == Mode::Append && existed))
        m_file.write("\xFF\xFE", 2);
}

TextStream::~TextStream()
{
    if (m_file.isOpen())
        m_file.close();
}

void TextStream::needReading() const
{
    if (m_closed || m_mode != Mode::Read)
        fail(err::BadFileMode);
}

void TextStream::needWriting() const
{
    if (m_closed || m_mode == Mode::Read)
        fail(err::BadFileMode);
}

QString TextStream::readLine()
{
    // The mode check comes first: a stream opened for writing has an empty m_text and would
    // otherwise report the end of the file.
    needReading();
    if (m_pos >= m_text.size())
        fail(err::InputPastEndOfFile);
    qsizetype end = m_pos;
    while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n')
        ++end;
    const QString line = m_text.mid(m_pos, end - m_pos);
    // CR LF counts as one break. For "a\r\nb" the scan stops at 1, this step moves end to 2 and
    // m_pos becomes 3, the start of "b".
    if (end < m_text.size() && m_text[end] == u'\r' && end + 1 < m_text.size()
        && m_text[end + 1] == u'\n')
        ++end;
    m_pos = end < m_text.size() ? end + 1 : end;
    ++m_line;
    return line;
}

void TextStream::write(const QString& text)
{
    needWriting();
    const QByteArray bytes =
        m_unicode ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
                  : vb::toWindows1252(text);
    // A short write raises an error, so the script does not go on as if all its text had been
    // stored.
    if (m_file.write(bytes) != bytes.size())
        fail(kPermissionDenied);
}

void TextStream::close()
{
    if (m_file.isOpen())
        m_file.close();
    // A reading stream's file is already closed after construction, so this flag is what makes
    // later reads fail.
    m_closed = true;
}

Value TextStream::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"READLINE")
        return vb::Variant(readLine());
    if (key == u"READALL") {
        needReading();
        if (m_pos >= m_text.size())
            fail(err::InputPastEndOfFile);
        const QString rest = m_text.mid(m_pos);
        m_pos = m_text.size();
        return vb::Variant(rest);
    }
    if (key == u"READ") {
        needReading();
        const int count = args.empty() ? 0 : vb::CLng(plain(args[0]));
        if (m_pos >= m_text.size())
            fail(err::InputPastEndOfFile);
        const QString part = m_text.mid(m_pos, count);
        // Advances by what was really taken: with 3 characters left, Read(10) returns those 3 and
        // stops exactly at the end.
        m_pos += part.size();
        return vb::Variant(part);
    }
    if (key == u"SKIPLINE") {
        readLine();
        return {};
    }
    if (key == u"ATENDOFSTREAM") {
        needReading();
        return vb::Variant(m_pos >= m_text.size());
    }
    if (key == u"LINE")
        return vb::Variant(m_line);
    if (key == u"WRITE") {
        write(argText(args, 0));
        return {};
    }
    if (key == u"WRITELINE") {
        write(argText(args, 0) + QStringLiteral("\r\n"));
        return {};
    }
    if (key == u"WRITEBLANKLINES") {
        const int count = args.empty() ? 0 : vb::CLng(plain(args[0]));
        // A negative count becomes 0, and write still runs, so the mode check applies even when
        // nothing is written.
        write(vb::repeatText(QStringLiteral("\r\n"), std::max(count, 0)));
        return {};
    }
    if (key == u"CLOSE") {
        close();
        return {};
    }
    return ScriptObject::get(name, args);
}

}  // namespace ordivo::script
