/*
 * Runs one download at a time and passes its result to the Done callback. Start sets up the reply
 * and its handlers for redirects, arriving data and the end. A refusal on the way aborts the
 * reply, whose finished signal then leads to Finish with nothing.
 */
#include "app/KZVersionsFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

KZNetworkVersionsFetcher::KZNetworkVersionsFetcher()
    : m_network(std::make_unique<QNetworkAccessManager>())
{
}

KZNetworkVersionsFetcher::~KZNetworkVersionsFetcher()
{
    Abort();
}

void KZNetworkVersionsFetcher::Start(const KZUpdateSite &site, const QUrl &address, Done done)
{
    Abort();
    m_done = std::move(done);
    m_received.clear();
    m_refused = false;
    // A disallowed address is answered at once, so done runs before Start returns.
    if (!site.Allows(address)) {
        Finish(std::nullopt);
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply, site](const QUrl &to) {
        if (site.Allows(to)) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        m_refused = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] {
        // Reading one byte past the limit is enough to tell an oversized list: 65536 bytes pass,
        // 65537 are refused.
        m_received += reply->read(kMaxBytes + 1 - m_received.size());
        if (m_received.size() > kMaxBytes) {
            m_refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        m_received += reply->read(kMaxBytes + 1 - m_received.size());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool complete = !m_refused && reply->error() == QNetworkReply::NoError &&
                              status == 200 && m_received.size() <= kMaxBytes;
        // The reply is let go before Finish, because the callback may call Start again.
        m_reply = nullptr;
        reply->deleteLater();
        Finish(complete ? std::optional<QByteArray>(m_received) : std::nullopt);
    });
}

void KZNetworkVersionsFetcher::Abort()
{
    m_done = nullptr;
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // abort emits finished, so the handlers are cut off first; an aborted fetch must not call
        // Done.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

void KZNetworkVersionsFetcher::Finish(std::optional<QByteArray> list)
{
    // Emptied first, m_done can take a new callback if done calls Start.
    if (Done done = std::exchange(m_done, nullptr))
        done(std::move(list));
}
