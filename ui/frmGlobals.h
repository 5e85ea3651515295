#pragma once
// The hidden form that lives for the whole run. It carries the pictures the
// card faces and the card glow use, and the program-wide timers: the picture
// cross-fade and the card pulse every 20 ms, the end of the program after
// the exit sound, and the card screen's return after an arcade forfeit.
// Other subsystems add their own timers (the network pump) to it.
#include <QBitmap>
#include <QTimer>
#include <QWidget>
#include <functional>

class PictureBox;

// A timer with a Tag, as the screens read and set it.
class TaggedTimer : public QTimer {
    Q_OBJECT
public:
    explicit TaggedTimer(QObject* parent = nullptr) : QTimer(parent) {}
    int Tag = 0;
};

class frmGlobals : public QWidget {
    Q_OBJECT
public:
    explicit frmGlobals(QWidget* parent = nullptr);
    ~frmGlobals() override;

    // The one instance, loaded on first use.
    static frmGlobals* instance();
    // The loaded instance or nullptr; never loads.
    static frmGlobals* find();

    // 83 x 102 solid black, blended over a disabled card.
    PictureBox* picDim = nullptr;
    // 83 x 102 of one colour (red 197, green 201, blue 173): the card glow.
    PictureBox* picHighlight = nullptr;
    // The card shapes: white inside, black outside.
    PictureBox* imgMaskQ1 = nullptr; // 48 x 64
    PictureBox* imgMaskQ2 = nullptr; // 83 x 102
    // The shape of style index 0 or 1 as a widget mask.
    QBitmap CardMask(int styleIndex) const;

    TaggedTimer* tmrFade = nullptr;        // 20 ms, one fade step
    TaggedTimer* tmrCardPulse = nullptr;   // 20 ms, one pulse step
    TaggedTimer* tmrOff = nullptr;         // 2500 ms, ends the program
    TaggedTimer* tmrReloadCards = nullptr; // 100 ms, shows the card screen

signals:
    // A fade that was not repeating has drawn its last step and stopped.
    void FadeEnded();

public slots:
    void tmrFade_Timer();
    void tmrCardPulse_Timer();
    void tmrOff_Timer();
    void tmrReloadCards_Timer();
};

// What ending the program does when tmrOff fires: by default the event loop
// ends and main closes the program down, with no save. Tests replace it.
void SetProgramEndHandler(std::function<void()> handler);
