/*
 * Builds and paints one ladder tile out of labels, a portrait box and two border shapes. The
 * captions are the store for the wagers, the wins and the name: setters write text and getters
 * read it back, so the shown value and the reported one cannot drift apart. The outer shape holds
 * the border colour, which Color compares against and paintEvent uses for its tint, and its size
 * fixes the size of the whole tile. Loading from a property bag goes through the same setters as
 * code does.
 */
#include "shell/ctlOpponent.h"

#include "data/Helpers.h"
#include "shell/Portraits.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPicLeft = 10, kPicTop = 10, kPicW = 58, kPicH = 90;
constexpr int kTextLeft = 84;

SkinLabel* Part(QWidget* parent, const char* name, const QFont& f, quint32 colour, QPoint at)
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setLabelFont(f);
    l->setAutoSize(true);
    l->setForeColor(colour);
    l->move(at);
    return l;
}

// The number a caption shows; 0 when it shows none.
qint64 CaptionNumber(const SkinLabel* l)
{
    bool ok = false;
    // Parsed as 64 bits so that the getters can bring an oversized number into their own range.
    // Text that is no number, or an empty caption, counts as 0.
    const qint64 v = l->Caption().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

ctlOpponent::ctlOpponent(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass by the tile and its children to whatever else lies at that spot.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ctlID = ctlenv::NewIdentity();

    shpOpp = new Shape(this);
    shpOpp->setObjectName(QStringLiteral("shpOpp"));
    shpOpp->setGeometry(0, 0, TileWidth, TileHeight);

    imgPic = new PictureBox(this);
    imgPic->setObjectName(QStringLiteral("imgPic"));
    imgPic->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgPic->setGeometry(kPicLeft, kPicTop, kPicW, kPicH);
    shpPic = new Shape(this);
    shpPic->setObjectName(QStringLiteral("shpPic"));
    shpPic->setBorderWidth(2);
    // The frame starts 2 pixels outside the picture on each side: 62 x 94 around 58 x 90.
    shpPic->setGeometry(kPicLeft - 2, kPicTop - 2, kPicW + 4, kPicH + 4);

    const QFont name = MakeFont(appfiles::FaceMedium, 15);
    const QFont light = MakeFont(appfiles::FaceLight, 10.5);
    const QFont value = MakeFont(appfiles::FaceMedium, 10.5);
    lblOppName = Part(this, "lblOppName", name, NameColour, QPoint(kTextLeft, 14));
    lblMinWager = Part(this, "lblMinWager", light, CaptionColour, QPoint(kTextLeft, 52));
    lblMinWager->setCaption(QStringLiteral("Min. Wager:"));
    lblMaxWager = Part(this, "lblMaxWager", light, CaptionColour, QPoint(kTextLeft, 74));
    lblMaxWager->setCaption(QStringLiteral("Max. Wager:"));
    lblMin = Part(this, "lblMin", value, ValueColour, QPoint(kTextLeft + 100, 52));
    lblMax = Part(this, "lblMax", value, ValueColour, QPoint(kTextLeft + 100, 74));
    lblWinsAgainst = Part(this, "lblWinsAgainst", light, CaptionColour, QPoint(kTextLeft + 196, 74));
    lblWinsAgainst->setCaption(QStringLiteral("Wins Against:"));
    lblWins = Part(this, "lblWins", value, ValueColour, QPoint(kTextLeft + 310, 74));

    setOppName(QStringLiteral("OppName"));
    setMinWager(0);
    setMaxWager(0);
    setWins(0);
    // Touches every label and both shapes, so it has to follow their creation.
    unColor();
    resize(TileWidth, TileHeight);
}

quint32 ctlOpponent::BorderColor() const { return shpOpp->BorderColor(); }

// The ladder calls this on each mouse move over a tile; the comparison saves repainting when
// nothing changes.
void ctlOpponent::Color(quint32 colour)
{
    if (shpOpp->BorderColor() == colour)
        return;
    shpOpp->setBorderColor(colour);
    shpPic->setBorderColor(colour);
    update();
}

void ctlOpponent::unColor()
{
    shpOpp->setBorderColor(NormalBorder);
    lblOppName->setForeColor(NameColour);
    lblMinWager->setForeColor(CaptionColour);
    lblMaxWager->setForeColor(CaptionColour);
    lblWinsAgainst->setForeColor(CaptionColour);
    lblMin->setForeColor(ValueColour);
    lblMax->setForeColor(ValueColour);
    lblWins->setForeColor(ValueColour);
    shpPic->setBorderColor(FrameColour);
    update();
}

void ctlOpponent::paintGrey()
{
    // The portrait frame keeps its colour.
    shpOpp->setBorderColor(GreyColour);
    for (SkinLabel* l : {lblOppName, lblMinWager, lblMaxWager, lblWinsAgainst, lblMin, lblMax, lblWins})
        l->setForeColor(GreyColour);
    update();
}

// QWidget::setEnabled is not virtual, so a call through a plain QWidget pointer switches the state
// but skips the recolouring done here.
void ctlOpponent::setEnabled(bool on)
{
    QWidget::setEnabled(on);
    if (on)
        unColor();
    else
        paintGrey();
}

void ctlOpponent::setMaxWager(qint32 v) { lblMax->setCaption(QString::number(v)); }
qint32 ctlOpponent::MaxWager() const { return Saturate32(CaptionNumber(lblMax)); }
void ctlOpponent::setMinWager(qint32 v) { lblMin->setCaption(QString::number(v)); }
qint32 ctlOpponent::MinWager() const { return Saturate32(CaptionNumber(lblMin)); }
void ctlOpponent::setOppName(const QString& s) { lblOppName->setCaption(s); }
QString ctlOpponent::OppName() const { return lblOppName->Caption(); }

void ctlOpponent::setOppPic(qint16 index)
{
    // Kept apart because the index cannot be recovered from the scaled picture. The ladder reads
    // it again to fetch the portrait for the match.
    m_oppPic = index;
    imgPic->setPicture(GetPortrait(index, QStringLiteral("0")).scaled(kPicW, kPicH, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation));
}

void ctlOpponent::setWins(qint16 v)
{
    // Written even for -1, so Wins() still reports -1 while the line is hidden. A later value
    // changes the text but does not bring the line back.
    lblWins->setCaption(QString::number(v));
    if (v == -1) {
        lblWinsAgainst->hide();
        lblWins->hide();
    }
}

qint16 ctlOpponent::Wins() const { return Saturate16(CaptionNumber(lblWins)); }

// Each number is checked against the target type before it is narrowed. Wins of 40000 are skipped
// and the old value stays, where a bare cast would turn them into -25536.
void ctlOpponent::ReadProperties(const PropertyBag& bag)
{
    if (auto v = BagBool(bag, QStringLiteral("enabled"), true))
        setEnabled(*v);
    if (auto v = BagNumber(bag, QStringLiteral("maxwager"), 0); v && *v >= INT32_MIN && *v <= INT32_MAX)
        setMaxWager(qint32(*v));
    if (auto v = BagNumber(bag, QStringLiteral("minwager"), 0); v && *v >= INT32_MIN && *v <= INT32_MAX)
        setMinWager(qint32(*v));
    if (auto v = BagText(bag, QStringLiteral("oppname"), QStringLiteral("OppName")))
        setOppName(*v);
    if (auto v = BagNumber(bag, QStringLiteral("opppic"), 7); v && *v >= -32768 && *v <= 32767)
        setOppPic(qint16(*v));
    if (auto v = BagNumber(bag, QStringLiteral("wins"), 0); v && *v >= -32768 && *v <= 32767)
        setWins(qint16(*v));
}

// The last argument of each call equals the default used in ReadProperties; the two lists have to
// change together.
void ctlOpponent::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("maxwager"), MaxWager(), 0);
    bag.WriteProperty(QStringLiteral("minwager"), MinWager(), 0);
    bag.WriteProperty(QStringLiteral("oppname"), OppName(), QStringLiteral("OppName"));
    bag.WriteProperty(QStringLiteral("opppic"), int(m_oppPic), 7);
    bag.WriteProperty(QStringLiteral("wins"), int(Wins()), 0);
}

