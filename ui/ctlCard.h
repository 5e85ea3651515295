#pragma once
// One card: a face picture chosen by the card's kind and the interface
// style, the face text (+3, -2, ±4, "D"...), an optional count badge, and a
// dim or glow picture blended over the face. cardValue is what the game
// table sums for its totals.
#include "ui/PropertyBag.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class PictureBox;
class SkinLabel;

class ctlCard : public QWidget {
    Q_OBJECT
public:
    explicit ctlCard(QWidget* parent = nullptr);

    // Set by every redraw: the card's numeric value.
    qint16 cardValue = 0;
    // Random identity of this instance; the card pulse compares it.
    double cardID = 0;

    // Blends the whole of overlay's image over the plain face with one alpha
    // (0..255); any earlier blend is removed first.
    void Alpha(PictureBox* picOverlay, int alphaLevel);
    // Redraws the face greyed with the picture reloaded (Enabled unchanged).
    void grey();

    void setCaption(const QString& str);
    QString Caption() const;
    // Lower-cases and stores the code, and redraws.
    void setCard(const QString& cc);
    QString Card() const { return m_code; }
    // The count badge: stored as a 16-bit number; the badge shows the text.
    // A text that is not a 16-bit number is skipped.
    void setCount(const QString& cc);
    QString count() const { return QString::number(m_count); }
    // Use these rather than QWidget's: a disabled card is drawn greyed.
    void setEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    void setShow_Count(bool on);
    bool Show_Count() const;
    // "Q1" or "Q2": lays the control out for that style.
    void setStyle(const QString& sty);
    QString Style() const { return m_style; }

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // What is drawn now (tests, the gallery).
    const QPixmap& FacePicture() const { return m_picture; }
    int OverlayAlpha() const { return m_overlay.isNull() ? -1 : m_overlayAlpha; }
    // The face as shown, children included, clipped to the card's shape.
    QImage render() const;

    SkinLabel* lblCard = nullptr;
    SkinLabel* lblCount = nullptr;

signals:
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void DrawCard(bool greyed, bool reload);
    void layout();
    void applyMask(const QBitmap& mask);

    QString m_code;
    QString m_style;
    qint16 m_count = 0;
    bool m_enabled = true;
    bool m_armed = false;
    QPixmap m_picture;
    QImage m_overlay;
    int m_overlayAlpha = 0;
    QBitmap m_mask;
    QSize m_laidOut;
};

// The face picture cache: style index 0 "Q1" or 1 "Q2", face number 1..7.
QPixmap& CardPictures(int s, int n);
extern bool CardPicturesLoaded;
// Fills the cache from the picture library, once.
void LoadCardPictures();
// The cached face for ids 201..207 and 221..227; no picture for other ids
// or before the cache is filled.
QPixmap GetCardPicture(int id);
// Empties the cache (tests; a new data file).
void ResetCardPictures();

// The face picture number and face text of a code, and the value it leaves
// in cardValue. The text keeps "&&" for a shown "&".
struct CardFace {
    int picture = 0; // 0: no picture
    QString text;
    qint16 value = 0;
    bool hidesText = false;
};
CardFace FaceOf(const QString& code);
