// Bytes from a network peer: cut into lines by the link's splitter (in up to
// three chunks), each line handed to the protocol dispatcher, and the peer's
// moves played onto a network match. No line is longer than the bound or
// holds a terminator, nothing shown in the chat holds a control character,
// nothing is booked or written, and the match keeps its rules.
#include "FuzzKit.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/MatchModel.h"
#include "net/LineBuffer.h"
#include "net/Protocol.h"
#include "platform/Cp1252.h"
#include "shell/Startup.h"

namespace {

QStringList g_chat;

void Setup()
{
    fuzzkit::Init();
    PortraitsPath = fuzzkit::Scratch() + QStringLiteral("/Portraits");
    QDir().mkpath(PortraitsPath);
    NetLinkHooks h;
    h.addChat = [](const QString& l) { g_chat << l; };
    InstallNetLink(h);
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Fuzz");
    Player->FileName = fuzzkit::Scratch() + QStringLiteral("/fuzz.vnt");
}

// The chat shows text, never control characters.
void CheckChat()
{
    for (const QString& l : g_chat)
        for (QChar c : l)
            FUZZ_CHECK(c.category() != QChar::Other_Control);
}

// A network match that the peer begins; the peer's moves from the lines.
struct Match final : match::MatchView {
    match::MatchModel m;
    bool armed = false;
    Match()
    {
        m.setView(this);
        match::MatchSettings s;
        s.network = true;
        m.setSettings(s);
        std::array<match::Card, 5> hand {};
        for (int i = 1; i <= 4; ++i)
            hand[i] = match::Card::fromCode(QStringLiteral("ps1"));
        m.setHands(hand, hand);
        m.newMatch();
        m.setYouStart(false);
        m.Reset();
        run();
    }
    void armTimer(bool on) override { armed = on; }
    void run()
    {
        for (int i = 0; armed && i < 100; ++i) {
            armed = false;
            m.sequencerStep();
        }
        // Our side ends its turn at once, so the peer moves again.
        if (m.playerMayAct())
            m.playerEndTurn();
        for (int i = 0; armed && i < 100; ++i) {
            armed = false;
            m.sequencerStep();
        }
        // A set result: the next set.
        if (!m.decided() && m.turn() == match::TurnIdle && !m.peerMayMove() && !m.playerMayAct())
            m.Reset();
        for (int i = 0; armed && i < 100; ++i) {
            armed = false;
            m.sequencerStep();
        }
    }
    void play(const QString& line)
    {
        const QString tag = line.left(6);
        const QString p = line.mid(6);
        const bool mayMove = m.peerMayMove();
        const int before = m.rowCount(true);
        bool taken = false;
        if (tag == u"[Card]")
            taken = m.PeerCard(p);
        else if (tag == u"[Hand]")
            taken = p.size() >= 2 && m.PeerHand(p[0].unicode() - u'0', QStringView(p).mid(1));
        else if (tag == u"[Stnd]")
            taken = m.PeerStand();
        else if (tag == u"[Turn]")
            taken = m.PeerEndTurn();
        else if (tag == u"[Forf]")
            taken = m.PeerForfeit();
        if (taken && tag != u"[Forf]")
            FUZZ_CHECK(mayMove);
        if (!taken)
            FUZZ_CHECK(m.rowCount(true) == before);
        FUZZ_CHECK(m.rowCount(true) <= match::MatchModel::MaxRow);
        for (int v = 1; v <= 10; ++v)
            FUZZ_CHECK(m.drawCount(v) <= 4);
        run();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (Setup(), true);
    (void)ready;
    const QByteArray bytes = fuzzkit::Bytes(data, size);

    // Up to three chunks, cut where the first two bytes say.
    net::LineBuffer buf;
    QList<QByteArray> lines;
    qsizetype at = 0;
    const qsizetype cuts[2] = {size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0,
                               size > 1 ? qsizetype(data[1]) * qsizetype(size) / 256 : 0};
    for (qsizetype cut : {std::min(cuts[0], cuts[1]), std::max(cuts[0], cuts[1]), qsizetype(size)}) {
        lines += buf.feed(bytes.mid(at, cut - at));
        at = cut;
    }
    FUZZ_CHECK(buf.partial().size() <= net::LineBuffer::MaxLineBytes);
    bool longLine = false;
    for (const QByteArray& l : bytes.split(char(0x87)))
        longLine = longLine || l.size() > net::LineBuffer::MaxLineBytes;
    QByteArray rebuilt;
    for (const QByteArray& l : lines) {
        FUZZ_CHECK(l.size() <= net::LineBuffer::MaxLineBytes);
        FUZZ_CHECK(!l.contains(char(0x87)));
        rebuilt += l + char(0x87);
    }
    // Without an oversized line, nothing is lost or changed.
    if (!longLine)
        FUZZ_CHECK(rebuilt + buf.partial() == bytes);

    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Network");
    Game->CreditsRef = Player->Credits_MP;
    Game->WinsRef = Player->Wins_MP;
    Game->LossesRef = Player->Losses_MP;
    IsHost = data && size > 2 && (data[2] & 1);
    OppReady = 0;
    MyTurn = false;
    Match match;
    int n = 0;
    for (const QByteArray& l : lines) {
        if (++n > 256)
            break;
        const QString line = platform::FromCp1252(l);
        g_chat.clear();
        net::ProcessNetCommand(line);
        CheckChat();
        match.play(line);
    }
    // Nothing was booked or saved.
    FUZZ_CHECK(Player->Wins_MP->Value == 0 && Player->Losses_MP->Value == 0);
    FUZZ_CHECK(Player->Credits_MP->Value == clsPlayer().Credits_MP->Value);
    FUZZ_CHECK(Player->Disconnects == 0);
    FUZZ_CHECK(!QFile::exists(Player->FileName));
    FUZZ_CHECK(OppReady >= 0);
    return 0;
}
