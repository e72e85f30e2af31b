#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace tervix::ontconfig {

// Fetches the configuration templates into the data folder. A download goes
// to a temporary file beside the template and replaces it only when the
// server answered 200 in full, within the time-out, with a document that is a
// template (XML with placeholders, not an error page); otherwise the copy
// already there stays untouched. Runs on the GUI thread; nothing blocks.
class TemplateDownloadController : public QObject
{
    Q_OBJECT
public:
    // Where the templates come from unless TERVIX_ONT_TEMPLATE_URL names another
    // base: the file names are appended to it.
    static const char *const kDefaultBaseUrl;
    static constexpr int kTimeoutMs = 30'000;
    static constexpr int kSecondFetchDelayMs = 300;

    explicit TemplateDownloadController(QObject *parent = nullptr);
    ~TemplateDownloadController() override;

    // The environment's base address, or the default.
    static QUrl configuredBaseUrl();
    void setBaseUrl(const QUrl &base) { m_base = base; }
    QUrl baseUrl() const { return m_base; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Fetches every template into dataDir, the second a moment after the first.
    void fetchAll(const QString &dataDir);
    // Fetches one template file into dataDir.
    void fetch(const QString &dataDir, const QString &fileName);
    bool running() const { return !m_downloads.isEmpty(); }

Q_SIGNALS:
    // One fetch ended: replaced the local file (ok) or left it as it was (reason says why).
    void fetched(const QString &fileName, bool ok, const QString &reason);

private:
    // A template is a few kilobytes; an answer past this is no template.
    static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;
    struct Download
    {
        QPointer<QNetworkReply> reply;
        QString path;
        QString fileName;
        QByteArray body;
        bool tooLarge = false;
    };
    void finish(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    QUrl m_base;
    int m_timeoutMs = kTimeoutMs;
    QList<Download> m_downloads;
};

} // namespace tervix::ontconfig
