#include "ontconfig/template_download_controller.h"

#include "core/ont_config_template.h"
#include "core/timing.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace tervix::ontconfig {

const char *const TemplateDownloadController::kDefaultBaseUrl = "https://templates.tervix.net/ont/";

TemplateDownloadController::TemplateDownloadController(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_base(configuredBaseUrl())
{
}

TemplateDownloadController::~TemplateDownloadController()
{
    for (Download &d : m_downloads) {
        if (d.reply) {
            d.reply->disconnect(this);
            d.reply->abort();
        }
    }
}

QUrl TemplateDownloadController::configuredBaseUrl()
{
    const QString env = qEnvironmentVariable("TERVIX_ONT_TEMPLATE_URL");
    return QUrl(env.isEmpty() ? QString::fromLatin1(kDefaultBaseUrl) : env);
}

void TemplateDownloadController::fetchAll(const QString &dataDir)
{
    fetch(dataDir, core::ontConfigTemplateFileName(0));
    for (int n = 1; n < core::kOntConfigTemplateCount; ++n) {
        QTimer::singleShot(timing::scaled(kSecondFetchDelayMs * n), this,
                           [this, dataDir, n] { fetch(dataDir, core::ontConfigTemplateFileName(n)); });
    }
}

void TemplateDownloadController::fetch(const QString &dataDir, const QString &fileName)
{
    QString base = m_base.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    QNetworkRequest request(QUrl(base + fileName));
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply *reply = m_network->get(request);
    Download d;
    d.reply = reply;
    d.fileName = fileName;
    d.path = QDir(dataDir).filePath(fileName);
    m_downloads << d;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        for (Download &x : m_downloads) {
            if (x.reply != reply)
                continue;
            x.body += reply->readAll();
            if (x.body.size() > kMaxBytes) {
                x.tooLarge = true;
                reply->abort();
            }
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void TemplateDownloadController::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_downloads.size(); ++i) {
        if (m_downloads[i].reply == reply)
            at = i;
    }
    if (at < 0)
        return;
    Download d = m_downloads.takeAt(at);
    if (!d.tooLarge)
        d.body += reply->readAll();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString why;
    if (d.tooLarge)
        why = QStringLiteral("answer too large for a template");
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        why = QStringLiteral("time-out");
    else if (reply->error() != QNetworkReply::NoError)
        why = reply->errorString();
    else if (status != 200)
        why = QStringLiteral("HTTP %1").arg(status);
    else
        core::isOntConfigTemplate(d.body, &why);

    if (why.isEmpty()) {
        // Written beside the template and renamed over it: a crash midway leaves the old copy.
        QSaveFile f(d.path);
        if (!f.open(QIODevice::WriteOnly) || f.write(d.body) != d.body.size() || !f.commit())
            why = f.errorString();
    }
    Q_EMIT fetched(d.fileName, why.isEmpty(), why);
}

} // namespace tervix::ontconfig
