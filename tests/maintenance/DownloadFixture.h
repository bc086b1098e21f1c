// An update server for the download tests: a local HTTP (or TLS) server scripted with the
// answers of each step, a program folder with its Upgrade folder, and a stub updater that
// writes a marker when it runs. The waits are shortened and restored after each test.
#pragma once

#include "maintenance/FDownloadLogic.h"

#include "support/HttpTestServer.h"
#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::maintenance {

class DownloadFixture : public ::testing::Test {
protected:
    using Tls = test::HttpTestServer::Tls;

    void SetUp() override
    {
        m_saved = opzioniDownload();
        OpzioniDownload& o = opzioniDownload();
        o.attesaPasso0 = o.attesaPasso5 = o.attesaPasso2 = o.attesaPasso3 = 3000;
        o.attesaPasso4 = 3000;
        o.stalloSecondi = 1;
        settings::setProgramFolder(m_dir.file("programma"));
        QDir().mkpath(upgrade());
    }
    void TearDown() override { opzioniDownload() = m_saved; }

    // Starts the server; with TLS its certificate is the one trusted.
    void avviaServer(Tls tls)
    {
        m_server = std::make_unique<test::HttpTestServer>(m_dir.file("srv"), tls);
        opzioniDownload().caFile = tls == Tls::SelfSigned ? m_server->certificate() : QString();
    }
    // A server answering every step as a working one does; the updater is the stub.
    void serverFunzionante(Tls tls, const QJsonObject& file = {})
    {
        avviaServer(tls);
        rispondi({{"0", testo("ON_LINE xyz")}, {"5", testo("OK")}, {"2", testo("2024.1")},
                  {"3", testo("Agg.bin")}, {"4", testo("")}},
                 file.isEmpty() ? QJsonObject{{"file", stub()}} : file);
    }
    void rispondi(const QJsonObject& passi, const QJsonObject& file)
    {
        m_server->script({{"posts", QJsonObject{{"/download/autenticazione.asp", passi}}},
                          {"gets", QJsonObject{{"/download/Agg.bin", file}}}});
    }
    static QJsonObject testo(const char* body) { return {{"body", body}}; }

    // The updater the server hands out: a script that leaves a marker when it is started.
    QString stub()
    {
        const QString path = m_dir.file("stub.sh");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho avviato > '" + marker().toUtf8() + "'\n");
        return path;
    }
    QString marker() const { return m_dir.file("avviato.txt"); }
    // True once the stub ran, within a few seconds.
    bool stubAvviato() const
    {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(marker()) && t.elapsed() < 5000)
            QThread::msleep(20);
        return QFileInfo::exists(marker());
    }
    QString upgrade(const QString& name = {}) const
    {
        return m_dir.file("programma/Upgrade/") + name;
    }
    static QByteArray leggi(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void scrivi(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The bodies of the requests received, GETs as "GET <path>".
    QStringList richieste() const
    {
        QStringList out;
        for (const QJsonObject& r : m_server->requests())
            out << (r["method"].toString() == "GET" ? "GET " + r["path"].toString()
                                                    : r["body"].toString());
        return out;
    }

    test::TempFolder m_dir;
    std::unique_ptr<test::HttpTestServer> m_server;
    OpzioniDownload m_saved;
};

}  // namespace ordivo::maintenance
