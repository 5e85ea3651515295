#pragma once
// A picture box: a picture shown at its top-left corner, and a drawing
// surface above it onto which other pictures are blended. Cls() clears the
// drawing back to the plain picture. Used for the fading title pictures, the
// turn lights, the glow and dim pictures and the card masks.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QTimer;
class QWindow;
namespace platform {
class ServerBlend;
}

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // A null picture shows nothing (or the back colour when opaque).
    void setPicture(const QPixmap& pic);
    void setPicture(const QImage& pic) { setPicture(QPixmap::fromImage(pic)); }
    const QPixmap& Picture() const { return m_picture; }
    // With AutoSize the box takes its picture's size.
    void setAutoSize(bool on);
    void setBackColor(quint32 bgr);
    void setOpaque(bool on);
    // What the box's container shows beneath it, at the box's size: the
    // picture's see-through pixels show this instead of being left to the
    // container, so the box paints alone and a fade on it can go to the
    // display server. A null image takes it away.
    void setUnderlay(const QImage& under);

    // Clears the drawing surface: the plain picture shows again.
    void Cls();
    // Blends img onto the top-left corner at img's own size with one alpha
    // for every pixel (0 transparent .. 255 opaque), over what the box shows.
    void blend(const QImage& img, int alpha);
    // What the box shows: picture and drawing, at the box's size.
    QImage image() const;
    // The alpha of the last blend since the last Cls, -1 when none.
    int BlendAlpha() const { return m_lastAlpha; }

    QString Tag;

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
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const QImage& plain() const;
    // The drawing as it stands, made now if only the display server has it.
    void materialise() const;
    void resetDrawing();
    void serverStep();
    void watchExposes();
    void settle();
    QPixmap m_picture;
    QImage m_underlay;
    // The plain picture at the box's size, made once per picture and size:
    // fades blend many times a second and must not build images per step.
    mutable QImage m_plain;
    mutable QImage m_drawing; // the drawing surface, kept between blends
    bool m_drawn = false;
    // A blend step on an X11 window goes straight to the display server (one
    // picture over the plain one, no repaint). The surface is then made only
    // when it is needed (a paint, image()), and once the steps stop the box
    // repaints once so the window's back buffer shows what the server does.
    std::unique_ptr<platform::ServerBlend> m_server;
    QImage m_layer;            // the picture the server blended over the plain one
    mutable bool m_stale = false; // m_drawing lacks m_layer
    bool m_onServer = false;   // the screen may differ from the back buffer
    QTimer* m_settle = nullptr;
    QPointer<QWindow> m_exposes; // the window whose exposes repaint the box
    quint64 m_serverSteps = 0, m_settledAt = 0;
    int m_lastAlpha = -1;
    quint32 m_back = 0;
    bool m_opaque = false;
    bool m_autoSize = false;
    bool m_armed = false;
};
