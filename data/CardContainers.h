#pragma once
// The small containers shared by reference between the player record and the
// game record: whoever holds a pointer changes the value in place.
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// A boxed signed 32-bit value (credit balances).
class clsLong {
public:
    clsLong() = default;
    explicit clsLong(qint32 v) : Value(v) {}
    qint32 Value = 0;
};

// A boxed signed 16-bit value (win and loss counters).
class clsInteger {
public:
    clsInteger() = default;
    explicit clsInteger(qint16 v) : Value(v) {}
    qint16 Value = 0;
};

// A copy of a 4 by 6 matrix, indexed from 1 like the game's arrays.
class CardMatrix {
public:
    static constexpr int Rows = 4;
    static constexpr int Cols = 6;
    qint16 operator()(int i, int j) const { return m_cells[i - 1][j - 1]; }
    qint16& operator()(int i, int j) { return m_cells[i - 1][j - 1]; }
    // 0-based rows for range-for (SumArray2D and the like).
    const std::array<std::array<qint16, Cols>, Rows>& rows() const { return m_cells; }
    bool operator==(const CardMatrix&) const = default;

private:
    std::array<std::array<qint16, Cols>, Rows> m_cells {};
};

// A fixed matrix of 16-bit numbers, rows 1..4 and columns 1..6. As a
// collection: rows plus, minus, flip, special; as key bindings: key codes.
class clsCardArray {
public:
    clsCardArray() = default; // every cell 0

    void CopyArray(const clsCardArray& copySource);
    qint16 Value(int i, int j) const;
    CardMatrix getValue() const;
    // True when any cell equals key (rows, then columns, in order).
    bool searchFor(qint16 key) const;
    void setValue(int i, int j, qint16 newval);
    void Fill(qint16 num);

    bool operator==(const clsCardArray& o) const { return m_cells == o.m_cells; }

private:
    CardMatrix m_cells;
};

// A copy of the ten deck slots, indexed from 1.
class DeckSlots {
public:
    static constexpr int LowerBound = 1;
    static constexpr int UpperBound = 10;
    const QString& operator()(int i) const { return m_slots[i - 1]; }
    QString& operator()(int i) { return m_slots[i - 1]; }
    const std::array<QString, 10>& items() const { return m_slots; }
    bool operator==(const DeckSlots&) const = default;

private:
    std::array<QString, 10> m_slots;
};

// Ten card codes, slots 1..10: a side deck, or a hand in slots 1..4.
class clsDeckArray {
public:
    clsDeckArray(); // every slot "0"

    void CopyArray(const clsDeckArray& copySource);
    // "ps1".."ps6", "ms1".."ms4": the starting network deck.
    void DefaultDeckMP();
    // "ps1".."ps5", two of each: the starting campaign deck.
    void DefaultDeckSP();
    // Every slot takes the decimal text of num.
    void Fill(qint16 num);
    DeckSlots getValue() const;
    void setValue(int i, const QString& newval);
    QString Value(int i) const;

    bool operator==(const clsDeckArray& o) const { return m_slots == o.m_slots; }

private:
    DeckSlots m_slots;
};

using LongRef = std::shared_ptr<clsLong>;
using IntegerRef = std::shared_ptr<clsInteger>;
using CardArrayRef = std::shared_ptr<clsCardArray>;
using DeckArrayRef = std::shared_ptr<clsDeckArray>;
