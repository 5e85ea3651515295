// The protocol dispatcher against doubles of the screens: every tag's action,
// and every line the peer may not send refused with the "Unknown command"
// chat line and nothing changed or booked.
#include "ProtocolKit.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "ui/AppFiles.h"
#include "ui/frmResViewer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>
#include <sys/stat.h>

using namespace protokit;
using net::ProcessNetCommand;

// The tests share global state such as Game, Player, NetForm, IsHost, OppReady and MyTurn with the
// dispatcher, so each one sets up the globals, feeds raw lines through feed() and then checks four
// places: the chat lines returned, the lines in m_link.sent, the calls recorded by the screen
// doubles and the globals themselves. Qt Test runs init() and cleanup() around each test and each
// data row, so no row may count on what an earlier one left behind.
class TestProtocol : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Installed once in initTestCase(). init() assigns a fresh LinkLog into this same object, so
    // the logs start empty without installing it again.
    LinkLog m_link;
    // The lobby double shown by openLobby(). cleanup() clears the screens first and then nulls
    // this, so a pointer to a discarded lobby does not outlive its test.
    FakeLobby* m_lobby = nullptr;

    // The lobby is shown by name and so comes from the factory registered in initTestCase(), which
    // must have run first. NetForm is set here as well; a test that has the player sit at the
    // table has to move NetForm itself.
    FakeLobby* openLobby()
    {
        platform::Screens::show(QStringLiteral("frmNetwork"));
        m_lobby = dynamic_cast<FakeLobby*>(platform::Screens::find(QStringLiteral("frmNetwork")));
        NetForm = m_lobby;
        return m_lobby;
    }
    // By default the peer has the first turn and the first set has begun, which is what the move
    // tests need. With begun false the table still waits for its first set, the only stage at
    // which it takes "[Back]" and "[WhoS]". NetForm is left alone.
    FakeTable* openTable(bool peerBegins = true, bool begun = true)
    {
        auto* t = new FakeTable(peerBegins, begun);
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        t->show();
        return t;
    }
    // Adopted under the name "frmCards", the name by which the screen is looked up. A test sets
    // proposal on the returned double to stand for an offer we have made.
    FakeCards* openCards()
    {
        auto* c = new FakeCards;
        platform::Screens::adopt(QStringLiteral("frmCards"), c);
        c->show();
        return c;
    }
    // Feeds lines; returns the chat lines they produced.
    QStringList feed(const QStringList& lines)
    {
        // Only the chat is cleared. m_link.sent keeps growing over several calls in one test, so a
        // test that checks a later reply by itself clears it first.
        m_link.chat.clear();
        for (const QString& l : lines)
            ProcessNetCommand(l);
        return m_link.chat;
    }

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once, and a slot ending in _data
    // supplies the rows for the test of the same name without that ending.
    void initTestCase();
    void init();
    void cleanup();

    void greeting();
    void statsLine();
    void versions_data();
    void versions();
    void nameAndChatShowControlsAsBlanks();
    void portraitIndex_data();
    void portraitIndex();
    void portraitFile_data();
    void portraitFile();
    void emptyFileNameIsNotOurs();
    void modeOnTheJoiningSide();
    void modeRefused_data();
    void modeRefused();
    void modeWhileAwayFromTheLobby();
    void readySignals();
    void wagerOffers_data();
    void wagerOffers();
    void acceptCommitsOurProposalOnce();
    void acceptRefused_data();
    void acceptRefused();
    void acceptAfterLeavingTheCardScreen();
    void backCallsOffACommittedWager();
    void backRefusedAwayFromTheCardScreen();
    void backReachesATableBeforeItsFirstSet();
    void backReachesTheLobby_data();
    void backReachesTheLobby();
    void starterFromTheHost();
    void starterRefused_data();
    void starterRefused();
    void movesReachTheTable();
    void movesRefused_data();
    void movesRefused();
    void turnActedOnOnce();
    void aLateTurnIsOnlyAcknowledged_data();
    void aLateTurnIsOnlyAcknowledged();
    void turnAck();
    void lateResentTurnDoesNotEndTheNextTurn();
    void forfeitBooksOnce();
    void quitWithAndWithoutAWager();
    void unknownLines_data();
    void unknownLines();
};

void TestProtocol::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString app = qEnvironmentVariable("OSTRAVEL_APP_DIR");
    // Without the variable the application path keeps its default.
    if (!app.isEmpty())
        appfiles::SetAppPath(app);
    frmResViewer::Form_Load();
    // Portraits are looked up in the temporary folder, so the picture tests can write and remove
    // files there. The folder is shared by all tests, and a picture left in it is seen by the
    // later ones.
    PortraitsPath = m_dir.filePath(QStringLiteral("Portraits"));
    QDir().mkpath(PortraitsPath);
    // This has to come before the first init(), which already shows the lobby by this name.
    platform::Screens::registerFactory(QStringLiteral("frmNetwork"), [] { return new FakeLobby; });
    InstallLink(m_link);
    // "[Quit]" puts up a message box. Answering each box with OK keeps the run from waiting for a
    // user.
    platform::Dialogs::answerAll(platform::Answer::OK);
}

