/*
 * Implements the 1-based number matrix and the ten-slot deck that the records share by pointer.
 * Element access by callers goes through bounds checks here, because the operators of CardMatrix
 * and DeckSlots index their arrays unchecked. Bad indexes are ignored on writing and give 0 or an
 * empty text on reading.
 */
#include "data/CardContainers.h"

namespace {
bool inCells(int i, int j) { return i >= 1 && i <= CardMatrix::Rows && j >= 1 && j <= CardMatrix::Cols; }
bool inSlots(int i) { return i >= DeckSlots::LowerBound && i <= DeckSlots::UpperBound; }
} // namespace

void clsCardArray::CopyArray(const clsCardArray& copySource)
{
    for (int i = 1; i <= CardMatrix::Rows; ++i)
        for (int j = 1; j <= CardMatrix::Cols; ++j)
            m_cells(i, j) = copySource.Value(i, j);
}

qint16 clsCardArray::Value(int i, int j) const { return inCells(i, j) ? m_cells(i, j) : 0; }

// Returns a copy, so changing it leaves the shared array as it was.
CardMatrix clsCardArray::getValue() const { return m_cells; }

// Unset cells hold 0, so a search for 0 succeeds as long as one cell is unset.
bool clsCardArray::searchFor(qint16 key) const
{
    for (int i = 1; i <= CardMatrix::Rows; ++i)
        for (int j = 1; j <= CardMatrix::Cols; ++j)
            if (m_cells(i, j) == key)
                return true;
    return false;
}

void clsCardArray::setValue(int i, int j, qint16 newval)
{
    if (inCells(i, j))
        m_cells(i, j) = newval;
}

void clsCardArray::Fill(qint16 num)
{
    for (int i = 1; i <= CardMatrix::Rows; ++i)
        for (int j = 1; j <= CardMatrix::Cols; ++j)
            m_cells(i, j) = num;
}

// Without this fill the slots would be empty texts rather than the "0" that marks an unset slot.
clsDeckArray::clsDeckArray() { Fill(0); }

void clsDeckArray::CopyArray(const clsDeckArray& copySource)
{
    for (int i = DeckSlots::LowerBound; i <= DeckSlots::UpperBound; ++i)
        m_slots(i) = copySource.Value(i);
}

void clsDeckArray::DefaultDeckMP()
{
    static const char* const codes[10] = {"ps1", "ps2", "ps3", "ps4", "ps5", "ps6", "ms1", "ms2", "ms3", "ms4"};
    for (int i = 0; i < 10; ++i)
        m_slots(i + 1) = QString::fromLatin1(codes[i]);
}

void clsDeckArray::DefaultDeckSP()
{
    // i / 2 + 1 pairs the slots: i = 0 and 1 give "ps1", i = 8 and 9 give "ps5".
    for (int i = 0; i < 10; ++i)
        m_slots(i + 1) = QStringLiteral("ps") + QString::number(i / 2 + 1);
}

void clsDeckArray::Fill(qint16 num)
{
    for (int i = DeckSlots::LowerBound; i <= DeckSlots::UpperBound; ++i)
        m_slots(i) = QString::number(num);
}

DeckSlots clsDeckArray::getValue() const { return m_slots; }

void clsDeckArray::setValue(int i, const QString& newval)
{
    if (inSlots(i))
        m_slots(i) = newval;
}

// Outside 1 to 10 the result is empty, which differs from the "0" of an unset slot.
QString clsDeckArray::Value(int i) const { return inSlots(i) ? m_slots(i) : QString(); }
