#pragma once
// One opponent of the campaign ladder: portrait in a frame, name, wager
// bounds and the wins against this opponent inside a border. Display only:
// the ladder lays a click area over it and drives its colours.
#include "ui/PropertyBag.h"

#include <QWidget>
#include <QtGlobal>

class PictureBox;
class Shape;
class SkinLabel;

class ctlOpponent : public QWidget {
    Q_OBJECT
public:
    explicit ctlOpponent(QWidget* parent = nullptr);

    // Tells tiles apart: a random number in [0, 1) drawn at creation.
    double ctlID = 0;

    static constexpr quint32 NormalBorder = 0xFF8080;
    static constexpr quint32 NameColour = 0xFFFFFF;
    static constexpr quint32 CaptionColour = 0xFF8080;
    static constexpr quint32 ValueColour = 0xFBA900;
    static constexpr quint32 FrameColour = 0x808080;
    static constexpr quint32 GreyColour = 0x808080;
    static constexpr quint32 HoverDefault = 0x00FFFF;
    static constexpr int TileWidth = 450;
    static constexpr int TileHeight = 110;

    // Border and portrait frame in the colour, when the border differs.
    void Color(quint32 colour = HoverDefault);
    // Every part back to its normal colours.
    void unColor();

    void setEnabled(bool on);
    bool Enabled() const { return isEnabled(); }
    void setMaxWager(qint32 v);
    qint32 MaxWager() const;
    void setMinWager(qint32 v);
    qint32 MinWager() const;
    void setOppName(const QString& s);
    QString OppName() const;
    // The portrait index; writing it shows the portrait of that index.
    void setOppPic(qint16 index);
    qint16 OppPic() const { return m_oppPic; }
    // -1 hides the wins line for good.
    void setWins(qint16 v);
    qint16 Wins() const;

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    quint32 BorderColor() const;

    Shape* shpOpp = nullptr;
    PictureBox* imgPic = nullptr;
    Shape* shpPic = nullptr;
    SkinLabel* lblOppName = nullptr;
    SkinLabel* lblMinWager = nullptr;
    SkinLabel* lblMaxWager = nullptr;
    SkinLabel* lblMin = nullptr;
    SkinLabel* lblMax = nullptr;
    SkinLabel* lblWinsAgainst = nullptr;
    SkinLabel* lblWins = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void paintGrey();
    qint16 m_oppPic = 7;
    bool m_snapping = false;
};