void TestProtocol::init()
{
    // The tests rely on the values set up here: a player called Hostess with 300 credits and no
    // wins, losses or disconnects, and a Game whose Wager is -1, meaning nothing is committed.
    NewNetworkRecords(m_dir);
    m_link = LinkLog();
    IsHost = false;
    OppReady = 0;
    MyTurn = false;
    platform::Dialogs::clearLog();
    // A starter received with "[WhoS]" is kept outside Game until it is taken. Taking it here
    // throws away one that a previous test left.
    match::TakeHostStarter();
    openLobby();
}

void TestProtocol::cleanup()
{
    platform::Screens::clear();
    NetForm = nullptr;
    m_lobby = nullptr;
}

void TestProtocol::greeting()
{
    Player->Portrait = 12;
    net::NetHandshake();
    QCOMPARE(m_lobby->calls, QStringList {"greeting"});
    // The order counts as well as the content: version, name, statistics as a chat line, portrait
    // number, picture file. "[File]0" says there is no picture of one's own.
    QCOMPARE(m_link.sent, (QStringList {"[Vers]1.2.4", "[Name]Hostess",
                                        "[Chat][Hostess: 300 credits, 0 wins, 0 losses, 0 disconnects]",
                                        "[Port]12", "[File]0"}));
    // The handshake also notes the link's address and port in the player record, and the file
    // check shows that the record is written out.
    QCOMPARE(Player->LastIP, QStringLiteral("127.0.0.2"));
    QCOMPARE(Player->LastPort, 6123);
    QVERIFY(QFile::exists(Player->FileName));

    // With a picture of one's own the file's name goes, without its folder.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    // On disk the picture is a .bmp, yet the name sent ends in .vnt: the announced extension does
    // not depend on the format of the file found.
    QVERIFY(img.save(PortraitsPath + QStringLiteral("/hostess.bmp")));
    m_link.sent.clear();
    net::NetHandshake();
    QCOMPARE(m_link.sent.last(), QStringLiteral("[File]hostess.vnt"));
    QFile::remove(PortraitsPath + QStringLiteral("/hostess.bmp"));
}

// SendStats() sends exactly the text of GetStatsLine() behind a "[Chat]" tag, so the peer sees it
// as an ordinary chat line.
void TestProtocol::statsLine()
{
    Player->Credits_MP->Value = 1500;
    Player->Wins_MP->Value = 3;
    Player->Losses_MP->Value = 2;
    Player->Disconnects = 1;
    QCOMPARE(net::GetStatsLine(), QStringLiteral("[Hostess: 1500 credits, 3 wins, 2 losses, 1 disconnects]"));
    net::SendStats();
    QCOMPARE(m_link.sent, QStringList {"[Chat][Hostess: 1500 credits, 3 wins, 2 losses, 1 disconnects]"});
}

// Only the first three characters decide. "1.2.9" against our "1.2.4" compares "1.2" with "1.2"
// and passes, while "1.3.0" gives "1.3" and fails. An empty payload is a failed check and not an
// unknown line. The FAIL text has no "v" before our own version, and the rows expect it to the
// letter.
void TestProtocol::versions_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<bool>("failed");
    QTest::newRow("same") << "1.2.4" << "[Version Check (Pass): You - v1.2.4, Opp - v1.2.4]" << false;
    QTest::newRow("fourth character on") << "1.2.9" << "[Version Check (Pass): You - v1.2.4, Opp - v1.2.9]" << false;
    QTest::newRow("minor") << "1.3.0" << "[Version Check (FAIL): You - 1.2.4, Opp - v1.3.0]" << true;
    QTest::newRow("empty") << "" << "[Version Check (FAIL): You - 1.2.4, Opp - v]" << true;
}

void TestProtocol::versions()
{
    QFETCH(QString, payload);
    QFETCH(QString, chat);
    QFETCH(bool, failed);
    QCOMPARE(feed({"[Vers]" + payload}), QStringList {chat});
    // Comparing with the flag checks both directions: a failed version must reach the lobby, and a
    // passing one must not.
    QCOMPARE(m_lobby->calls.contains("version failed"), failed);
}

// Each control character becomes one blank and none is dropped, so the length stays the same:
// "Ev", 0x07, "il", 0x1B turns into "Ev il " with the blank at the end kept. A "[Name]" line also
// makes our own statistics appear in the chat.
void TestProtocol::nameAndChatShowControlsAsBlanks()
{
    const QString name = QStringLiteral("Ev") + QChar(0x07) + QStringLiteral("il") + QChar(0x1B);
    QCOMPARE(feed({"[Name]" + name}),
             (QStringList {"[Connected with Ev il ]",
                           "[(You) Hostess: 300 credits, 0 wins, 0 losses, 0 disconnects]"}));
    QCOMPARE(Game->OppName, QStringLiteral("Ev il "));
    // Two backspaces give two blanks, so they cannot rub out text before them. 0x9B lies above
    // ASCII, in the second block of control characters, and is replaced too.
    QCOMPARE(feed({QStringLiteral("[Chat]a") + QChar(0x08) + QChar(0x08) + QStringLiteral("b") + QChar(0x9B)
                   + QStringLiteral("c")}),
             QStringList {"a  b c"});
}

// Numbers from 1 to 65 are taken as they are. Everything else, including a number too large for
// any integer type and text that is no number, falls back to portrait 7 without a chat line.
void TestProtocol::portraitIndex_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("index");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("65") << "65" << 65;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("0") << "0" << 7;
    QTest::newRow("66") << "66" << 7;
    QTest::newRow("-3") << "-3" << 7;
    QTest::newRow("huge") << "99999999999999999999" << 7;
    QTest::newRow("text") << "abc" << 7;
    QTest::newRow("empty") << "" << 7;
}

