#pragma once
// A text label of the skinned controls. It draws its caption in one colour
// whatever its enabled state, treats "&" as a mnemonic marker ("&&" shows
// one "&") and can size itself to its text. Its mouse events are raised as
// signals with the arguments the screens' handlers take; a control that does
// not want them makes the label transparent for the mouse.
#include <QWidget>

class SkinLabel : public QWidget {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    QString Caption() const { return m_caption; }
    // The caption as shown, mnemonic markers removed.
    QString shownText() const;

    void setForeColor(quint32 bgr);
    quint32 ForeColor() const { return m_fore; }
    void setBackColor(quint32 bgr);
    quint32 BackColor() const { return m_back; }
    // Opaque labels fill their box with the back colour.
    void setOpaque(bool on);
    bool Opaque() const { return m_opaque; }
    void setAlignment(Qt::Alignment a);
    void setWordWrap(bool on);
    // With AutoSize the label takes the size of its text after every change.
    void setAutoSize(bool on);
    void setLabelFont(const QFont& f);
    // A caption too wide or too tall for the box is drawn on one line in a
    // smaller size of the label's font, the largest that fits.
    void setShrinkToFit(bool on);
    // The font the caption is drawn in now.
    QFont shownFont() const;

signals:
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fit();
    QString m_caption;
    quint32 m_fore = 0;
    quint32 m_back = 0xFFFFFF;
    bool m_opaque = false;
    bool m_autoSize = false;
    bool m_wrap = false;
    bool m_shrink = false;
    bool m_armed = false;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignTop;
};
