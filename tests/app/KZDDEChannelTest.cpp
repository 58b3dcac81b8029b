/*
 * Checks the local socket through which a second start of the program hands its commands to the
 * one already running. The channel serves in the test while the peer's side runs inside
 * WhileServing, in a thread of its own; the peer is either KZDDEClient or SendRaw, which can write
 * bytes that form no command. A command is UTF-8 text closed by a zero byte, and a valid one is
 * answered after the handler has run. The KZSingleInstance tests build on this and check which
 * role a start takes and how the socket's folder is guarded.
 */
#include "app/KZDDEChannel.h"
#include "app/KZDDEClient.h"
#include "app/KZSingleInstance.h"

#include "tests/app/ShellTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using shelltest::WhileServing;

// What a raw peer saw: the bytes answered and whether the program closed the connection.
struct Exchange
{
    QByteArray answer;
    bool closedByServer = false;
};

// Connects, writes the chunks with a pause between them (until the program closes), then
// reads until the program closes or the wait ends.
Exchange SendRaw(const QString &path, const std::vector<QByteArray> &chunks, int pause = 0,
                 int wait = 3000)
{
    Exchange exchange;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(2000))
        return exchange;
    for (const QByteArray &chunk : chunks) {
        if (socket.state() != QLocalSocket::ConnectedState)
            break;
        socket.write(chunk);
        socket.flush();
        if (pause > 0)
            socket.waitForReadyRead(pause);
        exchange.answer += socket.readAll();
    }
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QLocalSocket::ConnectedState && clock.elapsed() < wait) {
        socket.waitForReadyRead(50);
        exchange.answer += socket.readAll();
    }
    // Bytes that arrived together with the closing can still be in the buffer.
    exchange.answer += socket.readAll();
    exchange.closedByServer = socket.state() != QLocalSocket::ConnectedState;
    return exchange;
}

// A channel listening in a private temporary folder, recording what its handler ran.
class KZDDEChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.path() + "/dde";
        // m_result is read when a command runs, so a test can change the outcome between two
        // sends.
        m_channel.SetHandler([this](const KZDDECommand &command) {
            m_ran.push_back(command);
            return m_result;
        });
        ASSERT_TRUE(m_channel.Listen(m_path));
    }

    // The zero byte is what ends a command on the socket; without it the channel goes on waiting
    // until its time-out.
    QByteArray Terminated(const QString &text) const { return text.toUtf8() + '\0'; }

    // Declared before the channel, so the folder is removed only after the channel is gone.
    QTemporaryDir m_folder;
    QString m_path;
    KZDDEChannel m_channel;
    std::vector<KZDDECommand> m_ran;
    KZDDEChannel::Outcome m_result = KZDDEChannel::Done;
};

TEST_F(KZDDEChannelTest, AnswersAfterRunningWithTheRealResult)
{
    // Set by the handler and read in the peer's thread, hence atomic. Being true once Send has
    // returned shows that the handler ran before the answer went out.
    std::atomic<bool> ranBeforeAnswer = false;
    m_channel.SetHandler([&](const KZDDECommand &command) {
        m_ran.push_back(command);
        ranBeforeAnswer = true;
        return m_result;
    });
    const QString path = m_path;
    EXPECT_EQ(WhileServing([&] {
                  const auto result = KZDDEClient::Send(path, R"([open("/tmp/a.kzp")])");
                  EXPECT_TRUE(ranBeforeAnswer);
                  return result;
              }),
              KZDDEClient::Accepted);
    ASSERT_EQ(m_ran.size(), 1u);
    EXPECT_EQ(m_ran[0], KZDDECommand(KZDDECommand::Open, "/tmp/a.kzp"));

    // The outcome reaches the sender as a result of its own: Done gives Accepted, Failed gives
    // Refused and FailedAndReported gives Reported, so the sender can tell whether the user has
    // been told.
    m_result = KZDDEChannel::Failed; // the document did not open
    EXPECT_EQ(WhileServing([&] { return KZDDEClient::Send(path, R"([print("/tmp/b.kzp")])"); }),
              KZDDEClient::Refused);
    m_result = KZDDEChannel::FailedAndReported; // and the running program says why
    EXPECT_EQ(WhileServing([&] { return KZDDEClient::Send(path, R"([print("/tmp/c.kzp")])"); }),
              KZDDEClient::Reported);
    EXPECT_EQ(m_ran.size(), 3u);
}