void TestProtocol::portraitIndex()
{
    QFETCH(QString, payload);
    QFETCH(int, index);
    QCOMPARE(feed({"[Port]" + payload}), QStringList {});
    // Game holds the picture and not the number, so the expected portrait is loaded and the images
    // are compared. The "0" stands for no custom file, as in "[File]0".
    QCOMPARE(Game->OppPic, GetPortrait(qint16(index), QStringLiteral("0")).toImage());
}

// The last four characters are cut off whatever they are: "ab.vnt" looks for "ab", and "abxx"
// looks for "a". A name that cannot be used is dropped silently and leaves the built-in portrait
// in place.
void TestProtocol::portraitFile_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("custom");
    QTest::newRow("ab.vnt") << "ab.vnt" << true;
    QTest::newRow("no extension, four letters") << "abxx" << true; // looks for "a"
    QTest::newRow("0") << "0" << false;
    QTest::newRow("up the tree") << "../../x" << false;
    QTest::newRow("a wildcard") << "*" << false;
    QTest::newRow("a wildcard with extension") << "a*.vnt" << false;
    QTest::newRow("a FIFO named like a picture") << "pipe.vnt" << false;
    QTest::newRow("absolute") << "/etc/passwd.vnt" << false;
}

void TestProtocol::portraitFile()
{
    QFETCH(QString, payload);
    QFETCH(bool, custom);
    // The odd size of 10 by 12 is how the test recognises the custom picture. The copy saved as
    // x.bmp lies one level above the portraits folder, where no row may find it.
    QImage mine(10, 12, QImage::Format_RGB32);
    mine.fill(Qt::green);
    QVERIFY(mine.save(PortraitsPath + QStringLiteral("/ab.bmp")));
    QVERIFY(mine.save(PortraitsPath + QStringLiteral("/a.bmp")));
    QVERIFY(mine.save(m_dir.filePath(QStringLiteral("x.bmp"))));
    // Nobody writes to this FIFO, so an ordinary open for reading would block and the test would
    // hang instead of failing. The name ends in .jpg so that the lookup for "pipe" has something
    // to match. From the second row on it exists already, hence the result of mkfifo is not looked
    // at.
    const QByteArray fifo = QFile::encodeName(PortraitsPath + QStringLiteral("/pipe.jpg"));
    ::mkfifo(fifo.constData(), 0600);

    // A built-in portrait is loaded first, so that a refused file name can be told by the picture
    // staying the same.
    QCOMPARE(feed({"[Port]3"}), QStringList {});
    const QImage builtIn = Game->OppPic;
    QCOMPARE(feed({"[File]" + payload}), QStringList {});
    if (custom)
        QCOMPARE(Game->OppPic.size(), QSize(10, 12));
    else
        QCOMPARE(Game->OppPic, builtIn);
}

void TestProtocol::emptyFileNameIsNotOurs()
{
    // An empty name would be the lookup's way to ask for our own picture.
    QImage mine(9, 9, QImage::Format_RGB32);
    mine.fill(Qt::blue);
    // Our own picture must really be there. Without it, a lookup that mistook the empty name for
    // ours would find nothing and the test would pass all the same.
    QVERIFY(mine.save(PortraitsPath + QStringLiteral("/hostess.bmp")));
    feed({"[Port]3"});
    const QImage builtIn = Game->OppPic;
    // Unlike an unusable name, which is ignored silently, an empty one is refused as an unknown
    // line.
    QCOMPARE(feed({"[File]"}), QStringList {Unknown("[File]")});
    QCOMPARE(Game->OppPic, builtIn);
    QFile::remove(PortraitsPath + QStringLiteral("/hostess.bmp"));
}

// A mode line withdraws the peer's earlier ready signal and ends our waiting before the mode is
// switched; the Start button is enabled last. The toggle comes only when the mode differs, because
// toggling on a repeated "[Mode]1" would switch back to 0.
void TestProtocol::modeOnTheJoiningSide()
{
    OppReady = 1;
    QCOMPARE(feed({"[Mode]1"}), QStringList {"[Peer has changed the game mode to Arcade match.]"});
    QVERIFY(!OppReady);
    QCOMPARE(m_lobby->calls, (QStringList {"stop wait", "toggle", "enable start"}));
    QCOMPARE(m_lobby->mode, QStringLiteral("1"));
    // The same mode again: no toggle.
    m_lobby->calls.clear();
    QCOMPARE(feed({"[Mode]1"}), QStringList {"[Peer has changed the game mode to Arcade match.]"});
    QCOMPARE(m_lobby->calls, (QStringList {"stop wait", "enable start"}));
    QCOMPARE(feed({"[Mode]0"}), QStringList {"[Peer has changed the game mode to Normal match.]"});
    QCOMPARE(m_lobby->mode, QStringLiteral("0"));
}

