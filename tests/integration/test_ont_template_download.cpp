// Fetching the configuration templates from a local HTTP server: only a
// complete 200 answer that is a template replaces the local copy.
#include "ontconfig/template_download_controller.h"
#include "tiny_http_server.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

const QByteArray kTemplate = "<?xml version=\"1.0\"?>\n<Config><WLAN SSID=\"{wifi24}\"/></Config>\n";
const QByteArray kOldCopy = "<?xml version=\"1.0\"?>\n<Config><Old SSID=\"{wifi24}\"/></Config>\n";

struct DownloadCase
{
    const char *folder;
    test::TinyHttpServer::Answer answer;
    bool replaces;
};

class TemplateDownload : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(TemplateDownload, ReplacesTheLocalCopyOnlyWithACompleteTemplate)
{
    const DownloadCase c = GetParam();
    test::TinyHttpServer server;
    ASSERT_TRUE(server.listen());
    server.answer(QByteArray("/") + c.folder + "/ftth_uc_0.xml", c.answer);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString local = QDir(dir.path()).filePath(QStringLiteral("ftth_uc_0.xml"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOldCopy);
    }

    ontconfig::TemplateDownloadController downloads;
    downloads.setBaseUrl(QUrl(server.baseUrl(QString::fromLatin1(c.folder))));
    downloads.setTimeoutMs(500);
    QSignalSpy fetched(&downloads, &ontconfig::TemplateDownloadController::fetched);
    downloads.fetch(dir.path(), QStringLiteral("ftth_uc_0.xml"));
    ASSERT_TRUE(fetched.wait(20000));

    EXPECT_EQ(fetched.first().at(1).toBool(), c.replaces) << fetched.first().at(2).toString().toStdString();
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.replaces ? c.answer.body : kOldCopy);
    // No temporary file is left beside the template.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ftth_uc_0.xml")});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TemplateDownload,
    ::testing::Values(DownloadCase{"good", {200, kTemplate}, true},
                      DownloadCase{"missing", {404, "<html><body>404</body></html>", "text/html"}, false},
                      DownloadCase{"errorpage",
                                   {200, "<!DOCTYPE html>\n<html><body><h1>Service unavailable</h1></body></html>",
                                    "text/html"},
                                   false},
                      DownloadCase{"cut", {200, kTemplate, "application/xml", true}, false},
                      DownloadCase{"slow", {200, kTemplate, "application/xml", false, true}, false}),
    [](const auto &info) { return std::string(info.param.folder); });

} // namespace
