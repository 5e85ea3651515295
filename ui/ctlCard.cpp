/*
 * Shows a game card from a short text code and reports mouse input on it as signals. setCard
 * stores the code in lower case and calls DrawCard, which asks FaceOf for the picture number, text
 * and value, takes the picture from a cache shared by all cards, and leaves the value in
 * cardValue. paintEvent then draws the stored picture and, over it, the overlay set by Alpha. The
 * style fixes the size, fonts and mask in layout(), and also selects the row of pictures at the
 * next reload.
 */
#include "ui/ctlCard.h"

#include "ui/ControlEnv.h"
#include "ui/MouseArgs.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"
#include "ui/frmGlobals.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

// Set after one pass over the library even if a picture came back empty; only ResetCardPictures
// makes the next request load again.
bool CardPicturesLoaded = false;

QPixmap& CardPictures(int s, int n)
{
    // Made on first use: pictures need the application object.
    static QPixmap cache[2][8];
    // Indices outside the table fall on the nearest slot instead of reading past it. Column 0
    // exists so that n can be used unshifted; LoadCardPictures leaves it empty.
    return cache[std::clamp(s, 0, 1)][std::clamp(n, 0, 7)];
}

void LoadCardPictures()
{
    if (CardPicturesLoaded)
        return;
    // The ids run 201 to 207 for s = 0 and 221 to 227 for s = 1; s = 1 with n = 3 gives 223.
    for (int s = 0; s <= 1; ++s)
        for (int n = 1; n <= 7; ++n)
            CardPictures(s, n) = QPixmap::fromImage(ctlenv::Picture(200 + 20 * s + n));
    CardPicturesLoaded = true;
}

// Splits the id back into cache indices: 223 has tens digit 2 and so s = 1, n = 3, while 215 has
// the odd tens digit 1 and yields a null pixmap. The checks come before the load, so a bad id does
// not fill the cache.
QPixmap GetCardPicture(int id)
{
    // Tens digit 0 for "Q1", 2 for "Q2"; 211..217 belong to neither.
    const int tens = id / 10 % 10;
    const int s = tens / 2;
    const int n = id % 10;
    if (id < 201 || id > 227 || tens % 2 != 0 || n < 1 || n > 7)
        return {};
    // Decoded when the first card is drawn, not before the start screen shows.
    LoadCardPictures();
    return CardPictures(s, n);
}

void ResetCardPictures()
{
    for (int s = 0; s <= 1; ++s)
        for (int n = 0; n <= 7; ++n)
            CardPictures(s, n) = QPixmap();
    CardPicturesLoaded = false;
}

// The first two letters choose picture, sign and text; the number in the code supplies the amount.
// Kinds are compared in lower case, so callers must pass a lowered code as setCard does. With the
// number 3, "ps" gives "+3" and value 3 on picture 3, "pi" gives "-3" and value -3 on the same
// picture, and "ms" gives "-3" on picture 4. An empty code gives picture 0 and value 0.
CardFace FaceOf(const QString& code)
{
    CardFace f;
    if (code.isEmpty())
        return f;
    const QString kind = code.left(2);
    const int v = ctlenv::CodeNumber(code);
    const int a = std::abs(v);
    const QString plusV = QStringLiteral("+") + QString::number(v);
    const QString minusA = QString::number(-a);
    // These are the defaults for kinds that do not override them: "fl" and "s1" to "s5" keep the
    // plain number as value, so a 99 reaches cardValue as 99. An unknown kind gets picture 1 and
    // no text.
    f.value = qint16(v);
    f.picture = 1;
    if (kind == u"no") {
        f.picture = 2;
        f.text = QString::number(v);
    } else if (kind == u"ps" || kind == u"pi") {
        f.picture = 3;
        f.text = kind == u"ps" ? plusV : minusA;
        f.value = qint16(kind == u"ps" ? v : -a);
    } else if (kind == u"ms" || kind == u"mi") {
        f.picture = 4;
        f.text = kind == u"ms" ? minusA : plusV;
        f.value = qint16(kind == u"ms" ? -a : v);
    } else if (kind == u"fl") {
        f.picture = 5;
        f.text = QStringLiteral("\u00B1") + QString::number(a);
    } else if (kind == u"fp" || kind == u"fi") {
        f.picture = 5;
        f.text = kind == u"fp" ? plusV : minusA;
        f.value = qint16(kind == u"fp" ? v : -a);
    } else if (kind == u"fm" || kind == u"fj") {
        f.picture = 6;
        f.text = kind == u"fm" ? minusA : plusV;
        f.value = qint16(kind == u"fm" ? -a : v);
    } else if (kind == u"s1") {
        f.picture = 7;
        if (v == -1)
            f.text = QStringLiteral("-1T");
        else if (v == 0 || v == 99)
            f.text = QStringLiteral("\u00B11T");
        else if (v == 1)
            f.text = QStringLiteral("+1T");
    } else if (kind == u"s2") {
        f.picture = 7;
        f.text = v == 99 ? QStringLiteral("D") : QString::number(v);
    } else if (kind == u"s3") {
        f.picture = 7;
        f.text = v == 99 ? QStringLiteral("2&&4") : QStringLiteral("0");
    } else if (kind == u"s4") {
        f.picture = 7;
        f.text = v == 99 ? QStringLiteral("3&&6") : QStringLiteral("0");
    } else if (kind == u"s5") {
        f.picture = 7;
        if (v == 0 || v == 99)
            f.text = QStringLiteral("1\u00B12");
        else
            f.text = v > 0 ? plusV : QString::number(v);
    } else if (kind == u"un") {
        f.hidesText = true;
    }
    return f;
}