// The host chooses the mode, so a mode line sent to the host is refused on whichever screen it is.
// The joining side takes exactly "0" or "1"; "01" is refused although it reads as the number 1.
void TestProtocol::modeRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("lobbyShows");
    QTest::newRow("sent to the host") << "[Mode]1" << true << true;
    QTest::newRow("sent to the host away from the lobby") << "[Mode]1" << true << false;
    QTest::newRow("mode 2") << "[Mode]2" << false << true;
    QTest::newRow("no mode") << "[Mode]" << false << true;
    QTest::newRow("mode 01") << "[Mode]01" << false << true;
}

void TestProtocol::modeRefused()
{
    QFETCH(QString, line);
    QFETCH(bool, host);
    QFETCH(bool, lobbyShows);
    IsHost = host;
    OppReady = 1;
    // The lobby is hidden and not unloaded, so it still exists while the table is the current
    // network screen.
    if (!lobbyShows) {
        m_lobby->hide();
        NetForm = openTable();
    }
    QCOMPARE(feed({line}), QStringList {Unknown(line)});
    QVERIFY(OppReady);
    QCOMPARE(m_lobby->calls, QStringList {});
    QCOMPARE(m_lobby->mode, QStringLiteral("0"));
}

void TestProtocol::modeWhileAwayFromTheLobby()
{
    // The host is back in its lobby and changes the mode while we still wait
    // at the table: the lobby takes the mode; the table's ready signal stays.
    OppReady = 1;
    m_lobby->hide();
    NetForm = openTable();
    QCOMPARE(feed({"[Mode]1"}), QStringList {"[Peer has changed the game mode to Arcade match.]"});
    QCOMPARE(m_lobby->mode, QStringLiteral("1"));
    // Only the toggle reaches the hidden lobby. Ending the wait or enabling Start belongs to a
    // lobby that is showing.
    QCOMPARE(m_lobby->calls, QStringList {"toggle"});
    QCOMPARE(OppReady, 1);
}

// OppReady is a counter and not a flag: "[Play]" and "[Rset]" each add one, and each also clears
// MyTurn. TakeOppReady() takes one off and reports whether there was one, so 2 goes to 1, then to
// 0, and a third call returns false and leaves 0.
void TestProtocol::readySignals()
{
    MyTurn = true;
    QCOMPARE(feed({"[Play]"}), QStringList {});
    QCOMPARE(OppReady, 1);
    QVERIFY(!MyTurn);
    // Two in a row are two signals, each taken once.
    MyTurn = true;
    QCOMPARE(feed({"[Rset]"}), QStringList {});
    QCOMPARE(OppReady, 2);
    QVERIFY(!MyTurn);
    QVERIFY(TakeOppReady());
    QVERIFY(TakeOppReady());
    QVERIFY(!TakeOppReady());
    QCOMPARE(OppReady, 0);
    // The greeting starts afresh.
    feed({"[Play]"});
    net::NetHandshake();
    QCOMPARE(OppReady, 0);
}

// One to ten digits and nothing else make an offer. 9999999999 is beyond the 32-bit range, hence
// the 64-bit column. The amount is not weighed against our credits here: 500 still reaches the
// card screen of a player with 300.
void TestProtocol::wagerOffers_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<qint64>("amount"); // -1: refused
    QTest::newRow("500") << "500" << qint64(500);
    QTest::newRow("0") << "0" << qint64(0);
    QTest::newRow("leading zeros") << "0042" << qint64(42);
    QTest::newRow("ten digits") << "9999999999" << qint64(9999999999);
    QTest::newRow("eleven digits") << "12345678901" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    QTest::newRow("plus sign") << "+5" << qint64(-1);
    QTest::newRow("blank") << " 5" << qint64(-1);
    QTest::newRow("trailing text") << "5a" << qint64(-1);
    QTest::newRow("real") << "5.5" << qint64(-1);
}

void TestProtocol::wagerOffers()
{
    QFETCH(QString, payload);
    QFETCH(qint64, amount);
    FakeCards* cards = openCards();
    const QString line = "[Wage]" + payload;
    QCOMPARE(feed({line}), amount < 0 ? QStringList {Unknown(line)} : QStringList {});
    QCOMPARE(cards->offers, amount < 0 ? QList<qint64> {} : QList<qint64> {amount});

    // Never in an arcade match or after a commit.
    cards->offers.clear();
    Game->Mode = QStringLiteral("Network_Arcade");
    QCOMPARE(feed({"[Wage]5"}), QStringList {Unknown("[Wage]5")});
    Game->Mode = QStringLiteral("Network");
    // Any Wager other than -1 counts as committed, so even an offer of the same amount is refused.
    Game->Wager = 5;
    QCOMPARE(feed({"[Wage]5"}), QStringList {Unknown("[Wage]5")});
    Game->Wager = -1;
    // An offer that crossed our leaving the card screen: nothing shows it,
    // and it is no fault of the peer's.
    platform::Screens::unload(cards);
    // With no card screen, a well-formed offer is dropped silently, but the form is still checked:
    // "[Wage]x" is refused as before.
    QCOMPARE(feed({"[Wage]5"}), QStringList {});
    QCOMPARE(feed({"[Wage]x"}), QStringList {Unknown("[Wage]x")});
    QCOMPARE(cards->offers, QList<qint64> {});
}