void ctlOpponent::resizeEvent(QResizeEvent*)
{
    // The tile is always the size of its border.
    if (m_snapping || size() == shpOpp->size())
        return;
    // resize() can call this handler again before it returns; the flag ends that inner call. A
    // request for 500 x 200 ends at 450 x 110.
    m_snapping = true;
    resize(shpOpp->size());
    m_snapping = false;
}

void ctlOpponent::paintEvent(QPaintEvent*)
{
    // A dark glass plate inside the border keeps the texts readable over
    // the ladder's starfield; the plate shows the border colour faintly.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A widget paints before its children, so the plate lies beneath the portrait and the texts.
    // The 1 pixel inset keeps it within the border.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(10, 16, 34, 200));
    g.setColorAt(1, QColor(2, 5, 14, 220));
    p.fillRect(r, g);
    QColor edge = ctlenv::Colour(shpOpp->BorderColor());
    QLinearGradient sheen(r.topLeft(), r.topRight());
    // A disabled tile gets a weaker tint, 14 instead of 34 of 255. The tint fades to nothing at 70
    // % of the width, about 314 of 448 pixels.
    edge.setAlpha(isEnabled() ? 34 : 14);
    sheen.setColorAt(0, edge);
    edge.setAlpha(0);
    sheen.setColorAt(0.7, edge);
    p.fillRect(r, sheen);
}
