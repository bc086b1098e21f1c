// File and folder operations offered to scripts through Scripting.FileSystemObject.
#include "platform/script/FileSystemObject.h"

#include "platform/script/ScriptError.h"
#include "platform/script/TextStream.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::script {

namespace {

constexpr int kPermissionDenied = 70;

[[noreturn]] void fail(int number) { throw ScriptError(ScriptError::Kind::Runtime, number); }

QString textArg(const std::vector<Value>& args, std::size_t i)
{
    if (i >= args.size())
        fail(err::WrongArgumentCount);
    return vb::CStr(ScriptObject::plain(args[i]));
}

bool flagArg(const std::vector<Value>& args, std::size_t i, bool fallback)
{
    if (i >= args.size() || ScriptObject::plain(args[i]).isEmpty())
        return fallback;
    return vb::CBool(ScriptObject::plain(args[i]));
}

int numberArg(const std::vector<Value>& args, std::size_t i, int fallback)
{
    if (i >= args.size() || ScriptObject::plain(args[i]).isEmpty())
        return fallback;
    return vb::CLng(ScriptObject::plain(args[i]));
}

Value openText(const std::vector<Value>& args)
{
    const QString path = FileSystemObject::localPath(textArg(args, 0));
    const int mode = numberArg(args, 1, 1);
    const bool create = flagArg(args, 2, false);
    const bool unicode = numberArg(args, 3, 0) == -1;
    if (mode != 1 && mode != 2 && mode != 8)
        fail(err::InvalidProcedureCall);
    if (mode != 1 && !create && !QFileInfo::exists(path))
        fail(err::FileNotFound);
    return ObjectRef(std::make_shared<TextStream>(path, static_cast<TextStream::Mode>(mode),
                                                  unicode));
}

Value createText(const std::vector<Value>& args)
{
    const QString path = FileSystemObject::localPath(textArg(args, 0));
    if (!flagArg(args, 1, true) && QFileInfo::exists(path))
        fail(err::FileAlreadyExists);
    return ObjectRef(std::make_shared<TextStream>(path, TextStream::Mode::Write,
                                                  flagArg(args, 2, false)));
}

void copyFile(const std::vector<Value>& args, bool move)
{
    const QString from = FileSystemObject::localPath(textArg(args, 0));
    QString to = FileSystemObject::localPath(textArg(args, 1));
    if (!QFileInfo::exists(from))
        fail(err::FileNotFound);
    if (to.endsWith(u'/'))
        to += QFileInfo(from).fileName();
    if (QFileInfo::exists(to)) {
        if (move || !flagArg(args, 2, true))
            fail(err::FileAlreadyExists);
        if (!QFile::remove(to))
            fail(kPermissionDenied);
    }
    const bool ok = move ? QFile::rename(from, to) : QFile::copy(from, to);
    if (!ok)
        fail(kPermissionDenied);
}

}  // namespace

QString FileSystemObject::localPath(const QString& path)
{
    return QDir::fromNativeSeparators(QString(path).replace(u'\\', u'/'));
}

Value FileSystemObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"FILEEXISTS")
        return vb::Variant(QFileInfo(localPath(textArg(args, 0))).isFile());
    if (key == u"FOLDEREXISTS")
        return vb::Variant(QFileInfo(localPath(textArg(args, 0))).isDir());
    if (key == u"CREATEFOLDER") {
        const QString path = localPath(textArg(args, 0));
        if (QFileInfo::exists(path))
            fail(err::FileAlreadyExists);
        if (!QDir().mkdir(path))
            fail(err::PathNotFound);
        return {};
    }
    if (key == u"DELETEFILE") {
        const QString path = localPath(textArg(args, 0));
        if (!QFileInfo(path).isFile())
            fail(err::FileNotFound);
        if (!QFile::remove(path))
            fail(kPermissionDenied);
        return {};
    }
    if (key == u"COPYFILE" || key == u"MOVEFILE") {
        copyFile(args, key == u"MOVEFILE");
        return {};
    }
    if (key == u"OPENTEXTFILE")
        return openText(args);
    if (key == u"CREATETEXTFILE")
        return createText(args);
    if (key == u"BUILDPATH") {
        QString folder = textArg(args, 0);
        const QString file = textArg(args, 1);
        if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
        return vb::Variant(folder + file);
    }
    if (key == u"GETFILENAME")
        return vb::Variant(QFileInfo(localPath(textArg(args, 0))).fileName());
    if (key == u"GETBASENAME")
        return vb::Variant(QFileInfo(localPath(textArg(args, 0))).completeBaseName());
    if (key == u"GETEXTENSIONNAME")
        return vb::Variant(QFileInfo(localPath(textArg(args, 0))).suffix());
    if (key == u"GETPARENTFOLDERNAME") {
        const QString path = localPath(textArg(args, 0));
        const qsizetype slash = path.lastIndexOf(u'/');
        return vb::Variant(slash <= 0 ? QString(slash == 0 ? "/" : "") : path.left(slash));
    }
    return ScriptObject::get(name, args);
}

}  // namespace ordivo::script