// The acceptance carries no amount. What is committed is the proposal our own card screen holds,
// and the second "[Acpt]" is refused because Wager is then 200 and no longer -1.
void TestProtocol::acceptCommitsOurProposalOnce()
{
    FakeCards* cards = openCards();
    cards->proposal = 200;
    QCOMPARE(feed({"[Acpt]"}), QStringList {"[Peer has agreed to your wager.]"});
    QCOMPARE(cards->commits, QList<qint64> {200});
    QCOMPARE(Game->Wager, 200);
    QCOMPARE(feed({"[Acpt]"}), QStringList {Unknown("[Acpt]")});
    QCOMPARE(cards->commits, QList<qint64> {200});
}

// The two limits are tested apart. 301 is over the 300 credits while the most allowed is far
// higher, and 250 is within the credits but over a limit of 200. A proposal of -1 means none has
// been made.
void TestProtocol::acceptRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("proposal");
    QTest::addColumn<qint32>("wager");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<qint32>("maxWager");
    QTest::newRow("nothing proposed") << "Network" << qint64(-1) << -1 << true << 300;
    QTest::newRow("beyond the credits") << "Network" << qint64(301) << -1 << true << 2000000000;
    QTest::newRow("beyond the most") << "Network" << qint64(250) << -1 << true << 200;
    QTest::newRow("already committed") << "Network" << qint64(100) << 100 << true << 300;
    QTest::newRow("arcade match") << "Network_Arcade" << qint64(0) << -1 << true << 300;
}

void TestProtocol::acceptRefused()
{
    QFETCH(QString, mode);
    QFETCH(qint64, proposal);
    QFETCH(qint32, wager);
    QFETCH(bool, showing);
    QFETCH(qint32, maxWager);
    Game->MaxWager = maxWager;
    Game->Mode = mode;
    Game->Wager = wager;
    FakeCards* cards = openCards();
    cards->proposal = proposal;
    if (!showing)
        platform::Screens::unload(cards);
    QCOMPARE(feed({"[Acpt]"}), QStringList {Unknown("[Acpt]")});
    QCOMPARE(cards->commits, QList<qint64> {});
    // Compared with the starting value and not with -1, so the row with 100 already committed must
    // keep its 100.
    QCOMPARE(Game->Wager, wager);
}

void TestProtocol::acceptAfterLeavingTheCardScreen()
{
    // We left (our "[Back]" crossed the acceptance): the chat line only.
    FakeCards* cards = openCards();
    cards->proposal = 100;
    platform::Screens::unload(cards);
    QCOMPARE(feed({"[Acpt]"}), QStringList {"[Peer has agreed to your wager.]"});
    QCOMPARE(cards->commits, QList<qint64> {});
    QCOMPARE(Game->Wager, -1);
    QCOMPARE(m_link.sent, QStringList {});
    // Also at the table, with the wager of the match committed.
    Game->Wager = 100;
    // On a showing card screen an acceptance after the commit is refused. At the table the same
    // line is only reported in the chat, and the committed wager stays as it was.
    openTable();
    QCOMPARE(feed({"[Acpt]"}), QStringList {"[Peer has agreed to your wager.]"});
    QCOMPARE(Game->Wager, 100);
}

// Calling off undoes the whole commit: 180 + 120 gives 300 in both copies of the credits, the
// provisional disconnect comes off again (3 to 2) and Wager returns to -1. The player file is
// written as well.
void TestProtocol::backCallsOffACommittedWager()
{
    FakeCards* cards = openCards();
    Player->Disconnects = 3; // one of them the provisional one of this commit
    Game->Wager = 120;
    // The card screen's copy and the profile, each without the stake.
    Game->CreditsRef = std::make_shared<clsLong>(180);
    Player->Credits_MP->Value = 180;
    QCOMPARE(feed({"[Back]"}), QStringList {"[Peer has returned to the Network screen.]"});
    QCOMPARE(cards->leaves, 1);
    QCOMPARE(Game->Wager, -1);
    QCOMPARE(Player->Disconnects, qint16(2));
    QCOMPARE(Player->Credits_MP->Value, 300);
    QCOMPARE(Game->CreditsRef->Value, 300);
    QVERIFY(QFile::exists(Player->FileName));

    // Before any commit nothing is taken back.
    cards = openCards();
    QCOMPARE(feed({"[Back]"}), QStringList {"[Peer has returned to the Network screen.]"});
    QCOMPARE(Player->Disconnects, qint16(2));

    // Credits above the cap (a file may hold them) get the whole stake back.
    openCards();
    Game->Wager = 120;
    Game->CreditsRef = std::make_shared<clsLong>(2099999880);
    // 2099999880 + 120 makes 2100000000, which still fits a signed 32-bit number (at most
    // 2147483647). The full sum is expected, with nothing cut off.
    Player->Credits_MP->Value = 2099999880;
    feed({"[Back]"});
    QCOMPARE(Player->Credits_MP->Value, 2100000000);
    QCOMPARE(Game->CreditsRef->Value, 2100000000);
}

// openTable() gives a table whose first set has begun. From then on the stake is played for, so
// "[Back]" may neither return it nor close the table.
void TestProtocol::backRefusedAwayFromTheCardScreen()
{
    openTable();
    Game->Wager = 120;
    Player->Disconnects = 1;
    QCOMPARE(feed({"[Back]"}), QStringList {Unknown("[Back]")});
    QCOMPARE(Game->Wager, 120);
    QCOMPARE(Player->Disconnects, qint16(1));
    QVERIFY(platform::Screens::find(QStringLiteral("frmGame")));
}