ctlCard::ctlCard(QWidget* parent) : QWidget(parent)
{
    ctlenv::EnsureReleaseHook();
    setMouseTracking(true);
    lblCard = new SkinLabel(this);
    lblCard->setObjectName(QStringLiteral("lblCard"));
    lblCard->setAlignment(Qt::AlignCenter);
    lblCount = new SkinLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setForeColor(0xFFFFFF);
    lblCount->setAutoSize(true);
    lblCount->setLabelFont(ctlenv::Face(QStringLiteral("BankGothic Lt BT"), 10, true));
    lblCount->hide();

    // The face text passes on its click, double click and moves only; a
    // press on it raises no MouseDown or MouseUp.
    connect(lblCard, &SkinLabel::Click, this, &ctlCard::Click);
    connect(lblCard, &SkinLabel::DblClick, this, &ctlCard::DblClick);
    connect(lblCard, &SkinLabel::MouseMove, this, &ctlCard::MouseMove);
    connect(lblCount, &SkinLabel::Click, this, &ctlCard::Click);
    connect(lblCount, &SkinLabel::DblClick, this, &ctlCard::DblClick);
    connect(lblCount, &SkinLabel::MouseDown, this, &ctlCard::MouseDown);
    connect(lblCount, &SkinLabel::MouseMove, this, &ctlCard::MouseMove);
    connect(lblCount, &SkinLabel::MouseUp, this, &ctlCard::MouseUp);

    // Only the style name is taken over here. The first resize event finds m_laidOut unset and
    // runs layout() for it, unless setStyle has done so already.
    const auto pl = ctlenv::Player();
    if (pl.loaded)
        m_style = pl.style;
    cardID = ctlenv::NewIdentity();
    resize(48, 64);
    applyMask(frmGlobals::instance()->CardMask(0));
}

void ctlCard::applyMask(const QBitmap& mask)
{
    m_mask = mask;
    if (!mask.isNull())
        setMask(mask);
}

// Keeps the image in the card itself, so the picture box is not needed for later repaints. A null
// box leaves the plain face.
void ctlCard::Alpha(PictureBox* picOverlay, int alphaLevel)
{
    m_overlay = QImage();
    if (picOverlay) {
        m_overlay = picOverlay->image();
        m_overlayAlpha = std::clamp(alphaLevel, 0, 255);
    }
    update();
}

void ctlCard::grey() { DrawCard(true, true); }

void ctlCard::setCaption(const QString& str) { lblCard->setCaption(str); }
QString ctlCard::Caption() const { return lblCard->Caption(); }

void ctlCard::setCard(const QString& cc)
{
    const QString code = cc.toLower();
    // A change within the same kind, such as "ps3" to "ps5", keeps the picture and any overlay and
    // only changes text and value; "ps3" to "ms3" loads a new picture.
    const bool reload = m_code.left(2).compare(code.left(2), Qt::CaseInsensitive) != 0;
    m_code = code;
    DrawCard(!m_enabled, reload);
}

void ctlCard::setCount(const QString& cc)
{
    bool ok = false;
    const int n = cc.trimmed().toInt(&ok);
    // The range is checked before narrowing to qint16: "40000" is ignored, and both the stored
    // number and the badge keep their former state.
    if (!ok || n < -32768 || n > 32767)
        return;
    m_count = qint16(n);
    lblCount->setCaption(cc);
}

void ctlCard::setEnabled(bool on)
{
    m_enabled = on;
    if (!on)
        m_armed = false;
    QWidget::setEnabled(on);
    // The reload is what removes the dimming on enabling, since DrawCard drops the overlay only
    // when it reloads or the code is empty.
    DrawCard(!on, true);
}

void ctlCard::setShow_Count(bool on) { lblCount->setVisible(on); }
// isHidden() reports the badge's own setting; isVisible() would also be false while the card or
// its window is not shown.
bool ctlCard::Show_Count() const { return !lblCount->isHidden(); }

// Resets the badge to "-1" and hides it, so set the count and its visibility after the style. The
// face picture stays until the next reload.
void ctlCard::setStyle(const QString& sty)
{
    m_style = sty;
    layout();
}

void ctlCard::resizeEvent(QResizeEvent*)
{
    // A real change of size lays the card out again; the resize Qt delivers
    // late for a control sized while hidden is not one.
    if (size() == m_laidOut)
        return;
    m_laidOut = size();
    layout();
}

