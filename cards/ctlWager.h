#pragma once
// The wager panel of the card screen: the credits in use, a box for the
// amount, an information line, a wager button and an end button. It filters
// what may be typed, enables the wager button from the game's limits, labels
// it by game type and lays itself out in both interface styles. What a click
// means is the card screen's business: the panel only raises its events.
#include "ui/PropertyBag.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class Shape;
class SkinLabel;
class ctlButton;

// The amount box. It knows whether a change comes from the player (keys,
// input methods, paste, the context menu, drops) or from the program,
// because only typing is held to six characters.
class WagerBox : public QLineEdit {
    Q_OBJECT
public:
    explicit WagerBox(QWidget* parent = nullptr);
    // True when the change being handled is the player's; asking clears it.
    bool takeTyped() { return std::exchange(m_typed, false); }
    // Asked on Enter before the box sees it; true drops the key.
    std::function<bool()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_typed = false;
};

// What the wager button is measured against: the game type and limits of
// the game record and the credits in use.
struct WagerTerms {
    QString mode;
    qint64 minWager = 0;
    qint64 maxWager = 0;
    qint64 credits = 0;
};

class ctlWager : public QWidget {
    Q_OBJECT
public:
    explicit ctlWager(QWidget* parent = nullptr);

    // The most characters the player may type into the amount box. An amount
    // the program writes is kept whole, however long.
    static constexpr int TypedLimit = 6;

    // Enables or disables both buttons, the amount box and the two lines.
    void EnableButtons(bool en = true);

    ctlButton* getcmdEnd() const { return cmdEnd; }
    ctlButton* getcmdWager() const { return cmdWager; }
    SkinLabel* getlblCredits() const { return lblCredits; }
    SkinLabel* getlblWagerInfo() const { return lblWagerInfo; }
    QLineEdit* gettxtWager() const { return txtWager; }

    // "Q1" or "Q2" lay the panel out in that look; any other text keeps the
    // parts where they are. Writing it also refreshes the terms from the
    // game record when there is one.
    void setStyle(const QString& s);
    QString Style() const { return m_style; }

    // The terms the wager button is judged by. Until the host sets them the
    // panel reads them from the current game record at every judgement (no
    // record: no terms, the button stays disabled). Setting them shows the
    // credits line and judges the button again (when the box is enabled);
    // the caption is left alone.
    void setTerms(const WagerTerms& t);
    WagerTerms Terms() const;
    bool hasTerms() const;
    void setLimits(const QString& mode, qint64 minWager, qint64 maxWager);
    void setCredits(qint64 credits);
    // Drops terms the host set and follows the current game record again,
    // judging the button as setting terms does; false when there is none.
    bool TermsFromGame();

    // The amount as the program writes it: through the filter, but never cut.
    void setAmountText(const QString& text);
    void setValue(qint64 amount);
    QString AmountText() const;
    // The box's number: its leading digits, 0 for "", "?" or no digits;
    // saturates instead of overflowing.
    qint64 Value() const;
    // Rewrites the box in plain form (no leading zeros) and returns the
    // number. Rewriting the same text is not an edit.
    qint64 RewritePlain();
    // True when the wager button may be pressed for the current text.
    bool WagerAllowed() const;

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    Shape* shpWager = nullptr;
    Shape* shpWagerOutline = nullptr;
    Shape* shpWTitlebar = nullptr;
    QWidget* drgWTitlebar = nullptr;
    SkinLabel* lblwtitlebar = nullptr;
    SkinLabel* lblCredits = nullptr;
    SkinLabel* lblWagerInfo = nullptr;
    WagerBox* txtWager = nullptr;
    ctlButton* cmdWager = nullptr;
    ctlButton* cmdEnd = nullptr;

signals:
    void CreditsClick();
    void EndClick();
    void WagerClick();
    void WagerInfoClick();

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void txtWager_Change();
    bool txtWager_Enter();
    void judge();
    void layout();
    void showCredits();

    QString m_style = QStringLiteral("Q1");
    QString m_lastValid;
    std::optional<WagerTerms> m_fixed;
    bool m_inWagerClick = false;
};