void TestProtocol::backReachesATableBeforeItsFirstSet()
{
    // Our table is open and waits for the peer, whose card screen left: the
    // table takes it (and calls the wager off itself).
    FakeTable* t = openTable(true, false);
    OppReady = 1; // sent before it: not a ready of the peer's lobby
    QCOMPARE(feed({"[Back]"}), QStringList {"[Peer has returned to the Network screen.]"});
    QCOMPARE(t->backs, 1);
    QCOMPARE(OppReady, 0);
    // Once its first set has begun, it is refused.
    t->begin();
    QCOMPARE(feed({"[Back]"}), QStringList {Unknown("[Back]")});
    QCOMPARE(t->backs, 1);
}

void TestProtocol::backReachesTheLobby_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("readies");
    QTest::addColumn<QStringList>("calls");
    // About to open the card screen on the peer's lobby ready: called off.
    QTest::newRow("about to open") << true << 2 << QStringList {"stop wait", "enable start"};
    // Our Start came after the peer's "[Back]" crossed ours: the peer gets
    // our ready in its lobby, so the wait goes on.
    QTest::newRow("waiting, nothing counted") << true << 0 << QStringList {};
    QTest::newRow("not waiting") << false << 1 << QStringList {};
}

// The ready signals counted so far are dropped in all rows, whether or not the lobby was waiting.
// With Wager at -1 there is no commit to undo, so the two disconnects stay.
void TestProtocol::backReachesTheLobby()
{
    QFETCH(bool, waiting);
    QFETCH(int, readies);
    m_lobby->waiting = waiting;
    OppReady = readies;
    Player->Disconnects = 2;
    Game->Wager = -1;
    QCOMPARE(feed({"[Back]"}), QStringList {"[Peer has returned to the Network screen.]"});
    QTEST(m_lobby->calls, "calls");
    QCOMPARE(OppReady, 0);
    QCOMPARE(Player->Disconnects, qint16(2));
}

void TestProtocol::starterFromTheHost()
{
    // Before the table opens the value is kept for it.
    QCOMPARE(feed({"[WhoS]True"}), QStringList {});
    QVERIFY(MyTurn);
    // The kept value can be taken once. The second call returns an empty optional, which is
    // different from false.
    QCOMPARE(match::TakeHostStarter(), std::optional<bool>(true));
    QCOMPARE(match::TakeHostStarter(), std::optional<bool>());
    // With the table open, before its first set, it goes to the table.
    FakeTable* t = openTable(true, false);
    QCOMPARE(feed({"[WhoS]False"}), QStringList {});
    QVERIFY(!MyTurn);
    QVERIFY(!t->m.youStart());
    QCOMPARE(feed({"[WhoS]True"}), QStringList {});
    QVERIFY(t->m.youStart());
    // A table that is open gets the starter directly. Were it kept too, the next table to open
    // would take an outdated value.
    QCOMPARE(match::TakeHostStarter(), std::optional<bool>());
    // Once a set has begun the host has chosen: a later one changes nothing,
    // neither the starter of the next set nor the turn hand-over.
    t->begin();
    MyTurn = false;
    const bool next = t->m.youStart();
    // Both values are sent because one of them equals the present starter and would prove nothing
    // by itself.
    QCOMPARE(feed({"[WhoS]True", "[WhoS]False"}), (QStringList {Unknown("[WhoS]True"), Unknown("[WhoS]False")}));
    QCOMPARE(t->m.youStart(), next);
    QVERIFY(!MyTurn);
    QCOMPARE(match::TakeHostStarter(), std::optional<bool>());
}

// Only the exact words "True" and "False" are accepted, and only by the joining side, since it is
// the host that chooses.
void TestProtocol::starterRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("host");
    QTest::newRow("to the host") << "[WhoS]True" << true;
    QTest::newRow("lower case") << "[WhoS]true" << false;
    QTest::newRow("a number") << "[WhoS]1" << false;
    QTest::newRow("empty") << "[WhoS]" << false;
}

void TestProtocol::starterRefused()
{
    QFETCH(QString, line);
    QFETCH(bool, host);
    IsHost = host;
    QCOMPARE(feed({line}), QStringList {Unknown(line)});
    QCOMPARE(match::TakeHostStarter(), std::optional<bool>());
    QVERIFY(!MyTurn);
}

// "no8" lays an 8 and "fp2", played from hand slot 3, adds 2, so the row holds two cards and
// totals 10. "[Turn]" is acknowledged at once and noted in MyTurn; the table is then run before
// the test checks that we may act.
void TestProtocol::movesReachTheTable()
{
    FakeTable* t = openTable();
    QCOMPARE(feed({"[Card]no8", "[Hand]3fp2", "[Stnd]", "[Turn]"}), QStringList {});
    QCOMPARE(t->m.rowCount(true), 2);
    QCOMPARE(t->m.rowCode(true, 2), QStringLiteral("fp2"));
    QCOMPARE(t->hidden, QList<int> {3});
    QVERIFY(t->m.oppStand());
    QCOMPARE(t->m.total(true), 10);
    QCOMPARE(m_link.sent, QStringList {"[TAck]"});
    QVERIFY(MyTurn);
    t->run();
    QVERIFY(t->m.playerMayAct());
}