void ctlCard::layout()
{
    lblCount->setCaption(QStringLiteral("-1"));
    lblCount->hide();
    const bool q1 = m_style == u"Q1";
    const bool q2 = m_style == u"Q2";
    // Another style name keeps size, fonts and mask, with the badge already reset.
    if (!q1 && !q2)
        return;
    const QSize size = q1 ? QSize(48, 64) : QSize(83, 102);
    lblCard->setGeometry(q1 ? QRect(8, 19, 33, 16) : QRect(20, 32, 43, 21));
    lblCard->setOpaque(q1);
    lblCard->setBackColor(0x150D0B); // the deep blue-black of the Q1 panels
    lblCard->setForeColor(q1 ? 0xFBA900 : 0xA0B4B4);
    // The value is what a player reads first: heavier and larger than the
    // count badge, in both styles.
    QFont value = ctlenv::Face(QStringLiteral("BankGothic Md BT"), q1 ? 11 : 14, true);
    value.setWeight(QFont::Black);
    lblCard->setLabelFont(value);
    lblCount->setLabelFont(ctlenv::Face(QStringLiteral("BankGothic Lt BT"), q1 ? 10 : 12, true));
    lblCount->move(q1 ? QPoint(22, 52) : QPoint(52, 84));
    // Recorded before resize(), which on a visible card calls resizeEvent at once; that call then
    // sees the expected size and does not enter layout() again.
    m_laidOut = size;
    if (this->size() != size)
        resize(size);
    applyMask(frmGlobals::instance()->CardMask(q1 ? 0 : 1));
}

// The order matters: a reload clears the overlay, and dimming then sets it anew. The other way
// round, a disabled card would lose its grey look.
void ctlCard::DrawCard(bool greyed, bool reload)
{
    const CardFace f = FaceOf(m_code);
    cardValue = f.value;
    if (m_code.isEmpty()) {
        m_picture = QPixmap();
        m_overlay = QImage();
        lblCard->setCaption(QString());
        update();
        return;
    }
    // Any style but "Q2" draws from the "Q1" row.
    const int s = m_style == u"Q2" ? 1 : 0;
    if (reload) {
        m_picture = GetCardPicture(200 + 20 * s + f.picture);
        m_overlay = QImage();
        update();
    }
    if (greyed)
        Alpha(frmGlobals::instance()->picDim, 105);
    if (f.hidesText)
        lblCard->hide();
    if (lblCard->Caption() != f.text)
        lblCard->setCaption(f.text);
}

void ctlCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_mask.isNull())
        p.setClipRegion(QRegion(m_mask));
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
    if (!m_overlay.isNull() && m_overlayAlpha > 0) {
        // Set after the face is drawn, so only the overlay is translucent: level 105 covers the
        // face at about 41 percent.
        p.setOpacity(m_overlayAlpha / 255.0);
        p.drawImage(0, 0, m_overlay);
    }
}

QImage ctlCard::render() const
{
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Without the DrawWindowBackground flag, areas the card does not paint stay transparent. The
    // cast is needed because QWidget::render is not const, and the qualified name because this
    // method hides it.
    const_cast<ctlCard*>(this)->QWidget::render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

void ctlCard::mousePressEvent(QMouseEvent* e)
{
    if (IsDoubleClickPress(e))
        return;
    // An assignment rather than a mere set: pressing another button while the left one is held
    // cancels the click.
    m_armed = e->button() == Qt::LeftButton;
    const QPointF pos = e->position();
    emit MouseDown(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}

void ctlCard::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    const bool click = m_armed && e->button() == Qt::LeftButton && rect().contains(pos.toPoint());
    m_armed = false;
    // A MouseUp handler may delete the card; the guard keeps Click from being emitted on a dead
    // object.
    QPointer<ctlCard> self(this);
    emit MouseUp(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
    if (click && self)
        emit Click();
}

void ctlCard::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends press, release, double click, release. The first release has emitted Click; with
    // the arm cleared, the second emits MouseUp only.
    m_armed = false;
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

void ctlCard::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseMove(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}

// The code is read after the caption, so the face text derived from it replaces a caption read
// here; a value that cannot be read leaves its property alone.
void ctlCard::ReadProperties(const PropertyBag& bag)
{
    if (auto v = BagText(bag, QStringLiteral("caption"), QString()))
        setCaption(*v);
    if (auto v = BagText(bag, QStringLiteral("card"), QString()))
        setCard(*v);
    if (auto v = BagText(bag, QStringLiteral("count"), QStringLiteral("-1")))
        setCount(*v);
    if (auto v = BagBool(bag, QStringLiteral("enabled"), true))
        setEnabled(*v);
    if (auto v = BagBool(bag, QStringLiteral("show_count"), false))
        setShow_Count(*v);
    if (auto v = BagText(bag, QStringLiteral("style"), QStringLiteral("Q1")))
        setStyle(*v);
}

void ctlCard::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("caption"), Caption());
    bag.WriteProperty(QStringLiteral("card"), m_code);
    bag.WriteProperty(QStringLiteral("count"), count());
    bag.WriteProperty(QStringLiteral("enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("show_count"), Show_Count());
    bag.WriteProperty(QStringLiteral("style"), m_style, QStringLiteral("Q1"));
}
