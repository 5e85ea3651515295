#pragma once
// The title strip of the borderless screens: the title, a drag strip that
// moves the host window, a minimise bar and a quit box whose click the host
// answers through QuitClick.
#include "ui/PropertyBag.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class Shape;
class SkinLabel;

class ctlTitlebar : public QWidget {
    Q_OBJECT
public:
    explicit ctlTitlebar(QWidget* parent = nullptr);

    // The host form, dragged and minimised; set by the host when it loads.
    QPointer<QWidget> frm;

    // Quit box back to its idle colour.
    void unColorQuit();

    void setBorder_Color(quint32 col);
    quint32 Border_Color() const;
    void setCaption(const QString& s);
    QString Caption() const;
    void setEnabled(bool on) { QWidget::setEnabled(on); }
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setCaptionFont(const QFont& f);
    QFont Font() const;

    // Quit box fill, 0xBBGGRR: idle, hovered, pressed.
    static constexpr quint32 QuitIdle = 0x000080;
    static constexpr quint32 QuitHover = 0x0000FF;
    static constexpr quint32 QuitPressed = 0xFFFFFF;
    quint32 QuitColor() const;

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    Shape* shpTitlebar = nullptr;
    Shape* shpQuit = nullptr;
    SkinLabel* cmdQuit = nullptr;
    SkinLabel* drgTitlebar = nullptr;
    SkinLabel* lblTitlebar = nullptr;
    SkinLabel* cmdMini = nullptr;
    SkinLabel* cmdMiniArea = nullptr; // the square around the bar, clickable too

    // Lays the strip out again (also after the player's options changed).
    void layout();

    // A strip on a box that cannot be minimised shows no minimise bar,
    // whatever the player's option says.
    void setMinimisable(bool on);
    bool Minimisable() const { return m_minimisable; }

signals:
    void QuitClick();
    void MouseMove();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void setQuitFill(quint32 c);
    void dragDown(qint16 button, float x, float y);
    void dragMove(float x, float y);

    bool m_dragging = false;
    QPoint m_dragGlobal;
    QPoint m_dragWindow;
    QSize m_laidOut;
    bool m_minimisable = true;
};