// Lines before the refused index must pass without a chat line. In "two hand cards" the first one
// is played and only the second is refused, since a turn allows one hand card.
void TestProtocol::movesRefused_data()
{
    // Lines sent after "[Card]no8" in the peer's turn, or (ourTurn) after its
    // turn ended.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("ourTurn");
    QTest::addColumn<int>("refused"); // index of the refused line
    QTest::newRow("a second draw") << QStringList {"[Card]no3"} << false << 0;
    QTest::newRow("no11") << QStringList {"[Card]no11"} << false << 0;
    QTest::newRow("hand slot 5") << QStringList {"[Hand]5ps1"} << false << 0;
    QTest::newRow("hand slot 0") << QStringList {"[Hand]0ps1"} << false << 0;
    QTest::newRow("hand without code") << QStringList {"[Hand]1"} << false << 0;
    QTest::newRow("hand empty") << QStringList {"[Hand]"} << false << 0;
    QTest::newRow("hand bad code") << QStringList {"[Hand]2ps9"} << false << 0;
    QTest::newRow("two hand cards") << QStringList {"[Hand]1ps1", "[Hand]2ps1"} << false << 1;
    QTest::newRow("stand twice") << QStringList {"[Stnd]", "[Stnd]"} << false << 1;
    QTest::newRow("draw out of turn") << QStringList {"[Card]no2"} << true << 0;
    QTest::newRow("hand out of turn") << QStringList {"[Hand]1ps1"} << true << 0;
    QTest::newRow("stand out of turn") << QStringList {"[Stnd]"} << true << 0;
}

void TestProtocol::movesRefused()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, ourTurn);
    QFETCH(int, refused);
    FakeTable* t = openTable();
    feed({"[Card]no8"});
    if (ourTurn) {
        feed({"[Turn]"});
        t->run();
        QVERIFY(t->m.playerMayAct());
    }
    const QStringList chat = feed(lines);
    QCOMPARE(chat, QStringList {Unknown(lines[refused])});
    // The opening 8 and at most one accepted hand card make two. A third card would mean that a
    // refused line had still reached the row.
    QVERIFY(t->m.rowCount(true) <= 2);
    QCOMPARE(t->bookings, 0);
}

// The peer repeats "[Turn]" until it hears an acknowledgement, so each copy is answered even when
// it changes nothing. Three copies give three "[TAck]" but a single hand-over.
void TestProtocol::turnActedOnOnce()
{
    FakeTable* t = openTable();
    feed({"[Card]no4"});
    QCOMPARE(feed({"[Turn]", "[Turn]", "[Turn]"}), QStringList {});
    QCOMPARE(m_link.sent, (QStringList {"[TAck]", "[TAck]", "[TAck]"}));
    t->run();
    QVERIFY(t->m.playerMayAct());
    QVERIFY(!t->m.peerMayMove());

    // A turn of the peer that it does not have: acknowledged, not acted on.
    MyTurn = false;
    m_link.sent.clear();
    QCOMPARE(feed({"[Turn]"}), QStringList {});
    QCOMPARE(m_link.sent, QStringList {"[TAck]"});
    QVERIFY(!MyTurn);
    QVERIFY(t->m.playerMayAct());
    QVERIFY(!t->m.peerMayMove());

    // Without a table: acknowledged.
    platform::Screens::unload(t);
    m_link.sent.clear();
    QCOMPARE(feed({"[Turn]"}), QStringList {});
    QCOMPARE(m_link.sent, QStringList {"[TAck]"});
    QVERIFY(!MyTurn);
}

void TestProtocol::aLateTurnIsOnlyAcknowledged_data()
{
    // Where a copy of "[Turn]" re-sent before our acknowledgement reached
    // the peer can arrive: after the "[Play]" of the next set, at our turn,
    // after the table closed.
    QTest::addColumn<QString>("where");
    QTest::newRow("after the next set's ready") << "next set";
    QTest::newRow("in our own turn") << "our turn";
    QTest::newRow("after the table") << "no table";
}

void TestProtocol::aLateTurnIsOnlyAcknowledged()
{
    QFETCH(QString, where);
    FakeTable* t = openTable();
    feed({"[Card]no4", "[Turn]"}); // the peer's turn, handed over
    t->run();
    QVERIFY(t->m.playerMayAct());
    // Each branch feeds a line that clears MyTurn, so a late "[Turn]" that was acted on would show
    // up as MyTurn being set again.
    if (where == u"next set")
        feed({"[Play]"});
    else if (where == u"our turn")
        feed({"[TAck]"});
    else {
        feed({"[Play]"}); // the match's last ready signal
        platform::Screens::unload(t);
    }
    QVERIFY(!MyTurn);
    m_link.sent.clear();
    QCOMPARE(feed({"[Turn]"}), QStringList {});
    QCOMPARE(m_link.sent, QStringList {"[TAck]"});
    QVERIFY(!MyTurn);
    if (where != u"no table") {
        QVERIFY(t->m.playerMayAct());
        // Still the single card "no4": the late copy neither ended our turn nor touched the peer's
        // row.
        QCOMPARE(t->m.rowCount(true), 1);
    }
}

// The acknowledgement stops the re-sending of our own "[Turn]" and clears MyTurn, as the turn is
// now the peer's.
void TestProtocol::turnAck()
{
    MyTurn = true;
    QCOMPARE(feed({"[TAck]"}), QStringList {});
    QCOMPARE(m_link.resendStops, 1);
    QVERIFY(!MyTurn);
}

