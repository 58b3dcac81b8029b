#pragma once

#include "app/KZUpdateSite.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the versions list. Only a complete 200 reply of at most kMaxBytes, within
// kTimeoutMs, from an address the site allows (redirects included) counts; anything else
// answers nothing. The answer arrives on the thread that started the fetch.
class KZVersionsFetcher
{
public:
    using Done = std::function<void(std::optional<QByteArray> list)>;
    static constexpr qint64 kMaxBytes = 64 * 1024;
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 3;

    virtual ~KZVersionsFetcher() = default;
    // At most one fetch runs; Done is called once, unless Abort comes first.
    virtual void Start(const KZUpdateSite &site, const QUrl &address, Done done) = 0;
    virtual void Abort() = 0;
};

// The fetcher over the network.
class KZNetworkVersionsFetcher : public KZVersionsFetcher
{
public:
    KZNetworkVersionsFetcher();
    ~KZNetworkVersionsFetcher() override;

    void Start(const KZUpdateSite &site, const QUrl &address, Done done) override;
    void Abort() override;

private:
    void Finish(std::optional<QByteArray> list);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_received;
    bool m_refused = false;
    Done m_done;
};
