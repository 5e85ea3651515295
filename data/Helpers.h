#pragma once
// Small helpers shared by every screen.
#include "data/CardContainers.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <vector>

class QLineEdit;

qint32 Max(qint32 a, qint32 b);
qint32 Min(qint32 a, qint32 b);

// ---- Saturating arithmetic for counters and credits --------------------
// The highest credit balance a booking may reach.
constexpr qint32 CreditCap = 2000000000;
// Clamps a 64-bit result into a 16-bit counter / 32-bit value.
qint16 Saturate16(qint64 v);
qint32 Saturate32(qint64 v);
// counter += delta, staying within -32768..32767.
void AddSaturating(clsInteger& counter, qint64 delta);
void AddSaturating(qint16& counter, qint64 delta);
// credits += delta (never below the 32-bit minimum); a gain never ends above
// cap, nor lowers credits that were above it already.
void AddCredits(clsLong& credits, qint64 delta, qint32 cap = CreditCap);
// Gives back a stake that was taken: the credits are what they were before,
// above the cap too (the cap limits winnings, not a refund).
void ReturnStake(clsLong& credits, qint64 stake);

// ---- Array search -------------------------------------------------------
// The first index from lowerBound upwards whose element equals text exactly;
// -1 when none does. The list's element 0 has index lowerBound.
int ArrayIndexOf(const QStringList& arr, const QString& text, int lowerBound = 0);
int ArrayIndexOf(const DeckSlots& arr, const QString& text); // slots 1..10
// How many elements equal text among the indexes max(first, lower bound) to
// min(last, upper bound). Pass -2000000000 and 2000000000 for the whole array.
int ArrayCount(const QStringList& arr, const QString& text, qint64 first, qint64 last, int lowerBound = 0);
int ArrayCount(const DeckSlots& arr, const QString& text, qint64 first, qint64 last);

// The first index from 1 to the last element whose control's Card() equals
// code; -1 when none does. Element 0, the hidden template of a card-control
// array, is never searched. Works for any vector of pointers (raw, QPointer,
// unique_ptr) to a type with a Card() that returns text; null elements skip.
template <class Vec>
int FindCardControl(const Vec& arr, const QString& code)
{
    for (std::size_t i = 1; i < arr.size(); ++i) {
        const auto& c = arr[i];
        if (c && c->Card() == code)
            return static_cast<int>(i);
    }
    return -1;
}

// The sum of every cell, added in 64 bits and clamped to 32 bits.
qint32 SumArray2D(const CardMatrix& m);
template <class Rows>
qint32 SumArray2D(const Rows& rows)
{
    qint64 s = 0;
    for (const auto& row : rows)
        for (const auto& v : row)
            s += static_cast<qint64>(v);
    return Saturate32(s);
}

// ---- Text checks ----------------------------------------------------------
// True when text is not empty and every character is "0".."9".
bool IsDigitsOnly(const QString& text);
// True when text is empty or digits only.
bool IsValidPIN(const QString& text);

// ---- PIN reveal -----------------------------------------------------------
// True while a reveal runs.
extern bool PinRevealBusy;
// Masks a PIN box with "#" (password echo).
void SetPinMask(QLineEdit* box);
// Shows the box's digits for one second (waiting in the event loop), then
// masks them again with "#". Does nothing on an empty box or while a reveal
// already runs. Safe if the box is deleted during the wait.
void ShowPIN(QLineEdit* box);

// ---- Shared screen references ----------------------------------------------
// The network-aware screen now showing, and its chat box.
extern QPointer<QWidget> NetForm;
extern QPointer<QWidget> ChatMirror;

// Subsystems that hold shared display state (cross-fade, card pulse, hover
// button, hover card) register how to release it; ReleaseGlobals runs the
// hooks in the order they were added, then clears NetForm and ChatMirror.
// Returns an id for RemoveReleaseHook.
int AddReleaseHook(std::function<void()> hook);
void RemoveReleaseHook(int id);
// Called by the unload handler of every screen.
void ReleaseGlobals();