void TestProtocol::lateResentTurnDoesNotEndTheNextTurn()
{
    // The peer's turn ends; our turn runs and goes back to the peer, which
    // acknowledges it. Then a copy of its old "[Turn]", re-sent before our
    // acknowledgement reached it, arrives: the peer has not drawn in its new
    // turn, so that copy ends nothing (it is only acknowledged).
    FakeTable* t = openTable();
    feed({"[Card]no4", "[Turn]"});
    t->run();
    QVERIFY(t->m.playerMayAct());
    t->m.playerEndTurn();
    t->run();
    QVERIFY(t->m.peerMayMove());
    // "[TAck]" confirms the turn we just handed over, and the old "[Turn]" follows it. What tells
    // it from a real one is that the peer has drawn no card since its new turn began.
    QCOMPARE(feed({"[TAck]", "[Turn]"}), QStringList {});
    QCOMPARE(m_link.sent.last(), QStringLiteral("[TAck]"));
    QVERIFY(t->m.peerMayMove());
    QVERIFY(!t->m.playerMayAct());
    QVERIFY(!MyTurn);
    // Its real turn follows and counts.
    QCOMPARE(feed({"[Card]no6", "[Turn]"}), QStringList {});
    t->run();
    // One card from each of the peer's real turns, "no4" and "no6".
    QCOMPARE(t->m.rowCount(true), 2);
    QVERIFY(t->m.playerMayAct());
}

// The first "[Forf]" books the win and ends the match at the table, so a repeat is refused even
// while that table is still open, and again once it is gone.
void TestProtocol::forfeitBooksOnce()
{
    FakeTable* t = openTable();
    QCOMPARE(feed({"[Forf]"}), QStringList {"[Peer has forfeit this match. You Win.]"});
    QCOMPARE(t->bookings, 1);
    QVERIFY(t->won);
    QCOMPARE(feed({"[Forf]"}), QStringList {Unknown("[Forf]")});
    QCOMPARE(t->bookings, 1);
    platform::Screens::unload(t);
    QCOMPARE(feed({"[Forf]"}), QStringList {Unknown("[Forf]")});
}

void TestProtocol::quitWithAndWithoutAWager()
{
    FakeTable* t = openTable();
    NetForm = t;
    // The counter runs over the whole test program, so only the difference from here on says
    // whether a new lobby was made.
    const int lobbies = FakeLobby::made;
    Game->Wager = 50;
    Player->Disconnects = 1;
    QCOMPARE(feed({"[Quit]"}), QStringList {});
    QCOMPARE(Player->Wins_MP->Value, qint16(1));
    // The winner gets twice the stake and a tenth of it: 50 gives 100 + 5, so 300 becomes 405. The
    // test sets Wager directly without taking the stake off first, which is why the sum starts
    // from the full 300.
    QCOMPARE(Player->Credits_MP->Value, 300 + 100 + 5);
    // The disconnect counted provisionally at the commit is taken back, since the match ended with
    // a result.
    QCOMPARE(Player->Disconnects, qint16(0));
    QCOMPARE(Game->Wager, -1);
    QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
    QCOMPARE(platform::Dialogs::log()[0].text, QStringLiteral("Opponent has quit! You Win!"));
    QCOMPARE(platform::Dialogs::log()[0].title, QStringLiteral("Ostravel: Connection Terminated"));
    QCOMPARE(platform::Dialogs::log()[0].icon, platform::Icon::Exclamation);
    QVERIFY(m_link.resets >= 1);
    QVERIFY(platform::Screens::isUnloaded(t));
    QCOMPARE(FakeLobby::made, lobbies + 1); // a fresh lobby
    QVERIFY(!platform::Screens::isUnloaded(platform::Screens::find(QStringLiteral("frmNetwork"))));

    // A second one books nothing.
    platform::Dialogs::clearLog();
    // Wager is -1 after the first "[Quit]". The box still appears, but without the words about
    // winning, and the win count stays at 1.
    QCOMPARE(feed({"[Quit]"}), QStringList {});
    QCOMPARE(Player->Wins_MP->Value, qint16(1));
    QCOMPARE(platform::Dialogs::log()[0].text, QStringLiteral("Opponent has quit!"));
}

// A tag has to match exactly, at the very start of the line and with the same letter case. "[Tur"
// is shorter than any full tag and must be handled without reading past its end. Control
// characters are shown as blanks here too, so two of them before the "x" give two blanks.
void TestProtocol::unknownLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unknown tag") << "[XXXX]abc" << "[XXXX]abc";
    QTest::newRow("lower-case tag") << "[card]no5" << "[card]no5";
    QTest::newRow("short") << "[Tur" << "[Tur";
    QTest::newRow("no brackets") << "Turn" << "Turn";
    QTest::newRow("tag with a blank") << " [Play]" << " [Play]";
    QTest::newRow("control characters") << QString("[Zzzz]\x01\x02x") << "[Zzzz]  x";
}

void TestProtocol::unknownLines()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // The refusal is shown to our player only. Nothing goes back to the peer, and no ready signal
    // is counted.
    QCOMPARE(feed({line}), QStringList {Unknown(shown)});
    QVERIFY(!OppReady);
    QCOMPARE(m_link.sent, QStringList {});
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class, for the program to link.
QTEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
