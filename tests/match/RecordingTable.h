#pragma once
// Test helpers: a table wrapper that records every call a strategy makes,
// and set-up of positions on a match model.
#include "data/AIStrategy.h"
#include "match/AITable.h"
#include "match/MatchModel.h"

#include <QString>
#include <QStringList>

class RecordingTable final : public AITable {
public:
    explicit RecordingTable(AITable& inner) : m_inner(inner) {}
    QStringList log;
    QString action; // "Stand" or "EndTurn" (the last one)
    int endings = 0;

    std::uint8_t AI_CardCount() override { return rec(QStringLiteral("CardCount"), m_inner.AI_CardCount()); }
    std::uint8_t AI_FindCard(std::int16_t t) override
    {
        return rec(QStringLiteral("Find(%1)").arg(t), m_inner.AI_FindCard(t));
    }
    int AI_FindCardType(QStringView c) override
    {
        return rec(QStringLiteral("Type(%1)").arg(c), m_inner.AI_FindCardType(c));
    }
    int AI_FindCardType(match::Kind k) override
    {
        return rec(QStringLiteral("Type(%1)").arg(QLatin1String(match::KindText(k))), m_inner.AI_FindCardType(k));
    }
    std::int16_t AI_TestInvert(std::uint8_t a, std::uint8_t b) override
    {
        return rec(QStringLiteral("Invert(%1,%2)").arg(a).arg(b), m_inner.AI_TestInvert(a, b));
    }
    void AI_PlayCard(std::uint8_t p) override
    {
        log << QStringLiteral("Play(%1)").arg(p);
        m_inner.AI_PlayCard(p);
    }
    void AI_EndTurn() override { end(QStringLiteral("EndTurn")); m_inner.AI_EndTurn(); }
    void AI_Stand() override { end(QStringLiteral("Stand")); m_inner.AI_Stand(); }
    int oppRowCount() override { return m_inner.oppRowCount(); }
    int oppTotalNow() override { return m_inner.oppTotalNow(); }
    match::Card compCard(int s) override { return m_inner.compCard(s); }
    void setCompCard(int s, const match::Card& c) override
    {
        log << QStringLiteral("Set(%1,%2)").arg(s).arg(c.code());
        m_inner.setCompCard(s, c);
    }

private:
    template <class T>
    T rec(const QString& what, T result)
    {
        log << QStringLiteral("%1=%2").arg(what).arg(int(result));
        return result;
    }
    void end(const QString& a)
    {
        log << a;
        action = a;
        ++endings;
    }
    AITable& m_inner;
};

// Lays codes on a side's row.
inline void layRow(match::MatchModel& m, bool opp, const QStringList& codes)
{
    for (const QString& c : codes)
        m.LoadNextCard(match::Card::fromCode(c), opp);
}

// A player's row that totals o (tens, then the rest).
inline void layTotal(match::MatchModel& m, bool opp, int total)
{
    while (total > 10) {
        m.LoadNextCard(match::Card::make(match::Kind::No, 10), opp);
        total -= 10;
    }
    if (total > 0)
        m.LoadNextCard(match::Card::make(match::Kind::No, total), opp);
}

// The computer's hand from up to four codes (missing slots are played, "00").
inline void setCompHand(match::MatchModel& m, const QStringList& codes)
{
    for (int i = 1; i <= 4; ++i)
        m.setHandCard(true, i, i <= codes.size() ? match::Card::fromCode(codes[i - 1]) : match::Card::played());
}

inline QStringList compHand(const match::MatchModel& m)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        out << m.handCode(true, i);
    return out;
}

inline QStringList rowCodes(const match::MatchModel& m, bool opp)
{
    QStringList out;
    for (int i = 1; i <= m.rowCount(opp); ++i)
        out << m.rowCode(opp, i);
    return out;
}

// Runs one decision of a strategy on the computer's side, as the table calls it.
inline void runAI(clsAIStrategy& ai, match::MatchModel& m, RecordingTable& rec)
{
    bool you = m.youStand();
    bool opp = m.oppStand();
    ai.setTable(&rec);
    ai.AI(static_cast<qint16>(m.total(true)), static_cast<qint16>(m.total(false)), static_cast<quint8>(m.marks(false)),
          static_cast<quint8>(m.marks(true)), you, opp);
}
