#pragma once
// The program's own push button: a caption centred in a rectangle outline,
// both in the colour of the button's state under its colour style. A click
// disables the button and plays its click sound before Click reaches the
// screen; the screen enables it again when the action may be repeated.
#include "ui/PropertyBag.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class Shape;
class SkinLabel;
class ctlButton;

// The one button drawn in its hover colour, or none.
extern QPointer<ctlButton> HoverButton;

class ctlButton : public QWidget {
    Q_OBJECT
public:
    explicit ctlButton(QWidget* parent = nullptr);

    double buttonID() const { return m_id; }
    int getLabelWidth() const;
    // Back to the normal colour (when enabled and not already there).
    void unColor();

    void setCaption(const QString& s);
    QString Caption() const;
    void setClick_Sound(const QString& sndstr);
    QString Click_Sound() const { return m_clickSound; }
    // "Q1", "Q2" and "Q2_Menu" load their colours; other names keep them.
    void setColor_Style(const QString& cs);
    QString Color_Style() const { return m_style; }
    // Use these rather than QWidget's: they also repaint the state colour.
    void setEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    void setCaptionFont(const QFont& f);
    QFont Font() const;
    void setLabelOffset(quint8 n);
    quint8 LabelOffset() const { return m_labelOffset; }

    // The colour caption and outline show now, 0xBBGGRR.
    quint32 ForeColor() const { return m_current; }
    quint32 NormalColor() const { return m_normal; }
    quint32 HoverColor() const { return m_hover; }
    quint32 PressedColor() const { return m_pressed; }
    // The disabled colour of "Q1" and of a new button; the "Q2" styles have
    // a dimmer one of their own.
    static constexpr quint32 DisabledColor = 0x808080;
    quint32 DisabledColour() const { return m_disabled; }

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    SkinLabel* lblButton = nullptr;
    Shape* shpButton = nullptr;

signals:
    void Click();
    void MouseMove();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void paintState(quint32 bgr);
    void layout();
    void doClick();

    quint32 m_normal = 0xFBA900;
    quint32 m_hover = 0x00FFFF;
    quint32 m_pressed = 0x0000FF;
    quint32 m_current = 0xFBA900;
    quint32 m_disabled = DisabledColor;
    QString m_style;
    QString m_clickSound = QStringLiteral("click");
    double m_id = 0;
    quint8 m_labelOffset = 0;
    bool m_enabled = true;
    bool m_armed = false;
    QSize m_laidOut;
};

// A button as the screens make it: named, its caption in the given face, in
// a colour style, sounding its click.
ctlButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QFont& face,
                     const QString& style = QStringLiteral("Q1"), const QString& sound = QStringLiteral("click"));