TEST_F(KZDDEChannelTest, RefusesWithoutRunningWhatIsNotACommand)
{
    const QString frame = QStringLiteral("[open(\"\")]");
    // In order: a missing parenthesis, an unknown verb, one character too many and bytes that
    // cannot be decoded. The empty frame has 10 characters, so 510 fillers make 520, one above the
    // limit of 519.
    const QByteArray cases[] = {
        Terminated(R"([open("a.kzp"])"), Terminated(R"([format("a.kzp")])"),
        Terminated(QStringLiteral("[open(\"%1\")]").arg(QString(520 - frame.size(), u'x'))),
        QByteArray("[open(\"\xff\xfe.kzp\")]", 17) + '\0', // not UTF-8
    };
    for (const QByteArray &bytes : cases) {
        const Exchange exchange = WhileServing([&] { return SendRaw(m_path, {bytes}); });
        EXPECT_TRUE(exchange.closedByServer);
        EXPECT_EQ(exchange.answer, QByteArray(1, KZDDEChannel::kRefused)) << bytes.constData();
    }
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(KZDDEChannelTest, RunsTheLongestCommandEvenInWideCharacters)
{
    const QString frame = QStringLiteral("[open(\"\")]");
    // The limit counts characters, not bytes. The 509 fillers take 1, 2 or 3 bytes each in UTF-8,
    // so the three commands have 519, 1028 and 1537 bytes, and a reader that capped the bytes at
    // 519 would refuse two of them.
    for (const QChar c : {QChar(u'x'), QChar(u'\u00e9'), QChar(u'\u0939')}) {
        const QString text = QStringLiteral("[open(\"%1\")]")
                                 .arg(QString(KZDDECommand::kMaxLength - frame.size(), c));
        EXPECT_EQ(WhileServing([&] { return KZDDEClient::Send(m_path, text); }),
                  KZDDEClient::Accepted);
    }
    EXPECT_EQ(m_ran.size(), 3u);
}

TEST_F(KZDDEChannelTest, DropsAPeerThatNeverEndsItsCommand)
{
    m_channel.SetReadTimeout(200);
    // The text is a whole command but lacks the zero byte, so it is dropped unanswered and not
    // run.
    const Exchange silent = WhileServing([&] { return SendRaw(m_path, {R"([open("a.kzp")])"}); });
    EXPECT_TRUE(silent.closedByServer);
    EXPECT_TRUE(silent.answer.isEmpty());

    // A byte now and then does not keep the connection alive past the time-out.
    const std::vector<QByteArray> trickle(40, QByteArray("x"));
    const Exchange slow = WhileServing([&] { return SendRaw(m_path, trickle, 50); });
    EXPECT_TRUE(slow.closedByServer);
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(KZDDEChannelTest, RefusesAPeerThatSendsForever)
{
    // 200 chunks of 4096 bytes are 819200 bytes without a zero byte, far above the 1537 of the
    // longest command used above, so the channel must give up rather than gather it all.
    const std::vector<QByteArray> flood(200, QByteArray(4096, 'x'));
    const Exchange exchange = WhileServing([&] { return SendRaw(m_path, flood); });
    EXPECT_TRUE(exchange.closedByServer);
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(KZDDEChannelTest, HearsOnlyItsOwnUser)
{
    // Allowing a different user makes this very process the stranger, so no second account is
    // needed. Such a peer gets no answer at all, not even a refusal.
    m_channel.SetAllowedUser(::getuid() + 1);
    EXPECT_EQ(WhileServing([&] { return KZDDEClient::Send(m_path, R"([open("a.kzp")])"); }),
              KZDDEClient::NoAnswer);
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(KZDDEChannelTest, SocketIsTheUsersAlone)
{
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST(KZDDEClientTest, NobodyListening)
{
    QTemporaryDir folder;
    EXPECT_EQ(KZDDEClient::Send(folder.path() + "/dde", R"([open("a.kzp")])"),
              KZDDEClient::NoServer);
    EXPECT_FALSE(KZDDEClient::IsServed(folder.path() + "/dde"));
}

// Two programs sharing one socket path in a private temporary runtime folder.
class KZSingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_path = m_runtime.path() + "/plenmark3/dde";
        m_first.SetHandler([this](const KZDDECommand &command) {
            m_ran.push_back(command);
            if (command.FileName() == "/tmp/broken.kzp")
                return KZDDEChannel::Failed;
            return command.FileName() == "/tmp/damaged.kzp" ? KZDDEChannel::FailedAndReported
                                                            : KZDDEChannel::Done;
        });
    }

    // A second start in its own thread, as a second program would run.
    KZSingleInstance::Role SecondStart(const std::vector<KZDDECommand> &commands)
    {
        // Path and commands are copied into the lambda, and the second start gets a channel of its
        // own, so it shares nothing with m_first but the socket.
        const QString path = m_path;
        return WhileServing([path, commands] {
            KZDDEChannel channel;
            return KZSingleInstance(channel, path).Start(commands);
        });
    }

    QTemporaryDir m_runtime;
    QString m_path;
    KZDDEChannel m_first;
    std::vector<KZDDECommand> m_ran;
};

TEST_F(KZSingleInstanceTest, SecondStartHandsItsFilesToTheFirst)
{
    // The KZSingleInstance is a temporary; the listening lives on in m_first after it is gone.
    ASSERT_EQ(KZSingleInstance(m_first, m_path).Start({}), KZSingleInstance::Server);
    EXPECT_TRUE(m_first.IsListening());

    const std::vector<KZDDECommand> files = {{KZDDECommand::Open, "/tmp/a.kzp"},
                                             {KZDDECommand::Print, "/tmp/b.kzp"}};
    EXPECT_EQ(SecondStart(files), KZSingleInstance::HandedOver);
    EXPECT_EQ(m_ran, files);

    EXPECT_EQ(SecondStart({{KZDDECommand::Open, "/tmp/broken.kzp"}}), KZSingleInstance::Refused);
    EXPECT_EQ(SecondStart({{KZDDECommand::Open, "/tmp/damaged.kzp"}}), KZSingleInstance::Reported);
    // A failure nobody told the user of decides.
    EXPECT_EQ(SecondStart({{KZDDECommand::Open, "/tmp/damaged.kzp"},
                           {KZDDECommand::Open, "/tmp/broken.kzp"}}),
              KZSingleInstance::Refused);
    // With nothing to hand over, the second start goes on alone although a server is there.
    EXPECT_EQ(SecondStart({}), KZSingleInstance::Alone);
    // 2 + 1 + 1 + 2 = 6: in the last pair the failure of the first file did not keep the second
    // from being sent.
    EXPECT_EQ(m_ran.size(), 6u);
}

TEST_F(KZSingleInstanceTest, TakesOverTheSocketOfAProgramThatDied)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    // Binding creates the socket file and closing the descriptor does not remove it, which is the
    // state a crashed program leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(m_path);
    // Strictly less, so the zeroed address keeps a zero byte after the copied name.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd); // the socket file stays, with nobody behind it

    EXPECT_EQ(KZSingleInstance(m_first, m_path).Start({}), KZSingleInstance::Server);
    EXPECT_EQ(SecondStart({{KZDDECommand::Open, "/tmp/a.kzp"}}), KZSingleInstance::HandedOver);
}

TEST_F(KZSingleInstanceTest, KeepsTheSocketFolderPrivate)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Set outright because the mode mkpath gives depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(KZSingleInstance(m_first, m_path).Start({}), KZSingleInstance::Server);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(KZSingleInstanceTest, RefusesAFolderThatIsNotTheUsersOwn)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QTemporaryDir elsewhere;
    // The folder is a link to one the user does own, and it is still turned down: the program goes
    // on alone rather than listen there.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_EQ(KZSingleInstance(m_first, m_path).Start({}), KZSingleInstance::Alone);
    EXPECT_FALSE(m_first.IsListening());

    if (::getuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    // Removes the link itself, not the folder it points to, so a real folder can take its place.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 12345, 12345), 0);
    EXPECT_EQ(KZSingleInstance(m_first, m_path).Start({}), KZSingleInstance::Alone);
    EXPECT_FALSE(m_first.IsListening());
}

TEST(KZSingleInstanceDefaultTest, SocketLivesInTheUsersRuntimeFolder)
{
    QTemporaryDir runtime; // made for this user alone, as the runtime folder must be
    shelltest::ScopedEnvironment environment("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(KZSingleInstance::DefaultSocketPath(), runtime.path() + "/plenmark3/dde");
}

} // namespace
